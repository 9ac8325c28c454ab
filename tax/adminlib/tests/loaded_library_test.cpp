// NEXBASE.so and toolkit.so as their callers see them: nothing exported but their entry points,
// the files NIOOPEN "t" and PCCOPEN "t" create in an empty directory with the keys a reader of
// the published file layout finds in them, walks along every key in both directions and the
// error texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "adminlib/toolkit.h"
#include "loaded_nexbase.h"
#include "nexus_data.h"
#include "nexus_test_env.h"

namespace adminlib {
namespace {

using namespace testing;
using taxdata::testing::blank_record;

// Runs nm over the library's dynamic symbols and keeps the third column of each line that has an
// address, a kind and a name. BIN_DIR names the directory, or the current one when it is unset. A
// pipe that can't be opened, or an nm that prints nothing, gives an empty set, so the comparisons
// below fail instead of passing unnoticed.
std::set<std::string> exported_names(const std::string& library) {
  const char* bin = std::getenv("BIN_DIR");
  const std::string command = "nm -D --defined-only " + std::string(bin != nullptr ? bin : ".") + "/" + library;
  std::set<std::string> names;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    char address[64], kind[8], name[256];
    // Each width is one less than its buffer, which leaves room for the NUL. Lines with fewer than
    // three fields are skipped.
    if (std::sscanf(line, "%63s %7s %255s", address, kind, name) == 3) names.insert(name);
  }
  pclose(pipe);
  return names;
}

TEST(LoadedLibraries, ExportNothingButTheirEntryPoints) {
  const std::set<std::string> nexbase = {
      "NIOOPEN", "NIOCLOSE", "PCCOPEN", "PCCCLOSE", "NEXBASE_IO_ERR", "NEXBASE_IO_ERR_SIZED",
      "NIOAMERCH", "NIORMERCH", "NIORNEXMERCH", "NIOUMERCH", "NIODMERCH",
      "NIOASTNEX", "NIORSTNEX", "NIORNEXSTNEX", "NIOUSTNEX", "NIODSTNEX",
      "NIOALONEX", "NIORLONEX", "NIORNEXLONEX", "NIOULONEX", "NIODLONEX",
      "NIOAPROD", "NIORPROD", "NIOUPROD", "NIODPROD",
      "NIOAMERCHALIGNED", "NIODMERCHALIGNED", "NIORNEXMERCHALIGNED", "NIOUMERCHALIGNED",
      "NIOASTNEXALIGNED", "NIODSTNEXALIGNED", "NIORNEXSTNEXALIGNED", "NIOUSTNEXALIGNED",
      "NIOALONEXALIGNED", "NIODLONEXALIGNED", "NIORNEXLONEXALIGNED", "NIOULONEXALIGNED",
      "NIOAPRODALIGNED", "NIORPRODALIGNED", "NIOUPRODALIGNED", "NIODPRODALIGNED",
      "NIODELNEX", "NIODELALL", "NEXREPORT", "NEXREPORT_SIZED",
  };
  // The sets are compared whole, so an extra export fails as surely as a missing one. A new entry
  // point needs its name added here.
  EXPECT_EQ(exported_names("NEXBASE.so"), nexbase);
  EXPECT_EQ(exported_names("toolkit.so"),
            (std::set<std::string>{
                "CALL_TIOGERR", "CALL_TIOGERR_SIZED", "CALL_ZIOGERR", "CALL_ZIOGERR_SIZED",
                "CREATEUPDATEFILE", "CLOSEUPDATEFILE", "CREATEBASEUPDATE", "MERGEUPDATEFILES", "GETCURRENTNAME",
                "PCCREPORT", "PCCREPORT_SIZED",
                "SETPRDLOADPARMS", "GETPRDLOADPARMS", "SETPRDUPDTPARMS", "GETPRDUPDTPARMS", "SETPRDRPTPARMS",
                "GETPRDRPTPARMS", "SETTAXUPDTPARMS", "GETTAXUPDTPARMS", "SETTAXLOADPARMS", "GETTAXLOADPARMS",
                "SETADMINCODEPARMS", "GETADMINCODEPARMS", "SETTAXRPTPARMS", "GETTAXRPTPARMS", "SETAUDITRPTPARMS",
                "GETAUDITRPTPARMS", "SETTAX032PARMS", "GETTAX032PARMS", "SETTAX999PARMS", "GETTAX999PARMS",
                "SETZIPLOADPARMS", "GETZIPLOADPARMS", "SETZIPUPDATEPARMS", "GETZIPUPDATEPARMS",
                "SETZIPCODERPTPARMS", "GETZIPCODERPTPARMS", "SETZIPRANGERPTPARMS", "GETZIPRANGERPTPARMS",
                "SETPRDLOADPARMS_SIZED", "GETPRDLOADPARMS_SIZED", "SETPRDUPDTPARMS_SIZED", "GETPRDUPDTPARMS_SIZED",
                "SETPRDRPTPARMS_SIZED", "GETPRDRPTPARMS_SIZED", "SETTAXUPDTPARMS_SIZED", "GETTAXUPDTPARMS_SIZED",
                "SETTAXLOADPARMS_SIZED", "GETTAXLOADPARMS_SIZED", "SETTAXRPTPARMS_SIZED", "GETTAXRPTPARMS_SIZED",
                "SETAUDITRPTPARMS_SIZED", "GETAUDITRPTPARMS_SIZED", "SETZIPLOADPARMS_SIZED",
                "GETZIPLOADPARMS_SIZED", "SETZIPUPDATEPARMS_SIZED", "GETZIPUPDATEPARMS_SIZED",
                "SETZIPCODERPTPARMS_SIZED", "GETZIPCODERPTPARMS_SIZED", "SETZIPRANGERPTPARMS_SIZED",
                "GETZIPRANGERPTPARMS_SIZED"}));
}

// The library is loaded once and shared by the tests of the process, so this holds only while no
// test that ran earlier has left an error in the tax record.
TEST(LoadedLibraries, ToolkitErrorTextBeforeAnyError) {
  platform::Module* toolkit = loaded_module("toolkit.so");
  auto* call_tiogerr = bind<decltype(CALL_TIOGERR)>(toolkit, "CALL_TIOGERR");
  ASSERT_NE(call_tiogerr, nullptr);
  char text[256];
  // The buffer starts without any NUL, so the comparison below passes only if the call writes both
  // the text and its end.
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(call_tiogerr(text), text);
  EXPECT_STREQ(text, "No I/O Error");
}

// Lines "name=value" of the Python reader of the record file layout.
std::map<std::string, std::string> read_headers(const std::string& path) {
  // Runs the reader script on one file and collects its output by name. The result is empty when
  // the pipe can't be opened or the script prints no such line, which the caller must check, since
  // looking up an absent name just yields an empty string.
  std::map<std::string, std::string> out;
  const std::string command = std::string("python3 '") + RECFILE_READER + "' header '" + path + "'";
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char line[4096];
  while (std::fgets(line, sizeof line, p) != nullptr) {
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    const auto eq = s.find('=');
    // The cut is at the first equals sign, so a value may hold further ones. Lines without one are
    // dropped.
    if (eq != std::string::npos) out[s.substr(0, eq)] = s.substr(eq + 1);
  }
  pclose(p);
  return out;
}

// What is expected of one key. The length leaves out the four bytes that a key with duplicates
// carries in addition.
struct KeyShape {
  int length;       // bytes of the key's fields
  bool duplicates;
  bool descending;
};

TEST(LoadedLibraries, TheCreatedFilesCarryTheirKeys) {
  const Nexbase& nb = fresh_nexbase();
  // Results are compared on their low byte alone, here and in the other tests that open or close
  // the database.
  ASSERT_EQ(nb.open('t') & 0xFF, 1) << nb.error();
  ASSERT_EQ(nb.pcc_open('t') & 0xFF, 1) << nb.error();
  // Both are closed before the reader, a separate process, looks at the files.
  ASSERT_EQ(nb.close() & 0xFF, 1);
  ASSERT_EQ(nb.pcc_close() & 0xFF, 1);
  // The keys stand in the order of their numbers in the index file, because the loop below uses
  // the position in the list as the key number.
  const struct {
    const char* file;
    int record_length;
    std::vector<KeyShape> keys;
  } files[] = {
      {"npcomprf", 530,
       {{36, false, false}, {13, true, false}, {20, true, false}, {22, true, false}, {33, false, false},
        {21, true, false}, {21, true, true}}},
      {"npstnex", 37, {{35, false, false}, {20, true, false}, {22, true, false}, {33, true, false}}},
      {"nplocnex", 62,
       {{62, false, false}, {20, true, false}, {22, true, false}, {33, true, false}, {35, true, false}}},
      {"prodconv", 92,
       {{67, false, false}, {20, true, false}, {33, true, false}, {58, true, false}, {42, true, false}}},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.file);
    const std::string base = loaded_settings().dir("out") + "/" + f.file;
    std::map<std::string, std::string> h = read_headers(base + ".dt");
    // Without this stop, a reader that failed to run would show up as a row of mismatches against
    // empty strings.
    ASSERT_FALSE(h.empty()) << "the reader read nothing";
    // A block is the record and four bytes more: 41 for the 37 bytes of npstnex.
    EXPECT_EQ(h["0.block_size"], std::to_string(f.record_length + 4));
    EXPECT_EQ(h["0.used_count"], "0");
    std::map<std::string, std::string> index = read_headers(base + ".nx");
    for (std::size_t k = 0; k < f.keys.size(); ++k) {
      SCOPED_TRACE(k);
      const KeyShape& shape = f.keys[k];
      const std::string p = std::to_string(k) + ".";
      // Key 1 of npcomprf has 13 bytes of fields and allows duplicates, so 17 is expected. Key 0
      // is unique and stays at 36.
      EXPECT_EQ(index[p + "key_length"], std::to_string(shape.length + (shape.duplicates ? 4 : 0)));
      EXPECT_EQ(index[p + "has_tie_breaker"], shape.duplicates ? "1" : "0");
      EXPECT_EQ(index[p + "direction"], shape.descending ? "-1" : "1");
      // Only the low four bits of the kind are compared, so other bits may be set.
      EXPECT_EQ(std::stoi(index[p + "kind"]) & 0x0F, 1) << "a text key";
    }
  }
}

TEST(LoadedLibraries, TheCompanyReportNeedsTheFilesToItself) {
  const Nexbase& nb = fresh_nexbase();
  platform::Module* m = loaded_module("NEXBASE.so");
  auto* report = bind<decltype(NEXREPORT)>(m, "NEXREPORT");
  auto* sized = bind<decltype(NEXREPORT_SIZED)>(m, "NEXREPORT_SIZED");
  ASSERT_TRUE(report && sized);
  ASSERT_EQ(nb.open('t') & 0xFF, 1) << nb.error();
  char message[1025];
  // An ID takes a fixed block of 20 bytes filled with blanks, and the count passed after it says
  // how many blocks follow one another.
  const char ids[] = "ACME                ";
  // The database is still open from the line above, so the report is refused and its message names
  // the first file it could not have. The same call succeeds once NIOCLOSE has run, and the
  // message then holds the path of the report.
  EXPECT_EQ(report(ids, 1, "", 'Y', 1, message), 0) << "NIOOPEN holds the files";
  EXPECT_NE(std::string(message).find("/npcomprf"), std::string::npos) << message;
  ASSERT_EQ(nb.close() & 0xFF, 1);
  ASSERT_EQ(report(ids, 1, "", 'Y', 1, message), 1) << message;
  EXPECT_EQ(std::string(message), loaded_settings().dir("out") + "/domicarp");
  // Eight bytes hold seven characters and the NUL. A path cut short is still a success, and the
  // result stays 1.
  char small[8];
  EXPECT_EQ(sized(ids, 1, "", 'Y', 1, small, sizeof small), 1);
  EXPECT_EQ(std::string(small), std::string(message).substr(0, 7));
  // A count of zero is refused with a message of its own, which ends in a newline.
  EXPECT_EQ(report(ids, 0, "", 'Y', 1, message), 0);
  EXPECT_STREQ(message, "ERROR: Cannot process less than 1 company ID.\n");
}

TEST(LoadedLibraries, UpdateFilesFromBlocksOfIdsAndNames) {
  const Nexbase& nb = fresh_nexbase();
  platform::Module* toolkit = loaded_module("toolkit.so");
  auto* base = bind<decltype(CREATEBASEUPDATE)>(toolkit, "CREATEBASEUPDATE");
  auto* merge = bind<decltype(MERGEUPDATEFILES)>(toolkit, "MERGEUPDATEFILES");
  auto* current = bind<decltype(GETCURRENTNAME)>(toolkit, "GETCURRENTNAME");
  ASSERT_TRUE(base && merge && current);
  NexusData data = two_companies();
  ASSERT_EQ(nb.open('t') & 0xFF, 1) << nb.error();
  // Eight state records go in, four for each company, and the walk at the end must find the same
  // number.
  for (auto& r : data.state_nexus) ASSERT_EQ(nb.add_stnex(&r), 1);
  ASSERT_EQ(nb.close() & 0xFF, 1);
  const std::string in = loaded_settings().dir("in");
  // The name expected below ends in 000, so a file of that name is cleared away first. Removing
  // one that doesn't exist is no error.
  std::filesystem::remove(in + "/ACME.nex0.000");
  ASSERT_EQ(base("ACME                BETA                ", 2, "nex", "O", " "), 1);
  char path[256];
  // While the update file is current, the call gives 1 and its full path. After the merge the same
  // call gives 0.
  ASSERT_EQ(current("ACME                ", "nex", path), 1);
  EXPECT_EQ(std::string(path), in + "/ACME.nex0.000");

  // This empties the output directory but not the input directory, where the update files lie.
  // Whatever the merge puts into the database can therefore come from those files alone.
  fresh_nexbase();
  // Names are passed in blocks too: 13 characters and 16 blanks make 29 bytes, so the second name
  // starts at offset 29.
  const std::string names = std::string("ACME.nex0.000") + std::string(16, ' ') + "BETA.nex0.000";
  ASSERT_EQ(merge(names.c_str(), 2, "nex", "A"), 1);
  EXPECT_EQ(current("ACME                ", "nex", path), 0) << "merged and closed";
  EXPECT_TRUE(std::filesystem::exists(in + "/BETA.nex1.000"));
  ASSERT_EQ(nb.open('o') & 0xFF, 1);
  auto r = blank_record<taxdata::stnexus>();
  std::uint8_t end = 0;
  // The walk stops at the first result whose low byte is not 1, and n then holds the number of
  // records read.
  std::size_t n = 0;
  while ((nb.read_next_stnex(&r, 1, 0, &end, 0) & 0xFF) == 1) ++n;
  EXPECT_EQ(n, data.state_nexus.size());
  ASSERT_EQ(nb.close() & 0xFF, 1);
  // The input directory is shared by the whole process and fresh_nexbase() doesn't clear it, so
  // the test takes its own files away.
  for (const char* name : {"ACME.nex1.000", "BETA.nex1.000", "LVupdate.log"}) std::filesystem::remove(in + "/" + name);
}

}  // namespace
}  // namespace adminlib
