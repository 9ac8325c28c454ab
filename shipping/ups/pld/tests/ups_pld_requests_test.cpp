// PLD page numbering after a BAND, the transmission listings, the pickup record numbers of a
// close-out file (QUERY SHIPFILE) and records read back as tokens (QUERY RECORD).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "foundation/base/date.h"
#include "pld_fixture.h"
#include "ups/data/ups_package_items.h"
#include "ups/pld/ups_pld_requests.h"

namespace {

using pld_test::package;
using pld_test::StoredPackage;
using pld_test::TestList;

// Token 118 has several jobs in these tests: it names the close-out file handed to a request,
// holds the path of each listed file in a reply, and in QUERY RECORD carries the id of a field to
// read.
constexpr int16_t kId = 118;
constexpr int16_t kName = 119;

// Shared helpers for the tests below. One reads the stored PLD numbers back from the file itself,
// and the other builds the file names that the code under test is expected to use.
class PldRequests : public pld_test::PldFixture {
 protected:
  // Opens the file anew, so the check sees what was stored on disk. It uses EXPECT because ASSERT
  // cannot return from a function that yields a value. After a failure the caller gets whatever
  // info holds, which starts zeroed.
  ups::PldTagInfo tag_info(const std::string& close_out) {
    TransactionFile file;
    uint16_t status = 0;
    ups::PldTagInfo info{};
    EXPECT_EQ(trn_open(close_out.c_str(), kTrnCloseOutFile, ups::ups_item_types(), file, status, false, {}), 1);
    EXPECT_TRUE(ups::pld_read_tag_info(file, info));
    return info;
  }
  // Derives the name from the close-out name of the same day, shipper and sequence, then swaps the
  // seventh character and the extension. The sequence counts from 0, while listings show it from
  // 1. Callers add the directory with path().
  std::string name_for(foundation::DateLong day, int sequence, char seventh, const char* extension) const {
    char name[64] = {};
    EXPECT_NE(trn_file_name(name, sizeof name, kTrnCloseOutFile, "", ups::kUpsCarrier, day, pld_test::kShipperId,
                            sequence),
              0);
    std::string text = name;
    // Both edits depend on the 8.3 layout: index 6 is the seventh character, and the extension
    // starts at index 9, after the dot at index 8.
    text[6] = seventh;
    text.replace(9, 3, extension);
    return text;
  }
};

TEST_F(PldRequests, PagesFollowEachOtherAndChangeBookAfterPage99) {
  // The first three fields are the control record before the band and the next two are what it
  // must hold afterwards. book_number is the shipper's own number for the book the new page falls
  // in.
  struct Case {
    uint32_t book;
    int16_t page;
    uint32_t pages;
    uint32_t next_book;
    int16_t next_page;
    int32_t book_number;
  };
  // Pages run from 0 to 99 and the two books alternate. From book 2, page 99 with 3 pages counted,
  // the next is book 1, page 0 with 4 counted. The page count goes up by one whether or not the
  // book changes.
  const Case cases[] = {
      {0, -1, 0, 1, 0, 1234567},   // after commissioning
      {1, 5, 9, 1, 6, 1234567},
      {1, 99, 3, 2, 0, 7654321},   // the edge: page 0 of book 2
      {2, 99, 3, 1, 0, 1234567},
      {2, 3, 0, 2, 4, 7654321},
  };
  for (const Case& c : cases) {
    // Every case uses the same day and sequence and therefore the same two file names. Without the
    // removal, a case could read what the one before it left behind.
    std::filesystem::remove(path(close_out_name()));
    std::filesystem::remove(path(name_for(pld_test::kShipDay, 0, '`', "PLD")));
    const std::string close_out = make_close_out({{package(1, 5), {}}}, nullptr);
    // The order here is last serial, page count, book, page, which differs from the order in Case.
    // The serial 11 is there to show that numbering a page leaves it alone.
    set_control({11, c.pages, c.book, c.page});
    TestList reply;
    // The band code takes the close-out file's name from the reply list, so the name has to be in
    // it before the call.
    reply.add(kId, close_out);
    ASSERT_EQ(ups::ups_band_pld(0, reply), 0) << c.book << "/" << c.page;
    EXPECT_EQ(control().pld_book, c.next_book);
    EXPECT_EQ(control().pld_page, c.next_page);
    EXPECT_EQ(control().pld_pages, c.pages + 1);
    EXPECT_EQ(control().last_serial, 11u);
    const ups::PldTagInfo info = tag_info(close_out);
    // The stored sequence is the page count after the increment: 9 pages before the band give
    // sequence 10.
    EXPECT_EQ(info.sequence, static_cast<int32_t>(c.pages + 1));
    EXPECT_EQ(info.book, c.book_number);
    EXPECT_EQ(info.page, c.next_page);
    // The book record of the band's PLD file carries them.
    const std::string pld = pld_test::read_text(path(name_for(pld_test::kShipDay, 0, '`', "PLD")));
    char book[32];
    // The text is 2 + 7 + 3 + 6 = 18 characters long, hence the length compared at offset 124.
    // Book 1 at page 5 gives "*B1234567006000001".
    std::snprintf(book, sizeof book, "*B%07d%03d000001", c.book_number, c.next_page);
    EXPECT_EQ(pld.substr(124, 18), book);
  }
}

// A PLD field of another size than the numbers' was never written here: renumbering it would store
// a second field after it and report a page that the first one hides from every reader.
TEST_F(PldRequests, APldFieldOfAnotherSizeIsNotRenumbered) {
  // The sizes cover an empty field, one that is too short and one 8 bytes too long, so a mismatch
  // in either direction must be refused.
  for (size_t size : {size_t{0}, size_t{4}, sizeof(ups::PldTagInfo) + 8}) {
    std::filesystem::remove(path(close_out_name()));
    const std::string close_out = make_close_out({{package(1, 5), {}}}, nullptr);
    const std::vector<uint8_t> odd(size, 0x5A);
    {
      // The block ends this handle's life before the numbering call opens the same file by name.
      TransactionFile file;
      uint16_t status = 0;
      ASSERT_EQ(trn_open(close_out.c_str(), kTrnCloseOutFile, ups::ups_item_types(), file, status, false, {}), 1);
      ASSERT_EQ(trn_put_tagged_field(file, ups::kPldTagField, odd), 1);
    }
    set_control({0, 0, 1, 10});
    EXPECT_EQ(ups::ups_next_pld_page(0, close_out.c_str()), 2) << size;
    TransactionFile file;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(close_out.c_str(), kTrnCloseOutFile, ups::ups_item_types(), file, status, false, {}), 1);
    uint8_t whole[64] = {};
    ASSERT_EQ(trn_get_tagged_field(file, ups::kPldTagField, whole, sizeof whole), 1);
    // The head comes first in the bytes read, and its length counts the data alone. An unchanged
    // length shows that the field found first is still the odd one.
    EXPECT_EQ(load_as<TagFieldHead>(whole).length, size) << "the field stays as it was";
  }
}

TEST_F(PldRequests, BandOfAShipperWithoutPldNumbersNothing) {
  foundation::UpsShipperRecord s = shipper();
  // Clearing the word drops the PLD bit 0x0200. The band then succeeds with 0 but leaves page 10
  // in place and writes no PLD file.
  s.zone_structure = 0;
  set_shipper(s);
  const std::string close_out = make_close_out({{package(1, 5), {}}}, nullptr);
  set_control({0, 4, 1, 10});
  TestList reply;
  reply.add(kId, close_out);
  EXPECT_EQ(ups::ups_band_pld(0, reply), 0);
  EXPECT_EQ(control().pld_page, 10);
  EXPECT_FALSE(std::filesystem::exists(path(name_for(pld_test::kShipDay, 0, '`', "PLD"))));
}

TEST_F(PldRequests, RenumberingAFileReplacesItsPage) {
  const std::string close_out = make_close_out({{package(1, 5), {}}}, nullptr);
  set_control({0, 0, 1, 10});
  // Each call uses up a page, even for the same file: page 10 becomes 11, then 12. The second call
  // overwrites the field of the first, so only 12 can be read back.
  ASSERT_EQ(ups::ups_next_pld_page(0, close_out.c_str()), 0);
  ASSERT_EQ(ups::ups_next_pld_page(0, close_out.c_str()), 0);
  EXPECT_EQ(tag_info(close_out).page, 12);
  EXPECT_EQ(ups::ups_next_pld_page(0, path("missing.SHP").c_str()), 2);
  TestList reply;
  reply.add(kId, "/etc/passwd");
  EXPECT_EQ(ups::ups_band_pld(0, reply), 2);
}

TEST_F(PldRequests, ListingShowsTransmittedFilesAndOldOnesForDeletion) {
  foundation::DateRec now{};
  foundation::date_now(&now);
  // The time is cleared so that the day values are built from midnight, whatever hour the test
  // runs.
  now.hour = now.minute = now.second = 0;
  const foundation::DateLong today = foundation::date_to_long(now);
  // The two ages lie on either side of the deletion limit: files 20 days old must be offered for
  // deletion and files 13 days old must not. The exact limit is not pinned down here.
  const foundation::DateLong old_day = foundation::date_add_days(today, -20);
  const foundation::DateLong recent = foundation::date_add_days(today, -13);
  // The seventh character holds the state of a PLD file: '~' means transmitted and '`' means not
  // yet.
  const std::string files[] = {
      name_for(today, 0, '`', "PLD"), name_for(today, 1, '~', "PLD"), name_for(recent, 0, '~', "PLD"),
      name_for(old_day, 0, '~', "PLD"), name_for(old_day, 2, '`', "PLD"),
      name_for(today, 0, '_', "SHP"),  // a close-out file, not listed
  };
  for (const std::string& f : files) pld_test::write_text(path(f), "x");
  // Builds the line a listing should show. The number is the sequence plus one, padded to two
  // places, so sequence 2 appears as "#3 ". A file not yet sent keeps the trailing blanks.
  auto entry = [](foundation::DateLong day, int number, bool sent) {
    char date[foundation::kDateTextSize], text[128];
    foundation::date_format(1, day, nullptr, date, sizeof date);
    std::snprintf(text, sizeof text, "%-17s #%-2d %s", date, number, sent ? "(Xmitted)" : "");
    return std::string(text);
  };

  TestList all_request, all;
  all_request.verb(8).verb(187).add(220, int32_t{pld_test::kShipperId});
  ASSERT_EQ(ups::ups_list_transmit_request(all_request, all, context_), 0);
  std::vector<std::string> names = all.texts(kName);
  std::vector<std::string> ids = all.texts(kId);
  ASSERT_EQ(names.size(), 5u);
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  // The full listing is in ascending order of its text, not of the dates behind it.
  EXPECT_EQ(names, sorted);
  for (const std::string& expected :
       {entry(today, 1, false), entry(today, 2, true), entry(recent, 1, true), entry(old_day, 1, true),
        entry(old_day, 3, false)})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
  // rfind with position 0 tests for a prefix: the ids are full paths in the shipping directory,
  // not bare names.
  for (const std::string& id : ids) EXPECT_EQ(id.rfind(dir_ + "/", 0), 0u) << id;

  TestList old_request, old;
  old_request.verb(8).verb(43).verb(187).add(220, int32_t{pld_test::kShipperId});
  ASSERT_EQ(ups::ups_list_del_transmit_request(old_request, old, context_), 0);
  std::vector<std::string> expected{entry(old_day, 1, true), entry(old_day, 3, false)};
  // Sorting through reverse iterators gives descending order, the opposite of the full listing.
  // Both files share a date, so "#3" comes before "#1". Being transmitted makes no difference to
  // being listed.
  std::sort(expected.rbegin(), expected.rend());
  EXPECT_EQ(old.texts(kName), expected);
  EXPECT_EQ(old.texts(kId).size(), 2u);
}

// Lays out the close-out file's pickup numbers as four NUL-padded slots of 15 bytes: basic at 0,
// hundredweight at 15, GroundSaver at 30 and consignee billing at 45. Each replacement is as long
// as what it replaces, so the field stays at 60 bytes.
std::string pickup_field(const std::string& basic, const std::string& cwt, const std::string& gs,
                         const std::string& cb) {
  std::string field(60, '\0');
  field.replace(0, basic.size(), basic);
  field.replace(15, cwt.size(), cwt);
  field.replace(30, gs.size(), gs);
  field.replace(45, cb.size(), cb);
  return field;
}

TEST_F(PldRequests, PickupRecordsNeededByTheFilesPackages) {
  foundation::UpsShipperRecord s = shipper();
  // A shipper using PLD gets no pickup records at all, so the bit must be off for this test.
  s.zone_structure = 0;
  s.options = 0x0002;  // waybills
  set_shipper(s);
  auto with = [](int32_t msn, int16_t service, uint16_t cwt, uint16_t gs, uint16_t cb) {
    UpsPackageRecord p = package(msn, msn, service);
    p.cwt_member = cwt;
    p.groundsaver = gs;
    p.consignee_billing = cb;
    return StoredPackage{p, {}};
  };
  struct Case {
    std::vector<StoredPackage> packages;
    std::vector<std::string> names;
  };
  // The answer has a fixed order, not that of the packages: the third case stores GroundSaver
  // first, yet it is named last. Each kind appears once, so two hundredweight packages give one
  // name, and no basic number since no plain package is present.
  const std::vector<Case> cases = {
      {{with(1, 1, 0, 0, 0)}, {"UPS Pickup Record No."}},
      {{with(1, 13, 0, 0, 0)}, {}},  // international, shipper with waybills
      {{with(1, 1, 0, 1, 0), with(2, 1, 1, 0, 0), with(3, 1, 0, 0, 1), with(4, 2, 0, 0, 0)},
       {"UPS Pickup Record No.", "UPS Consignee Billing Pickup Record No.", "UPS Hundredweight Pickup Record No.",
        "UPS GroundSaver Pickup Record No."}},
      {{with(1, 1, 1, 0, 0), with(2, 2, 1, 0, 0)}, {"UPS Hundredweight Pickup Record No."}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(path(close_out_name()));
    // All four numbers are stored in every case, so only the packages can decide which ones are
    // answered.
    make_close_out(c.packages, nullptr, pickup_field("B100", "H200", "G300", "C400"));
    TestList request, reply;
    request.verb(158).verb(292).add(kId, close_out_name());
    ASSERT_EQ(ups::ups_query_shipfile_request(request, reply, context_), 0);
    EXPECT_EQ(reply.texts(226), c.names);
    EXPECT_EQ(reply.texts(225).size(), c.names.size());
    // Each kind's token and the number stored for it.
    const std::map<std::string, std::pair<std::string, std::string>> kinds{
        {"UPS Pickup Record No.", {"293", "B100"}},
        {"UPS Hundredweight Pickup Record No.", {"437", "H200"}},
        {"UPS GroundSaver Pickup Record No.", {"295", "G300"}},
        {"UPS Consignee Billing Pickup Record No.", {"364", "C400"}},
    };
    for (size_t i = 0; i < c.names.size(); ++i) {
      const uint32_t n = static_cast<uint32_t>(i);
      // The tokens are matched by position: the n-th 227 and 228 belong to the n-th name in 226,
      // giving that kind's token and its stored number.
      EXPECT_EQ(std::make_pair(reply.text(227, n), reply.text(228, n)), kinds.at(c.names[i])) << c.names[i];
      EXPECT_EQ(reply.text(224, n), "10");
      EXPECT_EQ(reply.text(225, n), "3");
    }
  }
  // A request without a file name gets 3, while a name that is given but not accepted gets 2.
  TestList missing, bad, reply;
  missing.verb(158).verb(292);
  EXPECT_EQ(ups::ups_query_shipfile_request(missing, reply, context_), 3);
  bad.verb(158).verb(292).add(kId, "../" + close_out_name());
  EXPECT_EQ(ups::ups_query_shipfile_request(bad, reply, context_), 2);
}

// The fixture's shipper is left unchanged here. A stored number is ignored, and the request still
// succeeds with an empty answer.
TEST_F(PldRequests, ShipperUsingPldAnswersNoPickupRecords) {
  make_close_out({{package(1, 1), {}}}, nullptr, pickup_field("B1", "", "", ""));
  TestList request, reply;
  request.verb(158).verb(292).add(kId, close_out_name());
  ASSERT_EQ(ups::ups_query_shipfile_request(request, reply, context_), 0);
  EXPECT_FALSE(reply.has(226));
}

// Adds the field table that QUERY RECORD uses to find a token's bytes in a package record.
class QueryRecords : public PldRequests {
 protected:
  void SetUp() override {
    PldRequests::SetUp();
    // Each row gives token id, offset, length and type, and must match the package record's
    // layout. The 19 bytes of token 94 hold an 18-character tracking number and its NUL. The
    // zeroed last row closes the table and is not among the 3 counted.
    const FieldRow rows[] = {row(94, 468, 19, kKeyTypeZstring), row(78, 36, 2, kKeyTypeUnsignedBinary),
                             row(256, 12, 4, kKeyTypeUnsignedBinary), FieldRow{}};
    auto& switches = ups::ups_server().switches;
    // The bytes are copied into the server's state because the local array ends with this
    // function.
    switches.bytes.assign(reinterpret_cast<const uint8_t*>(rows), reinterpret_cast<const uint8_t*>(rows) + sizeof rows);
    switches.rows = 3;
    foundation::UpsShipperRecord s = shipper();
    s.zone_structure = 0;
    set_shipper(s);
  }
  void TearDown() override {
    // The table sits in server state that outlives the fixture, so it is emptied to keep it from
    // reaching later tests.
    ups::ups_server().switches = foundation::SwitchTable{};
    PldRequests::TearDown();
  }
  static FieldRow row(uint16_t id, uint16_t offset, uint16_t length, uint16_t type) {
    FieldRow r{};
    store_as<uint16_t>(r.id, id);
    store_as<uint16_t>(r.offset, offset);
    store_as<uint16_t>(r.length, length);
    store_as<uint16_t>(r.key_type, type);
    r.flags = 1;
    return r;
  }
};

TEST_F(QueryRecords, FieldsOfEveryRecordWithTheirPickupNumbers) {
  UpsPackageRecord early = package(3, 3, 24);
  UpsPackageRecord cwt = package(2, 2, 2);
  cwt.cwt_member = 1;
  make_close_out({{package(1, 1, 1), {}}, {cwt, {}}, {early, {}}}, nullptr, pickup_field("B1", "H2", "", ""));
  TestList request, reply;
  // Token 172 has no row in the table: its value is the pickup number that fits each package.
  // Token 9999 is unknown and is passed over without failing the request.
  request.verb(158).verb(12).add(197, close_out_name()).add(kId, 94).add(kId, 78).add(kId, 172).add(kId, 9999);
  ASSERT_EQ(ups::ups_query_record_request(request, reply, context_), 0);
  EXPECT_EQ(reply.text(56), "3");
  EXPECT_EQ(reply.texts(250), (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(reply.texts(94),
            (std::vector<std::string>{"1Z999AA10000000001", "1Z999AA10000000002", "1Z999AA10000000003"}));
  EXPECT_EQ(reply.texts(78), (std::vector<std::string>{"1", "2", "24"}));
  EXPECT_EQ(reply.texts(172), (std::vector<std::string>{"B1", "H2"})) << "none for service 24";

  TestList more, rest;
  // Token 250 carries the index of the last record already received, counted from 0, and the
  // answer resumes after it. With 0 it returns records 1 and 2, and the total in token 56 is not
  // repeated.
  more.verb(158).verb(12).add(197, close_out_name()).add(250, 0).add(kId, 256);
  ASSERT_EQ(ups::ups_query_record_request(more, rest, context_), 0);
  EXPECT_FALSE(rest.has(56));
  EXPECT_EQ(rest.texts(250), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(rest.texts(256), (std::vector<std::string>{"2", "3"}));
}

// The first answer covers indexes 0 to 1000 but still reports the full total of 1003, which tells
// the caller to ask again. Resuming after index 1000 yields indexes 1001 and 1002, the packages
// numbered 1002 and 1003.
TEST_F(QueryRecords, AtMost1001RecordsAnAnswer) {
  std::vector<StoredPackage> many;
  for (int32_t msn = 1; msn <= 1003; ++msn) many.push_back({package(msn, msn), {}});
  make_close_out(many, nullptr);
  TestList request, reply;
  request.verb(158).verb(12).add(197, close_out_name()).add(kId, 256);
  ASSERT_EQ(ups::ups_query_record_request(request, reply, context_), 0);
  EXPECT_EQ(reply.text(56), "1003");
  EXPECT_EQ(reply.texts(250).size(), 1001u);
  TestList more, rest;
  more.verb(158).verb(12).add(197, close_out_name()).add(250, 1000).add(kId, 256);
  ASSERT_EQ(ups::ups_query_record_request(more, rest, context_), 0);
  EXPECT_EQ(rest.texts(256), (std::vector<std::string>{"1002", "1003"}));
}

TEST_F(QueryRecords, FileNamesOutsideTheRuleAreRefused) {
  make_close_out({{package(1, 1), {}}}, nullptr);
  struct Case {
    std::string name;
    int16_t status;
  };
  // A close-out file is accepted by its bare name or by its full path in the shipping directory.
  // The same name reached through "../" is refused.
  const Case cases[] = {
      {"/etc/passwd", 2}, {"../" + close_out_name(), 2}, {"TRANS.$", 2} /* the transactions file is not open */,
      {"/tmp/TRANS.$", 2}, {close_out_name(), 0}, {dir_ + "/" + close_out_name(), 0},
  };
  for (const Case& c : cases) {
    TestList request, reply;
    request.verb(158).verb(12).add(197, c.name).add(kId, 94);
    EXPECT_EQ(ups::ups_query_record_request(request, reply, context_), c.status) << c.name;
  }
  // This request has a field to read but no token 197, so it gets 3 for the missing name instead
  // of 2.
  TestList request, reply;
  request.verb(158).verb(12).add(kId, 94);
  EXPECT_EQ(ups::ups_query_record_request(request, reply, context_), 3);
}

}  // namespace
