// The zip jobs as real processes through taxjob: POSTLOAD's loads from text data and its update,
// then QLTZIP, loaded by zip_lookup in a process of its own, finds what they wrote, and POSTLIST
// lists it; with DISPLAYMSGBOX on the texts come as boxes on standard error, with it off in the
// listing.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

#include "load_test_data.h"

namespace postload::testing {
namespace {

using zipio::testing::load_card;
using zipio::testing::report_card;

// Falls back to the current directory when BIN_DIR is unset. Callers add "/" and a file name, so
// the result always holds a slash: the shell and dlopen() take it as a path and do not search for
// the name.
std::string bin_dir() {
  const char* bin = std::getenv("BIN_DIR");
  return bin != nullptr ? bin : ".";
}

// Builds one 80-column update line with its newline. The fields stand at fixed offsets with no gap
// between code, state, ZIP and geo. Geo is always "01", so three lines add 3 to the geo hash
// total; a change here also changes the "H" record in SetUp().
std::string update(const std::string& code, const std::string& state, const std::string& zip, const std::string& city,
                   const std::string& county) {
  return Line(80).at(0, code).at(1, state).at(3, zip).at(8, "01").at(18, city).at(44, county).str() + "\n";
}

class ZipJobProcess : public zipio::testing::ZipJobTest {
 protected:
  void SetUp() override {
    ZipJobTest::SetUp();
    put("zipstapd", kStates);
    // Each line reads as a state and a low and high ZIP: 36 with 10000 to 14999, and 34 with 07000
    // to 08999. The ZIPs loaded and updated below lie inside these ranges.
    put("zipvalzp", "361000014999\n340700008999\n");
    put("zpexseq", "");
    // The tests count on these four lines: ZIP010 must report 4 records read. The update changes
    // 10002 and deletes 11201, while 10001 stays and is looked for in the ZIP050 listing.
    put("zipseq", load_line("36", "10001", "01", "NEW YORK", "061") + load_line("36", "10002", "01", "NEW YORK", "061") +
                      load_line("36", "11201", "01", "BROOKLYN", "047") + load_line("34", "07102", "01", "NEWARK", "013"));
    // Three counties, which is the number ZIP080 must report as written.
    put("cntyseq", "36061NEW YORK\n36047KINGS\n34013ESSEX\n");
    put("parmz010", load_card("ZIP010", ""));
    put("parmz040", load_card("ZIP040", ""));
    // Hash totals: states 36+36+36 = 108, ZIPs 10002+10003+11201 = 31206, geos 3, counties 61+61+47 = 169.
    put("zipupdt", update("C", "36", "10002", "MANHATTAN", "061") + update("A", "36", "10003", "NEW YORK", "061") +
                       update("D", "36", "11201", "BROOKLYN", "047") +
                       Line(80).at(0, "H08312060300000000").at(44, "169").at(49, "0000000").str() + "\n");
  }

  // Runs a program of bin/ in the work directory; its exit status, standard output and error.
  int run(const std::string& program_and_arguments) {
    // The redirections truncate both files, so nothing of an earlier run is left in them. The
    // shell splits the arguments, so a caller has to quote values that are empty or hold blanks.
    const std::string command = bin_dir() + "/" + program_and_arguments + " >run.out 2>run.err";
    const int status = std::system(command.c_str());
    out_ = listing("run.out");
    err_ = listing("run.err");
    // A shell that cannot find the program exits with 127, and one ended by a signal gives -1
    // here, so neither can be taken for a job that returned 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Looks up through QLTZIP over a copy of the data in one directory, as zip_lookup takes it.
  std::string lookup(const std::string& state, const std::string& zip, const std::string& city) {
    const std::filesystem::path data = root_ / "lookup";
    // Starting from an empty directory keeps files of an earlier lookup out of this one. It is
    // also needed for the copy below, since std::filesystem::copy without options fails on a
    // target that exists; for the same reason no file name may occur in both source directories.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    for (const auto& dir : {in_dir(), out_dir()})
      for (const auto& f : std::filesystem::directory_iterator(dir)) std::filesystem::copy(f.path(), data / f.path().filename());
    // ZIP and city are quoted because tests pass them empty or, like NEW YORK, with a blank;
    // unquoted, an empty ZIP would vanish and the city would move into its place.
    run("zip_lookup " + data.string() + " " + state + " '" + zip + "' '" + city + "'");
    write_ini("");  // zip_lookup pointed QLTZIP.INI at its copy
    return out_;
  }

  // Each run() replaces both texts, and lookup() calls run() too, so a test has to check or copy
  // them before the next call.
  std::string out_;
  std::string err_;
};

// The steps build on one another: ZIP010 and ZIP080 write the files that ZIP040 updates, and the
// lookups and reports read the result. Hence the jobs are checked with ASSERT, which ends the test
// at the first one that fails.
TEST_F(ZipJobProcess, LoadsUpdateLookupsAndReports) {
  ASSERT_EQ(run("taxjob POSTLOAD ZIP010"), 0) << err_;
  EXPECT_EQ(out_, "ZIP010: 1\n");
  EXPECT_NE(err_.find("[ZIP010 - Zip Code File Installation Information] 07:08:09 ZIP010 Completed Successfully\n"
                      "\t\tZIP010 SEQ REC READ     4\n"),
            std::string::npos)
      << err_;
  ASSERT_EQ(run("taxjob POSTLOAD ZIP080"), 0) << err_;
  EXPECT_NE(err_.find("ZIP080 INDX REC WRITTEN 3"), std::string::npos) << err_;

  ASSERT_EQ(run("taxjob POSTLOAD ZIP040"), 0) << err_ << listing("zip040.out");
  EXPECT_NE(err_.find("[ZIP040 - Zip Code File Update Information] 07:08:09 ZIP040 Zip Code File Update Completed "
                      "Execution.\nSee File ZIP040.OUT for Full Update Information.\n"),
            std::string::npos)
      << err_;
  const std::string update_listing = listing("zip040.out");
  // The text for totals that differ is "HASH TOTALS DO NOT BALANCE", which does not contain this
  // one, so the search cannot match the wrong outcome.
  EXPECT_NE(update_listing.find("HASH TOTALS BALANCE"), std::string::npos) << update_listing;
  // The city change of 10002 gives this text; a change that leaves the city alone is listed as
  // plain "CHANGED".
  EXPECT_NE(update_listing.find("ALTKEY CHANGED"), std::string::npos);
  EXPECT_NE(update_listing.find("DELETED"), std::string::npos);

  // The city changed by the update is found under its new name only.
  const std::string manhattan = lookup("NY", "", "MANHATTAN");
  EXPECT_NE(manhattan.find("10002"), std::string::npos) << manhattan;
  // The update added 10003 under NEW YORK and moved 10002 away from it, so the same answer must
  // hold the first and lack the second.
  const std::string new_york = lookup("NY", "", "NEW YORK");
  EXPECT_NE(new_york.find("10003"), std::string::npos) << new_york;
  EXPECT_EQ(new_york.find("10002"), std::string::npos) << new_york;
  const std::string brooklyn = lookup("NY", "11201", "");
  EXPECT_EQ(brooklyn.find("BROOKLYN"), std::string::npos) << brooklyn;

  // These cards name the state by its code, NY, while the data files carry its number, 36.
  put("parmz050", report_card("ZIP050", "A", "NY"));
  put("parmz055", report_card("ZIP055", "", "NY"));
  for (const char* job : {"ZIP050", "ZIP055", "ZIP070"}) {
    ASSERT_EQ(run(std::string("taxjob POSTLIST ") + job), 0) << job << err_;
    EXPECT_EQ(out_, std::string(job) + ": 1\n");
  }
  const std::string zip050 = listing("zip050.out");
  // The listing has to be in city order. The blanks and 10001 tie the second search to that ZIP's
  // row and not to 10003, which has the same city. If MANHATTAN were absent, find() would give
  // npos, the largest value, and the comparison would fail.
  EXPECT_LT(zip050.find("MANHATTAN"), zip050.find("NEW YORK               10001"));
  EXPECT_NE(listing("zip055.out").find(" MANHATTAN                 10002         NEW YORK"), std::string::npos)
      << listing("zip055.out");
  EXPECT_NE(listing("zip070.out").find(" 047  KINGS"), std::string::npos);
}

TEST_F(ZipJobProcess, WithoutBoxesTheUpdateWritesItsTextsIntoItsListing) {
  // The switch has to be written before the jobs start, since each runs as a new process.
  write_ini("DISPLAYMSGBOX=NO\n");
  ASSERT_EQ(run("taxjob POSTLOAD ZIP010"), 0) << err_;
  EXPECT_NE(err_.find("[ZIP010 - Zip Code File Installation Information]"), std::string::npos)
      << "ZIP010 does not read the switch";
  ASSERT_EQ(run("taxjob POSTLOAD ZIP040"), 0) << err_;
  EXPECT_EQ(err_.find("[ZIP040"), std::string::npos) << err_;
  EXPECT_NE(listing("zip040.out").find("07:08:09 ZIP040 Zip Code File Update Completed Execution."), std::string::npos);
  // ZIP080 follows the switch as ZIP040 does: no box on standard error, and its completion text in
  // its own listing.
  ASSERT_EQ(run("taxjob POSTLOAD ZIP080"), 0) << err_;
  EXPECT_EQ(err_.find("[ZIP080"), std::string::npos) << err_;
  EXPECT_NE(listing("zip080.out").find("ZIP080 Completed Successfully"), std::string::npos);

  put("zipupdt", update("A", "36", "10009", "NEW YORK", "061"));  // no hash totals
  // A job result of 0 becomes exit status 1, and a result of 1 becomes exit status 0; standard
  // output shows the job's own result.
  EXPECT_EQ(run("taxjob POSTLOAD ZIP040"), 1);
  EXPECT_EQ(out_, "ZIP040: 0\n");
  EXPECT_NE(listing("zip040.out").find("Hash totals record not found."), std::string::npos);
}

TEST_F(ZipJobProcess, VersionTextsCarryTheLibrariesOwnStamps) {
  for (const char* library : {"POSTLOAD", "POSTLIST"}) {
    SCOPED_TRACE(library);
    // RTLD_NOW resolves the library's symbols at once, so a missing one shows up as a null handle
    // here and not as a crash in the call. RTLD_LOCAL keeps the symbols of the two libraries apart
    // while both are loaded in this process.
    void* handle = dlopen((bin_dir() + "/" + library + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    // The exported names are POSTLOADINFO and POSTLISTINFO. The cast below is unchecked, so its
    // signature has to follow the libraries' own.
    const std::string name = std::string(library) + "INFO";
    auto* info = reinterpret_cast<std::int32_t (*)(char*)>(dlsym(handle, name.c_str()));
    ASSERT_NE(info, nullptr);
    char text[209];
    EXPECT_EQ(info(text), 1);
    // rfind() with position 0 can match at the start only, so this tests a prefix. What follows
    // "Compiled on" depends on the build and is left out of the comparison.
    EXPECT_EQ(std::string(text).rfind("Levrant Postiva System information.\n 1. C Release R3.1 Version -9805-1.\n"
                                      " 2. Compiled on ",
                                      0),
              0u)
        << text;
    // A null buffer is answered with 0 and must not be written to.
    EXPECT_EQ(info(nullptr), 0);
  }
}

}  // namespace
}  // namespace postload::testing
