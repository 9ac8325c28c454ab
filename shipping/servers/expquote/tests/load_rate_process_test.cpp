// LOAD RATE through EXPQUOTE as a process: a shipper's own rates from a mapped drive or the
// import directory, the shipment rated from them (figures worked out by hand), kept over a
// restart; and the loads refused, which leave the shipper as it was.
#include <algorithm>
#include <fstream>

#include "expquote_fixture.h"
#include "kmrtoken/token_ids.h"
#include "package_fixture.h"

namespace {

using expquote_test::chicago;
using expquote_test::code_of;
using expquote_test::ExpquoteProcess;
using expquote_test::Reply;
using expquote_test::Request;
using expquote_test::ship_date;
using expquote_test::value_of;

const char* const kAccount = "123356789";  // the seeded shippers'

std::string rate_line(const std::string& head, const std::string& minimum, const std::string& breaks,
                      const std::string& rates, const std::string& above) {
  std::string line = head + "|" + minimum + "|" + breaks;
  for (size_t n = std::count(breaks.begin(), breaks.end(), '|'); n < 20; ++n) line += "0|";
  line += rates;
  for (size_t n = std::count(rates.begin(), rates.end(), '|'); n < 20; ++n) line += "0.00|";
  return line + above + "|100|Rates 2027||0|0|";
}

struct RateFiles {
  std::string id = std::string("DHL RATE DISK\n") + kAccount + "\n";
  std::string rates = rate_line("ZR001|D|1", "10.00", "5|10|", "1.00|0.80|", "0.50") + "\n" +
                      rate_line("ZSP01|X|1", "7.00", "", "", "0.00") + "\n";
  std::string directory = "ORD|ZR001|||1|||O'Hare|Chicago|IL|USA||\n";
  std::string specials = "ORD|X|P|ZSP01|\n";
  std::vector<std::string> omitted;

  void write(const std::filesystem::path& dir) const {
    std::filesystem::create_directories(dir);
    const std::pair<const char*, const std::string*> files[] = {
        {"DHLRATE.ID", &id}, {"RATE.DLM", &rates}, {"DIRECT.DLM", &directory}, {"SPECIAL.DLM", &specials}};
    for (const auto& [name, text] : files) {
      if (std::find(omitted.begin(), omitted.end(), name) != omitted.end()) continue;
      std::ofstream(dir / name, std::ios::binary) << *text;
    }
  }
};

Request package(const std::string& list) {
  return {{TOKEN_ITEM, ""},       {TOKEN_LISTID, list},  {TOKEN_SERVICE, "1"},   {TOKEN_PKGTYPE, "100"},
          {TOKEN_WEIGHT, "2.5"},  {TOKEN_SHIPDATE, ship_date()}, {TOKEN_REF, "PO-1"}, {TOKEN_RCPNA, chicago()}};
}

Request load(const std::string& shipper, const std::string& drive) {
  return {{TOKEN_LOAD, ""}, {TOKEN_RATE, ""}, {TOKEN_SHIPPER, shipper}, {TOKEN_FILENAME, drive}};
}

class ExpquoteLoadRate : public ExpquoteProcess {
 protected:
  void SetUp() override {
    ExpquoteProcess::SetUp();
    std::string drives;
    for (char letter : std::string("ACDEF")) {
      drives += std::string(drives.empty() ? "" : ";") + letter + "=" + (root_ / "drives" / std::string(1, letter)).string();
    }
    setenv("KESMOOR_OFFLOAD_DRIVES", drives.c_str(), 1);
    seed();
    start_hub();
  }
  void TearDown() override {
    ExpquoteProcess::TearDown();
    unsetenv("KESMOOR_OFFLOAD_DRIVES");
  }
  std::filesystem::path drive(char letter) { return root_ / "drives" / std::string(1, letter); }

  // Two packages of 2.5 lb to Chicago on one list, rated.
  Reply rated(const std::string& list) {
    const std::vector<Reply> replies = ask({
        {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
        {{TOKEN_START, ""}, {TOKEN_LISTID, list}, {TOKEN_SHIPPER, "1"}},
        package(list),
        package(list),
        {{TOKEN_RATE, ""}, {TOKEN_LISTID, list}},
        {{TOKEN_UNLOCK, ""}, {TOKEN_SHIPPER, "1"}},
    });
    EXPECT_EQ(replies.size(), 6u);
    for (size_t n = 0; n + 1 < replies.size(); ++n) EXPECT_EQ(code_of(replies[n]), 0) << n;
    return replies.size() > 4 ? replies[4] : Reply{};
  }
};

TEST_F(ExpquoteLoadRate, TheShippersOwnRatesRateItsShipmentsFromThen) {
  RateFiles().write(drive('A'));
  ASSERT_TRUE(start_server());
  // Standard rates first: 6 lb in zone 1 at 45.00 and the 2.00 of what is not a document.
  EXPECT_EQ(value_of(rated("61"), TOKEN_TOTAL), "47.00");

  const Reply loaded = ask_one(load("1", "A:"));
  EXPECT_EQ(code_of(loaded), 0);
  for (const char* line : {"Verifying account number...", "Scanning rate file...", "Reading rate file...",
                           "Getting rating series...", "Saving rates...", "Loading rates: Done"}) {
    EXPECT_TRUE(server_->wait_for(line, 20000)) << line;
  }
  const Reply shippers = ask_one({{TOKEN_ENUM, ""}, {TOKEN_SHIPPER, ""}});
  EXPECT_EQ(value_of(shippers, TOKEN_RATE, 0), "True");
  EXPECT_EQ(value_of(shippers, TOKEN_RATE, 1), "False") << "only the shipper named";

  // The shipment's 6 lb to ORD (class D, series Z): ZR001D1, 10.00 + 5 x 1.00 + 1 x 0.80.
  Reply reply = rated("62");
  EXPECT_EQ(value_of(reply, TOKEN_BASE), "15.80");
  EXPECT_EQ(value_of(reply, TOKEN_TOTAL), "15.80");

  // The rates stay in the resource file.
  server_->signal(SIGTERM);
  ASSERT_EQ(server_->wait_exit(15000), 0);
  ASSERT_TRUE(start_server());
  EXPECT_EQ(server_->count("    Using Customized Rates:         Yes", 0), 1);
  reply = rated("63");
  EXPECT_EQ(value_of(reply, TOKEN_TOTAL), "15.80");
}

TEST_F(ExpquoteLoadRate, WithoutADriveTheFilesComeFromTheImportDirectory) {
  RateFiles files;
  files.rates = rate_line("ZR001|D|1", "20.00", "", "", "1.00") + "\n" + rate_line("ZSP01|X|1", "7.00", "", "", "0.00");
  files.write(root_ / "import");
  ASSERT_TRUE(start_server());
  EXPECT_EQ(code_of(ask_one(load("1", ""))), 0);
  EXPECT_EQ(value_of(rated("71"), TOKEN_TOTAL), "26.00") << "20.00 + 6 x 1.00";
}

TEST_F(ExpquoteLoadRate, RefusedLoadsSayWhyAndKeepTheShipperAsItWas) {
  RateFiles files;
  files.omitted = {"SPECIAL.DLM"};
  files.write(drive('C'));
  files = RateFiles();
  files.id = "DHL RATE DISK\n999999999\n";
  files.write(drive('D'));
  files = RateFiles();
  files.rates = RateFiles().rates + "ZR002|D|1|10.00|\n";
  files.write(drive('E'));
  files = RateFiles();
  files.specials = "ORD|X|P|QSP01|\n";
  files.write(drive('F'));
  ASSERT_TRUE(start_server());

  struct Case {
    const char* what;
    Request request;
    int code;
    const char* line;  // in the server's log; "" for none
  };
  const Case cases[] = {
      {"a drive no setting maps", load("2", "B:"), 342, "Unable to find file \"B:\\DHLRATE.ID\""},
      {"a drive missing a file", load("2", "C"), 342, "Unable to find file \"C:\\SPECIAL.DLM\""},
      {"another account on the disk", load("2", "D:\\"), 342,
       "Account number '123356789' does not match '999999999' on disk"},
      {"a line short of fields", load("2", "E:"), 342, "File \"E:\\RATE.DLM\", line 3: contains 4 fields"},
      {"no series", load("2", "F:"), 342, "No special rate series found"},
      {"a path past the drive", load("2", "A:\\..\\x"), 27, ""},
      {"a directory of its own", load("2", "rates/"), 27, ""},
      {"no FILENAME", {{TOKEN_LOAD, ""}, {TOKEN_RATE, ""}, {TOKEN_SHIPPER, "2"}}, 27, ""},
      {"an unknown shipper", load("7", "C:"), 148, ""},
      {"LOAD of another object", {{TOKEN_LOAD, ""}, {TOKEN_ZONE, ""}, {TOKEN_FILENAME, "A:"}}, 3, ""},
  };
  std::vector<Request> requests;
  for (const Case& c : cases) requests.push_back(c.request);
  const std::vector<Reply> replies = ask(requests);
  ASSERT_EQ(replies.size(), std::size(cases));
  for (size_t n = 0; n < replies.size(); ++n) {
    EXPECT_EQ(code_of(replies[n]), cases[n].code) << cases[n].what;
    if (*cases[n].line != '\0') {
      EXPECT_TRUE(server_->wait_for(cases[n].line, 20000)) << cases[n].what;
    }
  }
  EXPECT_EQ(value_of(replies[0], expquote_test::kMessage), "See server window for more information");
  EXPECT_EQ(server_->count("Saving rates...", 0), 0);
  const Reply shippers = ask_one({{TOKEN_ENUM, ""}, {TOKEN_SHIPPER, ""}});
  EXPECT_EQ(value_of(shippers, TOKEN_RATE, 1), "False");
}

}  // namespace
