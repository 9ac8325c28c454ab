// Reading the service information.
#include "foundation/tables/service_info.h"

#include <cstdio>
#include <cstring>

namespace foundation {
namespace {

// Reads the service information into a list of entries and looks services up in it by id. Loading
// accepts any version and leaves the caller's data alone on failure, so whether the version fits
// is a separate question for shp_check_service_info. Lookups walk the list and return a pointer
// into it, which holds only while the entries stay unchanged.
constexpr int16_t kInvalidService = 38;
constexpr size_t kHeader = 4;

std::string field_text(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

}  // namespace

std::string ServiceEntry::symbol() const { return field_text(head.symbol, sizeof head.symbol); }
std::string ServiceEntry::name() const { return field_text(head.name, sizeof head.name); }

const ServiceEntry* ServiceInfo::find(int16_t id) const {
  for (const ServiceEntry& entry : entries) {
    if (entry.head.id == id) return &entry;
  }
  return nullptr;
}

bool shp_load_service_info(ResourceAccess& resources, ServiceInfo* info) {
  auto bytes = resources.read(kServiceInfoResource);
  if (!bytes || bytes->size() < kHeader) return false;
  ServiceInfo loaded;
  loaded.loaded = true;
  std::memcpy(&loaded.version, bytes->data(), 2);
  uint16_t count = static_cast<uint16_t>((*bytes)[2] | (*bytes)[3] << 8);
  size_t at = kHeader;
  for (uint16_t i = 0; i < count; ++i) {
    if (at + 2 > bytes->size()) return false;
    // Each record begins with its own length. Requiring at least a head keeps the copy below
    // inside the record and makes the loop move forward.
    size_t length = static_cast<uint16_t>((*bytes)[at] | (*bytes)[at + 1] << 8);
    if (length < sizeof(ServiceInfoHead) || at + length > bytes->size()) return false;
    ServiceEntry entry;
    std::memcpy(&entry.head, bytes->data() + at, sizeof entry.head);
    // The whole record is kept, head included, so what follows the head stays available.
    entry.bytes.assign(bytes->begin() + static_cast<long>(at), bytes->begin() + static_cast<long>(at + length));
    loaded.entries.push_back(std::move(entry));
    at += length;
  }
  *info = std::move(loaded);
  return true;
}

// Missing information counts as out of date; the message is written only on failure and only if
// there is room for it.
int shp_check_service_info(const ServiceInfo* info, char* message, size_t size) {
  if (info != nullptr && info->version == kServiceInfoVersion) return 1;
  if (message != nullptr && size > 0) std::snprintf(message, size, "Service information in resource is out of date.");
  return 0;
}

void shp_free_service_info(ServiceInfo* info) { *info = ServiceInfo{}; }

int16_t shp_service_name(const ServiceInfo* info, int16_t id, std::string* name) {
  const ServiceEntry* entry = info != nullptr ? info->find(id) : nullptr;
  if (entry == nullptr) return kInvalidService;
  *name = entry->name();
  return 0;
}

// Gives 0 for a known service, and the same error for an unknown id as for missing information.
int16_t shp_service_known(const ServiceInfo* info, int16_t id) {
  return info != nullptr && info->find(id) != nullptr ? 0 : kInvalidService;
}

}  // namespace foundation
