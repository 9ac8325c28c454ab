// Adding and deleting origins.
#include <strings.h>

#include <cstring>

#include "foundation/tables/origin_table.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

constexpr int16_t kInvalidCommand = 3, kInvalidCountry = 227, kInvalidOriginName = 343, kDuplicateOrigin = 344,
                  kOriginInUse = 345, kUnknownError = 999;
// Tables made at run time take ids from here up, clear of the fixed ids of the carriers' tables.
constexpr int16_t kFirstTableId = 2000;

std::string trimmed(const char* text) {
  std::string all = text;
  size_t begin = all.find_first_not_of(" \t");
  if (begin == std::string::npos) return std::string();
  return all.substr(begin, all.find_last_not_of(" \t") - begin + 1);
}

int16_t first_unused_id(const OriginTable& table) {
  for (int16_t id = 1;; ++id) {
    bool used = false;
    for (const Origin& origin : table.origins) used = used || origin.head.id == id;
    if (!used) return id;
  }
}

void delete_tables(ResourceAccess& resources, const OriginService& service) {
  for (int16_t id : service.commitments) {
    if (id != 0) resources.remove(id);
  }
  if ((service.flags & kServiceOwnChart) != 0 && service.chart != 0) resources.remove(service.chart);
}

// Three new commitment tables for the service; false (with those made removed) on failure.
bool add_tables(ResourceAccess& resources, const ServiceEntry& entry, OriginService* service) {
  for (int kind = 0; kind < 3; ++kind) {
    std::optional<int16_t> id = res_next_free_id(resources, kFirstTableId);
    std::vector<uint8_t> bytes;
    if (kind == 0) {
      bytes = {static_cast<uint8_t>(entry.head.default_value), static_cast<uint8_t>(entry.head.default_value >> 8)};
    }
    if (!id || !resources.write(*id, bytes)) {
      delete_tables(resources, *service);
      return false;
    }
    service->commitments[kind] = *id;
  }
  return true;
}

}  // namespace

int16_t shp_add_origin(OriginTable* table, ResourceAccess& resources, const ServiceInfo& services,
                       TokenList* request) {
  const char* name_text = nullptr;
  uint8_t address[kStandardAddressSize] = {};  // standard layout: flags 0
  if (tok_get_string(request, tokens::kName, 0, &name_text) == 0 ||
      na_token_get(request, tokens::kOriginNa, 0, reinterpret_cast<AddressRecord*>(address)) == 0) {
    return kInvalidCommand;
  }
  std::string name = trimmed(name_text);
  if (name.empty()) return kInvalidOriginName;
  for (const Origin& origin : table->origins) {
    if (strcasecmp(trimmed(origin.name().c_str()).c_str(), name.c_str()) == 0) return kDuplicateOrigin;
  }
  Origin origin{};
  std::memcpy(origin.head.address, address, kOriginAddressSize);
  if (origin.country() != kOriginCountry) return kInvalidCountry;
  origin.head.id = first_unused_id(*table);
  std::strncpy(origin.head.name, name.c_str(), sizeof origin.head.name - 1);

  for (const ServiceEntry& entry : services.entries) {
    if (entry.head.country != origin.country()) continue;
    OriginService service{};
    service.service = entry.head.id;
    service.flags = entry.head.flags;
    if ((entry.head.flags & kServiceOwnChart) == 0) service.chart = entry.head.default_resource;
    if (!add_tables(resources, entry, &service)) {
      for (const OriginService& made : origin.services) delete_tables(resources, made);
      return kUnknownError;
    }
    origin.services.push_back(service);
  }
  table->origins.push_back(std::move(origin));
  if (!shp_save_origins(resources, *table)) {
    for (const OriginService& made : table->origins.back().services) delete_tables(resources, made);
    table->origins.pop_back();
    return kUnknownError;
  }
  return 0;
}

int16_t shp_delete_origin(OriginTable* table, ResourceAccess& resources, const ShipperTable* shippers,
                          TokenList* request) {
  int16_t id = 0;
  if (tok_get_short(request, tokens::kOrigin, 0, 0, 1, &id) == 0) return kInvalidCommand;
  Origin* origin = nullptr;
  if (int16_t status = shp_find_origin(table, id, &origin); status != 0) return status;
  for (size_t i = 0; shippers != nullptr && i < shippers->count(); ++i) {
    if (shippers->head(i).in_use != 0 && shippers->origin_of(i) == id) return kOriginInUse;
  }
  Origin removed = *origin;
  auto at = table->origins.begin() + (origin - table->origins.data());
  at = table->origins.erase(at);
  if (!shp_save_origins(resources, *table)) {
    table->origins.insert(at, removed);
    return kUnknownError;
  }
  for (const OriginService& service : removed.services) delete_tables(resources, service);
  return 0;
}

int16_t shp_carry_origins(OriginTable* table, const ServiceInfo& services, ResourceAccess& resources) {
  for (Origin& origin : table->origins) {
    std::vector<OriginService> carried;
    for (const OriginService& service : origin.services) {
      const ServiceEntry* entry = services.find(service.service);
      if (entry == nullptr || entry->head.country != origin.country()) {
        delete_tables(resources, service);
        continue;
      }
      OriginService kept = service;
      if ((kept.flags & kServiceOwnChart) == 0) kept.chart = entry->head.default_resource;
      carried.push_back(kept);
    }
    for (const ServiceEntry& entry : services.entries) {
      if (entry.head.country != origin.country()) continue;
      bool present = false;
      for (const OriginService& service : carried) present = present || service.service == entry.head.id;
      if (present) continue;
      OriginService service{};
      service.service = entry.head.id;
      service.flags = entry.head.flags;
      if ((entry.head.flags & kServiceOwnChart) == 0) service.chart = entry.head.default_resource;
      if (!add_tables(resources, entry, &service)) return kUnknownError;
      carried.push_back(service);
    }
    origin.services = std::move(carried);
  }
  return shp_save_origins(resources, *table) ? 0 : kUnknownError;
}

}  // namespace foundation
