// The UPS shippers: the loader against a stand-in shipping server, validation, the report, and
// the supervisory requests driven directly over an in-memory resource file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/ipc/address_stubs.h"
#include "foundation/tables/address_record.h"
#include "ups/charts/ups_chart_table.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_fixture.h"

namespace {

using foundation::UpsShipperRecord;
using ups_test::Item;
using ups_test::log_lines;
using ups_test::ShipperServerTest;
using ups_test::Tokens;

constexpr int16_t kModify = 269, kEnum = 72, kGet = 188, kSet = 150, kCommit = 92, kAdd = 242, kDelete = 243;
constexpr int16_t kShipper = 220, kControl = 205, kCwtInfo = 231, kCommitment = 215, kRate = 11;
constexpr int16_t kOrigin = 58, kHoliday = 398, kSpecial = 278, kService = 78, kId = 118, kName = 119;
constexpr int16_t kCount = 196, kData = 153, kResType = 195;

// Drops the texts so that a test can compare the order of the tokens apart from their values.
std::vector<int16_t> ids(const Tokens& list) {
  std::vector<int16_t> out;
  for (const auto& [id, text] : list.items()) out.push_back(id);
  return out;
}

using ShipperLoad = ShipperServerTest;

TEST_F(ShipperLoad, NewShippersGetAControlRecordAndAHundredweightTableFromTheServices) {
  ASSERT_EQ(ups::ups_server().shippers.count(), 2u);
  for (int16_t id : {int16_t{7}, int16_t{9}}) {
    UpsShipperRecord r = record(id);
    // The ids are checked before the lookups below, because at() throws when the resource is
    // missing.
    ASSERT_NE(+r.head.owned_resource, 0);
    EXPECT_GE(+r.head.owned_resource, 2000);
    EXPECT_EQ(resources_->items.at(+r.head.owned_resource), std::vector<uint8_t>(14, 0));
    // Rows {service, class, minimum} of the services with a class, in their order.
    ups_test::Bytes cwt;
    // Ground has class 0 and gets no row. Next Day Air gives {2, 1, 100} and 2nd Day Air {4, 2,
    // 200}, so the table is six 16-bit values.
    cwt.w16(2).w16(1).w16(100).w16(4).w16(2).w16(200);
    EXPECT_EQ(resources_->items.at(+r.cwt_table), cwt.out);
    // With a shared id, writing one of the two resources would overwrite the other.
    EXPECT_NE(+r.cwt_table, +r.head.owned_resource);
  }
  EXPECT_STREQ(record(7).head.company, "Acme Tools");
  EXPECT_EQ(+stored_record(9).head.id, 9);
}

// The first lines looked at come from the load in SetUp, which clears the captured log before it
// loads. New shippers have an empty account, so both are refused.
TEST_F(ShipperLoad, LogListsEveryShipperWithTheReasonItIsRefused) {
  auto at = std::find(log_lines().begin(), log_lines().end(), "Shipper Information:");
  // This has to hold before at + 1 is read; the first shipper's line follows the heading directly.
  ASSERT_NE(at, log_lines().end());
  EXPECT_EQ(*(at + 1), "  Acme Tools (Invalid account number)");
  EXPECT_NE(std::find(log_lines().begin(), log_lines().end(), "  Bolt Supply (Invalid account number)"),
            log_lines().end());
  // A refused shipper is not configured; a valid one is.
  EXPECT_EQ(+record(7).head.configured, 0);
  // Saves an account and an origin to the stored table. The free and reload below read them back,
  // and the same shipper is then listed without a reason and marked configured.
  configure(7);
  log_lines().clear();
  ups::ups_free_shippers();
  ASSERT_EQ(ups::ups_load_shippers(), 0);
  EXPECT_NE(std::find(log_lines().begin(), log_lines().end(), "  Acme Tools"), log_lines().end());
  EXPECT_EQ(+record(7).head.configured, 1);
}

TEST_F(ShipperLoad, AShipperTheServerNoLongerHasLosesWhatItOwned) {
  // Shipper 9 loads a chart first, so that it owns a chart table and a chart.
  UpsShipperRecord bolt = record(9);
  ups_test::Bytes table;
  table.w16(1);
  // A chart table is a run of 59-byte entries; this one has a single entry. Bytes 33 and 34 hold
  // the id of the chart's resource, low byte first.
  std::vector<uint8_t> entry(59, 0);
  entry[0] = 1;
  entry[33] = 0xD0;  // resource 2000 + 2000 = 4048 (0x0FD0)
  entry[34] = 0x0F;
  // The contents do not matter here. The chart just has to exist, so that its removal can be seen.
  resources_->items[4048] = {1, 2, 3};
  resources_->items[4047] = entry;
  bolt.chart_table = 4047;
  // The loader starts from the stored table, so a chart table id set in memory alone would be lost
  // at the free below.
  put_record(bolt);

  // One list covers two effects: shipper 7 comes back under a new name and shipper 9 is missing.
  ups_test::hub_shippers() = {{7, "Acme Tools Inc"}};
  ups::ups_free_shippers();
  ASSERT_EQ(ups::ups_load_shippers(), 0);
  ASSERT_EQ(ups::ups_server().shippers.count(), 1u);
  EXPECT_STREQ(record(7).head.company, "Acme Tools Inc");
  // The control record, the hundredweight table, the chart table and the chart it names. Chart
  // 4048 can be found through table 4047 alone, so the table has to be read before it is removed.
  for (int16_t gone : {bolt.head.owned_resource, bolt.cwt_table, int16_t{4047}, int16_t{4048}})
    EXPECT_EQ(resources_->items.count(gone), 0u) << gone;
  // The stored table must have lost the record too, or the next load would start from shipper 9
  // again.
  foundation::ShipperTable stored;
  ASSERT_TRUE(foundation::shp_load_table(*resources_, 1000, &stored));
  EXPECT_EQ(stored.count(), 1u);
}

TEST_F(ShipperLoad, WithoutTheShippingServerTheLoadFails) {
  // A nonzero result means that the exchange itself failed, which the loader turns into 184.
  foundation::shp_set_server_exchange([](IpcConnection*, TokenList*, TokenList*) { return 1; });
  ups::ups_free_shippers();
  EXPECT_EQ(ups::ups_load_shippers(), 184);
  EXPECT_EQ(ups::ups_server().shippers.count(), 0u);
  // Here the exchange succeeds, but the server's own status, token 152, is 3. The loader passes
  // that number on unchanged.
  foundation::shp_set_server_exchange([](IpcConnection*, TokenList*, TokenList* reply) {
    foundation::tok_add_short(reply, 152, 0, 3);
    return 0;
  });
  EXPECT_EQ(ups::ups_load_shippers(), 3);
}

// An empty list is a valid answer: the load returns 0, drops both shippers and still writes the
// heading.
TEST_F(ShipperLoad, NoShippersAtAllLogsNone) {
  ups_test::hub_shippers().clear();
  log_lines().clear();
  ups::ups_free_shippers();
  ASSERT_EQ(ups::ups_load_shippers(), 0);
  auto at = std::find(log_lines().begin(), log_lines().end(), "Shipper Information:");
  ASSERT_NE(at, log_lines().end());
  EXPECT_EQ(*(at + 1), "  None");
}

// Each rule of the validation, on an otherwise valid shipper.
TEST_F(ShipperServerTest, ValidationRules) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas below can capture nothing and work on the record
    // they are given.
    void (*change)(UpsShipperRecord&);
    int16_t status;
  };
  // The account is ten characters with a blank in third place, as in "AB 1234567". The first
  // refusals break one part each: nine characters, no blank, and the blank in second place.
  const Case cases[] = {
      {"valid", [](UpsShipperRecord&) {}, 0},
      {"account too short", [](UpsShipperRecord& r) { std::snprintf(r.account, 11, "AB 123456"); }, 1},
      {"account without the blank", [](UpsShipperRecord& r) { std::snprintf(r.account, 11, "AB01234567"); }, 1},
      {"blank in the second place", [](UpsShipperRecord& r) { std::snprintf(r.account, 11, "A B1234567"); }, 1},
      {"auto numbers from 0",
       [](UpsShipperRecord& r) {
         // The last number, 10, is in range, so the start of 0 alone gives 120.
         r.auto_tracking = 1;
         r.first_serial = 0;
         r.last_serial = 10;
       },
       120},
      {"auto numbers past 9999999",
       [](UpsShipperRecord& r) {
         r.auto_tracking = 1;
         r.first_serial = 1;
         // One above the largest number of seven digits; the start is valid.
         r.last_serial = 10000000;
       },
       120},
      {"auto numbers ending below their start",
       [](UpsShipperRecord& r) {
         // Both numbers lie within 1 to 9999999, so it is their order that is refused.
         r.auto_tracking = 1;
         r.first_serial = 50;
         r.last_serial = 49;
       },
       120},
      {"auto numbers 1 to 9999999",
       [](UpsShipperRecord& r) {
         // Both limits belong to the range.
         r.auto_tracking = 1;
         r.first_serial = 1;
         r.last_serial = 9999999;
       },
       0},
      {"hazardous without a phone", [](UpsShipperRecord& r) { r.hazardous = 1; }, 175},
      {"hazardous with an exchange from 0",
       [](UpsShipperRecord& r) {
         // This phone differs from the accepted one below in a single digit: the exchange is 055
         // instead of 555. The size 21 leaves room for 20 characters and the terminator.
         r.hazardous = 2;
         std::snprintf(r.hazardous_phone, 21, "(312) 055-1212");
       },
       175},
      {"hazardous with a phone",
       [](UpsShipperRecord& r) {
         r.hazardous = 2;
         std::snprintf(r.hazardous_phone, 21, "(312) 555-1212");
       },
       0},
      {"hundredweight without its account", [](UpsShipperRecord& r) { r.options = 1; }, 1},
      {"hundredweight with its account",
       [](UpsShipperRecord& r) {
         // Option bit 1 turns hundredweight rating on and makes its account required. Without that
         // account the status is 1, the same as for the shipper's own account.
         r.options = 1;
         std::snprintf(r.cwt_account, 11, "CD 7654321");
       },
       0},
      {"GroundSaver at 0", [](UpsShipperRecord& r) { r.ground_saver = 1; }, 351},
      {"GroundSaver at 10000",
       [](UpsShipperRecord& r) {
         // The discount counts hundredths of a percent, so 10000 would be 100%. With GroundSaver
         // on, 0 and 10000 are refused.
         r.ground_saver = 1;
         r.ground_saver_discount = 10000;
       },
       351},
      {"GroundSaver at 9999",
       [](UpsShipperRecord& r) {
         // The largest discount taken, 99.99%.
         r.ground_saver = 1;
         r.ground_saver_discount = 9999;
       },
       0},
      {"PLD without a mail box",
       [](UpsShipperRecord& r) {
         // Bit 0x0200 turns PLD on. Both book numbers are set, so the missing mail box is what
         // gives 326.
         r.zone_structure = 0x0200;
         r.pld_book1 = r.pld_book2 = 1;
       },
       326},
      {"PLD without the second book",
       [](UpsShipperRecord& r) {
         // The mail box and the first book are set, which leaves the second book at 0 as the
         // cause.
         r.zone_structure = 0x0200;
         std::snprintf(r.pld_mailbox, 25, "BOX1");
         r.pld_book1 = 1;
       },
       326},
      {"PLD complete",
       [](UpsShipperRecord& r) {
         r.zone_structure = 0x0200;
         std::snprintf(r.pld_mailbox, 25, "BOX1");
         r.pld_book1 = r.pld_book2 = 1;
       },
       0},
      {"unknown origin", [](UpsShipperRecord& r) { r.origin = 2; }, 147},
      // The account is checked before the rest.
      {"two faults",
       [](UpsShipperRecord& r) {
         r.account[0] = '\0';
         r.origin = 2;
       },
       1},
  };
  for (const Case& c : cases) {
    // Each case starts from a zeroed record made valid and then changes it, so nothing carries
    // over from the case before and the status can be traced to that change.
    UpsShipperRecord r{};
    ups_test::make_valid(r);
    c.change(r);
    EXPECT_EQ(ups::ups_check_shipper(r), c.status) << c.name;
  }
}

TEST_F(ShipperServerTest, ReportOfAShipperWithEverySettingOn) {
  // A local copy. The report takes the record as an argument, so these settings need not be
  // stored; just the control record is looked up in the resources.
  UpsShipperRecord r = record(7);
  ups_test::make_valid(r);
  std::snprintf(r.employer_id, sizeof r.employer_id, "36-1234567");
  std::snprintf(r.authorization, sizeof r.authorization, "CAS1");
  r.auto_tracking = 1;
  r.first_serial = 100;
  r.last_serial = 999;
  // Two flags in one field: 1 is hundredweight rating and 2 is the printing of waybills.
  r.options = 3;
  std::snprintf(r.cwt_account, sizeof r.cwt_account, "CD 7654321");
  r.ground_saver = 1;
  // Printed as a percentage with two decimals: 1205 becomes 12.05%.
  r.ground_saver_discount = 1205;
  // A factor of 0 prints "No" and any set factor prints its number. The two fields cover both
  // forms.
  r.dim_domestic = 0;
  r.dim_international = 999;
  r.discounted_manifest = 1;
  // The value 1 allows ground shipments alone, so the air line reads "No" although the emergency
  // phone is printed.
  r.hazardous = 1;
  std::snprintf(r.hazardous_phone, sizeof r.hazardous_phone, "(312) 555-1212");
  // PLD (0x0200), power of attorney (0x0400) and two single zones. Bit 0 is the first zone line,
  // Next Day Air Letter. Bit 7 is the seventh line, 2nd Day Air A.M. Letter, since the zone
  // numbers skip bit 6.
  r.zone_structure = 0x0200 | 0x0400 | 0x0001 | 0x0080;
  std::snprintf(r.pld_mailbox, sizeof r.pld_mailbox, "MAILBOX");
  r.pld_book1 = 1234;
  r.pld_book2 = 5678;
  // Last serial 150, page count 3, current book 1235 and current page 7. The page count has no
  // line in the report. Books are padded to seven digits and the page to two, giving 0001235 and
  // 07.
  foundation::UpsControlRecord control{150, 3, 1235, 7};
  // Replaces the zeroed control record that the load made for shipper 7 with the raw bytes of this
  // one.
  resources_->items[+r.head.owned_resource].assign(reinterpret_cast<uint8_t*>(&control),
                                                  reinterpret_cast<uint8_t*>(&control) + sizeof control);
  // The load in SetUp has logged lines of its own, and the comparison below takes the whole log.
  log_lines().clear();
  ups::ups_report_shipper(r);
  const std::vector<std::string> expected{
      "    Account Number:                         AB 1234567",
      "    Employer Identification Number:         36-1234567",
      "    Customer Authorization Symbol:          CAS1",
      "    Origin:                                 Atlanta",
      "    Auto-Generate U.S. 1Z Tracking Numbers: On",
      "      Tracking Number Range:                100-999",
      "      Last Tracking Number Used:            150",
      "    Hundredweight Rating:                   On",
      "      Hundredweight Account Number:         CD 7654321",
      "    Printing Worldwide Waybills:            Yes",
      "    Groundsaver Rating:                     On (12.05% Discount)",
      "    Custom U. S. Domestic Dim Factor        No",
      "    Custom International Dim Factor         999",
      "    Rates on Manifest:                      Discounted",
      "    Ground Hazardous Materials Allowed:     Yes",
      "    Air Hazardous Materials Allowed:        No",
      "      Emergency Contact Phone #:            (312) 555-1212",
      "    Using PLD:                              Yes",
      "      PLD Mail Box ID:                      MAILBOX",
      "      PLD Book Number 1:                    0001234",
      "      PLD Book Number 2:                    0005678",
      "      Current PLD Book Number:              0001235",
      "      Current PLD Page Number:              07",
      "    Customs Power of Attorney on file:      Yes",
      "    Zone Structure: Next Day Air Letter     Single-Zones",
      "                    Next Day Air Package    Multiple-Zones",
      "                    Next Day Air Saver Ltr  Multiple-Zones",
      "                    Next Day Air Saver Pkg  Multiple-Zones",
      "                    2nd Day Air Letter      Multiple-Zones",
      "                    2nd Day Air Package     Multiple-Zones",
      "                    2nd Day Air A.M. Letter Single-Zones",
      "                    2nd Day Air A.M. Pkg    Multiple-Zones",
  };
  // Comparing the full list also catches an extra line, a missing one or a changed order.
  EXPECT_EQ(log_lines(), expected);
}

TEST_F(ShipperServerTest, ReportOfAShipperWithEverySettingOff) {
  // Shipper 9 as the load made it, without account or origin. Lines that depend on a setting, such
  // as the number range, the hazardous phone and the PLD details, are left out. A zone bit of 0
  // prints as Multiple-Zones.
  UpsShipperRecord r = record(9);
  log_lines().clear();
  ups::ups_report_shipper(r);
  const std::vector<std::string> expected{
      "    Account Number:                         ",
      "    Employer Identification Number:         ",
      "    Customer Authorization Symbol:          ",
      "    Origin:                                 ",
      "    Auto-Generate U.S. 1Z Tracking Numbers: Off",
      "    Hundredweight Rating:                   Off",
      "    Printing Worldwide Waybills:            No",
      "    Groundsaver Rating:                     Off",
      "    Custom U. S. Domestic Dim Factor        No",
      "    Custom International Dim Factor         No",
      "    Rates on Manifest:                      Standard",
      "    Ground Hazardous Materials Allowed:     No",
      "    Air Hazardous Materials Allowed:        No",
      "    Customs Power of Attorney on file:      No",
      "    Zone Structure: Next Day Air Letter     Multiple-Zones",
      "                    Next Day Air Package    Multiple-Zones",
      "                    Next Day Air Saver Ltr  Multiple-Zones",
      "                    Next Day Air Saver Pkg  Multiple-Zones",
      "                    2nd Day Air Letter      Multiple-Zones",
      "                    2nd Day Air Package     Multiple-Zones",
      "                    2nd Day Air A.M. Letter Multiple-Zones",
      "                    2nd Day Air A.M. Pkg    Multiple-Zones",
  };
  EXPECT_EQ(log_lines(), expected);
}

using ModifyShipper = ShipperServerTest;

TEST_F(ModifyShipper, EachTokenChangesItsField) {
  // Repeated ids are told apart by position or type. Token 274 is first the GroundSaver flag, then
  // its discount as a fraction: "0.1234" is stored as 1234. The first 107 is the domestic factor
  // and the second the international one. The eight 161 flags are zones 0 to 7 in order, and the
  // two 172 values are the first and second PLD book.
  Tokens request{{kModify}, {kShipper, int32_t{7}}, {30, "AB 1234567"}, {58, int32_t{1}},
                 {272, "CD 7654321"}, {273, int32_t{10}}, {277, int32_t{20}},   {270, true},        {271, true},
                 {383, true},       {274, true},       {274, "0.1234"},        {160, true},        {275, int32_t{2}},
                 {276, "(312) 555-1212"}, {363, "36-1234567"}, {362, "CAS"},   {107, int32_t{150}}, {107, int32_t{999}},
                 {161, true},       {161, false},      {161, false},           {161, false},       {161, false},
                 {161, false},      {161, true},       {161, true},            {410, true},        {197, true},
                 {301, "MAILBOX"},  {172, int32_t{11}}, {172, int32_t{12}}};
  Tokens reply;
  ASSERT_EQ(ups::ups_modify_request(request, reply, context_), 0);
  // Read from the stored table, which shows that the request saved the record and did not just
  // change it in memory.
  const UpsShipperRecord r = stored_record(7);
  EXPECT_STREQ(r.account, "AB 1234567");
  EXPECT_EQ(+r.origin, 1);
  EXPECT_STREQ(r.cwt_account, "CD 7654321");
  EXPECT_EQ(+r.first_serial, 10u);
  EXPECT_EQ(+r.last_serial, 20u);
  EXPECT_EQ(+r.auto_tracking, 1);
  // Two of the flags share this field: 1 | 2 = 3.
  EXPECT_EQ(+r.options, 3);
  EXPECT_EQ(+r.ground_saver, 1);
  EXPECT_EQ(+r.ground_saver_discount, 1234);
  EXPECT_EQ(+r.discounted_manifest, 1);
  EXPECT_EQ(+r.hazardous, 2);
  EXPECT_STREQ(r.hazardous_phone, "(312) 555-1212");
  EXPECT_STREQ(r.employer_id, "36-1234567");
  EXPECT_STREQ(r.authorization, "CAS");
  EXPECT_EQ(+r.dim_domestic, 150);
  EXPECT_EQ(+r.dim_international, 999);
  // Zones 0, 6 and 7 single (bits 0, 7 and 8), PLD (bit 9), power of attorney (bit 10).
  EXPECT_EQ(+r.zone_structure, 0x0001 | 0x0080 | 0x0100 | 0x0200 | 0x0400);
  EXPECT_STREQ(r.pld_mailbox, "MAILBOX");
  EXPECT_EQ(+r.pld_book1, 11);
  EXPECT_EQ(+r.pld_book2, 12);
  // The request never sets this itself. It follows from the changed record passing validation.
  EXPECT_EQ(+r.head.configured, 1);
  // The table in memory is the one reloaded.
  EXPECT_EQ(std::memcmp(&r, ups::ups_server().shippers.record(index_of(7)), sizeof r), 0);
}

// Every text one character too long is refused with its status and nothing is saved; at its
// longest it is taken.
TEST_F(ModifyShipper, TextsLongerThanTheirFieldAreRefused) {
  struct Case {
    int16_t token;
    // Counted in characters without the terminator.
    size_t longest;
    int16_t status;
  };
  const Case cases[] = {{30, 10, 1}, {272, 10, 1}, {276, 20, 131}, {363, 19, 273}, {362, 15, 274}, {301, 24, 111}};
  // A change is saved when the whole shipper validates. On an unconfigured shipper the missing
  // account would refuse even the texts of the right length.
  configure(7);
  for (const Case& c : cases) {
    // Taken again for each case, because the accepted text of the case before has changed the
    // stored table.
    const std::vector<uint8_t> before = resources_->items.at(1000);
    // An account must keep its form to validate: "AB " and digits.
    auto text = [&](size_t length) {
      // An account starts with "AB " and continues with the digit of each position, so length 10
      // gives "AB 3456789" and length 11 "AB 34567890". Other tokens get digits from 0 on.
      std::string out = c.token == 30 || c.token == 272 ? "AB " : "";
      while (out.size() < length) out += static_cast<char>('0' + out.size() % 10);
      return out;
    };
    Tokens too_long{{kModify}, {kShipper, int32_t{7}}, {c.token, text(c.longest + 1)}};
    Tokens reply;
    EXPECT_EQ(ups::ups_modify_request(too_long, reply, context_), c.status) << c.token;
    EXPECT_EQ(resources_->items.at(1000), before) << c.token;
    // The phone is 20 plain digits here and is still taken, because its form is not checked while
    // the hazardous setting is off.
    Tokens longest{{kModify}, {kShipper, int32_t{7}}, {c.token, text(c.longest)}};
    EXPECT_EQ(ups::ups_modify_request(longest, reply, context_), 0) << c.token;
  }
  const UpsShipperRecord r = stored_record(7);
  // The texts are stored at full length, with nothing cut off to make room for the terminator.
  EXPECT_EQ(std::string(r.pld_mailbox).size(), 24u);
  EXPECT_EQ(std::string(r.authorization).size(), 15u);
}

TEST_F(ModifyShipper, AShipperThatWouldNotValidateIsRefusedAndNotSaved) {
  configure(7);
  const std::vector<uint8_t> before = resources_->items.at(1000);
  // Origin 1 is the one origin loaded, so 5 fails validation with 147. Both copies of the table
  // must keep origin 1.
  Tokens request{{kModify}, {kShipper, int32_t{7}}, {58, int32_t{5}}};
  Tokens reply;
  EXPECT_EQ(ups::ups_modify_request(request, reply, context_), 147);
  EXPECT_EQ(resources_->items.at(1000), before);
  EXPECT_EQ(+record(7).origin, 1);
  // Shipper 8 is not in the table, which is answered with 148 before the origin matters.
  Tokens unknown{{kModify}, {kShipper, int32_t{8}}, {58, int32_t{1}}};
  EXPECT_EQ(ups::ups_modify_request(unknown, reply, context_), 148);
}

TEST_F(ShipperServerTest, ModifyControlIsWhatEnumControlAnswers) {
  // Shipper 9 has no valid account, yet the request succeeds: changing the control record does not
  // validate the shipper.
  Tokens modify{{kModify}, {kControl}, {kShipper, int32_t{9}}, {94, int32_t{4711}}, {196, int32_t{12}},
                {172, int32_t{3456}}, {84, int32_t{9}}};
  Tokens reply;
  ASSERT_EQ(ups::ups_modify_request(modify, reply, context_), 0);
  foundation::UpsControlRecord control;
  // The size is checked first, so that the copy below cannot read past the resource.
  ASSERT_EQ(resources_->items.at(+record(9).head.owned_resource).size(), sizeof control);
  std::memcpy(&control, resources_->items.at(+record(9).head.owned_resource).data(), sizeof control);
  EXPECT_EQ(+control.last_serial, 4711u);
  EXPECT_EQ(+control.pld_pages, 12u);
  EXPECT_EQ(+control.pld_book, 3456u);
  EXPECT_EQ(+control.pld_page, 9);
  Tokens enumerate{{kEnum}, {kControl}, {kShipper, int32_t{9}}};
  Tokens listed;
  ASSERT_EQ(ups::ups_enum_request(enumerate, listed, context_), 0);
  // ENUM uses the ids that MODIFY took and lists them as last serial, page count, book and page.
  EXPECT_EQ(listed.items(), (std::vector<std::pair<int16_t, std::string>>{
                                {94, "4711"}, {196, "12"}, {172, "3456"}, {84, "9"}}));
}

TEST_F(ShipperServerTest, HolidaysAreStoredAndListed) {
  // The date is in the upper 16 bits of the value, and the lower half is 0.
  Tokens modify{{kModify}, {kHoliday}, {7, int32_t{6576 << 16}}, {119, "New Year"}};
  Tokens reply;
  ASSERT_EQ(ups::ups_modify_request(modify, reply, context_), 0);
  // One holiday takes 50 bytes.
  ASSERT_EQ(resources_->items.at(ups::kUpsHolidayResource).size(), 50u);
  Tokens enumerate{{kEnum}, {kHoliday}};
  Tokens listed;
  ASSERT_EQ(ups::ups_enum_request(enumerate, listed, context_), 0);
  EXPECT_EQ(listed.texts(119), std::vector<std::string>{"New Year"});
}

TEST_F(ShipperServerTest, ObjectsNotServed) {
  struct Case {
    ups::UpsRequestHandler handler;
    int16_t verb, object, status;
  };
  // ENUM answers 3 for an object it does not serve, and the other five handlers answer 58. The
  // handlers are called directly, so the status is their own and not that of a dispatcher in front
  // of them.
  const Case cases[] = {
      {ups::ups_modify_request, kModify, kRate, 58}, {ups::ups_enum_request, kEnum, 999, 3},
      {ups::ups_get_request, kGet, kShipper, 58},    {ups::ups_set_request, kSet, kShipper, 58},
      {ups::ups_add_request, kAdd, kShipper, 58},    {ups::ups_delete_request, kDelete, kShipper, 58},
  };
  for (const Case& c : cases) {
    Tokens request{{c.verb}, {c.object}};
    Tokens reply;
    EXPECT_EQ(c.handler(request, reply, context_), c.status) << c.verb << " " << c.object;
  }
}

TEST_F(ShipperServerTest, EnumSpecialServices) {
  struct Case {
    int16_t service;
    std::vector<std::string> ids;
  };
  // Services 2 and 24 add special service 2 to the seven common ones, service 1 adds 9, and 3, 4,
  // 8 and 25 add none. Services 10 to 14 have a short list, which 11 and 13 extend by 2. The
  // fixture loads just services 1, 2 and 4, so the answer does not depend on the services loaded.
  // The order of the ids counts as well.
  const Case cases[] = {
      {1, {"1", "4", "6", "16", "7", "3", "5", "9"}}, {2, {"1", "4", "6", "16", "7", "3", "5", "2"}},
      {24, {"1", "4", "6", "16", "7", "3", "5", "2"}}, {3, {"1", "4", "6", "16", "7", "3", "5"}},
      {4, {"1", "4", "6", "16", "7", "3", "5"}},       {8, {"1", "4", "6", "16", "7", "3", "5"}},
      {25, {"1", "4", "6", "16", "7", "3", "5"}},      {10, {"4", "7", "3"}},
      {12, {"4", "7", "3"}},                           {14, {"4", "7", "3"}},
      {11, {"4", "7", "3", "2"}},                      {13, {"4", "7", "3", "2"}},
  };
  for (const Case& c : cases) {
    Tokens request{{kEnum}, {kSpecial}, {kService, int32_t{c.service}}};
    Tokens reply;
    ASSERT_EQ(ups::ups_enum_request(request, reply, context_), 0) << c.service;
    EXPECT_EQ(reply.texts(kId), c.ids) << c.service;
  }
  // A service without a list is refused with 38 instead of being answered with an empty reply.
  for (int16_t other : {int16_t{5}, int16_t{99}}) {
    Tokens request{{kEnum}, {kSpecial}, {kService, int32_t{other}}};
    Tokens reply;
    EXPECT_EQ(ups::ups_enum_request(request, reply, context_), 38) << other;
  }
}

TEST_F(ShipperServerTest, EnumFixedLists) {
  struct Case {
    int16_t object;
    std::vector<std::pair<int16_t, std::string>> items;
  };
  // These lists need no further token in the request. Each packaging is sent as name, id and
  // symbol, in that order, and the comparison covers the order.
  const Case cases[] = {
      {65,
       {{119, "Customer Packaging"}, {118, "1"}, {52, "CUSTOM"}, {119, "Carrier PAK"}, {118, "100"}, {52, "PAK"},
        {119, "Carrier Box"}, {118, "101"}, {52, "BOX"}, {119, "Carrier Tube"}, {118, "102"}, {52, "TUBE"},
        {119, "Carrier Letter"}, {118, "103"}, {52, "LETTER"}}},
      {90, {{118, "6"}}},
      {133, {{119, "United Parcel Service"}, {52, "UPS"}}},
  };
  for (const Case& c : cases) {
    Tokens request{{kEnum}, {c.object}};
    Tokens reply;
    ASSERT_EQ(ups::ups_enum_request(request, reply, context_), 0) << c.object;
    EXPECT_EQ(reply.items(), c.items) << c.object;
  }
}

TEST_F(ShipperServerTest, EnumShipperGivesTheUpsFieldsInOrder) {
  configure(7);
  Tokens request{{kEnum}, {kShipper}};
  Tokens reply;
  ASSERT_EQ(ups::ups_enum_request(request, reply, context_), 0);
  // The ids sent for one shipper. Token 274 comes twice, as flag and discount, and 107 twice, for
  // the domestic and the international factor. The closing 196 gives the number of zones that
  // follow.
  std::vector<int16_t> per_shipper{118, 52, 119, 267, 58,  30,  272, 273, 277, 270, 271, 383, 274, 274, 160,
                                   275, 276, 363, 362, 107, 107, 196};
  // Each of the eight zones is a pair, its flag and then its name.
  for (int i = 0; i < 8; ++i) {
    per_shipper.push_back(161);
    per_shipper.push_back(153);
  }
  for (int16_t id : {410, 197, 301, 172, 172}) per_shipper.push_back(id);
  // A copy is extended, because a vector may not be given its own range to insert.
  std::vector<int16_t> expected = per_shipper;
  expected.insert(expected.end(), per_shipper.begin(), per_shipper.end());
  EXPECT_EQ(ids(reply), expected);
  // Shipper 9 is not configured but still sends every token, with an empty text for its account. A
  // reader can therefore rely on the positions.
  EXPECT_EQ(reply.texts(30), (std::vector<std::string>{"AB 1234567", ""}));
  EXPECT_EQ(reply.texts(153).at(2), "Next Day Air Saver Letter");
  EXPECT_EQ(reply.texts(196), (std::vector<std::string>{"8", "8"}));
}

TEST_F(ShipperServerTest, EnumAndDeleteRatesByTheirKeys) {
  // Two entries: a rate chart (kind 1, chart 121) and discounts (kind 3, named "Spring").
  auto entry = [](int16_t kind, const char* name, int16_t resource, int16_t chart) {
    // Zeroed first, so that the bytes after the name and the fields not set here are 0.
    ups::UpsChartEntry e{};
    e.kind = kind;
    std::snprintf(e.name, sizeof e.name, "%s", name);
    e.resource = resource;
    e.chart_id = chart;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&e);
    return std::vector<uint8_t>(bytes, bytes + sizeof e);
  };
  std::vector<uint8_t> table = entry(1, "Next Day", 4100, 121);
  std::vector<uint8_t> second = entry(3, "Spring", 4101, 0);
  // Entries follow each other without a header, 2 * 59 = 118 bytes in all.
  table.insert(table.end(), second.begin(), second.end());
  resources_->items[4099] = table;
  resources_->items[4100] = {1};
  resources_->items[4101] = {2};
  UpsShipperRecord r = record(7);
  r.chart_table = 4099;
  // Both copies of the record must name the chart table: the requests work on the one in memory,
  // and the check near the end reads the stored one.
  put_record(r);

  Tokens enumerate{{kEnum}, {kRate}, {kShipper, int32_t{7}}};
  Tokens listed;
  ASSERT_EQ(ups::ups_enum_request(enumerate, listed, context_), 0);
  // The key that DELETE expects is the kind followed by the chart id for a rate chart, "1 121",
  // and by the name for discounts, "3 Spring".
  EXPECT_EQ(listed.items(), (std::vector<std::pair<int16_t, std::string>>{
                                {119, "Next Day"}, {118, "1 121"}, {119, "Spring"}, {118, "3 Spring"}}));

  Tokens remove{{kDelete}, {kRate}, {kShipper, int32_t{7}}, {kId, "1 121"}};
  Tokens reply;
  ASSERT_EQ(ups::ups_delete_request(remove, reply, context_), 0);
  // The chart's own resource goes together with its entry, and the table shrinks from 118 to 59
  // bytes.
  EXPECT_EQ(resources_->items.count(4100), 0u);
  EXPECT_EQ(resources_->items.at(4099).size(), 59u);
  Tokens last{{kDelete}, {kRate}, {kShipper, int32_t{7}}, {kId, "3 Spring"}};
  ASSERT_EQ(ups::ups_delete_request(last, reply, context_), 0);
  // The emptied table goes, and the shipper record forgets it.
  EXPECT_EQ(resources_->items.count(4099), 0u);
  EXPECT_EQ(+stored_record(7).chart_table, 0);
  // Without an id the request is refused with 3.
  Tokens without_id{{kDelete}, {kRate}, {kShipper, int32_t{7}}};
  EXPECT_EQ(ups::ups_delete_request(without_id, reply, context_), 3);
}

TEST_F(ShipperServerTest, AnOriginInUseIsNotDeleted) {
  // Gives shipper 7 origin 1, so that the origin has a shipper pointing at it.
  configure(7);
  UpsShipperRecord r = record(7);
  r.head.in_use = 1;
  put_record(r);
  Tokens request{{kDelete}, {kOrigin, int32_t{1}}};
  Tokens reply;
  EXPECT_EQ(ups::ups_delete_request(request, reply, context_), 345);
  EXPECT_EQ(ups::ups_server().origins.origins.size(), 1u);
  // The shipper still names origin 1, but it is no longer in use, and now the deletion goes
  // through. It is the in-use mark on such a shipper that blocks it.
  r.head.in_use = 0;
  put_record(r);
  EXPECT_EQ(ups::ups_delete_request(request, reply, context_), 0);
  EXPECT_TRUE(ups::ups_server().origins.origins.empty());
}

TEST_F(ShipperServerTest, AnAddedOriginHasItsZoneChartsLoaded) {
  // Static, so that the hook can reach it without a capture. It outlives the test and is cleared
  // first, in case the test runs again in the same process.
  static std::vector<int16_t> modes;
  modes.clear();
  ups::UpsProgramHooks hooks;
  hooks.load_zone_charts = [](int16_t mode) {
    modes.push_back(mode);
    return int16_t{0};
  };
  ups::ups_set_program_hooks(hooks);
  // The address in the token form of the name and address library.
  StandardAddressRecord address{};
  address.country_id = 998;
  std::snprintf(address.company, sizeof address.company, "Boston Yard");
  Tokens request{{kAdd}, {kOrigin}, {kName, "Boston"}};
  // The result is nonzero on success. Without the address the request would fail with 3 before the
  // hook is reached, as the next test shows.
  ASSERT_NE(foundation::na_token_add(request, 424, reinterpret_cast<const AddressRecord*>(&address)), 0);
  Tokens reply;
  ASSERT_EQ(ups::ups_add_request(request, reply, context_), 0);
  // The hook ran exactly once, with mode 1.
  EXPECT_EQ(modes, std::vector<int16_t>{1});
  ASSERT_EQ(ups::ups_server().origins.origins.size(), 2u);
  EXPECT_EQ(ups::ups_server().origins.origins[1].name(), "Boston");
  // The loader's failure is the request's.
  hooks.load_zone_charts = [](int16_t) { return int16_t{342}; };
  ups::ups_set_program_hooks(hooks);
  Tokens second{{kAdd}, {kOrigin}, {kName, "Chicago"}};
  ASSERT_NE(foundation::na_token_add(second, 424, reinterpret_cast<const AddressRecord*>(&address)), 0);
  EXPECT_EQ(ups::ups_add_request(second, reply, context_), 342);
}

TEST_F(ShipperServerTest, AddOriginNeedsItsItemsBeforeTheZoneChartsLoad) {
  static int loads = 0;
  loads = 0;
  ups::UpsProgramHooks hooks;
  hooks.load_zone_charts = [](int16_t) {
    ++loads;
    return int16_t{0};
  };
  ups::ups_set_program_hooks(hooks);
  // There is a name but no address. The request has to be refused before the hook, which would
  // otherwise load charts for an origin that is not added.
  Tokens request{{kAdd}, {kOrigin}, {kName, "Boston"}};
  Tokens reply;
  EXPECT_EQ(ups::ups_add_request(request, reply, context_), 3);
  EXPECT_EQ(loads, 0);
}

// SET, its rows and COMMIT for the hundredweight table.
TEST_F(ShipperServerTest, HundredweightSequences) {
  struct Step {
    int16_t verb;
    // Each value is one DATA token, and three of them make a row: service, class and minimum.
    std::vector<int32_t> data;  // COUNT for SET, DATA values for CWTINFO
    int16_t status;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // Status 108 means that no sequence is open, 125 that the count or the number of values does not
  // fit, and 261 that the class is outside 1 to 7. In the refused request, row {2, 3, 150} is fine
  // but {4, 9, 1} is not. If the first had been kept, the row sent next would make two and COMMIT
  // would pass; 125 shows that just one is staged. After a COUNT of 0, COMMIT finds nothing open.
  const Case cases[] = {
      {"rows without SET", {{kCwtInfo, {2, 1, 100}, 108}}},
      {"COMMIT without SET", {{kCommit, {}, 108}}},
      {"SET without COUNT", {{kSet, {}, 125}}},
      {"class 8", {{kSet, {2}, 0}, {kCwtInfo, {2, 8, 100}, 261}}},
      {"class 0", {{kSet, {2}, 0}, {kCwtInfo, {2, 0, 100}, 261}}},
      {"more rows than COUNT", {{kSet, {1}, 0}, {kCwtInfo, {2, 1, 100, 4, 2, 200}, 125}}},
      {"a missing value", {{kSet, {1}, 0}, {kCwtInfo, {2, 1}, 125}}},
      {"fewer rows than COUNT", {{kSet, {2}, 0}, {kCwtInfo, {2, 1, 100}, 0}, {kCommit, {}, 125}}},
      {"no rows", {{kSet, {0}, 0}, {kCommit, {}, 108}}},
      {"a refused request takes none of its rows",
       {{kSet, {2}, 0}, {kCwtInfo, {2, 3, 150, 4, 9, 1}, 261}, {kCwtInfo, {2, 3, 150}, 0}, {kCommit, {}, 125}}},
      {"two requests then COMMIT",
       {{kSet, {2}, 0}, {kCwtInfo, {2, 3, 150}, 0}, {kCwtInfo, {4, 7, 300}, 0}, {kCommit, {}, 0}, {kCommit, {}, 108}}},
  };
  for (const Case& c : cases) {
    // A new context for each case, so that a sequence left open by one case cannot be continued by
    // the next.
    ups::UpsConnectionContext context;
    const std::vector<uint8_t> before = resources_->items.at(+record(7).cwt_table);
    for (const Step& step : c.steps) {
      Tokens request{{step.verb}};
      Tokens reply;
      int16_t status = 0;
      if (step.verb == kSet) {
        request.add({{kCwtInfo}, {kShipper, int32_t{7}}});
        // Empty data leaves the COUNT token out, which differs from sending a COUNT of 0.
        if (!step.data.empty()) request.add({{kCount, step.data[0]}});
        status = ups::ups_set_request(request, reply, context);
      } else if (step.verb == kCwtInfo) {
        for (int32_t value : step.data) request.add({{kData, value}});
        status = ups::ups_set_data(request, reply, context);
      } else {
        status = ups::ups_commit_request(request, reply, context);
      }
      EXPECT_EQ(status, step.status) << c.name;
    }
    // This is the one case whose COMMIT succeeds. In the others the stored table must keep its
    // bytes, since rows are written at COMMIT and not as they arrive.
    if (std::string(c.name) == "two requests then COMMIT") {
      ups_test::Bytes rows;
      // The rows of both requests in the order they came. The second COMMIT got 108, because the
      // first one had closed the sequence.
      rows.w16(2).w16(3).w16(150).w16(4).w16(7).w16(300);
      EXPECT_EQ(resources_->items.at(+record(7).cwt_table), rows.out);
      Tokens get{{kGet}, {kCwtInfo}, {kShipper, int32_t{7}}};
      Tokens listed;
      ASSERT_EQ(ups::ups_get_request(get, listed, context), 0);
      EXPECT_EQ(listed.texts(kCount), std::vector<std::string>{"2"});
      EXPECT_EQ(listed.texts(kData), (std::vector<std::string>{"2", "3", "150", "4", "7", "300"}));
    } else {
      EXPECT_EQ(resources_->items.at(+record(7).cwt_table), before) << c.name;
    }
  }
}

TEST_F(ShipperServerTest, CommitOfAShipperThatWentAway) {
  ups::UpsConnectionContext context;
  Tokens set{{kSet}, {kCwtInfo}, {kShipper, int32_t{9}}, {kCount, int32_t{1}}};
  Tokens rows{{kCwtInfo}, {kData, int32_t{2}}, {kData, int32_t{1}}, {kData, int32_t{100}}};
  Tokens reply;
  // Shipper 9 still exists here, so the SET and its row are taken.
  ASSERT_EQ(ups::ups_set_request(set, reply, context), 0);
  ASSERT_EQ(ups::ups_set_data(rows, reply, context), 0);
  ups_test::hub_shippers() = {{7, "Acme Tools"}};
  ups::ups_free_shippers();
  // The reload drops shipper 9 while its row is staged. COMMIT has to look the shipper up again,
  // or it would write a table for a record that is gone.
  ASSERT_EQ(ups::ups_load_shippers(), 0);
  Tokens commit{{kCommit}};
  EXPECT_EQ(ups::ups_commit_request(commit, reply, context), 148);
}

TEST_F(ShipperServerTest, CommitmentRowsAreStagedAndCommitted) {
  ups::UpsConnectionContext context;
  Tokens reply;
  // Type 3 selects the third commitment table of origin 1's service 1, which is resource 3003.
  Tokens set{{kSet}, {kCommitment}, {kOrigin, int32_t{1}}, {kService, int32_t{1}}, {kResType, int32_t{3}},
             {kCount, int32_t{2}}};
  ASSERT_EQ(ups::ups_set_request(set, reply, context), 0);
  // The wrong object's rows are not taken.
  Tokens cwt{{kCwtInfo}, {kData, int32_t{2}}, {kData, int32_t{1}}, {kData, int32_t{100}}};
  // The refusal does not end the sequence; the commitment rows below are still taken.
  EXPECT_EQ(ups::ups_set_data(cwt, reply, context), 108);
  // A day class stands for its end-of-day code only in import files.
  Tokens by_class{{kCommitment}, {kData, "30301"}, {kData, "30399"}, {kData, "3"}};
  EXPECT_EQ(ups::ups_set_data(by_class, reply, context), 7);
  Tokens rows{{kCommitment}, {kData, "30301"}, {kData, "30399"}, {kData, "120"}};
  ASSERT_EQ(ups::ups_set_data(rows, reply, context), 0);
  Tokens commit{{kCommit}};
  // One row of two is staged. COMMIT refuses with 125 but keeps the sequence open, so the second
  // row can follow and the next COMMIT succeeds.
  EXPECT_EQ(ups::ups_commit_request(commit, reply, context), 125);
  Tokens more{{kCommitment}, {kData, "30400"}, {kData, "30499"}, {kData, "60"}};
  ASSERT_EQ(ups::ups_set_data(more, reply, context), 0);
  ASSERT_EQ(ups::ups_commit_request(commit, reply, context), 0);
  ups_test::Bytes expected;
  // A row is two 32-bit codes and a 16-bit time. The five-digit codes are stored with four more
  // digits: 30301 * 10000 = 303010000. GET gives the short form back.
  expected.w32(303010000).w32(303990000).w16(120).w32(304000000).w32(304990000).w16(60);
  EXPECT_EQ(resources_->items.at(3003), expected.out);

  Tokens get{{kGet}, {kCommitment}, {kOrigin, int32_t{1}}, {kService, int32_t{1}}, {kResType, int32_t{3}}};
  Tokens listed;
  ASSERT_EQ(ups::ups_get_request(get, listed, context), 0);
  EXPECT_EQ(listed.texts(kData), (std::vector<std::string>{"30301", "30399", "120", "30400", "30499", "60"}));

  Tokens bad_origin{{kSet}, {kCommitment}, {kOrigin, int32_t{4}}, {kService, int32_t{1}}, {kResType, int32_t{3}},
                    {kCount, int32_t{1}}};
  // A refused SET must leave nothing staged, or rows sent later could be taken for an origin that
  // does not exist.
  EXPECT_EQ(ups::ups_set_request(bad_origin, reply, context), 147);
  EXPECT_EQ(context.staged, nullptr);
  Tokens default_two{{kSet}, {kCommitment}, {kOrigin, int32_t{1}}, {kService, int32_t{2}}, {kResType, int32_t{1}},
                     {kCount, int32_t{2}}};
  // Type 1 refuses a COUNT of 2, a count that type 3 accepted above.
  EXPECT_EQ(ups::ups_set_request(default_two, reply, context), 125);
}

TEST_F(ShipperServerTest, ModifyIndexSwitchesThenReopensTheTransactionsFile) {
  // Two rows, field 256 listed and field 80 not, then the id of 0 that ends the table.
  ups_test::Bytes table;
  // A row is 61 bytes and starts with the field id, low byte first: 256 is 0x00, 0x01. In byte 43,
  // bit 0x01 marks the field as listed.
  for (int id : {256, 80}) {
    std::vector<uint8_t> row(61, 0);
    row[0] = static_cast<uint8_t>(id);
    row[1] = static_cast<uint8_t>(id >> 8);
    row[43] = id == 256 ? 0x01 : 0x00;
    table.out.insert(table.out.end(), row.begin(), row.end());
  }
  table.w16(0);
  // 33436 does not fit a signed 16-bit id, so the cast turns it into 33436 - 65536 = -32100.
  resources_->items[static_cast<int16_t>(33436)] = table.out;
  // The fixture does not load the switches, so this is done here, after the resource is in place.
  ASSERT_TRUE(foundation::swt_load(*resources_, &ups::ups_server().switches));
  static int reopened = 0;
  reopened = 0;
  ups::UpsProgramHooks hooks;
  hooks.reopen_transactions = [] {
    ++reopened;
    return int16_t{0};
  };
  ups::ups_set_program_hooks(hooks);

  Tokens unlisted{{kModify}, {414}, {kId, int32_t{80}}, {217, true}};
  Tokens reply;
  // A field that is not listed cannot be switched, and a refused request must not reopen the file.
  EXPECT_EQ(ups::ups_modify_request(unlisted, reply, context_), 3);
  EXPECT_EQ(reopened, 0);
  Tokens listed{{kModify}, {414}, {kId, int32_t{256}}, {217, true}};
  ASSERT_EQ(ups::ups_modify_request(listed, reply, context_), 0);
  EXPECT_EQ(reopened, 1);
  // Bit 0x02 is the switch itself: 0x01 | 0x02 = 0x03. The listed bit stays.
  EXPECT_EQ(resources_->items.at(static_cast<int16_t>(33436)).at(43), 0x03);
  Tokens enumerate{{kEnum}, {414}};
  Tokens states;
  ASSERT_EQ(ups::ups_enum_request(enumerate, states, context_), 0);
  // Just one state, because field 80 is not listed and is left out.
  EXPECT_EQ(states.texts(217), std::vector<std::string>{"True"});
}

TEST_F(ShipperServerTest, EnumOriginsAndServices) {
  Tokens origins{{kEnum}, {kOrigin}};
  Tokens reply;
  ASSERT_EQ(ups::ups_enum_request(origins, reply, context_), 0);
  EXPECT_EQ(reply.texts(kCount), std::vector<std::string>{"1"});
  EXPECT_EQ(reply.texts(kName), std::vector<std::string>{"Atlanta"});
  // The services of origin 1.
  Tokens services{{kEnum}, {kService}, {kOrigin, int32_t{1}}};
  Tokens offered;
  ASSERT_EQ(ups::ups_enum_request(services, offered, context_), 0);
  // Three services are loaded, but origin 1 offers 1 and 2, so 2nd Day Air is missing.
  EXPECT_EQ(offered.texts(kName), (std::vector<std::string>{"Ground", "Next Day Air"}));
}

TEST_F(ShipperLoad, AStoredTableOfAnotherRecordSizeOrAFailedWriteLoadsNothing) {
  // Records of 381 bytes are widened by the resource file's upgrade before shippers load.
  ups_test::Bytes old_table;
  // Five 16-bit values, the last of which is the record size.
  old_table.w16(0).w16(0).w16(0).w16(0).w16(381);
  resources_->items[1000] = old_table.out;
  ups::ups_free_shippers();
  EXPECT_EQ(ups::ups_load_shippers(), 999);
  EXPECT_EQ(ups::ups_server().shippers.count(), 0u);

  // A new shipper whose control record cannot be written leaves no table and no resource.
  resources_->items.erase(1000);
  const size_t before = resources_->items.size();
  resources_->fail_writes = true;
  EXPECT_EQ(ups::ups_load_shippers(), 999);
  EXPECT_EQ(ups::ups_server().shippers.count(), 0u);
  // The resources from the load in SetUp are still there, so an equal count means that the failed
  // load added none.
  EXPECT_EQ(resources_->items.size(), before);
}

TEST_F(ShipperLoad, AFailedLoadTakesBackWhatItMadeAndKeepsWhatItWouldHaveDropped) {
  // Two new shippers get their resources, then the table cannot be saved.
  ups_test::hub_shippers() = {{7, "Acme Tools"}, {11, "Crane"}, {12, "Drake"}};
  const std::map<int16_t, std::vector<uint8_t>> before = resources_->items;
  // Every write of the table resource fails; the others go through.
  class TableWriteFails : public foundation::ResourceAccess {
   public:
    explicit TableWriteFails(ups_test::MemoryResources& inner) : inner_(inner) {}
    bool exists(int16_t id) override { return inner_.exists(id); }
    std::optional<std::vector<uint8_t>> read(int16_t id) override { return inner_.read(id); }
    // Refuses table 1000 and passes the rest on, so the load gets as far as the save before it
    // fails.
    bool write(int16_t id, std::span<const uint8_t> bytes) override { return id != 1000 && inner_.write(id, bytes); }
    bool remove(int16_t id) override { return inner_.remove(id); }
    bool is_huge(int16_t id) override { return inner_.is_huge(id); }

   private:
    ups_test::MemoryResources& inner_;
  };
  ups::UpsServer& server = ups::ups_server();
  auto own = std::move(server.resources);
  server.resources = std::make_unique<TableWriteFails>(*resources_);
  ups::ups_free_shippers();
  EXPECT_EQ(ups::ups_load_shippers(), 999);
  server.resources = std::move(own);
  // Shipper 9 (no longer on the server) keeps its resources, the new ones left none behind.
  EXPECT_EQ(resources_->items, before);
}

TEST_F(ModifyShipper, AFailedSaveKeepsTheShipperAsItWas) {
  configure(7);
  const UpsShipperRecord before = record(7);
  resources_->fail_writes = true;
  // The changed record is valid, so the save is the step that fails. The copy in memory must then
  // be the old one, byte for byte.
  Tokens request{{kModify}, {kShipper, int32_t{7}}, {362, "CAS"}};
  Tokens reply;
  EXPECT_EQ(ups::ups_modify_request(request, reply, context_), 50);
  EXPECT_EQ(std::memcmp(&before, ups::ups_server().shippers.record(index_of(7)), sizeof before), 0);
  // A control record that cannot be read or written.
  Tokens control{{kModify}, {kControl}, {kShipper, int32_t{7}}, {94, int32_t{1}}};
  // The control record can still be read, and its write fails with 50, as for the table.
  EXPECT_EQ(ups::ups_modify_request(control, reply, context_), 50);
  // Without the resource the read fails first, and MODIFY and ENUM both answer 999.
  resources_->items.erase(+before.head.owned_resource);
  EXPECT_EQ(ups::ups_modify_request(control, reply, context_), 999);
  Tokens enumerate{{kEnum}, {kControl}, {kShipper, int32_t{7}}};
  EXPECT_EQ(ups::ups_enum_request(enumerate, reply, context_), 999);
}

}  // namespace
