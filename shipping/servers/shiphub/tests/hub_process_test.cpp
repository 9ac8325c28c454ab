// SHIPHUB as a process, asked by an independent Python client: the fixed lists, the shippers,
// the system numbers, the scripts and their report, and the single-instance scan.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/registry.h"

#include "hub_fixture.h"

namespace shiphub_test {
namespace {

// Item ids of the requests and replies. Requests below also write some of them as plain numbers:
// 119 is kName, 165 is kScript and 166 is kValue.
constexpr int kId = 118, kName = 119, kSymbol = 52, kShortName = 177, kValue = 166, kData = 153, kLength = 53;
constexpr int kErrCode = 258, kLock = 267, kPrintCmd = 154, kScript = 165, kMachine = 230;

using HubServer = HubProcess;

// The requests go over one connection, and replies are matched to them by position. The texts are
// compared byte for byte, so the expected strings have to follow the served lists exactly.
TEST_F(HubServer, AnswersTheFixedListsAsTheyStand) {
  ASSERT_TRUE(start_hub());
  std::vector<Reply> replies = ask({{{72, ""}, {60, ""}}, {{72, ""}, {65, ""}}, {{72, ""}, {215, ""}},
                                    {{72, ""}, {90, ""}}, {{72, ""}, {151, ""}}, {{72, ""}, {186, ""}},
                                    {{72, ""}, {117, ""}}, {{72, ""}, {999, ""}}, {{4, ""}}});
  // Must be an ASSERT: the lines below index replies, which would run past the end if one were
  // missing.
  ASSERT_EQ(replies.size(), 9u);
  const Reply& terms = replies[0];
  EXPECT_EQ(count_of(terms, kId), 14);
  EXPECT_EQ(value_of(terms, kSymbol, 0), "SHIPPER");
  EXPECT_EQ(value_of(terms, kShortName, 0), "DDP");
  EXPECT_EQ(value_of(terms, kName, 1), "Freight Collect");
  EXPECT_EQ(value_of(terms, kName, 8), "Delivered at Fontier");
  EXPECT_EQ(value_of(terms, kName, 13), "Delivered Duty Paid, V.A.T. Unpaid");
  EXPECT_EQ(count_of(replies[1], kId), 5);
  EXPECT_EQ(value_of(replies[1], kName, 4), "Carrier Letter");
  EXPECT_EQ(count_of(replies[2], kId), 25);
  EXPECT_EQ(value_of(replies[2], kSymbol, 0), "NEXTDAY_8_00_AM");
  // Positions count from 0, so 24 is the last of the 25 entries.
  EXPECT_EQ(value_of(replies[2], kId, 24), "30000");
  EXPECT_EQ(value_of(replies[2], kName, 24), "No Commitment");
  EXPECT_EQ(value_of(replies[3], kId), "6");
  EXPECT_EQ(value_of(replies[4], kName), "Standard");
  EXPECT_EQ(value_of(replies[5], kName), "Script");
  // An empty list is a normal answer with code 0, unlike the unknown list 999 and the bare request
  // 4, which both answer 3.
  EXPECT_EQ(count_of(replies[6], kId), 0);
  EXPECT_EQ(code_of(replies[6]), 0);
  EXPECT_EQ(code_of(replies[7]), 3);
  EXPECT_EQ(code_of(replies[8]), 3);
}

// The requests build on each other: two adds, a refused and an accepted change of shipper 2, two
// listings, a change without an id, the removal of shipper 1 and a last listing. Moving one
// changes what the later replies must hold.
TEST_F(HubServer, KeepsShippersWithTheirChecks) {
  ASSERT_TRUE(start_hub());
  std::vector<Reply> replies =
      ask({{{242, ""}, {220, ""}, {342, address_token("ACME", "Joe", "3125550100")}, {288, "ACME"}},
           {{242, ""}, {220, ""}, {342, address_token("", "Joe", "3125550100")}, {288, "NONAME"}},
           {{269, ""}, {220, "2"}, {288, std::string(21, 'A')}},
           {{269, ""}, {220, "2"}, {342, address_token("Globex", "Ann", "3125550199")}, {288, "GLOBEX"}},
           {{72, ""}, {220, ""}},
           {{72, ""}, {220, "2"}},
           {{269, ""}, {220, ""}},
           {{243, ""}, {220, "1"}},
           {{72, ""}, {220, ""}}});
  ASSERT_EQ(replies.size(), 9u);
  EXPECT_EQ(value_of(replies[0], kId), "1");
  // The missing company does not stop the add; the row still gets the next id.
  EXPECT_EQ(value_of(replies[1], kId), "2");
  // The 21-letter abbreviation is refused at once with a code, where a blank company is just noted
  // in the row.
  EXPECT_EQ(code_of(replies[2]), 192);
  EXPECT_EQ(code_of(replies[3]), 0);
  const Reply& all = replies[4];
  EXPECT_EQ(count_of(all, kId), 2);
  EXPECT_EQ(value_of(all, kName, 0), "ACME");
  EXPECT_EQ(value_of(all, kSymbol, 0), "ACME");
  EXPECT_EQ(value_of(all, kErrCode, 0), "0");
  EXPECT_EQ(value_of(all, kLock, 0), "False");
  EXPECT_EQ(value_of(all, 342, 0), address_token("ACME", "Joe", "3125550100"));  // the same bytes
  EXPECT_EQ(value_of(replies[5], kName), "Globex");
  // Asking for id 2 must list that row alone although two exist at this point.
  EXPECT_EQ(count_of(replies[5], kId), 1);
  EXPECT_EQ(code_of(replies[6]), 3);
  EXPECT_EQ(code_of(replies[7]), 0);
  // Removing shipper 1 does not renumber the other, which keeps id 2.
  EXPECT_EQ(value_of(replies[8], kId), "2");
  EXPECT_EQ(count_of(replies[8], kId), 1);
  // These texts come from the log that log_shipper writes, not from a reply.
  EXPECT_TRUE(hub_->wait_for("  Company Name: Globex"));
  EXPECT_TRUE(hub_->wait_for("  Programs using this Shipper: None"));
}

TEST_F(HubServer, ReportsAShipperWithoutCompany) {
  ASSERT_TRUE(start_hub());
  // A company of one space passes as present but is blank to the validation, which gives 241.
  Reply added = ask_one({{242, ""}, {220, ""}, {342, address_token(" ", "Joe", "3125550100")}, {288, "ACME"}});
  // The add itself succeeds; the fault appears later as the listed row's error code, with a
  // substitute name in place of the blank one.
  EXPECT_EQ(code_of(added), 0);
  Reply listed = ask_one({{72, ""}, {220, ""}});
  EXPECT_EQ(value_of(listed, kErrCode), "241");
  EXPECT_EQ(value_of(listed, kName), "Shipper Undefined");
  EXPECT_TRUE(hub_->wait_for("Shipper Information: (Invalid company name)"));
}

// Number 7 does not exist at first, so it starts at 1 and then gives 2. The change sets value
// 2147483645, STOP 2147483646 and step 2; the next number would be 2147483647, past STOP, so it is
// 1 again.
TEST_F(HubServer, CountsSystemNumbersWithinTheirRange) {
  ASSERT_TRUE(start_hub());
  std::vector<Reply> replies = ask({{{158, ""}, {84, "7"}},
                                    {{158, ""}, {84, "7"}},
                                    {{269, ""}, {84, "7"}, {166, "2147483645"}, {14, "2147483646"}, {38, "2"}},
                                    {{158, ""}, {84, "7"}},
                                    {{72, ""}, {84, ""}},
                                    {{158, ""}, {84, ""}}});
  ASSERT_EQ(replies.size(), 6u);
  EXPECT_EQ(value_of(replies[0], kValue), "1");
  EXPECT_EQ(value_of(replies[1], kValue), "2");
  EXPECT_EQ(code_of(replies[2]), 0);
  EXPECT_EQ(value_of(replies[3], kValue), "1");
  EXPECT_EQ(value_of(replies[4], kId), "7");
  EXPECT_EQ(value_of(replies[4], 13), "1");
  EXPECT_EQ(value_of(replies[4], 14), "2147483646");
  EXPECT_EQ(value_of(replies[4], 38), "2");
  // Taking a number needs an id, while listing with an empty id returns the rows that exist.
  EXPECT_EQ(code_of(replies[5]), 3);

  // The numbers outlive the server.
  hub_->signal(SIGTERM);
  // The first server has to be gone before the next starts, as both use the same data directory
  // and port and a second one on the machine refuses to run.
  ASSERT_EQ(hub_->wait_exit(), 0);
  ASSERT_TRUE(start_hub());
  // The saved value 1 and the saved step 2 give 3, which shows that the step outlived the restart
  // as well.
  EXPECT_EQ(value_of(ask_one({{158, ""}, {84, "7"}}), kValue), "3");
}

TEST_F(HubServer, StoresScriptsAndPrintsThem) {
  ASSERT_TRUE(start_hub());
  const Request names = {{kScript, "Daily"}, {kName, "SHIPPING"}, {kMachine, "STATION1"}};
  // request is taken by value, so names and page stay unchanged and can be reused in the requests
  // below.
  auto with = [&](Request request, const Request& more) {
    request.insert(request.end(), more.begin(), more.end());
    return request;
  };
  // Shared by the request that checks the page values and by the two that print, so those that
  // fail differ from it in known items.
  const Request page = {{155, "1"}, {117, "7"}, {151, "100"}};
  // Order matters here too: the script is stored before it is read, listed and printed, and it is
  // removed just before the last read, which must then fail.
  std::vector<Reply> replies = ask({
      with({{269, ""}}, with(names, {{kData, "first\r\nsecond"}})),
      with({{269, ""}}, names),
      with({{188, ""}}, names),
      {{72, ""}, {119, ""}},
      {{72, ""}, {165, ""}, {kName, "shipping"}},
      {{72, ""}, {165, ""}, {kName, "OTHER"}},
      with({{158, ""}, {10, ""}}, page),
      {{158, ""}, {10, ""}, {155, "10001"}, {117, "7"}, {151, "100"}},
      {{158, ""}, {10, ""}, {155, "1"}, {117, "0"}, {151, "100"}},
      {{158, ""}, {10, ""}, {155, "1"}, {117, "7"}, {151, "7"}},
      with(with({{10, ""}}, page), with(names, {{kPrintCmd, "11"}, {kPrintCmd, "0"}, {kPrintCmd, "80"}})),
      with(with({{10, ""}}, page), with(names, {{kPrintCmd, "12"}, {kPrintCmd, "0"}, {kPrintCmd, "80"}})),
      with({{243, ""}}, names),
      with({{188, ""}}, names),
  });
  ASSERT_EQ(replies.size(), 14u);
  EXPECT_EQ(code_of(replies[0]), 0);
  // The same names without any data are refused with 108, and the script stored before stays, as
  // the next reply shows.
  EXPECT_EQ(code_of(replies[1]), 108);
  // "first" and "second" with the two bytes of the line end: 5 + 2 + 6 = 13.
  EXPECT_EQ(value_of(replies[2], kLength), "13");
  EXPECT_EQ(value_of(replies[2], kData), "first\r\nsecond");
  EXPECT_EQ(value_of(replies[3], kName), "SHIPPING");
  // The application was stored as "SHIPPING" and is asked for as "shipping", so the match ignores
  // case; "OTHER" finds nothing and gives 114.
  EXPECT_EQ(value_of(replies[4], kScript), "Daily");
  EXPECT_EQ(value_of(replies[4], kMachine), "STATION1");
  EXPECT_EQ(code_of(replies[5]), 114);
  // The page values pass as they stand. The three requests after it spoil one value each, and each
  // gets a code of its own: 155 gives 85, 117 gives 84 and 151 gives 59.
  EXPECT_EQ(value_of(replies[6], kValue), "True");
  EXPECT_EQ(code_of(replies[7]), 85);
  EXPECT_EQ(code_of(replies[8]), 84);
  EXPECT_EQ(code_of(replies[9]), 59);
  // The two print requests differ in their first print value alone: 11 is refused with 84, and 12
  // yields the report below.
  EXPECT_EQ(code_of(replies[10]), 84);
  const Reply& report = replies[11];
  EXPECT_EQ(value_of(report, kPrintCmd), "1");
  EXPECT_EQ(value_of(report, kData, 1), "Script:      Daily                     Argument: ");
  EXPECT_EQ(value_of(report, kData, 2), std::string(80, '-'));
  // The line end inside the script splits its text into two report lines.
  EXPECT_EQ(value_of(report, kData, 4), "first");
  EXPECT_EQ(value_of(report, kData, 5), "second");
  // "Page 1" is centred under the 80 dashes: 37 blanks before it and 6 characters leave 37 after
  // it.
  EXPECT_EQ(value_of(report, kData, 11), std::string(37, ' ') + "Page 1");
  EXPECT_EQ(code_of(replies[12]), 0);
  EXPECT_EQ(code_of(replies[13]), 114);
  // Removing the script must also delete its file; 00000001.SCR is the name the first stored
  // script gets in a fresh data directory.
  EXPECT_FALSE(std::filesystem::exists(root_ / "data" / "00000001.SCR"));
}

// A separate Python reader opens the stored file, so the format is checked without the server's
// own reading code.
TEST_F(HubServer, SealsTheScriptsItStores) {
  ASSERT_TRUE(start_hub());
  // The quotes in the text must come back unchanged; the reader prints them escaped, as JSON
  // requires.
  EXPECT_EQ(code_of(ask_one({{269, ""}, {kScript, "Daily"}, {kName, "SHIPPING"}, {kMachine, "STATION1"},
                             {kData, "print \"label\""}})),
            0);
  std::string read;
  ASSERT_EQ(run({"/usr/bin/python3", SHIPHUB_TEST_DIR "/script_reader.py", (root_ / "data" / "00000001.SCR").string()},
                &read),
            0);
  EXPECT_EQ(read,
            "{\"application\": \"SHIPPING\", \"machine\": \"STATION1\", \"name\": \"Daily\", \"body\": "
            "\"print \\\"label\\\"\"}\n");
}

TEST_F(HubServer, LogsLongTextsQuotedAndCutWithoutAWidthSwitch) {
  const std::filesystem::path log = root_ / "hub.log";
  // start_hub appends its own "-d 2" after these switches, and the first of a switch counts, so
  // level 4 holds.
  ASSERT_TRUE(start_hub("-d 4 -b 10 -l " + log.string()));
  const std::string text(1500, 'q');
  EXPECT_EQ(code_of(ask_one({{269, ""}, {kScript, "Long"}, {kName, "APP"}, {kMachine, "M1"}, {kData, text}})),
            0);
  std::ifstream in(log);
  // The extra parentheses keep this from being parsed as a function declaration; the empty braces
  // stand for the end-of-stream iterator.
  const std::string logged((std::istreambuf_iterator<char>(in)), {});
  // The closing quote straight after 1000 letters shows that the 1500 were cut, since a longer
  // text would have another letter there.
  EXPECT_NE(logged.find("  DATA            \"" + std::string(1000, 'q') + "\"\r\n"), std::string::npos);
}

TEST_F(HubServer, RunsOncePerMachine) {
  ASSERT_TRUE(start_hub());
  std::filesystem::create_directories(root_ / "second");
  // A second one on the first one's own port refuses before it offers a transport: it never
  // meets the port in use, and offers no socket.
  std::unique_ptr<ServerProcess> second;
  // start_in is called directly because start_hub would answer a port in use by choosing another
  // port, and this test needs the second server on the first one's port.
  EXPECT_FALSE(process_test::start_in(second, root_ / "second",
                                      "'" + bin_dir() + "/SHIPHUB' -d 2 -p " + std::to_string(port_), "Ready...",
                                      "Fatal Error"));
  EXPECT_TRUE(second->wait_for("Scanning for other Dravenport Servers..."));
  EXPECT_TRUE(second->wait_for("The Dravenport Server is already running on this machine."));
  EXPECT_EQ(second->wait_exit(), 1);
  EXPECT_EQ(second->count("Supports Socket IPC", 0), 0);
  // Code 10048 would mean that it had tried to bind the port, so its absence shows that the scan
  // stopped it earlier.
  EXPECT_EQ(second->count("Code 10048", 0), 0);
  // The refusal also comes before the second server writes its resource file into its own
  // directory.
  EXPECT_FALSE(std::filesystem::exists(root_ / "second" / "SHIPHUB.RSC"));
  // The first still serves once the scan's probe has left it.
  EXPECT_TRUE(hub_->wait_for("Client Disconnected: Thread 10"));
  EXPECT_EQ(value_of(ask_one({{72, ""}, {90, ""}}), kId), "6");

  // Without the scan, on pipes and a port of its own, a second one starts.
  std::filesystem::create_directories(root_ / "pipes2");
  std::filesystem::permissions(root_ / "pipes2", std::filesystem::perms::owner_all);
  // Affects servers started from here on; the first one is already running and keeps its own pipe
  // directory.
  setenv("PIPE_DIR", (root_ / "pipes2").c_str(), 1);
  port_ = free_port();
  ASSERT_TRUE(start_hub("-x", &second, root_ / "second"));
  // The scan must be skipped altogether, not run and ignored, so its opening line may not appear.
  EXPECT_EQ(second->count("Scanning for other Dravenport Servers..."), 0);
  // TearDown stops just the fixture's own processes, so this local one is ended here.
  second->signal(SIGTERM);
  EXPECT_EQ(second->wait_exit(), 0);
}

TEST_F(HubServer, FindsAServerOfTheNetworkOnItsPort) {
  // Another server machine of the setting, 127.0.0.2, answers on the port; this one listens on
  // 127.0.0.1 only.
  platform::RegKey key;
  ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport"), 0);
  ASSERT_EQ(key.set_string("LISTENADDR", "127.0.0.1"), 0);
  int listening = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(0x7F000002);
  address.sin_port = htons(static_cast<uint16_t>(port_));
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // No accept is needed: the system completes a connection from the backlog, which is enough for
  // the port to answer.
  ASSERT_EQ(::listen(listening, 4), 0);
  // SetUp clears this variable for every test, so it has to be set here and does not carry over to
  // the next one.
  setenv("NETWORK_SERVERS", "127.0.0.2", 1);
  // The failure is not Code 10048, so start_hub gives up at once and keeps the port that the
  // test's socket occupies.
  EXPECT_FALSE(start_hub());
  EXPECT_TRUE(hub_->wait_for("The Dravenport Server is already running on 127.0.0.2."));
  ::close(listening);
}

}  // namespace
}  // namespace shiphub_test
