// What the tests of the Transaction Manager's requests share: the token library, token lists,
// shipments with a shipper, day, SERVICE and weight, a fake carrier (bundles by shipper and day;
// rating that charges each package and adds a total), a stand-in of the shipping server for system
// numbers, and readers of what the files hold.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/ipc/tm_request_tokens.h"
#include "foundation/tm/tm_request_bundles.h"
#include "foundation/tm/tm_request_close_out.h"
#include "foundation/tm/tm_request_hooks.h"
#include "foundation/tm/tm_request_status.h"
#include "foundation/ipc/token_stubs.h"
#include "tm_fixture.h"

namespace tm_test {

// The token library, found through the test program's run path as the stubs bind it.
inline void bind_token_library() { ASSERT_TRUE(foundation::tok_bind()); }

// A token list for a test.
class Tokens {
 public:
  Tokens() : list_(trn_tokens::create()) {}
  ~Tokens() { trn_tokens::release(list_); }
  Tokens(const Tokens&) = delete;
  Tokens& operator=(const Tokens&) = delete;
  TokenList* get() const { return list_; }
  operator TokenList*() const { return list_; }

  Tokens& verb(int16_t id) {
    trn_tokens::add(list_, id);
    return *this;
  }
  Tokens& text(int16_t id, const char* value) {
    trn_tokens::add_text(list_, id, value);
    return *this;
  }
  Tokens& number(int16_t id, int32_t value, int16_t decimals = 0) {
    trn_tokens::add_long(list_, id, decimals, value);
    return *this;
  }
  Tokens& flag(int16_t id, bool value) {
    trn_tokens::add_boolean(list_, id, value);
    return *this;
  }
  std::string get_text(int16_t id, uint32_t n = 0) const { return trn_tokens::text(list_, id, n); }
  int32_t get_number(int16_t id, uint32_t n = 0, int16_t decimals = 0) const {
    int32_t value = 0;
    EXPECT_TRUE(trn_tokens::long_value(list_, id, n, decimals, value)) << "token " << id << " #" << n;
    return value;
  }
  bool holds(int16_t id, uint32_t n = 0) const { return trn_tokens::has(list_, id, n); }
  uint32_t count(int16_t id) const {
    uint32_t n = 0;
    while (holds(id, n)) ++n;
    return n;
  }

 private:
  TokenList* list_;
};

constexpr int16_t kTotalToken = 206;
constexpr int16_t kCountToken = 196;
constexpr uint16_t kShipper = 120;
constexpr int16_t kDay = 6000;
constexpr uint32_t kDate = static_cast<uint32_t>(kDay) << 16;
// Carrier bytes of the fake carrier's packages.
constexpr size_t kChargeAt = 44;
constexpr size_t kWeightAt = 48;

inline TransactionItemPtr shipment(int32_t msn, uint16_t shipper = kShipper, int16_t day = kDay, uint16_t service = 1,
                                   bool dontband = false, int32_t weight = 1000) {
  auto top = package(msn, 0, shipper);
  RecordHeader head = load_as<RecordHeader>(top->bytes().data());
  head.ship_date = (static_cast<uint32_t>(day) << 16) | 0x0C1E;  // 12:30
  head.match_value = service;
  head.dontband = dontband ? 1 : 0;
  store_as(top->bytes().data(), head);
  store_as<int32_t>(top->bytes().data() + kWeightAt, weight);
  return top;
}

inline int32_t charge_of(const TransactionItem& item) { return load_as<int32_t>(item.bytes().data() + kChargeAt); }

// The fake carrier: one bundle per shipper and day; the rating charges each package 100 plus twice
// its weight in thousandths, writes the charge back, and replies TOTAL (2 decimals) and COUNT
// (bundles).
struct FakeCarrier {
  std::vector<int16_t> verbs;  // the rating calls
  int grouped = 0;
  uint16_t rating_status = 0;

  static uint16_t group(TransactionItem& package, uint32_t position, TrnBundleList& bundles, void* user) {
    auto* self = static_cast<FakeCarrier*>(user);
    ++self->grouped;
    const RecordHeader head = load_as<RecordHeader>(package.bytes().data());
    std::vector<uint8_t> key(4);
    store_as<uint16_t>(key.data(), head.shipper_id);
    store_as<uint16_t>(key.data() + 2, static_cast<uint16_t>(head.ship_date >> 16));
    TrnBundle* bundle = nullptr;
    for (auto& b : bundles)
      if (b->key == key) bundle = b.get();
    if (bundle == nullptr) {
      bundles.push_back(std::make_unique<TrnBundle>());
      bundle = bundles.back().get();
      bundle->key = key;
    }
    bundle->members.push_back(TrnBundleMember{&package, position});
    return 0;
  }

  static uint16_t rate(TokenList* reply, int16_t verb, TransactionFile* file, TrnBundleList& bundles, void* user) {
    auto* self = static_cast<FakeCarrier*>(user);
    self->verbs.push_back(verb);
    if (self->rating_status != 0) return self->rating_status;
    int32_t total = 0;
    for (auto& bundle : bundles) {
      for (const TrnBundleMember& member : bundle->members) {
        TransactionItemPtr holder;
        TransactionItem* pkg = trn_fetch_for_verb(verb, file, member, holder);
        if (pkg == nullptr) return kTrnReadFailed;
        const int32_t charge = 100 + 2 * load_as<int32_t>(pkg->bytes().data() + kWeightAt);
        store_as<int32_t>(pkg->bytes().data() + kChargeAt, charge);
        total += charge;
        if (!trn_store_for_verb(verb, file, member, *pkg)) return kTrnWriteFailed;
        trn_release_for_verb(verb, holder);
      }
    }
    trn_tokens::add_long(reply, kTotalToken, 2, total);
    trn_tokens::add_long(reply, kCountToken, 0, static_cast<int32_t>(bundles.size()));
    return 0;
  }

  TrnCarrierCallbacks callbacks() { return TrnCarrierCallbacks{group, rate, this}; }
};

// A stand-in of the shipping server's number service: QUERY SYSNBR draws the next number of that
// id (from 1000 up), ENUM SYSNBR tells the current one.
struct NumberServer {
  static std::map<int16_t, int32_t>& numbers() {
    static std::map<int16_t, int32_t> n;
    return n;
  }
  static int exchange(IpcConnection*, TokenList* request, TokenList* reply) {
    int16_t id = 0;
    if (!trn_tokens::short_value(request, trn_tokens::kSysNbr, 0, 0, id)) return 1;
    const char* verb_text = nullptr;
    const int16_t verb = trn_tokens::item_at(request, 0, &verb_text);
    int32_t& current = numbers().try_emplace(id, 999).first->second;
    if (verb == trn_tokens::kQuery) ++current;
    trn_tokens::clear(reply);
    trn_tokens::add_long(reply, trn_tokens::kValue, 0, current);
    return 0;
  }
  // A connection to hand to the handlers; the stand-in does not look at it.
  static IpcConnection* connection() { return reinterpret_cast<IpcConnection*>(&numbers()); }
};

// The MSNs of a file's shipments.
inline std::set<int32_t> msns_in(TransactionFile& file) {
  std::set<int32_t> out;
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_get_from(file, tree, position); ok; ok = trn_get_next(file, tree, position))
    out.insert(msn_of(*tree));
  EXPECT_EQ(file.last_status, kTrnOk);
  return out;
}

// Hooks for handlers called outside the framework's requests: the gate always closes at once, no
// worker to hand over; the exchange given, or the token library's transfers.
inline TrnServerHooks alone(int (*exchange)(IpcConnection*, TokenList*, TokenList*) = nullptr) {
  return TrnServerHooks{[]() -> uint16_t { return 0; }, [] {}, [] {}, exchange};
}

class RequestTest : public TmTest {
 protected:
  void SetUp() override {
    TmTest::SetUp();
    if (HasFatalFailure()) return;
    bind_token_library();
    if (HasFatalFailure()) return;
    trn_set_server_hooks(alone());
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), trans_, status, true, {}), 1) << status;
    place_ = TrnFilePlace{&trans_, dir_.prefix(), 2, ups_types()};
  }
  void TearDown() override {
    trn_set_server_hooks(TrnServerHooks{});
    trn_close(trans_);
    TmTest::TearDown();
  }
  void store(std::initializer_list<TransactionItem*> items) {
    for (TransactionItem* item : items) ASSERT_EQ(trn_write(trans_, *item, nullptr), 1);
  }
  void store_shipments(std::initializer_list<int32_t> msns) {
    for (int32_t msn : msns) ASSERT_EQ(trn_write(trans_, *shipment(msn), nullptr), 1);
  }
  std::set<int32_t> in_trans() { return msns_in(trans_); }
  std::set<int32_t> in_close_out(const std::string& path) {
    TransactionFile file;
    uint16_t status = 0;
    EXPECT_EQ(trn_open(path.c_str(), kTrnCloseOutFile, ups_types(), file, status, false, {}), 1) << path;
    return msns_in(file);
  }
  // The close-out files of the scratch directory, by name.
  std::vector<std::string> close_out_files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.size() == 12 && name.substr(8) == ".SHP") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  uint16_t band(Tokens& reply, TrnCloseOutMode mode = kTrnCloseOutAlone, int32_t day = kDate) {
    Tokens request;
    request.verb(2).number(trn_tokens::kId, day);
    return trn_process(request, reply, place_, kShipper, carrier_.callbacks(), mode);
  }

  TransactionFile trans_;
  TrnFilePlace place_;
  FakeCarrier carrier_;
};

}  // namespace tm_test
