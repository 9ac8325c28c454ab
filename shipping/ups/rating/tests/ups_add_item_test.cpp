// ITEM: the checks in their order as a table of requests and statuses, the record and reply of an
// accepted package, QUERY TRACKNBR and QUERY GNDSAVER, and UNBAND's record callback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "chart_fixture.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/base/date.h"
#include "foundation/tables/date_list.h"
#include "foundation/ipc/token_stubs.h"
#include "memory_resources.h"
#include "rating_fixture.h"
#include "ups/charts/seed_charts.h"
#include "ups/rating/ups_check_digits.h"
#include "ups/rating/ups_item_requests.h"
#include "ups/rating/ups_maxicode_texts.h"
#include "ups/data/ups_package_items.h"
#include "ups/charts/zone_index.h"

namespace {

using foundation::tok_add_boolean;
using foundation::tok_add_long;
using foundation::tok_add_short;
using foundation::tok_add_string;
using ups_test::MemoryResources;

// These ids stay clear of 3001 and 3002, the control resources that make_shipper gives to the two
// shippers.
constexpr int16_t kCommitmentTable = 4000;
constexpr int16_t kGroundChart = 5001;
constexpr int16_t kAirChart = 5002;
constexpr int16_t kWorldChart = 5003;

foundation::DateLong day(int year, int month, int date) {
  foundation::DateRec rec{};
  rec.year = static_cast<int16_t>(year);
  rec.month = static_cast<int16_t>(month);
  rec.day = static_cast<int16_t>(date);
  return foundation::date_to_long(rec);
}

// The holiday is the Tuesday right after kMonday, so a next-day delivery from the usual ship date
// runs into it.
const foundation::DateLong kMonday = day(2026, 12, 28);
const foundation::DateLong kSaturday = day(2026, 12, 26);
const foundation::DateLong kSunday = day(2026, 12, 27);
const foundation::DateLong kHoliday = day(2026, 12, 29);

// The country is preset to 998; tests for other countries overwrite it. The zip is the five-digit
// code followed by four more digits, so 60601 becomes 606010000.
StandardAddressRecord address(const char* company, const char* street, const char* city, const char* state,
                              const char* postal, uint32_t zip) {
  StandardAddressRecord a{};
  a.country_id = 998;
  ups_test::set_text(a.company, company);
  ups_test::set_text(a.address1, street);
  ups_test::set_text(a.city, city);
  ups_test::set_text(a.state, state);
  ups_test::set_text(a.postal, postal);
  a.zip_number = zip;
  return a;
}

// gtest builds a new fixture for every test, so lists, serials and changed shippers do not carry
// over between tests. The environment and rating contexts hold pointers to the other members, so
// those members must stay in place for the fixture's lifetime.
struct ItemFixture : ::testing::Test {
  std::filesystem::path root;
  MemoryResources resources;
  ups_test::FakeNameAddress name_address;
  foundation::ShipperTable shippers;
  foundation::OriginTable origins;
  foundation::ServiceInfo services;
  TransactionFile file;
  ups::UpsRatingContext rating;
  ups::UpsItemEnvironment environment;
  ups::UpsConnectionContext context;
  TokenList* request = nullptr;
  TokenList* reply = nullptr;

  // The callback receives generic address records, so both are cast to the standard layout before
  // the two state letters are compared.
  static int16_t same_state(const AddressRecord* a, const AddressRecord* b) {
    return std::strncmp(reinterpret_cast<const StandardAddressRecord*>(a)->state,
                        reinterpret_cast<const StandardAddressRecord*>(b)->state, 2) == 0;
  }

  void SetUp() override {
    // Binding comes before anything else because the later steps create token lists; if it fails,
    // the setup stops and gtest skips the test body.
    ASSERT_TRUE(foundation::tok_bind());
    ASSERT_TRUE(foundation::na_bind());
    // The process id in the folder name keeps test processes that run at the same time from
    // sharing a folder, which matters because TearDown deletes it.
    root = std::filesystem::temp_directory_path() / ("upsitem-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    setenv("WINDIR", root.c_str(), 1);
    // A fatal failure in this helper leaves just the helper. SetUp runs on, and gtest skips the
    // test body afterwards.
    load_zone_charts();
    int16_t code = 60;  // end of the next day
    // The table is one two-byte code copied from the local variable, so it keeps the host's byte
    // order. The manifest test finds the same 60 in reply item 215.
    resources.items[kCommitmentTable].assign(reinterpret_cast<uint8_t*>(&code), reinterpret_cast<uint8_t*>(&code) + 2);
    foundation::DateListRow holiday{};
    holiday.date = kHoliday;
    // The holiday list is filed under the carrier's id and has a single row.
    resources.items[ups::kUpsCarrier].assign(reinterpret_cast<uint8_t*>(&holiday),
                                             reinterpret_cast<uint8_t*>(&holiday) + sizeof holiday);
    foundation::Origin origin{};
    origin.head.id = 1;
    // The origin lies at 30301, the same zip for which load_zone_charts picks the charts; changing
    // one means changing the other.
    StandardAddressRecord from = address("Shipper", "1 Peachtree", "Atlanta", "GA", "30301", 303010000);
    std::memcpy(origin.head.address, &from, sizeof origin.head.address);
    // Service 8 is left out on purpose of the table of checks: its case expects status 38 for a
    // service the origin does not offer.
    for (int16_t service : {1, 2, 3, 4, 13, 24, 25}) {
      foundation::OriginService row{};
      row.service = service;
      row.commitments[0] = kCommitmentTable;
      // Services 2, 3, 4, 24 and 25 share the air chart; 1 and 13 have their own.
      row.chart = service == 1 ? kGroundChart : (service == 13 ? kWorldChart : kAirChart);
      origin.services.push_back(row);
      foundation::ServiceEntry entry{};
      entry.head.id = service;
      services.entries.push_back(entry);
    }
    origins.origins.push_back(origin);
    foundation::UpsShipperRecord plain = ups_test::make_shipper(1);
    // Shipper 1 draws tracking numbers automatically and has GroundSaver, which the number tests
    // and the GroundSaver query depend on.
    plain.auto_tracking = 1;
    plain.ground_saver = 1;
    foundation::UpsShipperRecord pld = ups_test::make_shipper(2);
    // Shipper 2 is the one that the case for a PLD shipper selects; it keeps auto_tracking at
    // zero.
    pld.zone_structure = 0x0200;
    set_shippers({plain, pld});
    file.program_types.assign(std::begin(ups::kUpsItemTypes), std::end(ups::kUpsItemTypes));
    rating.resources = &resources;
    rating.shippers = &shippers;
    rating.name_address = &name_address;
    environment.routing.resources = &resources;
    environment.routing.origins = &origins;
    environment.routing.services = &services;
    environment.routing.name_address = &name_address;
    environment.routing.same_state = same_state;
    environment.shippers = &shippers;
    environment.file = &file;
    environment.rating = &rating;
    request = foundation::tok_init_instance();
    reply = foundation::tok_init_instance();
    // The order matters: tests reach list 5 as context.lists[0]. List 5 is an ordinary list and 6
    // a manifest, and no list 9 exists, which one of the checks needs.
    open_list(5, false);
    open_list(6, true);
  }
  void TearDown() override {
    foundation::tok_dispose_instance(request);
    foundation::tok_dispose_instance(reply);
    std::filesystem::remove_all(root);
  }
  // Replaces the contents of the member and not the member itself, so the pointers in the contexts
  // stay valid.
  void set_shippers(const std::vector<foundation::UpsShipperRecord>& records) { shippers = ups_test::table_of(records); }
  // Refers straight into the table's bytes, so an assignment changes what the next request sees. A
  // later set_shippers ends the reference's validity.
  foundation::UpsShipperRecord& shipper(size_t index) {
    return *reinterpret_cast<foundation::UpsShipperRecord*>(shippers.record(index));
  }
  void load_zone_charts() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(UPS_SEED_DIR "/zones")) texts.push_back(entry.path());
    ups_test::MemoryResourceFiles files;
    std::string message;
    // All seed texts are first turned into charts in the temporary folder; the loop below then
    // extracts those for the origin's zip from it.
    ASSERT_TRUE(ups::seed_zone_folder(texts, root.string(), files, &message)) << message;
    // One service stands for each chart: 1 for ground, 2 for every air service and 13 for abroad.
    for (auto [service, id] :
         {std::pair<int16_t, int16_t>{1, kGroundChart}, {2, kAirChart}, {13, kWorldChart}}) {
      std::vector<uint8_t> chart;
      ASSERT_EQ(ups::zone_load_for_zip(service, {303010000, "30301"}, root.string(), files, &chart, &message), 1)
          << message;
      resources.items[id] = chart;
    }
  }
  void open_list(int32_t id, bool manifest) {
    auto list = std::make_unique<ShipmentList>();
    list->id = id;
    list->flags = manifest ? kTrnListManifest : 0;
    // The list's state is a zeroed block the size of one package record.
    list->state.assign(sizeof(UpsPackageRecord), 0);
    context.lists.push_back(std::move(list));
  }
  // A ground package of shipper 1 that ITEM accepts.
  void base_request(int32_t list = 5) {
    // Starting both lists afresh lets a test call this once per case without items or replies of
    // the last case remaining.
    foundation::tok_start_add(request);
    foundation::tok_start_add(reply);
    tok_add_long(request, 244, 0, list);
    tok_add_short(request, 220, 0, 1);
    tok_add_short(request, 78, 0, 1);
    tok_add_short(request, 65, 0, 1);
    // The 3 places the decimals, so 5000 is 5 pounds, which the manifest test sees as the text 5.
    tok_add_long(request, 88, 3, 5000);
    tok_add_long(request, 80, 0, static_cast<int32_t>(kMonday));
    tok_add_string(request, 247, "INV-1");
    consignee(address("Consignee", "100 Main St", "Chicago", "IL", "60601", 606010000));
  }
  void consignee(const StandardAddressRecord& a) {
    foundation::na_token_add(request, 331, reinterpret_cast<const AddressRecord*>(&a));
  }
  int16_t item() { return ups::ups_add_item_in(environment, request, reply, context); }
  // A missing item gives a marker instead of an empty string, so a test can tell the two apart and
  // a loop can stop at the first missing occurrence.
  std::string reply_text(int16_t id, uint32_t occurrence = 0) {
    const char* text = nullptr;
    if (foundation::tok_get_string(reply, id, occurrence, &text) == 0 || text == nullptr) return "(none)";
    return text;
  }
  // A list that does not exist counts as empty.
  size_t packages(int32_t list) {
    for (auto& l : context.lists)
      if (l->id == list) return l->packages.size();
    return 0;
  }
};

// Rebuilds the request without one of its items.
void drop(TokenList* request, int16_t id) {
  // Works in two passes, since the items are copied out and then back: everything but the id goes
  // to a temporary list, the request is restarted, and the rest is put back in its old order. All
  // occurrences of the id disappear; an id that is not there changes nothing but the form of the
  // values.
  TokenList* copy = foundation::tok_init_instance();
  for (uint32_t i = 0;; ++i) {
    // Asking for id 0 returns the id at position i, and 0 marks the end of the list.
    int16_t at = foundation::tok_get(request, 0, i);
    if (at == 0) break;
    const char* text = nullptr;
    uint32_t occurrence = 0;
    // Texts are fetched by id and occurrence, not by position, so the earlier items with the same
    // id are counted. In 80, 88, 80 the third item is occurrence 1 of 80.
    for (uint32_t k = 0; k < i; ++k)
      if (foundation::tok_get(request, 0, k) == at) ++occurrence;
    foundation::tok_get_string(request, at, occurrence, &text);
    // Values are read and written as text, so a number added as a short or long is a string
    // afterwards.
    if (at != id) tok_add_string(copy, at, text != nullptr ? text : "");
  }
  foundation::tok_start_add(request);
  for (uint32_t i = 0;; ++i) {
    int16_t at = foundation::tok_get(copy, 0, i);
    if (at == 0) break;
    const char* text = nullptr;
    uint32_t occurrence = 0;
    for (uint32_t k = 0; k < i; ++k)
      if (foundation::tok_get(copy, 0, k) == at) ++occurrence;
    foundation::tok_get_string(copy, at, occurrence, &text);
    tok_add_string(request, at, text != nullptr ? text : "");
  }
  foundation::tok_dispose_instance(copy);
}

// Each case starts from the accepted base request, applies one change and names the expected
// status. The number at the start of a step names the check it aims at; the table itself is not
// sorted by it.
TEST_F(ItemFixture, ChecksInTheirOrder) {
  using Change = std::function<void(ItemFixture&)>;
  // The old item is dropped first so that the new text is its sole occurrence. The text is
  // captured as a pointer, so buffers such as monday must outlive the table.
  auto with = [](int16_t id, const char* text) {
    return [=](ItemFixture& f) {
      drop(f.request, id);
      tok_add_string(f.request, id, text);
    };
  };
  // Adds without dropping, which is enough because the base request contains none of these flags.
  auto flag = [](int16_t id) { return [=](ItemFixture& f) { tok_add_boolean(f.request, id, 1); }; };
  // The changes run from left to right, so the second works on the request that the first has
  // left; nested calls chain three or more.
  auto both = [](Change a, Change b) {
    return [=](ItemFixture& f) {
      a(f);
      b(f);
    };
  };
  char monday[16], saturday[16], sunday[16], holiday[16];
  snprintf(monday, sizeof monday, "%u", kMonday);
  snprintf(saturday, sizeof saturday, "%u", kSaturday);
  snprintf(sunday, sizeof sunday, "%u", kSunday);
  snprintf(holiday, sizeof holiday, "%u", kHoliday);
  // Replaces both service and consignee, because a foreign address with the ground service would
  // test something else. The postal code is not numeric, so the zip number is 0.
  auto abroad = [](ItemFixture& f) {
    drop(f.request, 78);
    drop(f.request, 331);
    tok_add_short(f.request, 78, 0, 13);
    StandardAddressRecord london = address("Consignee", "10 Downing St", "London", "", "SW1A 2AA", 0);
    london.country_id = 746;
    f.consignee(london);
  };
  // The amounts 5.00 and 9.00 disagree on purpose. Status 275 therefore shows that the content
  // lines were read, and 0 that they were passed over.
  auto customs_mismatch = both(with(140, "1"), both(with(377, "5.00"), with(360, "9.00")));
  struct Case {
    const char* step;
    Change change;
    int16_t status;
  } cases[] = {
      {"accepted", [](ItemFixture&) {}, 0},
      {"2 domestic content lines only with a description", customs_mismatch, 0},
      {"2 domestic content lines read with PKGDESC", both(customs_mismatch, with(373, "Books")), 275},
      {"2 content lines abroad always", both(abroad, customs_mismatch), 275},
      {"6 TPB without the waybill option", both(abroad, flag(399)), 283},
      {"13 Saturday delivery by Next Day Air Saver", both(with(78, "3"), flag(76)), 37},
      {"14 COD abroad", both(abroad, both(with(36, "10.00"), with(37, "1"))), 21},
      {"15 AOD abroad", both(abroad, flag(173)), 172},
      {"20 abroad without waybills, PLD or PAYTYPE 6", abroad, 282},
      {"20 abroad with PAYTYPE 6", both(abroad, with(60, "6")), 0},
      {"1 no LISTID", [](ItemFixture& f) { drop(f.request, 244); }, 3},
      {"1 no such list", with(244, "9"), 39},
      {"3 no SHIPDATE", [](ItemFixture& f) { drop(f.request, 80); }, 151},
      {"3 Sunday", with(80, sunday), 151},
      {"3 holiday", with(80, holiday), 151},
      {"3 unknown shipper", with(220, "7"), 148},
      {"4 PAYTYPE 3", with(60, "3"), 82},
      {"4 PAYTYPE 6", with(60, "6"), 0},
      {"5 PLD shipper without the city",
       [](ItemFixture& f) {
         // The consignee has to be dropped as well, as the address with an empty city takes its
         // place.
         drop(f.request, 220);
         drop(f.request, 331);
         tok_add_short(f.request, 220, 0, 2);
         f.consignee(address("Consignee", "100 Main St", "", "IL", "60601", 606010000));
       },
       154},
      {"6 TPB for a domestic service", flag(399), 281},
      {"6 TPB account without TPB", with(401, "ACCT"), 277},
      {"7 Saturday by Ground", with(80, saturday), 37},
      {"8 service not offered at the origin", with(78, "8"), 38},
      {"9 box by Ground", with(65, "101"), 158},
      {"9 unknown packaging", with(65, "7"), 194},
      {"10 width above length", both(with(53, "10"), both(with(89, "20"), with(47, "5"))), 86},
      {"10 one dimension missing", both(with(53, "10"), with(89, "5")), 86},
      {"10 longer than 108 inches", both(with(53, "110"), both(with(89, "10"), with(47, "10"))), 159},
      {"10 longer than 60 inches", both(with(53, "61"), both(with(89, "10"), with(47, "10"))), 260},
      {"10 additional handling", both(flag(367), both(with(53, "61"), both(with(89, "10"), with(47, "10")))), 0},
      {"11 no weight", with(88, "0"), 44},
      {"11 hazardous materials not allowed", flag(275), 160},
      {"11 above 150 pounds", with(88, "150.001"), 44},
      {"12 Saturday delivery arriving on a weekday", flag(76), 37},
      {"14 COD without CODTYPE", with(36, "10.00"), 189},
      {"14 CODTYPE without COD", with(37, "1"), 188},
      {"15 AOD number without its check digit", both(flag(173), with(248, "D1234567894")), 191},
      {"15 AOD number with its check digit", both(flag(173), with(248, "D1234567895")), 0},
      {"15 AODSIG without AOD", flag(175), 190},
      {"17 DECVAL above 50000", with(42, "50001"), 152},
      {"17 call tag on Next Day Air",
       [](ItemFixture& f) {
         // Moves the package to service 2 with a call tag; the same status 156 is expected further
         // down for a call tag combined with COD.
         drop(f.request, 78);
         tok_add_short(f.request, 78, 0, 2);
         tok_add_boolean(f.request, 176, 1);
       },
       156},
      {"18 supplied number of a wrong length", with(94, "123"), 167},
      {"18 a GroundSaver number", with(94, "1234567"), 0},
      {"19 call tag with COD", both(flag(176), both(with(36, "10.00"), with(37, "1"))), 156},
      {"19 freight collect call tag", both(flag(176), with(60, "2")), 254},
      {"19 freight collect COD", both(with(60, "2"), both(with(36, "10.00"), with(37, "1"))), 6},
      {"20 CBID without freight collect", with(365, "C1234567895"), 253},
      {"20 CBID without its check digit", both(with(60, "2"), with(365, "C1234567894")), 252},
      {"20 CBID with its check digit", both(with(60, "2"), with(365, "C1234567895")), 0},
  };
  for (const Case& c : cases) {
    base_request();
    // Accepted packages stay in list 5 from case to case, so the count is taken anew each time. A
    // refused request must add nothing to the list.
    const size_t before = packages(5);
    c.change(*this);
    EXPECT_EQ(item(), c.status) << c.step;
    EXPECT_EQ(packages(5), before + (c.status == 0 ? 1 : 0)) << c.step;
  }
}

TEST_F(ItemFixture, ManifestListNeedsAnInvoiceAndGetsNumbers) {
  // List 6 is the manifest list; without the invoice item 247 the request is refused with 161.
  base_request(6);
  drop(request, 247);
  EXPECT_EQ(item(), 161);
  // The request is built again because the invoice was dropped from it.
  base_request(6);
  ASSERT_EQ(item(), 0);
  const std::string number = reply_text(94);
  ASSERT_EQ(number.size(), 18u);
  // The prefix is 1Z, then 999AA1 from the default account, then 03, the code for service 1
  // without flags.
  EXPECT_EQ(number.substr(0, 10), "1Z999AA103");
  EXPECT_EQ(number[17], ups::ups_tracking_check_digit(number));
  EXPECT_EQ(reply_text(116), number);
  EXPECT_LT(std::stoi(reply_text(256)), 0) << "a local MSN without the shipping server";
  EXPECT_NE(reply_text(161), "(none)");
  EXPECT_EQ(reply_text(215), "60");
  std::vector<std::string> maxicode;
  // Collects the occurrences of item 439 until the first missing one, so the size check below also
  // catches a text too many.
  for (uint32_t i = 0; reply_text(439, i) != "(none)"; ++i) maxicode.push_back(reply_text(439, i));
  ASSERT_EQ(maxicode.size(), 14u);
  EXPECT_EQ(maxicode[0], "606010000");
  // 840 is the numeric code that the country table gives for country 998.
  EXPECT_EQ(maxicode[1], "840");
  // The tracking service code 03 filled up to three digits.
  EXPECT_EQ(maxicode[2], "003");
  // The shipper number and service code are cut out of the number, as they travel in texts of
  // their own: what remains is 1Z, seven serial digits and the check digit.
  EXPECT_EQ(maxicode[3], "1Z" + number.substr(10));
  EXPECT_EQ(maxicode[5], "999AA1");
  // The day of the year: 365 less the three days that follow the 28th.
  EXPECT_EQ(maxicode[6], "362");  // 28 December 2026
  EXPECT_EQ(maxicode[8], "1/1");
  EXPECT_EQ(maxicode[9], "5");
  EXPECT_EQ(maxicode[12], "CHICAGO");
  EXPECT_EQ(maxicode[13], "IL");
}

TEST_F(ItemFixture, ArrivalSkipsHolidaysAndSundays) {
  base_request();
  ASSERT_EQ(item(), 0);
  // Tuesday 29 December is a holiday here: the package arrives on Wednesday.
  EXPECT_EQ(reply_text(102), std::to_string(day(2026, 12, 30)));
}

// With service 1 the same Saturday is refused with status 37. Here it is accepted, and the record
// is marked as a Saturday pickup although the request has no item asking for it.
TEST_F(ItemFixture, SaturdayPickupForAir) {
  base_request();
  drop(request, 78);
  drop(request, 80);
  tok_add_short(request, 78, 0, 2);
  tok_add_long(request, 80, 0, static_cast<int32_t>(kSaturday));
  ASSERT_EQ(item(), 0);
  // The accepted package is the last one in list 5, which is the first list opened.
  UpsPackageRecord p = ups::ups_package_of(*context.lists[0]->packages.back());
  EXPECT_EQ(p.satpu, 1);
  EXPECT_EQ(p.service, 2);
}

TEST_F(ItemFixture, OversizeByGirth) {
  // The measure is length plus twice the sum of width and height. The last two cases share their
  // dimensions and differ in weight alone, so the change from 1 to 0 comes from the 30 pounds.
  struct Case {
    const char *length, *width, *height, *weight;
    uint16_t oversize;
  } cases[] = {
      {"31", "10", "10", "5", 0},   // 31 + 40 = 71
      {"41", "12", "10", "5", 1},   // 41 + 44 = 85
      {"41", "12", "10", "30", 0},  // 30 pounds and more: not oversize
  };
  for (const Case& c : cases) {
    base_request();
    // The weight is part of the base request and must be replaced; the dimensions are not and can
    // simply be added.
    drop(request, 88);
    tok_add_string(request, 53, c.length);
    tok_add_string(request, 89, c.width);
    tok_add_string(request, 47, c.height);
    tok_add_string(request, 88, c.weight);
    ASSERT_EQ(item(), 0) << c.length;
    UpsPackageRecord p = ups::ups_package_of(*context.lists[0]->packages.back());
    EXPECT_EQ(p.oversize, c.oversize) << c.length;
  }
}

TEST_F(ItemFixture, QueryTrackingNumberConsumesSerials) {
  base_request();
  // The query gets no connection context, so no package is stored; what changes is the shipper's
  // serial counter.
  ASSERT_EQ(ups::ups_query_tracking_number_in(environment, request, reply), 0);
  const std::string first = reply_text(94);
  EXPECT_EQ(first.substr(0, 10), "1Z999AA103");
  // Without the restart, occurrence 0 of item 94 could still be the first number.
  foundation::tok_start_add(reply);
  ASSERT_EQ(ups::ups_query_tracking_number_in(environment, request, reply), 0);
  EXPECT_NE(reply_text(94), first);
  // Changes the record inside the table, so the next query already finds numbering switched off
  // and answers 221.
  shipper(0).auto_tracking = 0;
  EXPECT_EQ(ups::ups_query_tracking_number_in(environment, request, reply), 221);
}

// Both threads draw from the same shipper's counter, so this covers the lock around reading and
// writing the last serial.
TEST_F(ItemFixture, QueryTrackingNumberFromTwoThreads) {
  constexpr int kEach = 100;
  std::vector<std::string> numbers[2];
  // Each thread has its own token lists and its own result vector; they share the environment and
  // its resources.
  auto ask = [&](int which) {
    TokenList* mine = foundation::tok_init_instance();
    TokenList* answer = foundation::tok_init_instance();
    tok_add_short(mine, 220, 0, 1);
    tok_add_short(mine, 78, 0, 1);
    StandardAddressRecord to = address("Consignee", "100 Main St", "Chicago", "IL", "60601", 606010000);
    foundation::na_token_add(mine, 331, reinterpret_cast<const AddressRecord*>(&to));
    for (int i = 0; i < kEach; ++i) {
      foundation::tok_start_add(answer);
      // A failed query is left out rather than reported here, and shows later as a total below
      // 200.
      if (ups::ups_query_tracking_number_in(environment, mine, answer) != 0) continue;
      const char* text = nullptr;
      foundation::tok_get_string(answer, 94, 0, &text);
      numbers[which].push_back(text != nullptr ? text : "");
    }
    foundation::tok_dispose_instance(mine);
    foundation::tok_dispose_instance(answer);
  };
  std::thread a(ask, 0), b(ask, 1);
  // The vectors are read after both joins, so no thread is still writing to them.
  a.join();
  b.join();
  std::set<std::string> all(numbers[0].begin(), numbers[0].end());
  all.insert(numbers[1].begin(), numbers[1].end());
  // This total finds queries that failed; the next one finds numbers given twice, because the set
  // keeps equal numbers once.
  EXPECT_EQ(numbers[0].size() + numbers[1].size(), 2u * kEach);
  EXPECT_EQ(all.size(), 2u * kEach);
}

TEST_F(ItemFixture, QueryGroundSaver) {
  struct Case {
    int16_t service;
    const char* paytype;
    bool calltag;
    const char* value;
  } cases[] = {{1, "0", false, "True"}, {1, "2", false, "False"}, {1, "1", true, "False"}, {2, "1", false, "False"}};
  // The first case is the True one; each of the others changes the payment type, the call tag or
  // the service and must turn the answer to False.
  for (const Case& c : cases) {
    base_request();
    drop(request, 78);
    tok_add_short(request, 78, 0, c.service);
    tok_add_string(request, 60, c.paytype);
    if (c.calltag) tok_add_boolean(request, 176, 1);
    ASSERT_EQ(ups::ups_query_groundsaver_in(environment, request, reply), 0);
    EXPECT_EQ(reply_text(166), c.value) << c.service << " " << c.paytype;
  }
}

// Services 1 and 25 are domestic: the call answers 1 and clears bundle and stored total. Service
// 13 gets 0 and keeps both values.
TEST(ResetCwt, DomesticPackagesLoseTheirBundle) {
  for (auto [service, answer] : {std::pair<int16_t, int>{1, 1}, {25, 1}, {13, 0}}) {
    UpsPackageRecord p = ups_test::make_package(1, service, 1000, "002");
    p.bundle_id = 44;
    p.stored_base = 100;
    p.stored_total = 100;
    TransactionItem item(0, sizeof p);
    ups::ups_store_package(p, item);
    EXPECT_EQ(ups::ups_reset_cwt(item), answer);
    // The reset works on the stored item and not on p, so the record has to be read back from it.
    UpsPackageRecord after = ups::ups_package_of(item);
    EXPECT_EQ(after.bundle_id, answer ? 0 : 44);
    EXPECT_EQ(after.stored_total, answer ? 0 : 100);
  }
}

TEST(MaxicodeTexts, CityAndBlanks) {
  UpsPackageRecord p = ups_test::make_package(1, 13, 0, "");
  p.consignee.country_id = 746;
  ups_test::set_text(p.consignee.postal, "SW1A 1AA");
  ups_test::set_text(p.consignee.city, "a very long city name beyond twenty");
  // Service code 66 in this number agrees with service 13, from which the third text below gets
  // 066.
  ups_test::set_text(p.tracknbr, "1Z999AA16612345675");
  p.package_n = 2;
  p.package_m = 3;
  p.ship_date = day(2026, 2, 1);
  std::vector<std::string> texts = ups::ups_maxicode_texts(p);
  ASSERT_EQ(texts.size(), 14u);
  // SW1A 1AA becomes SW1A1AA and is then cut to six; cutting first would have left SW1A1.
  EXPECT_EQ(texts[0], "SW1A1A") << "blanks go before the cut to six";
  EXPECT_EQ(texts[2], "066");
  // 31 days of January and one more, written with three digits.
  EXPECT_EQ(texts[6], "032") << "1 February";
  EXPECT_EQ(texts[8], "2/3");
  EXPECT_EQ(texts[9], "1") << "0 pounds count 1";
  // The city is put in capitals and cut after 20 characters, here in the middle of a word.
  EXPECT_EQ(texts[12], "A VERY LONG CITY NAM");
  // An empty state gives one blank instead of an empty text, and the empty city below does the
  // same.
  EXPECT_EQ(texts[13], " ");
  ups_test::set_text(p.consignee.city, "Trailing      ");
  EXPECT_EQ(ups::ups_maxicode_texts(p)[12], "TRAILING");
  ups_test::set_text(p.consignee.city, "");
  EXPECT_EQ(ups::ups_maxicode_texts(p)[12], " ");
  char block[256];
  size_t used = ups::ups_shipment_text_fields(p, block, sizeof block);
  ASSERT_GT(used, 0u);
  // The block ends with two zero bytes: one closes the last text and the other marks the end of
  // the list. The returned size counts both.
  EXPECT_EQ(block[used - 1], '\0');
  EXPECT_EQ(block[used - 2], '\0');
  // Ten bytes are too few for the texts, and the answer is then 0 rather than the size of a
  // partial block.
  EXPECT_EQ(ups::ups_shipment_text_fields(p, block, 10), 0u);
}

}  // namespace
