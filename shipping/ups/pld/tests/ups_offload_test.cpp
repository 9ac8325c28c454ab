// The alternate offload: TRANSMIT with FILENAME runs the working directory's OFFLOAD.CMD for a
// configured drive letter.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "pld_fixture.h"
#include "ups/pld/ups_link_requests.h"
#include "ups/pld/ups_offload.h"

namespace {

using pld_test::TestList;

// Finds the letter's directory the way an operator's script would, and zips the message there.
constexpr char kScript[] =
    "#!/bin/sh\n"
    "echo \"offload to drive $1\"\n"
    "target=$(printf '%s' \"$KESMOOR_OFFLOAD_DRIVES\" | tr ';' '\\n' | sed -n \"s/^$1=//p\")\n"
    "[ -n \"$OFFLOAD_EXIT\" ] && exit \"$OFFLOAD_EXIT\"\n"
    "[ -n \"$OFFLOAD_NOZIP\" ] && exit 0\n"
    "cp PLD.MSG \"$target/PLD.ZIP\" && echo done >&2\n";

// The 77 comes back in the second control record, padded with zeros to 15 digits.
constexpr ups::PldTagInfo kInfo{77, 1234567, 9, {0, 0}};

// Each test starts with a complete offload setup: an empty drive directory, an executable script,
// a close-out file with PLD information, and the PLD file whose name is derived from it. Tests
// then take away or spoil one part.
class Offload : public pld_test::PldFixture {
 protected:
  void SetUp() override {
    PldFixture::SetUp();
    std::filesystem::create_directory(path("floppy"));
    // Letter b is configured in lower case and its directory is never created. This lets the tests
    // separate matching a letter from having a usable drive.
    setenv("KESMOOR_OFFLOAD_DRIVES", ("A=" + path("floppy") + ";b=" + path("missing")).c_str(), 1);
    unsetenv("OFFLOAD_EXIT");
    unsetenv("OFFLOAD_NOZIP");
    pld_test::write_text(path("OFFLOAD.CMD"), kScript);
    // The script is started as a program, so it needs its execute bit.
    chmod(path("OFFLOAD.CMD").c_str(), 0755);
    make_close_out({{pld_test::package(1, 5), {}}}, &kInfo);
    pld_ = close_out_name();
    pld_[6] = '`';
    pld_.replace(9, 3, "PLD");
    pld_test::write_text(path(pld_), "THE PLD FILE");
  }
  void TearDown() override {
    unsetenv("KESMOOR_OFFLOAD_DRIVES");
    unsetenv("OFFLOAD_EXIT");
    unsetenv("OFFLOAD_NOZIP");
    PldFixture::TearDown();
  }
  int16_t transmit(const std::string& drive) {
    TestList request, reply;
    request.verb(187).add(220, int32_t{pld_test::kShipperId}).add(118, pld_).add(197, drive);
    return ups::ups_transmit_request(request, reply, context_);
  }
  std::string pld_;
};

TEST_F(Offload, ScriptRunsWithTheLetterAndLeavesTheZip) {
  pld_test::LogCapture log;
  // The script looks its argument up as "A=" at the start of an entry, so "a:" has to reach it as
  // the bare capital "A".
  ASSERT_EQ(transmit("a:"), 0) << log.all();
  EXPECT_EQ(pld_test::read_text(path("floppy/PLD.ZIP")), "THE PLD FILE");
  EXPECT_EQ(pld_test::read_text(path("PLD.MSG")), "THE PLD FILE");
  // This text comes from the script's standard output and "done" from its standard error, so both
  // streams must end up in the log.
  EXPECT_TRUE(log.has("offload to drive A")) << log.all();
  EXPECT_TRUE(log.has("done"));
  EXPECT_TRUE(log.has("UPS Alternate PLD Offload"));
  EXPECT_TRUE(log.has("Transmission process exit code: 0"));
  EXPECT_TRUE(log.has("Copying '" + path(pld_) + "' to 'PLD.MSG'..."));
  EXPECT_TRUE(std::filesystem::exists(path(pld_))) << "an offload keeps the file's name";

  const std::string control = pld_test::read_text(path("CONTROL.UPS"));
  const size_t first = control.find("\r\n");
  ASSERT_NE(first, std::string::npos);
  // The widths add up to 198 characters before the CRLF. The offsets below are their running sums:
  // 4 + 14 = 18, then 38, 58 and 68.
  EXPECT_EQ(first, 4u + 14 + 20 + 20 + 10 + 35 + 35 + 14 + 46);
  EXPECT_EQ(control.substr(18, 20), "Kesmoor             ");
  EXPECT_EQ(control.substr(38, 20), "Dravenport          ");
  EXPECT_EQ(control.substr(58, 10), "3.1.93    ");
  EXPECT_EQ(control.substr(68, 15), "Kesmoor Test Co");
  const std::string second = control.substr(first + 2);
  // Again 198 characters, plus 2 for the CRLF at the end.
  EXPECT_EQ(second.size(), 2u + 12 + 24 + 8 + 15 + 1 + 8 + 8 + 120 + 2);
  // The text must not be longer than the width, because the unsigned subtraction would wrap.
  auto pad = [](std::string text, size_t width) { return text.append(width - text.size(), ' '); };
  // Compares the first 78 characters; the 17 covers the last three fields, 1 + 8 + 8. The 120
  // characters after them are checked only through the length.
  EXPECT_EQ(second.substr(0, 2 + 12 + 24 + 8 + 15 + 17),
            "40" + pad("PLD.MSG", 12) + pad("box42", 24) + "20260301" + "000000000000077" + "1" + "00000000" + "00000000");
}

TEST_F(Offload, OnlyConfiguredLettersAreTaken) {
  for (const char* drive : {"C:", "", "AB", "A:\\..\\etc", "1", "/tmp", "B:" /* configured, not a directory */}) {
    EXPECT_EQ(transmit(drive), 130) << drive;
  }
  // The letter is checked before anything is written, so a refusal leaves no control file behind.
  EXPECT_FALSE(std::filesystem::exists(path("CONTROL.UPS")));
  EXPECT_FALSE(std::filesystem::exists(path("floppy/PLD.ZIP")));
}

TEST_F(Offload, Failures) {
  struct Case {
    const char* what;
    const char* exit_code;
    bool no_zip;
    bool disk_used;
    bool without_script;
    int16_t status;
    const char* logged;
  };
  // The last row deletes the script and nothing puts it back, so it has to stay last. A null exit
  // code leaves the variable unset, and a null log text skips the log check. Exit code 0 without a
  // zip still fails, with 50.
  const Case cases[] = {
      {"script fails", "3", false, false, false, 342, "Transmission process exit code: 3"},
      {"no zip made", nullptr, true, false, false, 50, "Transmission process exit code: 0"},
      {"disk not blank", nullptr, false, true, false, 389, nullptr},
      {"no script", nullptr, false, false, true, 12, nullptr},
  };
  for (const Case& c : cases) {
    pld_test::LogCapture log;
    // The drive must be blank for an offload, so every row starts from an empty directory.
    std::filesystem::remove_all(path("floppy"));
    std::filesystem::create_directory(path("floppy"));
    if (c.disk_used) pld_test::write_text(path("floppy/OLD.TXT"), "x");
    if (c.exit_code) setenv("OFFLOAD_EXIT", c.exit_code, 1); else unsetenv("OFFLOAD_EXIT");
    if (c.no_zip) setenv("OFFLOAD_NOZIP", "1", 1); else unsetenv("OFFLOAD_NOZIP");
    if (c.without_script) std::filesystem::remove(path("OFFLOAD.CMD"));
    EXPECT_EQ(transmit("A"), c.status) << c.what;
    if (c.logged) {
      EXPECT_TRUE(log.has(c.logged)) << c.what << "\n" << log.all();
    }
  }
}

TEST_F(Offload, ScriptThatCannotStartIsReported) {
  pld_test::LogCapture log;
  // Without any execute bit the start fails with 13, which is EACCES on Linux, even for root. The
  // status is the one a failing script gives.
  chmod(path("OFFLOAD.CMD").c_str(), 0644);
  EXPECT_EQ(transmit("A"), 342);
  EXPECT_TRUE(log.has("CreateProcess() error: 13")) << log.all();
}

TEST_F(Offload, CloseOutWithoutPldInformation) {
  // The close-out is made again under the same name, so the one from SetUp goes first. The PLD
  // file stays, so only the missing information can cause the refusal.
  std::filesystem::remove(path(close_out_name()));
  make_close_out({{pld_test::package(1, 5), {}}}, nullptr);
  EXPECT_EQ(transmit("A"), 2);
}

TEST_F(Offload, LettersOfTheSetting) {
  // Case is ignored on both sides: 'a' finds the "A=" entry and 'B' finds "b=".
  EXPECT_EQ(ups::offload_drive_directory('a'), path("floppy"));
  // The lookup does not ask whether the directory exists; transmitting to this drive is what gets
  // refused.
  EXPECT_EQ(ups::offload_drive_directory('B'), path("missing"));
  EXPECT_FALSE(ups::offload_drive_directory('C'));
  EXPECT_FALSE(ups::offload_drive_directory('='));
  unsetenv("KESMOOR_OFFLOAD_DRIVES");
  EXPECT_FALSE(ups::offload_drive_directory('A'));
}

}  // namespace
