// Delivery-commitment tables: codes and their classes, building from requests and import files
// (only bare names inside the import directory), storing, listing and lookups.
#include "foundation/tables/commitment_table.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "foundation/base/payment_types.h"
#include "foundation/base/memory.h"
#include "foundation/ipc/token_collect.h"
#include "memory_resources.h"
#include "scratch_files.h"
#include "token_list_fixture.h"

namespace foundation {
namespace {

// Checks commitment tables from the single code up to the lookup for an address. An edit is begun
// with a kind and a row count, filled from calls, a request or an import file, and stored as a
// resource only when it is complete. Kind 1 is a single default code, kind 2 goes by city and
// state, and kind 3 by ZIP range. Further tests cover payment type texts and the gathering of ids
// from a token list.
TEST(CommitmentCodes, ClassesAndTimes) {
  struct Case {
    int16_t code;
    int16_t day_class;
    int16_t time;
  } cases[] = {
      {9, 1, 8 * 256}, {11, 1, 8 * 256 + 30}, {20, 1, 10 * 256 + 30}, {80, 2, 12 * 256}, {44, 1, 13 * 256 + 30},
      {108, 3, 15 * 256}, {132, 4, 16 * 256 + 30}, {135, 4, 17 * 256}, {160, 5, 23 * 256 + 59},
      {200, 7, 23 * 256 + 59}, {0, 0, -1}, {30000, 0, -1}, {61, 0, -1},
  };
  for (const Case& c : cases) {
    // The odd start value proves that the time is written for unknown codes too.
    int16_t time = 99;
    EXPECT_EQ(cmt_class_and_time(c.code, &time), c.day_class) << c.code;
    EXPECT_EQ(time, c.time) << c.code;
  }
  EXPECT_EQ(cmt_valid_code(61), 0);
  // Code 30000 is valid although it has neither a class nor a time, unlike 61, which is refused.
  EXPECT_EQ(cmt_valid_code(30000), 1);
  // The end-of-day code of each day class, from class 1 to 7; classes outside that range give 0.
  int16_t ends[] = {60, 100, 120, 140, 160, 180, 200};
  for (int16_t day_class = 1; day_class <= 7; ++day_class) EXPECT_EQ(cmt_class_code(day_class), ends[day_class - 1]);
  EXPECT_EQ(cmt_class_code(0), 0);
  EXPECT_EQ(cmt_class_code(8), 0);
}

TEST(CommitmentEdit, BeginChecksKindAndSize) {
  CommitmentEdit edit;
  EXPECT_EQ(cmt_begin(4, 1, &edit), 3);
  // The default kind holds one code, so two rows are refused.
  EXPECT_EQ(cmt_begin(1, 2, &edit), 125);
  EXPECT_EQ(cmt_begin(2, 2519, &edit), 0) << "2519 rows of 26 bytes fit in 65500";
  // One row more makes 2520 * 26 = 65520 bytes, which is over the limit of 65500.
  EXPECT_EQ(cmt_begin(2, 2520, &edit), 149);
  EXPECT_EQ(cmt_begin(3, 6551, &edit), 149);
  EXPECT_EQ(cmt_begin(3, -1, &edit), 149);
}

TEST(CommitmentEdit, CityRows) {
  CommitmentEdit edit;
  ASSERT_EQ(cmt_begin(kCommitByCity, 2, &edit), 0);
  // Refused rows take up no space: after five refusals both announced rows can still be added, and
  // only the third good one gives 125.
  EXPECT_EQ(cmt_add_city("", "IL", 60, &edit), 154);
  EXPECT_EQ(cmt_add_city(",", "IL", 60, &edit), 154);
  EXPECT_EQ(cmt_add_city("Chicago", "ILL", 60, &edit), 155);
  EXPECT_EQ(cmt_add_city("Chicago", "I1", 60, &edit), 155);
  EXPECT_EQ(cmt_add_city("Chicago", "IL", 61, &edit), 7);
  EXPECT_EQ(cmt_add_city("Chicago,", "il", 60, &edit), 0);
  EXPECT_EQ(cmt_add_city("A city name much longer than twenty", "WI", 100, &edit), 0);
  EXPECT_EQ(cmt_add_city("Full", "IL", 60, &edit), 125);
  CommitCityRow row;
  std::memcpy(&row, edit.rows.data(), sizeof row);
  EXPECT_STREQ(row.city, "Chicago") << "the trailing comma goes";
  EXPECT_STREQ(row.state, "IL") << "upper-cased";
  std::memcpy(&row, edit.rows.data() + sizeof row, sizeof row);
  // A city keeps its first 20 characters, and the text is still terminated.
  EXPECT_STREQ(row.city, "A city name much lon");
}

TEST(CommitmentEdit, RangeRows) {
  CommitmentEdit edit;
  ASSERT_EQ(cmt_begin(kCommitByZip, 1, &edit), 0);
  EXPECT_EQ(cmt_add_range(0, 100, 60, &edit), 29);
  EXPECT_EQ(cmt_add_range(100000, 100001, 60, &edit), 29) << "not a five-digit ZIP";
  EXPECT_EQ(cmt_add_range(60610, 60601, 60, &edit), 150);
  EXPECT_EQ(cmt_add_range(60601, 60699, 5, &edit), 7);
  // Code 120 is accepted here, and the row then holds each ZIP times 10000, which leaves four
  // digits for a ZIP+4 extension: 60601 becomes 606010000.
  EXPECT_EQ(cmt_add_range(60601, 60699, 120, &edit), 0);
  CommitZipRow row;
  std::memcpy(&row, edit.rows.data(), sizeof row);
  EXPECT_EQ(row.first, 606010000);
  EXPECT_EQ(row.last, 606990000);
  // The range itself is fine; it fails because the single announced row is taken.
  EXPECT_EQ(cmt_add_range(1, 2, 60, &edit), 125);
}

class CommitmentTables : public testing::Test {
 protected:
  // Writes the content to a scratch file and imports it into resource 50. The directory variable
  // is set just for this call, so it cannot leak into other tests.
  int16_t load(int16_t kind, const char* name, const std::string& content) {
    scratch_.write(name, content);
    setenv("KESMOOR_IMPORT_DIR", scratch_.dir().c_str(), 1);
    TestList request;
    request.add(195, kind).add(197, name);
    int16_t status = cmt_load_file(request, resources_, 50);
    unsetenv("KESMOOR_IMPORT_DIR");
    return status;
  }
  std::string list(int16_t kind, int16_t resource) {
    TestList request, reply;
    request.add(195, kind);
    EXPECT_EQ(cmt_list(request, reply, resources_, resource), 0);
    return reply.items();
  }
  ScratchFiles scratch_;
  MemoryResources resources_;
};

TEST_F(CommitmentTables, RequestRowsAreStoredAndListed) {
  TestList request;
  // Values of one repeated token are read in threes: city, state, code.
  request.add(153, "Chicago,").add(153, "il").add(153, 60).add(153, "Madison").add(153, "WI").add(153, 100);
  CommitmentEdit edit;
  // Three rows are announced but the request brings two. Reading accepts that, and the shortfall
  // is noticed when the edit is stored.
  ASSERT_EQ(cmt_begin(kCommitByCity, 3, &edit), 0);
  ASSERT_EQ(cmt_read_request(request, &edit), 0);
  EXPECT_EQ(cmt_store(resources_, 40, edit), 125) << "fewer rows than announced";
  ASSERT_EQ(cmt_begin(kCommitByCity, 2, &edit), 0);
  ASSERT_EQ(cmt_read_request(request, &edit), 0);
  ASSERT_EQ(cmt_store(resources_, 40, edit), 0);
  EXPECT_EQ(list(2, 40), "196=2;153=Chicago;153=IL;153=60;153=Madison;153=WI;153=100;");

  TestList ranges;
  // The fourth value starts a second range that has no end and no code, so here reading itself
  // fails.
  ranges.add(153, 60601).add(153, 60699).add(153, 120).add(153, 53701);
  ASSERT_EQ(cmt_begin(kCommitByZip, 2, &edit), 0);
  EXPECT_EQ(cmt_read_request(ranges, &edit), 125) << "an incomplete triple";

  TestList codes;
  codes.add(153, 140);
  ASSERT_EQ(cmt_begin(kCommitDefault, 1, &edit), 0);
  ASSERT_EQ(cmt_read_request(codes, &edit), 0);
  ASSERT_EQ(cmt_store(resources_, 41, edit), 0);
  EXPECT_EQ(list(1, 41), "196=1;153=140;");
  ASSERT_EQ(cmt_begin(kCommitDefault, 1, &edit), 0);
  // The edit was begun afresh and never filled, and an edit without any rows gives 108 rather than
  // 125.
  EXPECT_EQ(cmt_store(resources_, 41, edit), 108);

  TestList other, reply;
  other.add(195, 4);
  EXPECT_EQ(cmt_list(other, reply, resources_, 41), 3);
}

TEST_F(CommitmentTables, ZipFileLinesWithDayClasses) {
  // The file mixes spaces and commas as separators and also has a comment, a blank line, CRLF ends
  // and a closing 0x1A byte, none of which may produce a row.
  ASSERT_EQ(load(3, "ranges.txt", "; ranges of the north\r\n60601 60699 3\r\n\r\n53701,53799,60\r\n\x1a"), 0);
  EXPECT_EQ(list(3, 50), "153=60601;153=60699;153=120;153=53701;153=53799;153=60;")
      << "code 3 stands for day class 3's end-of-day code 120";
}

TEST_F(CommitmentTables, CityFileLines) {
  // The last two words are the state and the code, so a city may contain spaces. Day class 2 is
  // stored as its end-of-day code 100, and the state is upper-cased.
  ASSERT_EQ(load(2, "cities.txt", "Saint Paul, mn 2\nChicago IL 60\n;comment\n"), 0);
  EXPECT_EQ(list(2, 50), "196=2;153=Saint Paul;153=MN;153=100;153=Chicago;153=IL;153=60;");
}

TEST_F(CommitmentTables, ImportRefusals) {
  // Status 2 stands for a line that cannot be split into its fields: a missing code, a code that
  // is no number, or a missing state.
  EXPECT_EQ(load(3, "bad.txt", "60601 60699\n"), 2);
  EXPECT_EQ(load(3, "bad2.txt", "60601 60699 x\n"), 2);
  EXPECT_EQ(load(2, "bad3.txt", "Chicago 60\n"), 2);
  EXPECT_EQ(load(3, "bad4.txt", "60610 60601 60\n"), 150);
  EXPECT_EQ(load(2, "empty.txt", "; nothing\n"), 108);
  // A default code cannot come from a file, so kind 1 gives 58.
  EXPECT_EQ(load(1, "kind.txt", "60\n"), 58);
  EXPECT_FALSE(resources_.exists(50)) << "nothing is stored on a failure";

  // This file exists and is well formed, one level above the import directory. The first name in
  // the list must therefore fail because of its form and not because nothing is there.
  scratch_.write("outside.txt", "60601 60699 60\n");
  mkdir(scratch_.path("import").c_str(), 0755);
  setenv("KESMOOR_IMPORT_DIR", scratch_.path("import").c_str(), 1);
  for (const char* name : {"../outside.txt", "/etc/hostname", "sub/x.txt", "sub\\x.txt", "C:x.txt", "..", ""}) {
    TestList request;
    request.add(195, 3).add(197, name);
    EXPECT_EQ(cmt_load_file(request, resources_, 50), 27) << "only bare names: " << name;
  }
  TestList missing, no_name;
  missing.add(195, 3).add(197, "missing.txt");
  no_name.add(195, 3);
  // A bare name passes the check on its form, so a file that is absent gives 45 instead of 27.
  EXPECT_EQ(cmt_load_file(missing, resources_, 50), 45);
  EXPECT_EQ(cmt_load_file(no_name, resources_, 50), 27);
  unsetenv("KESMOOR_IMPORT_DIR");
  // Without the variable, imports are read from the current directory.
  EXPECT_EQ(cmt_import_directory(), ".");
}

TEST_F(CommitmentTables, LookupTakesCityThenZipThenDefault) {
  ASSERT_EQ(load(2, "cities.txt", "Chicago IL 60\n"), 0);
  // Each load stores into resource 50, so the city table is copied to 51 before the next load
  // overwrites it.
  resources_.put(51, resources_.read(50).value());
  ASSERT_EQ(load(3, "ranges.txt", "60601 60699 100\n"), 0);
  resources_.put(52, resources_.read(50).value());
  resources_.put(53, Bytes().i16(140).get());
  // The ids are ordered by kind (default, city, ZIP), which is not the order in which they are
  // tried.
  const int16_t tables[3] = {53, 51, 52};
  // This address matches both tables, and the city's 60 wins over the range's 100. Letter case
  // makes no difference.
  EXPECT_EQ(cmt_lookup(resources_, tables, "chicago", "il", 606010000), 60);
  EXPECT_EQ(cmt_lookup(resources_, tables, "Evanston", "IL", 606991234), 100) << "ZIP+4 within the last ZIP";
  // The state has to match as well as the city, and 53701 lies outside the range, so the default
  // code 140 is left.
  EXPECT_EQ(cmt_lookup(resources_, tables, "Chicago", "WI", 537010000), 140);
  // A table id of 0 means that there is no such table; with none at all the result is 0.
  const int16_t none[3] = {0, 0, 0};
  EXPECT_EQ(cmt_lookup(resources_, none, "Chicago", "IL", 606010000), 0);
}

TEST_F(CommitmentTables, TableOfAnOriginService) {
  Bytes table;
  table.i16(0).i16(1).i16(300).i16(4).text("Annex", 31).zeros(233).i16(0).zeros(8).i16(1);
  // Service 2 with its three table ids, one for each kind in order.
  table.i16(2).i16(71).i16(72).i16(73).i16(0).i16(0).zeros(8);
  resources_.put(kOriginResource, table.get());
  OriginTable origins;
  ASSERT_TRUE(shp_load_origins(resources_, &origins));
  TestList request, wrong_service, wrong_origin;
  request.add(58, 4).add(78, 2);
  wrong_service.add(58, 4).add(78, 3);
  wrong_origin.add(58, 5).add(78, 2);
  int16_t id = 0;
  EXPECT_EQ(cmt_table_resource(&origins, request, 3, &id), 0);
  // Kind 3 selects the third id. An unknown kind, service or origin has its own status: 3, 38 or
  // 147.
  EXPECT_EQ(id, 73);
  EXPECT_EQ(cmt_table_resource(&origins, request, 4, &id), 3);
  EXPECT_EQ(cmt_table_resource(&origins, wrong_service, 1, &id), 38);
  EXPECT_EQ(cmt_table_resource(&origins, wrong_origin, 1, &id), 147);
}

TEST(PaymentTypes, Texts) {
  struct Case {
    uint16_t bits;
    size_t width;
    const char* text;
  } cases[] = {
      {0x1F, 40, "Any payment type"},
      {0x01, 40, "Cash Only"},
      {0x03, 40, "Cash / Cashiers Check"},
      {0x18, 40, "Money Order / Personal Check"},
      {0x06, 17, "Cashiers Check /"},
      {0x00, 40, ""},
  };
  for (const Case& c : cases) {
    char out[64];
    txt_payment_types(c.bits, out, c.width);
    EXPECT_STREQ(out, c.text) << c.bits;
  }
}

TEST(CollectedIds, GatherAndTake) {
  TestList list;
  list.add(118, 5).add(119, 9).add(118, 7).add(118, 8);
  // The values of token 118 are gathered in list order and closed by a 0, giving 5, 7, 8, 0; the
  // value of token 119 is skipped. The caller frees the array.
  int32_t* ids = tok_collect_longs(list, 118);
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(ids[0], 5);
  EXPECT_EQ(ids[2], 8);
  EXPECT_EQ(ids[3], 0);
  // With 1 as the last argument the id is also removed and the later ones move up, so 8 follows 5
  // and a second search for 7 fails.
  EXPECT_EQ(ids_take(ids, 7, 1), 1);
  EXPECT_EQ(ids[1], 8);
  EXPECT_EQ(ids_take(ids, 7, 0), 0);
  EXPECT_EQ(ids_take(ids, 5, 0), 1);
  mem_free(ids);
  int32_t every[] = {118, 0};
  EXPECT_EQ(ids_take(every, 42, 1), 1) << "118 stands for every id";
  // The entry for every id is not used up, even when removal is asked for.
  EXPECT_EQ(every[0], 118);
}

}  // namespace
}  // namespace foundation
