// taxjob as a real process: QLTINSTL loaded by name, a job's progress lines and boxes on standard
// error with their default answers, its result on standard output; then the engine, loaded the
// same way, computes a tax from the tax master file TAX021 loaded from newmast text.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "platform/module.h"
#include "process_test_env.h"
#include "engine/qlttax.h"

namespace jobtests {
namespace {

// Fixture for the tests that run taxjob as a child process. Each taxjob() call gives the exit
// status and replaces out_ and err_ with that run's output, so they must be checked before the
// next run.
class TaxjobProcess : public ProcessTest {
 protected:
  TaxjobProcess() : ProcessTest("temp") {}
};

TEST_F(TaxjobProcess, Tax021LoadsNewmastAndTheEngineComputesFromIt) {
  // State 05 at 6.25 % from 1990, a maximum rate of 10 %, no county or local records.
  put_state_master("State 05", "06250");
  // Exit status 0 means the job returned non-zero, since taxjob turns a result of 0 into status 1.
  // The calculation below needs the loaded master, hence an assertion that stops the test.
  ASSERT_EQ(taxjob("QLTINSTL TAX021"), 0) << err_;
  EXPECT_EQ(out_, "TAX021: 1\n");
  // The whole text is compared, so the test depends on the job seeing the fixed time 07:08:09.
  EXPECT_EQ(err_,
            "07:08:09 TAX021 R3.1-9805-1 Tax Master File Load Started\n"
            "[ TAX021 - Tax File Installation Information] 07:08:09 TAX021 R3.1-9805-1 Completed Successfully\n"
            "\t\tTAX021 SEQ REC READ     1\n"
            "\t\tTAX021 SEQ REC EXCLUDED 0\n"
            "\t\tTAX021 INDX REC WRITTEN 1\n"
            "\t\tTAX021 INVALID KEYS     0\n"
            "  -> OK\n");

  // A fatal failure inside a helper only leaves that helper; the wrapper also ends the test, so
  // taxes_ and rates_ are not read after a failed calculation.
  ASSERT_NO_FATAL_FAILURE(calculate({"", false, false}));
  EXPECT_DOUBLE_EQ(taxes_.level_tax[QLT_TAX_STATE], 6.25);
  // The five digits 06250 are read as a fraction with five decimals, 0.06250.
  EXPECT_FLOAT_EQ(rates_.level_rate[QLT_TAX_STATE], 0.0625f);
}

TEST_F(TaxjobProcess, Tax006BoxesAndResult) {
  put("parm006", Line(166).at(0, "TAX006").at(6, "ALL").str() + "\n");
  // Offsets count from 0 and the fields abut: the ten rate digits at 23 end at 32, the date fills
  // 33 to 38, and the 52 zeros fill 39 to 90. The second record has state 00, which the load
  // rejects.
  put("prodseq", Line(121).at(1, "00100").at(6, "05").at(8, "1").at(23, "0625006250").at(33, "240101")
                         .at(39, std::string(52, '0')).at(101, "GROCERIES").at(113, "NNNTTTT").str() + "\n" +
                     Line(121).at(1, "00200").at(6, "00").at(8, "1").str() + "\n");
  ASSERT_EQ(taxjob("QLTINSTL TAX006"), 0) << err_;
  EXPECT_EQ(out_, "TAX006: 1\n");
  // The rejected record gets its own box before the closing one and does not fail the job. The
  // counts balance: 2 read = 1 written + 0 skipped + 1 invalid.
  EXPECT_EQ(err_,
            "07:08:09 TAX006 R3.1-9805-1  Product File Load Started\n"
            "[TAX006 - Product File Installation Information] TAX006 - Invalid State Code - \n"
            "         Product Code = /00200/ \n"
            "\tState Code   = /00/ \n"
            " \tRecord Type  = /1/\n"
            " \tLocation     = /              / \n"
            "  -> OK\n"
            "[TAX006 - Product File Installation Information] 07:08:09 TAX006 R3.1-9805-1 Completed Successfully\n"
            "\t\tPRODSEQ Records Read    = 2\n"
            "\t\tPRODSEQ Records Written = 1\n"
            "\t\tPRODSEQ Records Skipped = 0\n"
            "\t\tPRODSEQ Invalid Records = 1\n"
            "  -> OK\n");
}

// A job that stops gives 1; a library or export that is not there gives 2.
TEST_F(TaxjobProcess, ExitStatusFollowsTheResult) {
  EXPECT_EQ(taxjob("QLTINSTL TAX021"), 1);  // no card
  EXPECT_EQ(out_, "TAX021: 0\n");
  EXPECT_NE(err_.find(" TAX021 Fatal error: "), std::string::npos) << err_;
  // Status 2 means no job ran: here the export is not found, next the library does not load, and
  // last the argument count is wrong.
  EXPECT_EQ(taxjob("QLTINSTL TAX999"), 2);
  EXPECT_EQ(taxjob("NOSUCHLIB TAX021"), 2);
  EXPECT_EQ(taxjob("QLTINSTL"), 2);
}

// Each job library exports its entry points alone.
TEST(JobLibraries, ExportNothingButTheirEntryPoints) {
  const std::pair<const char*, std::set<std::string>> libraries[] = {
      {"QLTINSTL.so", {"TAX006", "TAX007", "TAX020", "TAX021", "TAX025", "INSTLVERSIONINFO"}},
      {"QLTREPRT.so", {"TAX008", "TAX022", "TAX030", "TAX032", "TAX911", "TAX931", "REPRTVERSIONINFO"}},
  };
  // Sanitizer builds add symbols of their own.
  const char* instrumentation[] = {"__odr_asan.", "__start___sancov", "__stop___sancov", "_ZTIF", "_ZTSF"};
  for (const auto& [library, entry_points] : libraries) {
    // -D lists the dynamic symbols and --defined-only drops those the library merely imports.
    const std::string command = "nm -D --defined-only " + bin_dir() + "/" + library;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      char address[64], kind[8], name[256];
      // Only lines with address, kind and name count; each width leaves one byte for the
      // terminator.
      if (std::sscanf(line, "%63s %7s %255s", address, kind, name) == 3) names.insert(name);
    }
    // pclose gives the command's exit status, so a failing nm stops the test before any names are
    // compared.
    ASSERT_EQ(pclose(pipe), 0);
    for (const std::string& name : names) {
      bool added = false;
      // rfind from position 0 can match only at the start, which makes this a prefix test.
      for (const char* prefix : instrumentation) added = added || name.rfind(prefix, 0) == 0;
      EXPECT_TRUE(entry_points.count(name) == 1 || added) << library << " " << name;
    }
    // The reverse check: the loop above catches extra exports, this one catches absent entry
    // points.
    for (const std::string& name : entry_points) EXPECT_EQ(names.count(name), 1u) << library << " " << name;
  }
}

TEST(JobLibraries, VersionTextsAreTheEngines) {
  platform::Module instl_library, reprt_library, engine;
  ASSERT_TRUE(instl_library.load(bin_dir() + "/QLTINSTL.so")) << platform::module_error();
  ASSERT_TRUE(reprt_library.load(bin_dir() + "/QLTREPRT.so")) << platform::module_error();
  ASSERT_TRUE(engine.load(bin_dir() + "/QLTTAX.so")) << platform::module_error();
  auto* tax = engine.function<std::int32_t(char*)>("TAXVERSIONINFO");
  ASSERT_NE(tax, nullptr);
  char theirs[450];
  // The blanks contain no terminator, so the string checks below rely on the call writing one.
  std::memset(theirs, ' ', sizeof theirs);
  EXPECT_EQ(tax(theirs), 1);
  EXPECT_NE(std::strstr(theirs, "R3.1"), nullptr);
  for (auto* version : {instl_library.function<std::int32_t(char*)>("INSTLVERSIONINFO"),
                        reprt_library.function<std::int32_t(char*)>("REPRTVERSIONINFO")}) {
    ASSERT_NE(version, nullptr);
    char ours[450];
    std::memset(ours, ' ', sizeof ours);
    EXPECT_EQ(version(ours), 1);
    EXPECT_STREQ(ours, theirs);
    // A null buffer is refused with 0, where a filled one gives 1.
    EXPECT_EQ(version(nullptr), 0);
  }
}

// The tax master loaded by TAX021, listed by TAX022 through taxjob: the listing in the current
// directory, the boxes on standard error.
TEST_F(TaxjobProcess, Tax022ListsTheLoadedMaster) {
  put_state_master("CALIFORNIA", "08250");
  ASSERT_EQ(taxjob("QLTINSTL TAX021"), 0) << err_;
  put("parm022", Line(134).at(0, "TAX022").str() + "\n");
  // This is a second process, so the master reaches it only through the files TAX021 left behind.
  ASSERT_EQ(taxjob("QLTREPRT TAX022"), 0) << err_;
  EXPECT_EQ(out_, "TAX022: 1\n");
  EXPECT_EQ(err_,
            "07:08:09 TAX022 R3.1-9805-1 Tax File Report Started\n"
            "TAX022: PROCESSING STATE 05 at 07:08:09\n"
            "[TAX022 - Tax File Report Information] TAX022 R3.1-9805-1 - Tax Report Completed Successfully.\n"
            "See File TAX022.OUT for Full Report Information.\n"
            "  -> OK\n");
  // The box says TAX022.OUT, but the file is opened under its lower-case name. The rate 08250
  // appears as 0.08250.
  EXPECT_NE(read_file(work_dir() / "tax022.out")
                .find(" 05 CALIFORNIA                   SALES   0.08250  USE   0.00000  SPEC   0.00000  MAX   0.10000 EFFECT DATE 01/01/1990\n"),
            std::string::npos);
}

}  // namespace
}  // namespace jobtests
