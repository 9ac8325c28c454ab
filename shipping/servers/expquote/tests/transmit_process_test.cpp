// TRANSMIT as a process: a band's manifest file on a mapped drive read back by an independent
// reader, with a separator in a consignee's name; FTP through a stub TRANSMIT.CMD that keeps
// what it was given; the refusals and the cleanup.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "expquote_fixture.h"
#include "kmrtoken/token_ids.h"
#include "package_fixture.h"

namespace {

using expquote_test::code_of;
using expquote_test::ExpquoteProcess;
using expquote_test::Reply;
using expquote_test::Request;
using expquote_test::ship_date;
using expquote_test::value_of;

// Builds the consignee value from twelve fields, each followed by kFieldEnd, the last one too. The
// empty fields hold their places and cannot be dropped. The array keeps a pointer into company,
// which outlives the loop.
std::string consignee(const std::string& company) {
  const char* fields[] = {"60601", "998", company.c_str(), "", "100 Main St", "", "Chicago", "IL", "", "", "0",
                          "606010000"};
  std::string line;
  for (const char* field : fields) line += field + expquote_test::kFieldEnd;
  return line;
}

// Names no shipper, which comes from the LOCK in band(). Reference and company are the parts that
// vary: two packages alike in both become one shipment, a package that differs becomes another.
Request package(const std::string& reference, const std::string& company) {
  return {{TOKEN_ITEM, ""},         {TOKEN_LISTID, "81"},       {TOKEN_SERVICE, "1"},
          {TOKEN_PKGTYPE, "100"},   {TOKEN_WEIGHT, "2.5"},      {TOKEN_SHIPDATE, ship_date()},
          {TOKEN_REF, reference},   {TOKEN_RCPNA, consignee(company)}};
}

class ExpquoteTransmit : public ExpquoteProcess {
 protected:
  void SetUp() override {
    ExpquoteProcess::SetUp();
    // Must be set before start_server, because a process receives its environment when it starts.
    // Only the letter A is mapped, which is what makes drive B a refusal with 45 further down.
    setenv("KESMOOR_OFFLOAD_DRIVES", ("A=" + (root_ / "drive").string()).c_str(), 1);
    seed({"--shipper", "1:ACME:33"});  // airbill numbers from the range, test mode
    start_hub({"--shipper", "1:ACME"});
    ASSERT_TRUE(start_server());
  }
  void TearDown() override {
    // The variable lives in the test process itself and would otherwise reach servers started by
    // later tests.
    unsetenv("KESMOOR_OFFLOAD_DRIVES");
    ExpquoteProcess::TearDown();
  }

  // Two shipments banded: one of two packages, one whose consignee has a "|" in its name. The
  // band's file name.
  std::string band() {
    // The order matters: the list is opened by START, filled by the ITEMs and closed by END before
    // BAND collects the day's shipments. Three packages give two shipments.
    const std::vector<Reply> replies = ask({
        {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
        {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, "81"}},
        package("PO-1", "Consignee"),
        package("PO-1", "Consignee"),
        package("PO-2", "Smith|Jones"),
        {{TOKEN_END, ""}, {TOKEN_LISTID, "81"}},
        {{TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, ship_date()}},
    });
    EXPECT_EQ(replies.size(), 7u);
    for (const Reply& reply : replies) EXPECT_EQ(code_of(reply), 0) << value_of(reply, expquote_test::kMessage);
    // Cuts the path in the BAND reply down to the file name that TRANSMIT expects. A wrong number
    // of replies gives an empty string, which each test checks before it goes on.
    return replies.size() == 7 ? std::filesystem::path(value_of(replies[6], TOKEN_ID)).filename().string() : "";
  }

  // A drive letter in FILENAME selects the mapped drive, an empty one FTP. The field is present in
  // both cases, since a request without it is refused with 3.
  Reply transmit(const std::string& drive, const std::string& id) {
    return ask_one({{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_FILENAME, drive}, {TOKEN_ID, id}});
  }

  // Runs the Python reader on the file and turns its lines into a map. Keys such as R1.52 mean
  // record 1, field 52, counted from 1, and T1 and T2 are the two trailer lines. A key that the
  // reader did not print reads as an empty string through operator[], so a comparison fails
  // without an exception.
  std::map<std::string, std::string> read_back(const std::filesystem::path& file, bool ftp) {
    std::string output;
    EXPECT_EQ(expquote_test::run({"/usr/bin/python3", EXPQUOTE_TEST_DIR "/sps_reader.py", file.string(),
                                  ftp ? "--ftp" : "--drive"},
                                 &output),
              0)
        << "the reader refused " << file;
    std::map<std::string, std::string> fields;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
      // Splits at the first equals sign only, so a value may contain further ones. Lines without
      // one are skipped.
      const size_t equals = line.find('=');
      if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
  }

  void write_command(int exit_code) {
    const std::filesystem::path command = root_ / "data" / "TRANSMIT.CMD";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // chmod makes it executable.
    std::ofstream(command) << "#!/bin/sh\n"
                           << "cp SCRIPT.FTP ../saved.ftp\n"
                           << "stat -c %a SCRIPT.FTP > ../saved.mode\n"
                           << "cp *.SPS ../saved.sps\n"
                           << "echo sent\n"
                           << "exit " << exit_code << "\n";
    ::chmod(command.c_str(), 0755);
  }

  // True when no name in data ends with the given text. It is a plain suffix, not a wildcard
  // pattern, so a full name such as XMIT.TMP works as well.
  bool gone(const char* pattern_suffix) {
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "data")) {
      const std::string name = entry.path().filename().string();
      // The length is compared first because the subtraction on the next line is unsigned and
      // would wrap for a shorter name.
      if (name.size() >= std::strlen(pattern_suffix) &&
          name.compare(name.size() - std::strlen(pattern_suffix), std::string::npos, pattern_suffix) == 0) {
        return false;
      }
    }
    return true;
  }
};

TEST_F(ExpquoteTransmit, ToAMappedDriveTheManifestReadsBackFieldByField) {
  const std::string id = band();
  ASSERT_FALSE(id.empty());
  const Reply reply = transmit("A", id);
  ASSERT_EQ(code_of(reply), 0) << value_of(reply, expquote_test::kMessage);
  const std::filesystem::path file = root_ / "drive" / "AB120001.SPS";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::map<std::string, std::string> f = read_back(file, false);
  EXPECT_EQ(f["count"], "2");
  EXPECT_EQ(f["placeholder"], "00");
  EXPECT_EQ(f["R1.1"], "SPS 1.630");
  // Field 5 is the shipment ID: the stem of the file name with an S in front, nine characters.
  EXPECT_EQ(f["R1.5"], "SAB120001");
  EXPECT_EQ(f["R1.6"], "123356789");
  EXPECT_EQ(f["R1.41"], "D");
  EXPECT_EQ(f["R1.44"], "D");
  // The writer puts a single space into an empty field, so a blank reads back as " " and not as
  // nothing.
  EXPECT_EQ(f["R1.45"], " ");
  // The shipments in the order of their airbill numbers; the one of two packages first.
  EXPECT_EQ(f["R1.2"], "0000010006");
  EXPECT_EQ(f["R1.50"], "2");
  // Two packages of 2.5 pounds are 25 tenths each, 50 together, printed as 5.0.
  EXPECT_EQ(f["R1.52"], "5.0");
  EXPECT_EQ(f["R2.2"], "0000010010");
  // The separator in the company name has become a space. Had it stayed, each later field of this
  // record would be off by one.
  EXPECT_EQ(f["R2.26"], "Smith Jones");
  EXPECT_EQ(f["R2.50"], "1");
  EXPECT_TRUE(gone("XMIT.TMP"));
}

TEST_F(ExpquoteTransmit, ByFtpTheCommandGetsAPrivateScriptAndBothFilesGo) {
  const std::string id = band();
  ASSERT_FALSE(id.empty());
  write_command(0);
  const Reply sent = transmit("", id);
  ASSERT_EQ(code_of(sent), 0) << value_of(sent, expquote_test::kMessage);
  std::ifstream script(root_ / "saved.ftp");
  std::stringstream text;
  text << script.rdbuf();
  EXPECT_NE(text.str().find("debug\nverbose\nopen "), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("\nuser kqz4173 kqz4173\n"), std::string::npos);
  EXPECT_NE(text.str().find("\nput AB120001.SPS 'RNBCS.XFERIN.TPARTY.SP4173'\n"), std::string::npos);
  EXPECT_NE(text.str().find("quote site submit\nput jcl.txt\nclose\nbye\n"), std::string::npos);
  std::ifstream mode(root_ / "saved.mode");
  std::string bits;
  mode >> bits;
  // The stub noted the mode while the script still existed: readable and writable by its owner
  // alone.
  EXPECT_EQ(bits, "600");
  std::map<std::string, std::string> f = read_back(root_ / "saved.sps", true);
  EXPECT_EQ(f["count"], "2");
  EXPECT_EQ(f["placeholder"], "2E");
  EXPECT_EQ(f["R1.1"], "SPS 1.9.2");
  EXPECT_EQ(f["R1.41"], "N");
  EXPECT_EQ(f["R1.45"], "D");
  EXPECT_EQ(f["T1.1"], "INVOICE");
  EXPECT_EQ(f["T1.3"], "2");
  // The trailer counts two shipments and, in the next field, three packages: two of the first
  // shipment and one of the second.
  EXPECT_EQ(f["T1.4"], "3");
  EXPECT_EQ(f["T2.1"], "INV TOT");
  EXPECT_TRUE(gone("SCRIPT.FTP"));
  EXPECT_TRUE(gone(".SPS"));
  EXPECT_EQ(server_->count("kqz4173", 200), 0) << "the log-in is never logged";

  // The same band is sent again, now with a command that exits with 1. The answer is 49, and the
  // script and manifest must go after a failure just as after a success.
  write_command(1);
  EXPECT_EQ(code_of(transmit("", id)), 49);
  EXPECT_TRUE(gone("SCRIPT.FTP"));
  EXPECT_TRUE(gone(".SPS"));
}

TEST_F(ExpquoteTransmit, RefusalsLeaveNothingBehind) {
  const std::string id = band();
  ASSERT_FALSE(id.empty());
  struct Case {
    const char* what;
    Request request;
    int code;
  };
  const Case cases[] = {
      {"no FILENAME", {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, id}}, 3},
      {"no ID", {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_FILENAME, "A"}}, 3},
      {"a drive no setting maps", {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_FILENAME, "B"}, {TOKEN_ID, id}}, 45},
      {"a path for the band", {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_FILENAME, "A"}, {TOKEN_ID, "../" + id}}, 2},
      {"FTP without TRANSMIT.CMD", {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_FILENAME, ""}, {TOKEN_ID, id}}, 49},
  };
  for (const Case& c : cases) EXPECT_EQ(code_of(ask_one(c.request)), c.code) << c.what;
  // Checked once after all the cases: a leftover from any of them fails here, but without saying
  // which request left it.
  EXPECT_TRUE(gone("XMIT.TMP"));
  EXPECT_TRUE(gone("SCRIPT.FTP"));
  EXPECT_TRUE(gone(".SPS"));
  EXPECT_TRUE(std::filesystem::is_empty(root_ / "drive"));
}

}  // namespace
