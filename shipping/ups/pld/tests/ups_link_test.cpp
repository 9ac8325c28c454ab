// The carrier link against the stand-in library: binding (missing library, missing function),
// the QUERY TRANSMIT operations and shorthands, commissioning, and transmission.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/server/server_threads.h"
#include "pld_fixture.h"
#include "ups/pld/ups_link_library.h"
#include "ups/pld/ups_link_requests.h"

namespace {

using pld_test::TestList;

// Drives the carrier link through its request functions, with a test library loaded in place of
// the real one. A test builds a request as a token list, calls the link, and compares the status,
// the reply's tokens and the lines that the library wrote to calls.log. The library is steered
// through environment variables: one names the log, one holds its settings, and one lists
// functions that must fail. These variables and the binding belong to the whole process, so SetUp
// establishes them and TearDown replaces or clears them. Statuses are compared as plain numbers,
// since callers of the requests see them that way.
constexpr int16_t kQuery = 158;
constexpr int16_t kTransmit = 187;
constexpr int16_t kId = 118;
constexpr int16_t kData = 153;
constexpr int16_t kValue = 166;
constexpr int16_t kVar = 167;
constexpr int16_t kErrCode = 258;
constexpr int16_t kShipper = 220;

class Link : public pld_test::PldFixture {
 protected:
  // The environment is filled in before the binding is replaced, so the library finds its log and
  // settings whenever it gets loaded. A failure list left in the environment is cleared as well.
  void SetUp() override {
    PldFixture::SetUp();
    setenv("ULINKTCP_LOG", path("calls.log").c_str(), 1);
    unsetenv("ULINKTCP_FAIL");
    settings("");
    use_standin(true);
  }
  void TearDown() override {
    // Goes back to the bare library name, which the first test shows cannot be loaded, so later
    // tests in this process do not inherit the test library.
    ups::set_link_binding(std::make_unique<ups::LinkBinding>("ULINKTCP"));
    unsetenv("ULINKTCP_LOG");
    unsetenv("ULINKTCP_FAIL");
    unsetenv("ULINKTCP_SETTINGS");
    PldFixture::TearDown();
  }
  static void use_standin(bool complete) {
    // A binding remembers the outcome of its load, so changing the library takes a new object. The
    // new one has tried nothing yet.
    ups::set_link_binding(std::make_unique<ups::LinkBinding>(pld_test::standin_path(complete)));
  }
  // The stand-in's settings, fresh for each call.
  static void settings(const std::string& text) {
    // The counter is static and goes on across tests, so no two calls produce the same text even
    // for equal settings. As the third call, "mailCount=2" becomes "mailCount=2;run=3".
    static int run = 0;
    setenv("ULINKTCP_SETTINGS", (text + ";run=" + std::to_string(++run)).c_str(), 1);
  }
  std::vector<std::string> calls() const {
    std::vector<std::string> lines;
    std::string all = pld_test::read_text(path("calls.log"));
    // Steps from newline to newline. "A\nB\n" gives "A" and "B"; the position then equals the
    // length, 4, and no empty last line is added.
    for (size_t at = 0; at < all.size();) {
      size_t end = all.find('\n', at);
      lines.push_back(all.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }
  // A null id leaves the ID token out altogether. That has to stay distinct from an ID of 0, which
  // means "set" for operation 4, and is why the parameter is a pointer.
  int16_t query_transmit(int32_t operation, TestList& reply, const std::vector<std::string>& data = {},
                         const int32_t* id = nullptr) {
    TestList request;
    request.verb(kQuery).add(kTransmit, operation);
    if (id != nullptr) request.add(kId, *id);
    for (const std::string& d : data) request.add(kData, d);
    return ups::ups_query_transmit_request(request, reply, context_);
  }
  std::string pld_file(char seventh) const {
    // The PLD name is the close-out name with index 6 and the three extension characters from
    // index 9 replaced. The mark is '`' before sending and '~' afterwards.
    std::string name = close_out_name();
    name[6] = seventh;
    name.replace(9, 3, "PLD");
    return name;
  }
};

TEST_F(Link, LibraryThatCannotBeLoadedGives228OnEveryCall) {
  pld_test::LogCapture log;
  ups::set_link_binding(std::make_unique<ups::LinkBinding>("ULINKTCP"));
  EXPECT_EQ(ups::ulink_bind(), 228);
  EXPECT_TRUE(log.has("Unable to load ULINKTCP.DLL (126).")) << log.all();
  TestList reply;
  EXPECT_EQ(query_transmit(1, reply), 228);
  // Operations 1 and 8 end in different library functions, yet both return the bind status
  // unchanged: binding comes before the operation is carried out.
  EXPECT_EQ(query_transmit(8, reply), 228);
  EXPECT_EQ(log.lines.size(), 1u) << "the load is tried once";
}

TEST_F(Link, LibraryWithoutOneFunctionGives314AndNamesIt) {
  pld_test::LogCapture log;
  use_standin(false);
  EXPECT_EQ(ups::ulink_bind(), 314);
  EXPECT_EQ(ups::ulink_bind(), 314);
  ASSERT_EQ(log.lines.size(), 1u) << log.all();
  EXPECT_NE(log.lines[0].find("UPSsendMail"), std::string::npos) << log.lines[0];
  TestList reply;
  // Operation 1 needs UPSdetectCD, not the absent UPSsendMail, and is refused all the same.
  // Binding is all or nothing.
  EXPECT_EQ(query_transmit(1, reply), 314);
}

TEST_F(Link, OperationsAnswerWithTheFunctionAndItsResults) {
  // Operation 6 splits the modems text at its comma into two VALUE tokens, and operation 4 reads
  // cmsnStat back by name.
  settings("modems=Modem A,Modem B;cmsnStat=1");
  struct Case {
    int32_t operation;
    std::vector<std::string> data;
    std::vector<std::string> var, value, errcode;
  };
  // An empty list means that the token must be absent from the reply. Status 0 says only that the
  // operation was accepted: the blocked operations 11, 16, 19 and 20, and operation 12 with a
  // directory that does not exist, also return 0 and put a marker text in VALUE.
  const Case cases[] = {
      {1, {}, {"UPSdetectCD"}, {"0"}, {}},
      {2, {}, {"UPSgetTransRate"}, {"9600"}, {}},
      {4, {"cmsnStat"}, {"UPSiniProc"}, {"1"}, {}},
      {5, {}, {}, {dir_}, {}},
      {6, {}, {}, {"Modem A", "Modem B"}, {}},
      {7, {}, {}, {"ULINKTCP stand-in", "1.0"}, {}},
      {8, {}, {}, {}, {}},
      {9, {}, {}, {}, {}},
      {10, {}, {"UPSuserAbort"}, {"0"}, {}},
      {11, {}, {"UPSsetDisplayFunc"}, {"--blocked--"}, {}},
      {12, {dir_}, {"UPSsetWorkingDirectory"}, {dir_}, {}},
      {12, {dir_ + "/none"}, {"UPSsetWorkingDirectory"}, {"--error--"}, {}},
      {15, {}, {"UPSlogoff"}, {"0"}, {}},
      {16, {}, {"UPSinteract"}, {"--blocked--"}, {}},
      {19, {}, {"UPSreadMail"}, {"--blocked--"}, {}},
      {20, {}, {"UPSsendMail"}, {"--blocked--"}, {}},
  };
  for (const Case& c : cases) {
    TestList reply;
    ASSERT_EQ(query_transmit(c.operation, reply, c.data), 0) << c.operation;
    EXPECT_EQ(reply.texts(kVar), c.var) << c.operation;
    EXPECT_EQ(reply.texts(kValue), c.value) << c.operation;
    EXPECT_EQ(reply.texts(kErrCode), c.errcode) << c.operation;
  }
  // Operation 21 is accepted elsewhere in these tests, so 22 is the first number above the range,
  // with 0 and -1 below it.
  for (int32_t outside : {0, 22, -1}) {
    TestList reply;
    EXPECT_EQ(query_transmit(outside, reply), 3) << outside;
  }
  TestList request, reply;
  // A request without any TRANSMIT token gets the same status as one with an operation out of
  // range.
  request.verb(kQuery);
  EXPECT_EQ(ups::ups_query_transmit_request(request, reply, context_), 3);
}

TEST_F(Link, SettingsAreSetWithIdZeroAndNeedTheirTexts) {
  // Named variables because query_transmit takes the ID by address. Reading needs one DATA text,
  // the name; setting needs two, name and value. Fewer give status 3.
  const int32_t set = 0, get = 1;
  TestList missing_name, missing_value, stored, read_back;
  EXPECT_EQ(query_transmit(4, missing_name, {}, &get), 3);
  EXPECT_EQ(query_transmit(4, missing_value, {"modemName"}, &set), 3);
  ASSERT_EQ(query_transmit(4, stored, {"modemName", "Fast Modem"}, &set), 0);
  // Reading the value back through a separate request shows that it was really stored, not just
  // echoed in the first reply.
  ASSERT_EQ(query_transmit(4, read_back, {"modemName"}, &get), 0);
  EXPECT_EQ(read_back.texts(kValue), std::vector<std::string>{"Fast Modem"});
}

TEST_F(Link, FailuresAreReportedWithTheLibrarysLastError) {
  pld_test::LogCapture log;
  // Three kinds of failure reporting are covered: a failed connection has its own status, 91; a
  // failed rate query returns 0 with the library's error number in ERRCODE; a failed modem list
  // returns 0 with a marker in VALUE.
  setenv("ULINKTCP_FAIL", "UPSConnect,UPSgetTransRate,UPSgetModemList", 1);
  TestList connect, rate, modems;
  EXPECT_EQ(query_transmit(8, connect), 91);
  EXPECT_TRUE(log.has("UPSlink connection error #7")) << log.all();
  EXPECT_TRUE(log.has("Simulated failure of UPSConnect")) << log.all();
  ASSERT_EQ(query_transmit(2, rate), 0);
  EXPECT_EQ(rate.texts(kErrCode), std::vector<std::string>{"7"});
  ASSERT_EQ(query_transmit(6, modems), 0);
  EXPECT_EQ(modems.texts(kValue), std::vector<std::string>{"--error--"});
}

TEST_F(Link, LogonTextsStayInTheirSlotsAndOutOfTheLog) {
  pld_test::LogCapture log;
  // Each text is longer than its slot: 30 characters for 24 bytes, then 17 and 11 for 8 bytes
  // each. Copying without a limit would run into the next slot.
  const std::vector<std::string> secrets{"user-name-longer-than-the-slot", "pa55word-too-long", "k3y-0123456"};
  TestList request, reply;
  request.verb(kQuery).add(kTransmit, 14);
  for (const std::string& s : secrets) request.add(kData, s);
  foundation::srv_log_tokens(request, 4);
  ASSERT_EQ(ups::ups_query_transmit_request(request, reply, context_), 0);
  // The reply is logged too, so the search below covers both directions of the exchange.
  foundation::srv_log_tokens(reply, 4);
  EXPECT_EQ(reply.texts(kVar), std::vector<std::string>{"UPSlogon"});
  EXPECT_EQ(reply.texts(kErrCode), std::vector<std::string>{"0"});
  // Each text cut to its slot of 24, 8 and 8 bytes.
  EXPECT_EQ(calls().back(), "UPSlogon user-name-longer-than-th|pa55word|k3y-0123");
  // Counting the masked lines shows that the three DATA tokens were logged with their text
  // replaced, not left out.
  size_t masked = 0;
  for (const std::string& line : log.lines) {
    // Only the first 8 characters are searched for, so a text that was cut to its slot before
    // being logged would still be found.
    for (const std::string& s : secrets) EXPECT_EQ(line.find(s.substr(0, 8)), std::string::npos) << line;
    masked += line.find("\"****\"") != std::string::npos;
  }
  EXPECT_EQ(masked, 3u) << log.all();
  // Other requests keep their DATA texts in the log.
  TestList other;
  other.verb(kQuery).add(kTransmit, 12).add(kData, "/visible/dir");
  foundation::srv_log_tokens(other, 4);
  EXPECT_NE(log.all().find("/visible/dir"), std::string::npos);
}

TEST_F(Link, ShorthandsBecomeQueryTransmit) {
  TestList open_request, open_reply, close_request, close_reply;
  open_request.verb(415);
  EXPECT_EQ(ups::ups_open_link_request(open_request, open_reply, context_), 0);
  close_request.verb(306);
  EXPECT_EQ(ups::ups_close_link_request(close_request, close_reply, context_), 0);
  EXPECT_EQ(calls(), (std::vector<std::string>{"UPSConnect", "UPSDisconnect"}));
  // The shorthand rewrites the caller's own list: after the call the request itself holds TRANSMIT
  // 8.
  EXPECT_EQ(open_request.text(kTransmit), "8");

  struct Case {
    std::string settings;
    std::string message;
  };
  const Case cases[] = {{"mailCount=2", "View the contents of LISTMAIL.RSP"}, {"mailCount=0", "No mail"}};
  for (const Case& c : cases) {
    settings(c.settings);
    // Removes any listing left by the row before, so each row starts without one. In the first row
    // there may be nothing to remove, which std::filesystem::remove does not treat as an error.
    std::filesystem::remove(path("LISTMAIL.RSP"));
    TestList request, reply;
    request.verb(8).verb(183);
    ASSERT_EQ(ups::ups_list_message_request(request, reply, context_), 0);
    EXPECT_EQ(reply.text(152), "999");
    EXPECT_EQ(reply.text(183), c.message);
    // The link is closed again after the listing, whether or not there was mail.
    EXPECT_EQ(calls().back(), "UPSDisconnect");
  }
  setenv("ULINKTCP_FAIL", "UPSlistMail", 1);
  TestList request, reply;
  request.verb(8).verb(183);
  EXPECT_EQ(ups::ups_list_message_request(request, reply, context_), 342);
}

TEST_F(Link, TransmissionUploadsAndMarksTheFile) {
  const std::string unsent = pld_file('`'), sent = pld_file('~');
  pld_test::write_text(path(unsent), "PLD DATA");
  TestList request, reply;
  request.verb(kTransmit).add(kShipper, int32_t{pld_test::kShipperId}).add(kId, unsent);
  ASSERT_EQ(ups::ups_transmit_request(request, reply, context_), 0);
  // The rename is the only record here that the file went out, so both names are checked: the '`'
  // name must be gone and the '~' name present.
  EXPECT_FALSE(std::filesystem::exists(path(unsent)));
  EXPECT_TRUE(std::filesystem::exists(path(sent)));
  EXPECT_EQ(calls(), (std::vector<std::string>{"UPSuploadPld " + path(unsent) + " 1", "UPSDisconnect"}));

  // Sent again: uploaded again under the name it has.
  TestList again, again_reply;
  again.verb(kTransmit).add(kShipper, int32_t{pld_test::kShipperId}).add(kId, sent);
  ASSERT_EQ(ups::ups_transmit_request(again, again_reply, context_), 0);
  EXPECT_TRUE(std::filesystem::exists(path(sent)));
  // The first transmission left two lines, the upload and the disconnect, so the second upload is
  // at index 2.
  EXPECT_EQ(calls()[2], "UPSuploadPld " + path(sent) + " 1");
}

TEST_F(Link, TheSentMarkIsSyncedIntoItsDirectory) {
  const std::string unsent = pld_file('`'), sent = pld_file('~');
  pld_test::write_text(path(unsent), "PLD DATA");
  TestList request, reply;
  request.verb(kTransmit).add(kShipper, int32_t{pld_test::kShipperId}).add(kId, unsent);
  // Recording starts only now, so the steps belong to the transmission alone. The order matters: a
  // rename survives a crash only once the directory holding the entry has been synced, and a sync
  // made before the rename would not cover it.
  pld_test::RenameSteps renames;
  ASSERT_EQ(ups::ups_transmit_request(request, reply, context_), 0);
  EXPECT_EQ(renames.steps(), (std::vector<std::string>{"rename " + sent, renames.sync_of(dir_)}));
}

TEST_F(Link, TransmissionRefusals) {
  const std::string unsent = pld_file('`');
  pld_test::write_text(path(unsent), "PLD DATA");
  std::string marked = pld_file('A');
  // This file really exists, so its status 27 comes from the seventh character and not from a
  // missing file.
  pld_test::write_text(path(marked), "PLD DATA");
  struct Case {
    const char* what;
    std::vector<std::pair<int16_t, std::string>> items;
    int16_t status;
  };
  // Status 12 covers both a name with no file behind it and a name that is not a plain PLD name of
  // the directory. Paths leading elsewhere get the same answer as missing files.
  const Case cases[] = {
      {"no ID", {}, 108},
      {"missing file", {{kId, pld_file('~')}}, 12},
      {"outside path", {{kId, "/etc/passwd"}}, 12},
      {"parent path", {{kId, "../" + unsent}}, 12},
      {"a close-out file", {{kId, close_out_name()}}, 12},
      {"seventh character", {{kId, marked}}, 27},
  };
  for (const Case& c : cases) {
    TestList request, reply;
    request.verb(kTransmit).add(kShipper, int32_t{pld_test::kShipperId});
    for (const auto& [id, text] : c.items) request.add(id, text);
    EXPECT_EQ(ups::ups_transmit_request(request, reply, context_), c.status) << c.what;
  }
  // None of the refused requests got as far as a library function.
  EXPECT_TRUE(calls().empty() || calls() == std::vector<std::string>{""});

  setenv("ULINKTCP_FAIL", "UPSuploadPld", 1);
  TestList request, reply;
  request.verb(kTransmit).add(kShipper, int32_t{pld_test::kShipperId}).add(kId, unsent);
  EXPECT_EQ(ups::ups_transmit_request(request, reply, context_), 49);
  // After a failed upload the file keeps its unsent name, so it can be transmitted again.
  EXPECT_TRUE(std::filesystem::exists(path(unsent)));

  unsetenv("ULINKTCP_FAIL");
  ups::set_link_binding(std::make_unique<ups::LinkBinding>("ULINKTCP"));
  // The same request is used again for the binding failures, whose statuses reach the caller
  // unchanged.
  EXPECT_EQ(ups::ups_transmit_request(request, reply, context_), 228);
  use_standin(false);
  EXPECT_EQ(ups::ups_transmit_request(request, reply, context_), 314);

  // The incomplete library is still in place here. Getting 303 and not 314 shows that the shipper
  // is checked before the link is bound.
  foundation::UpsShipperRecord s = shipper();
  s.zone_structure = 0;
  set_shipper(s);
  EXPECT_EQ(ups::ups_transmit_request(request, reply, context_), 303);
}

TEST_F(Link, UnloadDisconnectsABoundLink) {
  pld_test::LogCapture log;
  // Unloading must not bind the library just to disconnect it.
  ups::ulink_unload();
  EXPECT_TRUE(calls().empty()) << "not bound yet";
  ASSERT_EQ(ups::ulink_bind(), 0);
  ups::ulink_unload();
  EXPECT_EQ(calls(), std::vector<std::string>{"UPSDisconnect"});
  setenv("ULINKTCP_FAIL", "UPSDisconnect", 1);
  // No new bind is made before this call, yet the disconnect reaches the library again and fails
  // there. The error goes to the log.
  ups::ulink_unload();
  EXPECT_TRUE(log.has("UPSlink disconnect error #7")) << log.all();
}

TEST_F(Link, CommissioningOperationSendsOnlyItsDataFile) {
  // Without a DATA text, operation 17 builds CMSN.TMP from this template and sends it. The second
  // request names that same file itself, so it depends on the first having run.
  pld_test::write_text(path("CMSN.TPL"), "F=|FLOPPY|\r\n");
  TestList built, given, refused;
  ASSERT_EQ(query_transmit(17, built), 0);
  EXPECT_EQ(built.texts(kVar), std::vector<std::string>{"UPScmsn"});
  EXPECT_EQ(built.texts(kValue), std::vector<std::string>{"0"});
  ASSERT_EQ(query_transmit(17, given, {"CMSN.TMP"}), 0);
  EXPECT_EQ(query_transmit(17, refused, {"/etc/passwd"}), 12);
  // Two lines for three requests: the refused path never reached the library.
  EXPECT_EQ(calls(), (std::vector<std::string>{"UPScmsn 999AA1 CMSN.TMP", "UPScmsn 999AA1 CMSN.TMP"}));
}

TEST_F(Link, UploadOperationSendsOnlyPldFiles) {
  const std::string unsent = pld_file('`');
  pld_test::write_text(path(unsent), "PLD DATA");
  TestList refused, missing, sent;
  EXPECT_EQ(query_transmit(21, missing), 3);
  EXPECT_EQ(query_transmit(21, refused, {"/etc/passwd"}), 12);
  ASSERT_EQ(query_transmit(21, sent, {unsent}), 0);
  EXPECT_EQ(sent.texts(kValue), std::vector<std::string>{"Uploaded " + path(unsent)});
  setenv("ULINKTCP_FAIL", "UPSuploadPld", 1);
  TestList failed;
  // The same name is accepted a second time, so operation 21 leaves the file unmarked, unlike the
  // TRANSMIT request, which renames it. A failed upload still fills the reply with the library's
  // error number.
  EXPECT_EQ(query_transmit(21, failed, {unsent}), 49);
  EXPECT_EQ(failed.texts(kErrCode), std::vector<std::string>{"7"});
}

}  // namespace
