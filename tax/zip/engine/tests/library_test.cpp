// QLTZIP.so as an outside caller sees it: loaded at run time and bound by name, over the shared
// zip data set. The library keeps its directories for the life of the process, so one suite sets
// them once; each test opens and closes the engine itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine_env.h"
#include "platform/module.h"
#include "zipio/errors.h"

namespace zipengine::testing {
namespace {

// Tests the shared library through its exported functions only. The suite sets up one scratch tree
// and loads the module once; each test binds the entry points by name, opens the engine as it
// needs and is closed again by TearDown. All entry points work on one engine inside the library,
// so what one call opens or closes holds for the next. Expected records are compared as raw text,
// which pins field widths and order as well as values.
std::string library_path() {
  const char* bin = std::getenv("BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/QLTZIP.so";
}

class Library : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Comes before the load, so the environment names the scratch tree before the library first
    // looks for its directories.
    dirs_ = new ScratchDirectories;
    ASSERT_TRUE(sample_data_set().write()) << zipio::zipio_error_text();
    module_ = new platform::Module;
    // A failed load does not stop here; SetUp asserts it again before each test and prints the
    // module's error.
    EXPECT_TRUE(module_->load(library_path()));
  }
  static void TearDownTestSuite() {
    delete dirs_;  // the library stays loaded, as in a caller's process
  }

  void SetUp() override {
    ASSERT_TRUE(module_->loaded()) << platform::module_error();
    // Bound again for each test, because gtest makes a new fixture object every time.
    zip020 = bind<int32_t(Zip020Block*)>("ZIP020");
    zipopen = bind<uint8_t(int32_t)>("ZIPOPEN");
    zipclose = bind<uint8_t()>("ZIPCLOSE");
    zipgen = bind<uint8_t(const ZipSearchRec*, int32_t*, Zip020Entry*)>("ZIPGEN");
    zipgen_aligned = bind<uint8_t(const ZipSearchRec*, int32_t*, Zip020Entry*)>("ZIPGENALIGNED");
    verify_zip = bind<int32_t(const VerifyZipRequest*, VerifyZipResult*)>("VERIFY_ZIP");
    zipquery = bind<uint8_t(ZipQueryRequest*, int32_t, ZipQueryResult*)>("ZIPQUERY");
    io_err = bind<char*(char*)>("POSTIVA_IO_ERR");
    io_err_sized = bind<char*(char*, int32_t)>("POSTIVA_IO_ERR_SIZED");
    version = bind<int32_t(char*)>("ZIPVERSIONINFO");
  }
  // Gives the next test a closed engine, which ALookupWhileClosedReadsNothing depends on.
  void TearDown() override { zipclose(); }

  template <typename Function>
  Function* bind(const char* name) {
    // The lookup goes by name alone, so nothing checks the signature: each type given in SetUp
    // must match the public header by hand. A missing name is reported and comes back as null.
    auto* function = module_->function<Function>(name);
    EXPECT_NE(function, nullptr) << name;
    return function;
  }

  // ZIPGEN of the request on the engine opened with the county file; the code and the entries.
  int look_up(const ZipSearchRec& request, std::vector<std::string>& entries) {
    // The engine stays open on return; the caller closes it before the next lookup opens again.
    EXPECT_EQ(zipopen(ZIP_FC_OPEN_WITH_COUNTY), 0);
    int32_t code = -1;
    std::vector<Zip020Entry> area(ZIP_MAX_ENTRIES);
    // EXPECT_EQ takes code by reference, so it is compared after zipgen has stored it: the value
    // returned and the value stored must agree.
    EXPECT_EQ(zipgen(&request, &code, area.data()), code);
    entries.clear();
    // Skips blank entries but keeps those for another state, whose zip starts with a NUL.
    for (const Zip020Entry& e : area)
      if (e.zip[0] != ' ') entries.push_back(describe(e));
    return code;
  }

  std::string last_error() {
    char text[256];
    // The string is made from the buffer before text goes out of scope.
    return io_err(text);
  }

  // Static, since one module and one tree serve the whole suite.
  static platform::Module* module_;
  static ScratchDirectories* dirs_;
  int32_t (*zip020)(Zip020Block*) = nullptr;
  uint8_t (*zipopen)(int32_t) = nullptr;
  uint8_t (*zipclose)() = nullptr;
  uint8_t (*zipgen)(const ZipSearchRec*, int32_t*, Zip020Entry*) = nullptr;
  uint8_t (*zipgen_aligned)(const ZipSearchRec*, int32_t*, Zip020Entry*) = nullptr;
  int32_t (*verify_zip)(const VerifyZipRequest*, VerifyZipResult*) = nullptr;
  uint8_t (*zipquery)(ZipQueryRequest*, int32_t, ZipQueryResult*) = nullptr;
  char* (*io_err)(char*) = nullptr;
  char* (*io_err_sized)(char*, int32_t) = nullptr;
  int32_t (*version)(char*) = nullptr;
};

platform::Module* Library::module_ = nullptr;
ScratchDirectories* Library::dirs_ = nullptr;

using Entries = std::vector<std::string>;

TEST_F(Library, ExportsNothingButItsEntryPoints) {
  // Lists the dynamic symbols the library defines itself, leaving out those it imports.
  const std::string command = "nm -D --defined-only " + library_path();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    char address[64], kind[8], name[256];
    // Keeps global functions (T) and data (D); a line without three words is skipped. The scan
    // widths are one below the array sizes, which leaves room for the NUL.
    if (std::sscanf(line, "%63s %7s %255s", address, kind, name) == 3 && (kind[0] == 'T' || kind[0] == 'D'))
      names.insert(name);
  }
  pclose(pipe);
  // Compared as whole sets, so a name too many fails just as a missing one does.
  EXPECT_EQ(names, (std::set<std::string>{"ZIP020", "ZIPOPEN", "ZIPCLOSE", "ZIPGEN", "ZIPGENALIGNED", "VERIFY_ZIP",
                                          "ZIPQUERY", "ZIPVERSIONINFO", "POSTIVA_IO_ERR", "POSTIVA_IO_ERR_SIZED"}));
}

TEST_F(Library, LookupsAnswerWithTheirCodesAndEntries) {
  // The rows follow from the shared data set. ZIP 13000 lies in NY's range but has no record, so
  // it is not found, while 07001 is outside that range and valid in CA and NJ, so only those two
  // states come back. MANHATTAN's 10001 to 10003 share county 061 and join into one range; 10004
  // is in 047 and stays alone.
  const struct {
    ZipSearchRec request;
    int code;
    Entries entries;
  } cases[] = {
      {search("ny", "10001"),
       ZIP_RC_SEVERAL_CITIES,
       {"36 10001  01 0000 0000 NEW YORK 061 NEW YORK", "36 10001  02 0000 0000 MANHATTAN 061 NEW YORK",
        "36 10001  03 0000 0000 NEW YORK 047 KINGS"}},
      {search("NY", "14201"), ZIP_RC_OK, {"36 14201  01 0000 0000 BUFFALO 029 ERIE"}},
      {search("36", "06390"), ZIP_RC_OK, {"36 06390  01 0000 0000 FISHERS ISLAND 103 County Unknown"}},
      {search("NY", "13000"), ZIP_RC_ZIP_NOT_FOUND, {}},
      {search("00", "10001"), ZIP_RC_BAD_STATE, {}},
      {search("A1", "10001"), ZIP_RC_BAD_STATE, {}},
      {search("99", "10001"), ZIP_RC_BAD_STATE, {}},
      {search("NY", ""), ZIP_RC_NOTHING_GIVEN, {}},
      {search("NY", "07001"), ZIP_RC_OTHER_STATES, {"06 ~", "34 ~"}},
      {search("NY", "", "manhattan"),
       ZIP_RC_SEVERAL_ZIPS,
       {"36 10001 10003    MANHATTAN 061 NEW YORK", "36 10004  01   MANHATTAN 047 KINGS"}},
      {search("NY", "11201", "BROOKLYN"),
       ZIP_RC_SEVERAL_COUNTIES,
       {"36 11201  01   BROOKLYN 047 KINGS", "36 11201  02   BROOKLYN 047 KINGS"}},
      {search("NY", "14201", "BROOKLYN"), ZIP_RC_USED_ZIP, {"36 14201  01 0000 0000 BUFFALO 029 ERIE"}},
      {search("NY", "13000", "BUFFALO"), ZIP_RC_USED_CITY, {"36 14201  01   BUFFALO 029 ERIE"}},
      {search("NY", "99999", "BUFFALO"), ZIP_RC_USED_CITY, {"36 14201  01   BUFFALO 029 ERIE"}},
      {search("NY", "99999", "NOWHERE"), ZIP_RC_NEITHER_FOUND, {}},
      {search("NY", "", "NOWHERE"), ZIP_RC_CITY_NOT_FOUND, {}},
      {search("CN", "K1A0B", "ONTARIO", "1"), ZIP_RC_OK, {"52 K1A0B  10   ONTARIO"}},
      {search("CN", "K", "ON"), ZIP_RC_SEVERAL_COUNTIES, {"52 K0A0A 9Z9Z9 00   ON"}},
      {search("CN", "", "QUEBEC"),
       ZIP_RC_SEVERAL_ZIPS,
       {"52 G0A0A 9Z9Z9 00   QUEBEC", "52 H0A0A 9Z9Z9 00   QUEBEC", "52 J0A0A 9Z9Z9 00   QUEBEC"}},
  };
  for (const auto& c : cases) {
    Entries entries;
    // The raw record serves as the label that tells a failing row from the others.
    const std::string request(reinterpret_cast<const char*>(&c.request), sizeof c.request);
    EXPECT_EQ(look_up(c.request, entries), c.code) << request;
    EXPECT_EQ(entries, c.entries) << request;
    zipclose();
  }
}

TEST_F(Library, TheBlockComesBackWholeWithTheRequestUpperCased) {
  Zip020Block block;
  // A visible fill, so the checks can tell bytes the library wrote from those it left alone.
  std::memset(&block, 'x', sizeof block);
  block.function_code = ZIP_FC_OPEN;
  // Only the low byte of the returned value is compared.
  ASSERT_EQ(zip020(&block) & 0xff, 0);
  // The request's 37 bytes are state 2, ZIP 5, extension 4 and city 26. Even an open upper-cases
  // them all.
  EXPECT_EQ(std::string(block.request.state, 37), std::string(37, 'X'));
  block.function_code = ZIP_FC_LOOKUP;
  block.request = search("ny", "14201", "", "ab");
  EXPECT_EQ(zip020(&block) & 0xff, 0);
  // Two of state, five of ZIP and four of extension, where "ab" is padded with blanks.
  EXPECT_EQ(std::string(block.request.state, 11), "NY14201AB  ");
  EXPECT_EQ(block.return_code, 0);
  EXPECT_EQ(std::string(block.filler, 3), "xxx");
  EXPECT_EQ(describe(block.entries[0]), "36 14201  01 0000 0000 BUFFALO 029");  // no county file
  EXPECT_EQ(block.entries[1].zip[0], ' ');
  // Entry 299 is the last, so the blanking covers the whole array and not just the entries in use.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block.entries[299]), 78), std::string(78, ' '));

  // Not a function code. The entries are neither searched nor blanked, so entry 0 still holds
  // 14201 from the lookup before.
  block.function_code = 7;
  block.request = search("NY", "10001");
  EXPECT_EQ(zip020(&block) & 0xff, ZIP_RC_BAD_FUNCTION);
  EXPECT_EQ(block.entries[0].zip[0], '1');  // nothing else done
}

TEST_F(Library, ALookupWhileClosedReadsNothing) {
  int32_t code = -1;
  // The vector starts as NULs, so the blank found below was written by the call.
  std::vector<Zip020Entry> area(ZIP_MAX_ENTRIES);
  const ZipSearchRec request = search("NY", "10001");
  EXPECT_EQ(zipgen(&request, &code, area.data()), ZIP_RC_NO_ZIP_MASTER);
  EXPECT_EQ(code, ZIP_RC_NO_ZIP_MASTER);
  EXPECT_EQ(area[0].zip[0], ' ');
}

TEST_F(Library, AlignedCopiesStopAtTheFirstBlankEntryAndEndFieldsAtANul) {
  ASSERT_EQ(zipopen(ZIP_FC_OPEN_WITH_COUNTY), 0);
  std::vector<Zip020Entry> area(ZIP_MAX_ENTRIES);
  // Stale content that the call has to replace, also past the two entries it finds.
  std::memset(area.data(), 'z', area.size() * sizeof(Zip020Entry));
  int32_t code = -1;
  // A C caller's city: empty, stale bytes after its NUL.
  ZipSearchRec request = search("ny", "11201", "");
  std::memcpy(request.city, "\0STALE", 6);
  // The city ends at its first byte here and so counts as not given; the lookup goes by ZIP alone
  // and finds two records.
  EXPECT_EQ(zipgen_aligned(&request, &code, area.data()), ZIP_RC_SEVERAL_CITIES);
  EXPECT_EQ(code, ZIP_RC_SEVERAL_CITIES);
  EXPECT_EQ(describe(area[0]), "36 11201  01 0000 0000 BROOKLYN 047 KINGS");
  EXPECT_EQ(describe(area[1]), "36 11201  02 0000 0000 BROOKLYN 047 KINGS");
  for (std::size_t i = 2; i < area.size(); ++i)
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(&area[i]), 78), std::string(78, ' ')) << i;

  // The same bytes through ZIPGEN: the city counts as given.
  EXPECT_EQ(zipgen(&request, &code, area.data()), ZIP_RC_USED_ZIP);

  const ZipSearchRec nothing = search("NY", "");
  // Filled again, since blanks left by the calls above would hide entries this call does not
  // write.
  std::memset(area.data(), 'z', area.size() * sizeof(Zip020Entry));
  EXPECT_EQ(zipgen_aligned(&nothing, &code, area.data()), ZIP_RC_NOTHING_GIVEN);
  // 300 entries of 78 bytes each: a refused request blanks the whole area.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(area.data()), 23400), std::string(23400, ' '));
}

VerifyZipRequest verify_request(std::string_view state, std::string_view zip, std::string_view city,
                                std::string_view postal, std::string_view county) {
  // Each text is copied at its own length without clipping, so it must fit its field.
  VerifyZipRequest r;
  std::memset(&r, ' ', sizeof r);
  std::memcpy(r.state, state.data(), state.size());
  std::memcpy(r.zip, zip.data(), zip.size());
  std::memcpy(r.city, city.data(), city.size());
  std::memcpy(r.postal_code, postal.data(), postal.size());
  std::memcpy(r.county_name, county.data(), county.size());
  return r;
}

// Reads on from the count into the return code that follows it: "00000141" is one entry with code
// 41.
std::string head(const VerifyZipResult& r) { return std::string(r.count, 8); }

TEST_F(Library, VerifyZipKeepsTheNamedCounty) {
  std::vector<char> buffer(sizeof(VerifyZipResult), 'q');
  auto* result = reinterpret_cast<VerifyZipResult*>(buffer.data());
  VerifyZipRequest request = verify_request("NY", "10001", "", "", "KINGS");
  EXPECT_EQ(verify_zip(&request, result), ZIP_RC_SEVERAL_CITIES);
  // One of the three records for 10001 is in KINGS. The code stays 41 although a single entry is
  // left; ZIPQUERY would give 0 in this case.
  EXPECT_EQ(head(*result), "00000141");
  // The 12 characters of text and 188 blanks fill the field exactly, with no NUL.
  EXPECT_EQ(std::string(result->message, 200), "No I/O Error" + std::string(188, ' '));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&result->entries[0]), 70),
            "NY10001     03NEW YORK                  047KINGS                     0");
  // The byte after the last entry ends the list, so the 70 characters can be read as a C string.
  EXPECT_EQ(reinterpret_cast<const char*>(result->entries)[70], '\0');

  request = verify_request("NY", "10001", "", "", "ERIE");
  // No record for 10001 is in ERIE, so all three come back, with code 43 in place of the search's
  // 41.
  EXPECT_EQ(verify_zip(&request, result), ZIP_RC_COUNTY_NOT_FOUND);
  EXPECT_EQ(head(*result), "00000343");
  EXPECT_EQ(std::string(result->message, 28), "County passed and not found ");
  // Each entry is 70 characters: the 71st is the next entry's first.
  EXPECT_EQ(reinterpret_cast<const char*>(result->entries)[70], 'N');
  EXPECT_EQ(std::string(result->entries[1].county_name, 8), "NEW YORK");
  // Three entries of 70 characters, then the NUL.
  EXPECT_EQ(reinterpret_cast<const char*>(result->entries)[210], '\0');

  // The engine is closed again afterwards.
  int32_t code = -1;
  const ZipSearchRec lookup = search("NY", "10001");
  std::vector<Zip020Entry> area(ZIP_MAX_ENTRIES);
  EXPECT_EQ(zipgen(&lookup, &code, area.data()), ZIP_RC_NO_ZIP_MASTER);
}

TEST_F(Library, VerifyZipTakesTheCanadianPostalCode) {
  VerifyZipResult result;
  VerifyZipRequest request = verify_request("CN", "", "ONTARIO", "K1A0B1", "");
  EXPECT_EQ(verify_zip(&request, &result), ZIP_RC_OK);
  EXPECT_EQ(head(result), "00000100");
  // State, five characters of postal code, a blank range end and the geo, which is the sixth
  // character followed by 0.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&result.entries[0]), 14), "CNK1A0B     10");

  request = verify_request("NY", "", "", "", "");
  EXPECT_EQ(verify_zip(&request, &result), ZIP_RC_NOTHING_GIVEN);
  // No entries and code 13; the code is returned as well, where ZIPQUERY returns 1 for the same
  // request.
  EXPECT_EQ(head(result), "00000013");
  EXPECT_EQ(reinterpret_cast<const char*>(result.entries)[0], '\0');
}

ZipQueryRequest query_request(std::string_view state, std::string_view zip, std::string_view city,
                              std::string_view postal = "", std::string_view county = "") {
  ZipQueryRequest r;
  // Blank is what counts as not given, so the fields a test leaves out play no part. The texts
  // must fit their fields here too.
  std::memset(&r, ' ', sizeof r);
  std::memcpy(r.state, state.data(), state.size());
  std::memcpy(r.zip, zip.data(), zip.size());
  std::memcpy(r.city, city.data(), city.size());
  std::memcpy(r.postal_code, postal.data(), postal.size());
  std::memcpy(r.county_name, county.data(), county.size());
  return r;
}

std::string entry_text(const ZipQueryResult& r, int i) {
  // Takes the full size of the entry, since its fields adjoin and no NUL ends them.
  return std::string(reinterpret_cast<const char*>(&r.entries[i]), sizeof(ZipQueryEntry));
}

TEST_F(Library, QueryTypesOpenQueryAndClose) {
  ZipQueryResult result;
  std::memset(&result, 'q', sizeof result);
  ZipQueryRequest request = query_request("ny", "14201", "");
  // An unknown type returns 1 without opening, searching or touching the request.
  EXPECT_EQ(zipquery(&request, 9, &result), 1);
  EXPECT_EQ(std::string(result.count, 8), "qqqqqqqq");  // nothing searched, only the message
  EXPECT_EQ(std::string(result.message, 12), "No I/O Error");

  EXPECT_EQ(zipquery(&request, 1, &result), ZIP_RC_OK);
  EXPECT_EQ(std::string(request.state, 2), "NY");  // upper-cased in place
  // Blank-padded, where VERIFY_ZIP pads with zeros: count 1 in six characters, code 0 in two.
  EXPECT_EQ(std::string(result.count, 8), "     1 0");
  // The county code comes from the zip master. The name is blank because type 1 does not open the
  // county file.
  EXPECT_EQ(entry_text(result, 0).substr(0, 69), "NY14201     01BUFFALO                   029" + std::string(26, ' '));

  // Type 1 closed again: a type 0 finds the engine closed.
  EXPECT_EQ(zipquery(&request, 0, &result), ZIP_RC_NO_ZIP_MASTER);

  EXPECT_EQ(zipquery(&request, 3, &result), ZIP_RC_OK);
  EXPECT_EQ(std::string(result.entries[0].county_name, 4), "ERIE");

  // Type 0 neither opens nor closes, so it works on what ZIPOPEN left open, and type 2 closes that
  // same engine.
  ASSERT_EQ(zipopen(ZIP_FC_OPEN_WITH_COUNTY), 0);
  EXPECT_EQ(zipquery(&request, 0, &result), ZIP_RC_OK);
  EXPECT_EQ(zipquery(&request, 2, &result), 0);
  EXPECT_EQ(zipquery(&request, 0, &result), ZIP_RC_NO_ZIP_MASTER);
}

TEST_F(Library, QueryEntriesCarryEveryFieldAndRangesLoseTheirOwn) {
  ZipQueryResult result;
  ZipQueryRequest request = query_request("NY", "", "MANHATTAN");
  EXPECT_EQ(zipquery(&request, 3, &result), ZIP_RC_SEVERAL_ZIPS);
  // Two entries, code 42: the range 10001 to 10003 and the single ZIP 10004.
  EXPECT_EQ(std::string(result.count, 8), "     242");
  // The range: no geo, city-limits code or part-of-city ZIP and geo of one of its ZIPs.
  EXPECT_EQ(entry_text(result, 0), "NY1000110003  MANHATTAN                 061NEW YORK" + std::string(18, ' ') + " " +
                                       "  " + "     " + "  " + "00000000");
  // A single ZIP keeps its geo and its city-limits and part-of-city fields.
  EXPECT_EQ(entry_text(result, 1),
            "NY10004     01MANHATTAN                 047KINGS                     0  000000000000000");

  // Lets the checks below tell a place that was blanked from one that was not touched.
  std::memset(&result, 'q', sizeof result);
  request = query_request("NY", "", "MANHATTAN", "", "KINGS");
  EXPECT_EQ(zipquery(&request, 3, &result), ZIP_RC_OK);  // one kept
  EXPECT_EQ(std::string(result.count, 6), "     1");
  EXPECT_EQ(entry_text(result, 0).substr(0, 7), "NY10004");
  // The search found two and the filter kept one, so the second place is blanked. The third was
  // never used and keeps its fill.
  EXPECT_EQ(entry_text(result, 1), std::string(87, ' '));
  EXPECT_EQ(entry_text(result, 2), std::string(87, 'q'));

  request = query_request("NY", "", "", "", "");
  EXPECT_EQ(zipquery(&request, 3, &result), 1);
  // The returned 1 says only that the request was refused; the 13 in the head says why.
  EXPECT_EQ(std::string(result.count, 8), "     013");
  EXPECT_EQ(reinterpret_cast<const char*>(result.entries)[0], '\0');

  request = query_request("CN", "", "ON", "K");
  // ZIPGEN answers the same postal code and city with ZIP_RC_SEVERAL_COUNTIES, geo "00" and the
  // city "ON". The query style gives another code, geo "0 " and the province's full name.
  EXPECT_EQ(zipquery(&request, 3, &result), ZIP_RC_SEVERAL_CITIES);
  EXPECT_EQ(entry_text(result, 0).substr(0, 40), "CNK0A0A9Z9Z90 ONTARIO                   ");
}

TEST_F(Library, VersionTextNamesTheBuild) {
  char text[209];
  // Filled without a NUL, so the string made below ends where the library ended it.
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(version(text), 1);
  const std::string s = text;
  // Date and time are matched by shape alone, as they change with each build; a day below 10 may
  // have a blank in front.
  EXPECT_TRUE(std::regex_match(s, std::regex("Levrant Postiva System information\\.\n"
                                             " 1\\. C Release R3\\.1 Version -9805-1\\.\n"
                                             " 2\\. Compiled on [A-Z][a-z]{2} [ 0-9]\\d \\d{4} at \\d\\d:\\d\\d:\\d\\d\\.\n"
                                             " 3\\. PC 32 bit\\.       \n"
                                             " 4\\. Using multiple file handles - NO\\. \n"
                                             " 5\\. Multi user BTree version\\. \n\n\n\n")))
      << s;
}

TEST_F(Library, ErrorTextFitsTheCallersBuffer) {
  // Moved away and put back straight after the open, before any check can end the test, because
  // the rest of the suite shares this file.
  fs::rename(dirs_->in + "/zpexseq", dirs_->in + "/zpexseq.away");
  EXPECT_EQ(zipopen(ZIP_FC_OPEN_WITH_COUNTY), ZIP_RC_NO_EXCEPTIONS);
  fs::rename(dirs_->in + "/zpexseq.away", dirs_->in + "/zpexseq");
  const std::string text = last_error();
  EXPECT_NE(text.find("when Opening file " + dirs_->in + "/zpexseq - Possibly missing file"), std::string::npos)
      << text;
  char small[10];
  std::memset(small, 'x', sizeof small);
  // The return value is the caller's own buffer.
  EXPECT_EQ(io_err_sized(small, sizeof small), small);
  // Ten bytes hold nine characters and the NUL; without that NUL the string would run past the
  // buffer.
  EXPECT_EQ(std::string(small), text.substr(0, 9));
}

}  // namespace
}  // namespace zipengine::testing
