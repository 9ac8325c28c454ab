// What the shipper request tests share: the server state over an in-memory resource file with
// three services and one origin, a stand-in shipping server that answers ENUM SHIPPER and LOCK,
// captured log lines, token lists built in place, and the record manager for real
// transactions files.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "chart_fixture.h"
#include "foundation/server/server_log.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tm/tm_engine.h"
#include "foundation/ipc/token_stubs.h"
#include "memory_resources.h"
#include "record_manager_binding.h"
#include "ups/data/ups_server_state.h"
#include "ups/data/ups_shipper_requests.h"

namespace ups_test {

// A token list for one test; items are added as (id, value) pairs: a text, a whole number or a
// flag.
struct Item {
  int16_t id;
  std::variant<std::monostate, std::string, int32_t, bool> value;
  Item(int16_t token) : id(token) {}
  Item(int16_t token, const char* text) : id(token), value(std::string(text)) {}
  Item(int16_t token, std::string text) : id(token), value(std::move(text)) {}
  Item(int16_t token, int32_t number) : id(token), value(number) {}
  Item(int16_t token, bool flag) : id(token), value(flag) {}
};

class Tokens {
 public:
  Tokens() : list_(foundation::tok_init_instance()) {}
  Tokens(std::initializer_list<Item> items) : Tokens() { add(items); }
  ~Tokens() { foundation::tok_dispose_instance(list_); }
  Tokens(const Tokens&) = delete;
  Tokens& operator=(const Tokens&) = delete;

  Tokens& add(std::initializer_list<Item> items) {
    for (const Item& item : items) {
      if (auto* text = std::get_if<std::string>(&item.value)) {
        foundation::tok_add_string(list_, item.id, text->c_str());
      } else if (auto* number = std::get_if<int32_t>(&item.value)) {
        foundation::tok_add_long(list_, item.id, 0, *number);
      } else if (auto* flag = std::get_if<bool>(&item.value)) {
        foundation::tok_add_boolean(list_, item.id, *flag ? 1 : 0);
      } else {
        foundation::tok_add(list_, item.id);
      }
    }
    return *this;
  }
  TokenList* get() const { return list_; }
  operator TokenList*() const { return list_; }

  // Every item in order: id and text.
  std::vector<std::pair<int16_t, std::string>> items() const {
    std::vector<std::pair<int16_t, std::string>> out;
    for (uint32_t n = 0;; ++n) {
      const char* text = nullptr;
      int16_t id = foundation::tok_get_string(list_, 0, n, &text);
      if (id == 0) break;
      out.emplace_back(id, text != nullptr ? text : "");
    }
    return out;
  }
  std::vector<std::string> texts(int16_t id) const {
    std::vector<std::string> out;
    for (const auto& [item, text] : items())
      if (item == id) out.push_back(text);
    return out;
  }

 private:
  TokenList* list_;
};

// The stand-in shipping server: ENUM SHIPPER answers the shippers set here, LOCK and UNLOCK 0.
struct HubShipper {
  int16_t id;
  std::string name;
};
inline std::vector<HubShipper>& hub_shippers() {
  static std::vector<HubShipper> shippers;
  return shippers;
}
inline int& hub_exchanges() {
  static int count = 0;
  return count;
}
inline int hub_exchange(IpcConnection*, TokenList* request, TokenList* reply) {
  ++hub_exchanges();
  int16_t verb = foundation::tok_get(request, 0, 0);
  foundation::tok_add_short(reply, 152, 0, 0);
  if (verb == 72) {
    for (const HubShipper& shipper : hub_shippers()) {
      foundation::tok_add_short(reply, 118, 0, shipper.id);
      foundation::tok_add_string(reply, 119, shipper.name.c_str());
    }
  }
  return 0;
}

inline std::vector<std::string>& log_lines() {
  static std::vector<std::string> lines;
  return lines;
}


// The UPS rate server's item types.
inline const std::vector<ItemTypeEntry>& ups_item_types() {
  static const std::vector<ItemTypeEntry> types{{0, 620}, {1, 208}, {2, 252}, {-1, 264}, {-2, 160}};
  return types;
}

// The services: 1 Ground without a hundredweight class, 2 Next Day Air class 1 from 100 pounds,
// 4 2nd Day Air class 2 from 200 pounds.
inline std::vector<uint8_t> service_info_resource() {
  struct Service {
    int16_t id;
    const char* symbol;
    const char* name;
    int16_t cwt_class, minimum;
  };
  const Service services[] = {{1, "GND", "Ground", 0, 0}, {2, "NDA", "Next Day Air", 1, 100},
                              {4, "2DA", "2nd Day Air", 2, 200}};
  Bytes out;
  out.w16(2).w16(3);
  for (const Service& s : services) {
    std::vector<uint8_t> entry(58, 0);
    entry[0] = 58;
    std::memcpy(entry.data() + 2, &s.id, 2);
    std::memcpy(entry.data() + 4, s.symbol, std::strlen(s.symbol));
    std::memcpy(entry.data() + 15, s.name, std::strlen(s.name));
    int16_t country = 998;
    std::memcpy(entry.data() + 46, &country, 2);
    std::memcpy(entry.data() + 54, &s.cwt_class, 2);
    std::memcpy(entry.data() + 56, &s.minimum, 2);
    out.out.insert(out.out.end(), entry.begin(), entry.end());
  }
  return out.out;
}

// Origin 1 "Atlanta" offering services 1 and 2, with commitment tables 3001-3003 and 3011-3013.
inline foundation::Origin atlanta() {
  foundation::Origin origin{};
  origin.head.id = 1;
  std::snprintf(origin.head.name, sizeof origin.head.name, "Atlanta");
  origin.services.push_back(foundation::OriginService{1, {3001, 3002, 3003}, 0, 0, {}});
  origin.services.push_back(foundation::OriginService{2, {3011, 3012, 3013}, 0, 0, {}});
  origin.head.service_count = 2;
  origin.head.length = static_cast<int16_t>(280 + 20 * 2);
  return origin;
}

// A shipper that validates: account "AB 1234567" from origin 1, everything else off.
inline void make_valid(foundation::UpsShipperRecord& record) {
  std::snprintf(record.account, sizeof record.account, "AB 1234567");
  record.origin = 1;
}

class ShipperServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::tok_bind());
    log_lines().clear();
    foundation::ServerLog::instance().set_display(
        true, [](const char* text, uint8_t) { log_lines().emplace_back(text); });
    hub_shippers() = {{7, "Acme Tools"}, {9, "Bolt Supply"}};
    hub_exchanges() = 0;
    foundation::shp_set_server_exchange(hub_exchange);

    ups::UpsServer& server = ups::ups_server();
    auto resources = std::make_unique<MemoryResources>();
    resources_ = resources.get();
    server.resources = std::move(resources);
    resources_->items[-1] = service_info_resource();
    ASSERT_TRUE(foundation::shp_load_service_info(*resources_, &server.services));
    server.origins.origins = {atlanta()};
    ASSERT_TRUE(foundation::shp_save_origins(*resources_, server.origins));
    ASSERT_EQ(ups::ups_load_shippers(), 0);
  }

  void TearDown() override {
    ups::UpsServer& server = ups::ups_server();
    ups::ups_free_shippers();
    server.origins = {};
    server.services = {};
    server.switches = {};
    server.resources.reset();
    ups::ups_set_program_hooks({});
    foundation::shp_set_server_exchange(nullptr);
    foundation::ServerLog::instance().set_display(false, nullptr);
  }

  size_t index_of(int16_t id) {
    size_t index = 0;
    EXPECT_EQ(foundation::shp_find_shipper(nullptr, id, 0, &ups::ups_server().shippers, &index, 0), 0);
    return index;
  }
  foundation::UpsShipperRecord record(int16_t id) {
    foundation::UpsShipperRecord out;
    std::memcpy(&out, ups::ups_server().shippers.record(index_of(id)), sizeof out);
    return out;
  }
  // The stored table's record of the shipper, as a reload would see it.
  foundation::UpsShipperRecord stored_record(int16_t id) {
    foundation::ShipperTable table;
    EXPECT_TRUE(foundation::shp_load_table(*resources_, ups::kUpsShipperResource, &table));
    for (size_t i = 0; i < table.count(); ++i) {
      if (table.head(i).id != id) continue;
      foundation::UpsShipperRecord out;
      std::memcpy(&out, table.record(i), sizeof out);
      return out;
    }
    ADD_FAILURE() << "shipper " << id << " not stored";
    return {};
  }
  void put_record(const foundation::UpsShipperRecord& record) {
    ups::UpsServer& server = ups::ups_server();
    std::memcpy(server.shippers.record(index_of(record.head.id)), &record, sizeof record);
    ASSERT_TRUE(foundation::shp_save_table(*resources_, server.shippers));
  }
  // Makes the shipper valid through a MODIFY SHIPPER.
  void configure(int16_t id) {
    Tokens request{{269}, {220, int32_t{id}}, {30, "AB 1234567"}, {58, int32_t{1}}};
    Tokens reply;
    ASSERT_EQ(ups::ups_modify_request(request, reply, context_), 0);
  }

  MemoryResources* resources_ = nullptr;
  ups::UpsConnectionContext context_;
};

}  // namespace ups_test
