// PKGQUOTE as a process with a PLD shipper: the close-out writes its PLD file, the transmission
// listing shows it, and TRANSMIT sends it through the carrier's link library when there is one.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kmrtoken/token_ids.h"
#include "package_fixture.h"
#include "pkgquote_fixture.h"

namespace {

using pkgquote_test::chicago;
using pkgquote_test::code_of;
using pkgquote_test::PkgquoteProcess;
using pkgquote_test::Reply;
using pkgquote_test::Request;
using pkgquote_test::ship_date;
using pkgquote_test::value_of;

enum class Link { kNone, kComplete, kIncomplete };

// Fixture for the PLD tests. A test calls start() before it sends a request, then ship_and_band()
// if it needs a PLD file to transmit; that close-out relies on the lock and the PLD settings
// start() makes for shipper 1. The other helpers read back what the server left under root_.
class PldLink : public PkgquoteProcess {
 protected:
  void TearDown() override {
    unsetenv("LD_LIBRARY_PATH");
    unsetenv("ULINKTCP_LOG");
    unsetenv("KESMOOR_OFFLOAD_DRIVES");
    PkgquoteProcess::TearDown();
  }

  // The server started with (or without) the stand-in of the link library on its library path,
  // shipper 1 locked and set up for PLD with numbered packages.
  void start(Link link) {
    seed();
    start_hub();
    const std::string standins = pkgquote_test::bin_dir() + "/../hosts/ulinktcp";
    // The variables have to be in place before start_server(), because a process gets its
    // environment when it is started; setting them later would not reach the server.
    if (link != Link::kNone) {
      setenv("LD_LIBRARY_PATH", (standins + (link == Link::kIncomplete ? "/incomplete" : "")).c_str(), 1);
      setenv("ULINKTCP_LOG", (root_ / "link.log").c_str(), 1);
    }
    ASSERT_TRUE(start_server());
    // LOCK goes first in the batch, so that the shipper is already held when MODIFY changes it.
    // MODIFY gives the tracking numbers 1000 to 9999999, switches EDI on with its user name, and
    // passes two pickup numbers by repeating the token.
    const std::vector<Reply> replies = ask({
        {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
        {{TOKEN_MODIFY, ""},     {TOKEN_SHIPPER, "1"},      {TOKEN_AUTOTRK, "True"}, {TOKEN_FIRSTTRK, "1000"},
         {TOKEN_LASTTRK, "9999999"}, {TOKEN_EDI, "True"},   {TOKEN_USER, "MAILBOX1"}, {TOKEN_PKUPNBR, "100"},
         {TOKEN_PKUPNBR, "200"}},
    });
    ASSERT_EQ(replies.size(), 2u);
    ASSERT_EQ(code_of(replies[0]), 0);
    ASSERT_EQ(code_of(replies[1]), 0) << value_of(replies[1], pkgquote_test::kMessage);
  }

  // A manifest of one package closed out: the BAND reply.
  Reply ship_and_band() {
    // The order matters: START opens list 71, ITEM puts the package in it, END closes it, and BAND
    // closes out the shipper for the date sent as ID. That date has to equal the package's
    // SHIPDATE.
    const std::vector<Reply> replies = ask({
        {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, "71"}},
        {{TOKEN_ITEM, ""}, {TOKEN_LISTID, "71"}, {TOKEN_SHIPPER, "1"}, {TOKEN_SERVICE, "1"}, {TOKEN_PKGTYPE, "1"},
         {TOKEN_WEIGHT, "5"}, {TOKEN_SHIPDATE, ship_date()}, {TOKEN_INVOICE, "INV-1"}, {TOKEN_RCPNA, chicago()}},
        {{TOKEN_END, ""}, {TOKEN_LISTID, "71"}},
        {{TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, ship_date()}},
    });
    EXPECT_EQ(replies.size(), 4u);
    // The ASSERT macros return without a value and so cannot be used in a function that returns a
    // Reply. The explicit return keeps the indexing below within the vector when replies are
    // missing.
    if (replies.size() != 4u) return {};
    // The three set-up replies are checked here; the BAND reply goes back unchecked, so the caller
    // has to test its code.
    for (size_t n = 0; n < 3; ++n) EXPECT_EQ(code_of(replies[n]), 0) << n << value_of(replies[n], pkgquote_test::kMessage);
    return replies[3];
  }

  // The PLD files in the data directory.
  std::vector<std::string> pld_files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "data")) {
      const std::string name = entry.path().filename().string();
      // The length test comes first because size() - 4 would wrap round for a shorter name. It
      // also leaves out a file named just ".PLD", and the comparison is case-sensitive.
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".PLD") == 0) names.push_back(name);
    }
    return names;
  }

  Reply list_transmit() { return ask_one({{TOKEN_LIST, ""}, {TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}}); }

  // Gives an empty string when the log does not exist, so a test can search the result for a call
  // that was never made.
  std::string link_log() const {
    std::ifstream in(root_ / "link.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(PldLink, BandWritesThePldFileAndTransmitMarksItSent) {
  start(Link::kComplete);
  const Reply band = ship_and_band();
  ASSERT_EQ(code_of(band), 0) << value_of(band, pkgquote_test::kMessage);
  const std::vector<std::string> written = pld_files();
  ASSERT_EQ(written.size(), 1u);
  // Guards the index below: character 6 is read directly and needs a name of at least seven
  // characters.
  ASSERT_GE(written[0].size(), 7u);
  // The seventh character carries the state of the file: a backquote while it waits, a tilde once
  // it has been sent. The first six characters stay the same, which the checks after TRANSMIT use
  // to recognize the file.
  EXPECT_EQ(written[0][6], '`') << written[0];

  Reply listed = list_transmit();
  ASSERT_EQ(code_of(listed), 0) << value_of(listed, pkgquote_test::kMessage);
  const std::string id = value_of(listed, TOKEN_ID);
  EXPECT_NE(id.find(written[0]), std::string::npos) << id;
  EXPECT_EQ(value_of(listed, TOKEN_NAME).find("(Xmitted)"), std::string::npos) << value_of(listed, TOKEN_NAME);
  EXPECT_EQ(value_of(listed, TOKEN_ID, 1), "<none>");

  // The ID goes back just as the listing gave it, which ties the two requests together: what LIST
  // shows, TRANSMIT has to accept.
  const Reply sent = ask_one({{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, id}});
  ASSERT_EQ(code_of(sent), 0) << value_of(sent, pkgquote_test::kMessage);
  EXPECT_NE(link_log().find("UPSuploadPld"), std::string::npos) << link_log();
  const std::vector<std::string> after = pld_files();
  // Still one file after sending, so the marked name replaces the old one and does not stand
  // beside it.
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0][6], '~') << after[0];
  EXPECT_EQ(after[0].substr(0, 6), written[0].substr(0, 6));

  listed = list_transmit();
  ASSERT_EQ(code_of(listed), 0);
  EXPECT_NE(value_of(listed, TOKEN_NAME).find("(Xmitted)"), std::string::npos) << value_of(listed, TOKEN_NAME);
  EXPECT_NE(value_of(listed, TOKEN_ID).find(after[0]), std::string::npos) << value_of(listed, TOKEN_ID);
}

TEST_F(PldLink, TransmitWithoutAWholeLinkLibraryLeavesTheFileUnsent) {
  struct Case {
    const char* what;
    Link link;
    int code;
  };
  const Case cases[] = {
      {"no library", Link::kNone, 228},
      {"a function missing", Link::kIncomplete, 314},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh directory and server by running the fixture's SetUp and TearDown
    // itself, besides the pair the framework runs around the test body. A failed ASSERT leaves the
    // loop early, and the framework's own TearDown then cleans up.
    SetUp();
    start(c.link);
    const Reply band = ship_and_band();
    ASSERT_EQ(code_of(band), 0) << c.what << value_of(band, pkgquote_test::kMessage);
    const Reply listed = list_transmit();
    const std::string id = value_of(listed, TOKEN_ID);
    ASSERT_NE(id, "<none>") << c.what;
    // Twice: the first failure to bind is kept for every later call.
    for (int attempt = 0; attempt < 2; ++attempt) {
      const Reply sent = ask_one({{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, id}});
      EXPECT_EQ(code_of(sent), c.code) << c.what << " " << attempt;
    }
    const std::vector<std::string> files = pld_files();
    ASSERT_EQ(files.size(), 1u) << c.what;
    // The backquote shows that the failed attempts did not mark the file as sent, so it can still
    // be transmitted.
    EXPECT_EQ(files[0][6], '`') << c.what;
    TearDown();
  }
}

// The operator's script: finds the letter's directory and zips the message there.
constexpr char kOffloadScript[] =
    "#!/bin/sh\n"
    "echo \"offload to drive $1\"\n"
    "target=$(printf '%s' \"$KESMOOR_OFFLOAD_DRIVES\" | tr ';' '\\n' | sed -n \"s/^$1=//p\")\n"
    "cp PLD.MSG \"$target/PLD.ZIP\"\n";

TEST_F(PldLink, TransmitToADiskRunsTheOffloadScriptForAConfiguredLetterOnly) {
  std::filesystem::create_directories(root_ / "disk");
  // Entries have the form letter=directory, with ';' between them. For the argument A the script
  // splits the list at ';' and keeps what follows "A=", here the disk directory.
  setenv("KESMOOR_OFFLOAD_DRIVES", ("A=" + (root_ / "disk").string()).c_str(), 1);
  // No link library is available, so a TRANSMIT that succeeds below must have gone by way of the
  // script.
  start(Link::kNone);
  {
    // The inner block closes the stream before the script is run; until then its text could still
    // sit in the buffer, and the system may refuse to execute a file that is open for writing.
    std::ofstream script(root_ / "data" / "OFFLOAD.CMD");
    script << kOffloadScript;
  }
  std::filesystem::permissions(root_ / "data" / "OFFLOAD.CMD", std::filesystem::perms::owner_all);
  const Reply band = ship_and_band();
  ASSERT_EQ(code_of(band), 0) << value_of(band, pkgquote_test::kMessage);
  const std::string id = value_of(list_transmit(), TOKEN_ID);
  ASSERT_NE(id, "<none>");

  struct Case {
    const char* drive;
    int code;
  };
  // Z is a letter without an entry, ';' is the separator of the list, and '/' is no letter at all.
  // All three have to be refused with 130 before the script copies anything.
  const Case refused[] = {{"Z", 130}, {";", 130}, {"/", 130}};
  for (const Case& c : refused) {
    const Reply reply = ask_one({{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, id}, {TOKEN_FILENAME, c.drive}});
    EXPECT_EQ(code_of(reply), c.code) << c.drive;
  }
  EXPECT_FALSE(std::filesystem::exists(root_ / "disk" / "PLD.ZIP"));

  // The lower-case letter has to reach the script as "A", since its sed pattern is case-sensitive.
  // With "a" the target would be empty and no PLD.ZIP would appear in the disk directory.
  const Reply reply = ask_one({{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, id}, {TOKEN_FILENAME, "a"}});
  ASSERT_EQ(code_of(reply), 0) << value_of(reply, pkgquote_test::kMessage);
  std::ifstream zipped(root_ / "disk" / "PLD.ZIP");
  // The directory is read again here because a transmission can change the file's name, so a name
  // kept from before might no longer exist.
  std::ifstream pld(root_ / "data" / pld_files().at(0));
  std::stringstream zipped_text, pld_text;
  zipped_text << zipped.rdbuf();
  pld_text << pld.rdbuf();
  // Without this check two files that could not be read would compare as equal empty texts.
  EXPECT_FALSE(pld_text.str().empty());
  EXPECT_EQ(zipped_text.str(), pld_text.str());
  EXPECT_GE(server_->count("offload to drive", 200), 1);
}

TEST_F(PldLink, TransmitTakesOnlyAPldFileOfTheDataDirectory) {
  start(Link::kComplete);
  // This file really exists, so the 12 expected for both of its paths comes from where it lies and
  // not from its absence. The temporary stream closes it at the end of the statement.
  std::ofstream(root_ / "outside.PLD") << "not ours\n";
  struct Case {
    const char* what;
    Request request;
    int code;
  };
  // Shipper 2 answers 183 because start() sets up shipper 1 alone; the same file name sent for
  // shipper 1 gets as far as the file check and answers 12.
  const Case cases[] = {
      {"no ID", {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}}, 108},
      {"a PLD file not there", {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, "1228A`01.PLD"}}, 12},
      {"a PLD file above the data directory",
       {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, "../outside.PLD"}}, 12},
      {"a PLD file by its full path elsewhere",
       {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, (root_ / "outside.PLD").string()}}, 12},
      {"the transactions file", {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, "TRANS.2"}}, 12},
      {"a shipper without PLD", {{TOKEN_TRANSMIT, ""}, {TOKEN_SHIPPER, "2"}, {TOKEN_ID, "1228A`01.PLD"}}, 183},
  };
  std::vector<Request> requests;
  for (const Case& c : cases) requests.push_back(c.request);
  const std::vector<Reply> replies = ask(requests);
  ASSERT_EQ(replies.size(), std::size(cases));
  for (size_t n = 0; n < replies.size(); ++n) EXPECT_EQ(code_of(replies[n]), cases[n].code) << cases[n].what;
  // The complete library is on the path here, so a log without the upload call means the requests
  // were refused before the library was used.
  EXPECT_EQ(link_log().find("UPSuploadPld"), std::string::npos) << link_log();
}

}  // namespace
