// Reading, writing, finding and listing origins.
#include "foundation/tables/origin_table.h"

#include <cstring>

#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

// Turns the origin resource into a table of origins, each a head with its service rows, and back,
// and answers lookups and token listings from that table. The bytes are a four-byte header, the
// spare word and the origin count with the low byte first, then one variable-length record per
// origin. Loading fills a separate table and hands it over only when every record has passed its
// checks, so a bad resource leaves the caller's table as it was. The find functions return 0 or an
// error code and give out pointers into the table, which hold only while its vectors are not
// resized or freed.
constexpr int16_t kInvalidOrigin = 147, kInvalidService = 38;
constexpr size_t kHeader = 4;

uint16_t u16_at(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

}  // namespace

// A name that fills its whole field has no ending zero; strnlen stops at the field's width in that
// case.
std::string Origin::name() const { return std::string(head.name, strnlen(head.name, sizeof head.name)); }

// The country is bytes 2 and 3 of the raw address, low byte first, so bytes 1 and 0 there give
// country 1.
int16_t Origin::country() const { return static_cast<int16_t>(u16_at(head.address + 2)); }

bool shp_load_origins(ResourceAccess& resources, OriginTable* table) {
  auto bytes = resources.read(kOriginResource);
  if (!bytes || bytes->size() < kHeader) return false;
  OriginTable loaded;
  loaded.spare = u16_at(bytes->data());
  uint16_t count = u16_at(bytes->data() + 2);
  size_t at = kHeader;
  for (uint16_t i = 0; i < count; ++i) {
    // The head must fit as a whole before it is copied, because its own length field is not known
    // until then.
    if (at + sizeof(OriginHead) > bytes->size()) return false;
    Origin origin;
    std::memcpy(&origin.head, bytes->data() + at, sizeof origin.head);
    // A negative count would turn into a huge size in the multiplication below.
    if (origin.head.service_count < 0) return false;
    size_t length = sizeof(OriginHead) + sizeof(OriginService) * static_cast<size_t>(origin.head.service_count);
    // The stored length is read as unsigned, so a record longer than 32767 bytes still passes. It
    // must equal the head plus its rows exactly, since it also leads to the next record.
    if (static_cast<size_t>(static_cast<uint16_t>(origin.head.length)) != length || at + length > bytes->size()) {
      return false;
    }
    origin.services.resize(static_cast<size_t>(origin.head.service_count));
    if (!origin.services.empty()) {
      std::memcpy(origin.services.data(), bytes->data() + at + sizeof(OriginHead),
                  origin.services.size() * sizeof(OriginService));
    }
    loaded.origins.push_back(std::move(origin));
    at += length;
  }
  *table = std::move(loaded);
  return true;
}

bool shp_save_origins(ResourceAccess& resources, const OriginTable& table) {
  std::vector<uint8_t> bytes(kHeader);
  bytes[0] = static_cast<uint8_t>(table.spare);
  bytes[1] = static_cast<uint8_t>(table.spare >> 8);
  bytes[2] = static_cast<uint8_t>(table.origins.size());
  bytes[3] = static_cast<uint8_t>(table.origins.size() >> 8);
  for (const Origin& origin : table.origins) {
    OriginHead head = origin.head;
    // Count and length come from the vector, not from the stored head, so rows added or removed in
    // memory are saved correctly and the loader's length check holds.
    head.service_count = static_cast<int16_t>(origin.services.size());
    head.length = static_cast<int16_t>(sizeof(OriginHead) + sizeof(OriginService) * origin.services.size());
    const auto* raw = reinterpret_cast<const uint8_t*>(&head);
    bytes.insert(bytes.end(), raw, raw + sizeof head);
    const auto* rows = reinterpret_cast<const uint8_t*>(origin.services.data());
    bytes.insert(bytes.end(), rows, rows + origin.services.size() * sizeof(OriginService));
  }
  return resources.write(kOriginResource, bytes);
}

void shp_free_origins(OriginTable* table) { *table = OriginTable{}; }

// The first origin with the id wins; on failure the caller's pointer is left untouched.
int16_t shp_find_origin(OriginTable* table, int16_t id, Origin** origin) {
  if (table == nullptr) return kInvalidOrigin;
  for (Origin& candidate : table->origins) {
    if (candidate.head.id != id) continue;
    *origin = &candidate;
    return 0;
  }
  return kInvalidOrigin;
}

int16_t shp_find_origin_service(Origin* origin, int16_t service, OriginService** entry) {
  for (OriginService& candidate : origin->services) {
    if (candidate.service != service) continue;
    *entry = &candidate;
    return 0;
  }
  return kInvalidService;
}

int16_t shp_enum_origins(const OriginTable* table, TokenList* reply) {
  if (table == nullptr) return kInvalidOrigin;
  // The count goes out once, ahead of the repeated tokens of the origins.
  tok_add_short(reply, tokens::kCount, 0, static_cast<int16_t>(table->origins.size()));
  for (const Origin& origin : table->origins) {
    tok_add_short(reply, tokens::kId, 0, origin.head.id);
    tok_add_string(reply, tokens::kName, origin.name().c_str());
    // The library reads the whole standard record, padding included.
    uint8_t address[kStandardAddressSize] = {};
    std::memcpy(address, origin.head.address, kOriginAddressSize);
    na_token_add(reply, tokens::kOriginNa, reinterpret_cast<const AddressRecord*>(address));
    tok_add_boolean(reply, tokens::kUser, (origin.head.flags & kOriginUser) != 0 ? 1 : 0);
  }
  return 0;
}

// Lists all services when there is no origin table or the request carries kList, otherwise only
// those of one origin, in the order of its rows.
int16_t shp_enum_services(TokenList* request, TokenList* reply, const ServiceInfo* services, OriginTable* origins,
                          const ShipperTable* shippers, const ServiceEnumCallback& callback) {
  if (services == nullptr || !services->loaded) return 58;
  auto add = [&](const ServiceEntry& service) {
    tok_add_short(reply, tokens::kId, 0, service.head.id);
    tok_add_string(reply, tokens::kSymbol, service.symbol().c_str());
    tok_add_string(reply, tokens::kName, service.name().c_str());
    tok_add_short(reply, tokens::kCountry, 0, service.head.country);
    // The callback runs after the service's own four tokens, so whatever it adds to the reply
    // follows them.
    if (callback) callback(reply, service);
  };
  if (origins == nullptr || tok_get(request, tokens::kList, 0) != 0) {
    for (const ServiceEntry& service : services->entries) add(service);
    return 0;
  }
  int16_t origin_id = 0;
  // A request that names no origin gets the origin of the shipper it identifies.
  if (tok_get_short(request, tokens::kOrigin, 0, 0, 1, &origin_id) == 0) {
    size_t index = 0;
    if (int16_t status = shp_find_shipper(request, 0, 0, shippers, &index, 0); status != 0) return status;
    origin_id = shippers->origin_of(index);
  }
  Origin* origin = nullptr;
  if (int16_t status = shp_find_origin(origins, origin_id, &origin); status != 0) return status;
  for (const OriginService& row : origin->services) {
    // A row whose service is not in the service information is left out without an error.
    if (const ServiceEntry* service = services->find(row.service)) add(*service);
  }
  return 0;
}

}  // namespace foundation
