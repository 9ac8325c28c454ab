// PKGQUOTE as a process: start-up from the seed data with the fake shipping server, requests
// from another process over the pipe and the socket, refused starts and the orderly end.
#include "kmrtoken/token_ids.h"
#include "pkgquote_fixture.h"

namespace {

using pkgquote_test::code_of;
using pkgquote_test::PkgquoteProcess;
using pkgquote_test::Reply;
using pkgquote_test::Request;
using pkgquote_test::value_of;

TEST_F(PkgquoteProcess, AnswersOverPipeAndSocketAndEndsNormallyOnSigterm) {
  seed();
  start_hub();
  ASSERT_TRUE(start_server());
  const Request enum_carrier{{TOKEN_ENUM, ""}, {TOKEN_CARRIER, ""}};
  // Port 0 sends the request over the pipe, any other value over the socket. The same request must
  // get the same answer either way.
  for (int socket_port : {0, port()}) {
    const Reply reply = ask_one(enum_carrier, socket_port);
    EXPECT_EQ(code_of(reply), 0) << socket_port;
    EXPECT_EQ(value_of(reply, TOKEN_NAME), "United Parcel Service") << socket_port;
    EXPECT_EQ(value_of(reply, TOKEN_SYMBOL), "UPS") << socket_port;
  }
  server_->signal(SIGTERM);
  // The exit has to be awaited before the output is searched, because the closing message is
  // written while the server is shutting down.
  EXPECT_EQ(server_->wait_exit(15000), 0);
  EXPECT_EQ(server_->count("Normal Exit", 0), 1);
}

TEST_F(PkgquoteProcess, RequestsNotServedOrRefusedAnswerTheirStatus) {
  seed();
  start_hub();
  ASSERT_TRUE(start_server());
  struct Case {
    const char* what;
    Request request;
    int code;
  };
  // Most codes here are refusals, but CANCEL and REFRESH SHIPPER succeed, so the batch also shows
  // that a refused request does not keep later ones from being served. The order matters: the
  // checks at the end pick replies 0 and 5 by position.
  const Case cases[] = {
      {"QUERY SHIPPER", {{TOKEN_QUERY, ""}, {TOKEN_SHIPPER, ""}}, 3},
      {"REFRESH ORIGIN", {{TOKEN_REFRESH, ""}, {TOKEN_ORIGIN, ""}}, 3},
      {"LOCK ORIGIN", {{TOKEN_LOCK, ""}, {TOKEN_ORIGIN, ""}}, 3},
      {"an unknown verb", {{TOKEN_AIRBILL_NUM, ""}}, 3},
      {"QUERY SHIPFILE without its close-out file", {{TOKEN_QUERY, ""}, {TOKEN_SHIPFILE, ""}}, 3},
      {"OPEN without the carrier's link library", {{TOKEN_OPEN, ""}}, 228},
      {"CANCEL", {{TOKEN_CANCEL, ""}}, 0},
      {"REFRESH SHIPPER, alone behind the gate", {{TOKEN_REFRESH, ""}, {TOKEN_SHIPPER, ""}}, 0},
      {"LIST BAND of a shipper not in use", {{TOKEN_LIST, ""}, {TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}}, 183},
      {"VOID of no shipment", {{TOKEN_VOID, ""}, {TOKEN_ID, "77"}}, 35},
  };
  std::vector<Request> requests;
  for (const Case& c : cases) requests.push_back(c.request);
  const std::vector<Reply> replies = ask(requests);
  // Fatal because the loop below pairs each reply with the case at the same index.
  ASSERT_EQ(replies.size(), std::size(cases));
  for (size_t n = 0; n < replies.size(); ++n) {
    EXPECT_EQ(code_of(replies[n]), cases[n].code) << cases[n].what;
    EXPECT_NE(value_of(replies[n], pkgquote_test::kMessage), "<none>") << cases[n].what;
  }
  EXPECT_EQ(value_of(replies[0], pkgquote_test::kMessage), "Invalid command");
  EXPECT_EQ(value_of(replies[5], pkgquote_test::kMessage), "Problem loading DLL");
}

TEST_F(PkgquoteProcess, ServesThroughTheCompletionPortToo) {
  seed();
  start_hub();
  // The extra option selects the other way of serving. The test repeats one accepted and one
  // refused request over both transports and then expects the same orderly exit.
  ASSERT_TRUE(start_server("-w 2"));
  for (int socket_port : {0, port()}) {
    const std::vector<Reply> replies = ask({{{TOKEN_CANCEL, ""}}, {{TOKEN_QUERY, ""}, {TOKEN_SHIPPER, ""}}}, socket_port);
    ASSERT_EQ(replies.size(), 2u) << socket_port;
    EXPECT_EQ(code_of(replies[0]), 0) << socket_port;
    EXPECT_EQ(code_of(replies[1]), 3) << socket_port;
  }
  server_->signal(SIGTERM);
  EXPECT_EQ(server_->wait_exit(15000), 0);
}

TEST_F(PkgquoteProcess, ShippersComeFromTheShippingServerAndLockThere) {
  seed();
  start_hub();
  ASSERT_TRUE(start_server());
  // The order of the batch is the test: the listing before LOCK shows shipper 2 as free and the
  // one after it as held. UNLOCK releases it again at the end.
  const std::vector<Reply> replies = ask({
      {{TOKEN_ENUM, ""}, {TOKEN_SHIPPER, ""}},
      {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "2"}},
      {{TOKEN_ENUM, ""}, {TOKEN_SHIPPER, ""}},
      {{TOKEN_UNLOCK, ""}, {TOKEN_SHIPPER, "2"}},
  });
  ASSERT_EQ(replies.size(), 4u);
  EXPECT_EQ(code_of(replies[0]), 0);
  EXPECT_EQ(value_of(replies[0], TOKEN_ID, 0), "1");
  EXPECT_EQ(value_of(replies[0], TOKEN_NAME, 0), "ACME");
  // The index counts the values of one token through the whole reply, so index 1 is the second
  // shipper's value.
  EXPECT_EQ(value_of(replies[0], TOKEN_ID, 1), "2");
  EXPECT_EQ(value_of(replies[0], TOKEN_NAME, 1), "GLOBEX");
  EXPECT_EQ(value_of(replies[0], TOKEN_LOCK, 1), "False");
  EXPECT_EQ(code_of(replies[1]), 0);
  EXPECT_EQ(value_of(replies[2], TOKEN_LOCK, 1), "True");
  EXPECT_EQ(code_of(replies[3]), 0);
  const std::string log = pkgquote_test::PkgquoteProcess::hub_log();
  // The lock must not be kept in this server alone. The two texts searched for differ in their
  // first number and both carry "2", the shipper of the LOCK and UNLOCK requests, so finding both
  // shows that each was passed on to the shipping server.
  EXPECT_NE(log.find("[[267, \"\"], [220, \"2\"]"), std::string::npos) << log;
  EXPECT_NE(log.find("[[268, \"\"], [220, \"2\"]"), std::string::npos) << log;
}

TEST_F(PkgquoteProcess, ModifyShipperRefusesEveryTextOneCharacterTooLong) {
  seed();
  start_hub();
  ASSERT_TRUE(start_server());
  struct Case {
    int token;
    size_t longest;
    int code;
  };
  const Case cases[] = {
      {TOKEN_ACCOUNT, 10, 1}, {TOKEN_CWTACCOUNT, 10, 1}, {TOKEN_HAZPHONE, 20, 131},
      {TOKEN_FID, 19, 273},   {TOKEN_CAS, 15, 274},      {TOKEN_USER, 24, 111},
  };
  std::vector<Request> requests;
  for (const Case& c : cases) {
    // One character over the limit is the shortest text that must be refused: for ACCOUNT, with a
    // limit of 10, that is eleven sevens. Digits are used throughout, so the length is what
    // differs from an acceptable value.
    requests.push_back({{TOKEN_MODIFY, ""}, {TOKEN_SHIPPER, "1"}, {c.token, std::string(c.longest + 1, '7')}});
  }
  const std::vector<Reply> replies = ask(requests);
  ASSERT_EQ(replies.size(), std::size(cases));
  for (size_t n = 0; n < replies.size(); ++n) EXPECT_EQ(code_of(replies[n]), cases[n].code) << cases[n].token;
}

TEST_F(PkgquoteProcess, LoadRateKeepsTheGoodChartAndRefusesTheBadOne) {
  seed();
  start_hub();
  // Both files go to the import directory, and the requests then name them without a path. The
  // temporary stream closes each file at the end of its statement, so the text is complete before
  // the server reads it.
  std::ofstream(root_ / "import" / "GOOD.DAT") << "[start]    discounts\n[name]     Zone two\n[service]  GND\n"
                                                  "[zone]     002-002\n[weight]   \n[discount] 10.00%\n[end]\n";
  std::ofstream(root_ / "import" / "BAD.DAT") << "[start]    discounts\n[name]     Broken\n[service]  NOPE\n[end]\n";
  ASSERT_TRUE(start_server());
  const std::vector<Reply> replies = ask({
      {{TOKEN_LOAD, ""}, {TOKEN_RATE, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_FILENAME, "GOOD.DAT"}},
      {{TOKEN_LOAD, ""}, {TOKEN_RATE, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_FILENAME, "BAD.DAT"}},
      {{TOKEN_ENUM, ""}, {TOKEN_RATE, ""}, {TOKEN_SHIPPER, "1"}},
  });
  ASSERT_EQ(replies.size(), 3u);
  EXPECT_EQ(code_of(replies[0]), 0);
  EXPECT_EQ(code_of(replies[1]), 342);
  EXPECT_EQ(code_of(replies[2]), 0);
  EXPECT_EQ(value_of(replies[2], TOKEN_NAME, 0), "Zone two");
  // One chart is listed after both loads: the refused file neither added its "Broken" chart nor
  // removed the one loaded before it.
  EXPECT_EQ(value_of(replies[2], TOKEN_NAME, 1), "<none>");
}

TEST_F(PkgquoteProcess, OldDiscountsBecomeASourceThatLoadsAndAreNotConvertedTwice) {
  // Kept in a variable because the second half of the test has to seed exactly the same old site
  // again.
  const std::vector<std::string> old_site{"--shipper", "1:ACME", "--shipper", "2:GLOBEX", "--old-discounts", "yes"};
  seed(old_site);
  start_hub();
  ASSERT_TRUE(start_server());
  // The number in the file name is the shipper's id. Shipper 1 has old discounts and gets
  // DISC1.DAT; shipper 2 gets no file.
  ASSERT_TRUE(std::filesystem::exists(root_ / "import" / "DISC1.DAT"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "import" / "DISC2.DAT"));
  const std::vector<Reply> replies = ask({
      {{TOKEN_LOAD, ""}, {TOKEN_RATE, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_FILENAME, "DISC1.DAT"}},
      {{TOKEN_ENUM, ""}, {TOKEN_RATE, ""}, {TOKEN_SHIPPER, "1"}},
  });
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(code_of(replies[0]), 0);
  EXPECT_EQ(value_of(replies[1], TOKEN_NAME, 0), "Ground");
  EXPECT_EQ(value_of(replies[1], TOKEN_NAME, 1), "2nd Day Air");
  server_->signal(SIGTERM);
  // The server has to be gone before the seed data is written again, since it works on that same
  // resource file.
  ASSERT_EQ(server_->wait_exit(15000), 0);

  // The resource file as it was before the first start, the converted file still there.
  seed(old_site);
  // The old discounts are back but DISC1.DAT still exists, so the conversion may not overwrite it.
  // The server refuses to start with exit code 1 and leaves the file to the operator.
  EXPECT_FALSE(start_server());
  EXPECT_EQ(server_->wait_exit(15000), 1);
  EXPECT_GE(server_->count("Old style discounts were found for shipper ACME.  However, the discount bulk load file, "
                          "\"DISC1.DAT\", could not be built.  It already exists.",
                          0),
            1);
}

TEST_F(PkgquoteProcess, OlderShipperRecordsAreWidenedAtStart) {
  seed({"--shipper", "1:ACME", "--shipper", "2:GLOBEX", "--record-size", "381"});
  start_hub();
  ASSERT_TRUE(start_server());
  EXPECT_EQ(server_->count("  Expanding shipper information...", 0), 1);
  const Reply reply = ask_one({{TOKEN_ENUM, ""}, {TOKEN_SHIPPER, ""}});
  EXPECT_EQ(code_of(reply), 0);
  // The second shipper's name checks the step from one record to the next: had the records kept
  // their old spacing under the new size, this name would be read from the wrong place.
  EXPECT_EQ(value_of(reply, TOKEN_NAME, 1), "GLOBEX");
  // The zone structure moved from 379 to 385: single zones for Next Day Air letters, the first
  // of each shipper's eight ZONE items.
  EXPECT_EQ(value_of(reply, TOKEN_ZONE, 0), "True");
  EXPECT_EQ(value_of(reply, TOKEN_ZONE, 1), "False");
  // With eight ZONE items to a shipper, indexes 0 to 7 belong to the first and index 8 is the
  // first item of the second, so both records were moved alike.
  EXPECT_EQ(value_of(reply, TOKEN_ZONE, 8), "True");
}

TEST_F(PkgquoteProcess, ARefusedRegistrationEndsTheStart) {
  seed();
  start_hub({"--register-code", "335"});
  EXPECT_FALSE(start_server());
  EXPECT_EQ(server_->wait_exit(15000), 1);
  EXPECT_GE(server_->count("The Dravenport Server disallowed registry.  The program is already running.", 0), 1);
  // A refused start must not look like an orderly end, so the normal closing message may not
  // appear.
  EXPECT_EQ(server_->count("Normal Exit", 0), 0);
}

TEST_F(PkgquoteProcess, AMissingSeedResourceEndsTheStartWithItsMessage) {
  struct Case {
    const char* omitted;
    const char* message;
  };
  // Each omitted table has its own message, so the operator can tell which one is absent. The id
  // is given as a signed 16-bit number: 33436 - 65536 = -32100.
  const Case cases[] = {
      {"-1", "Service information in resource is out of date."},
      {"-2", "Unable to load the origin table."},
      {"-32100", "Unable to load the switch table."},  // 33436 as a signed id
  };
  for (const Case& c : cases) {
    // The cases need separate directories and servers, so the loop runs SetUp and TearDown for
    // each one, in addition to the calls the framework makes around the test.
    SetUp();
    seed({"--shipper", "1:ACME", "--omit", c.omitted});
    start_hub();
    EXPECT_FALSE(start_server()) << c.omitted;
    EXPECT_EQ(server_->wait_exit(15000), 1) << c.omitted;
    // Searched after wait_exit(), when the process has ended and has written its last output.
    EXPECT_GE(server_->count(c.message, 0), 1) << c.omitted;
    TearDown();
  }
}

TEST_F(PkgquoteProcess, WithoutItsResourceFileTheServerDoesNotStart) {
  // The shipping server is started although nothing is seeded, so that the missing resource file
  // is the one thing that can stop the start.
  start_hub();
  EXPECT_FALSE(start_server());
  EXPECT_EQ(server_->wait_exit(15000), 1);
  EXPECT_GE(server_->count("Unable to open Resource File.", 0), 1);
}

}  // namespace
