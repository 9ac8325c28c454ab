// EXPQUOTE printing through the DHL modules: the thermal airwaybill of a shipment by its bundle,
// the manifest of a band in batches, the USA label only for a shipper that prints it; and the
// record query of the band.
#include <filesystem>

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

// Token numbers used raw in the print requests: kData reads the label text out of a PRINT reply,
// kPrintCmd is sent five times in one request, and kPrinter carries the printer's number.
constexpr int kData = 153, kPrintCmd = 154, kPrinter = 155;

// One ITEM request. The ship date is the same ship_date() that the band test passes as the ID of
// its BAND request, so the packages fall on the day being closed.
Request package(const std::string& list, const std::string& shipper) {
  return {{TOKEN_ITEM, ""},       {TOKEN_LISTID, list},  {TOKEN_SHIPPER, shipper},      {TOKEN_SERVICE, "1"},
          {TOKEN_PKGTYPE, "100"}, {TOKEN_WEIGHT, "2.5"}, {TOKEN_SHIPDATE, ship_date()}, {TOKEN_REF, "PO-7"},
          {TOKEN_RCPNA, chicago()}};
}

// Appends five fields that share one token, so only their order tells them apart. The request is
// taken by value and returned, which lets a caller add more fields behind them, as labels_of does
// with its MSNs.
Request page_printer(Request request) {
  for (const char* value : {"66", "0", "80", "132", "1"}) request.push_back({kPrintCmd, value});
  return request;
}

class ExpquotePrint : public ExpquoteProcess {
 protected:
  void SetUp() override {
    ExpquoteProcess::SetUp();
    // The modules must be in place before the server starts. This overload of copy_file throws
    // when the source is absent or the target already exists, so a bad setup fails here and not
    // later as a print error.
    for (const char* module : {"EXPTHERM.FMT", "EXPROLL.FMT", "EXPSTICK.FMT"}) {
      std::filesystem::copy_file(expquote_test::bin_dir() + "/" + module, root_ / "formats" / module);
    }
    // Shipper 1 has flag 1, airbill numbers from the range, and shipper 2 has flag 2, the USA
    // domestic label. MODIFY refuses with 342 to give one shipper both, so the tests need two
    // shippers.
    seed({"--shipper", "1:ACME:1", "--shipper", "2:GLOBEX:2"});
    std::filesystem::copy_file(DHL_SAMPLES_DIR "/DHLTEXTS.TXT", root_ / "data" / "DHLTEXTS.TXT");
    start_hub();
    ASSERT_TRUE(start_server());
  }

  // Two packages of one shipment for the shipper on a manifest list: the replies of LOCK, START,
  // both ITEMs and END.
  std::vector<Reply> ship_two(const std::string& shipper, const std::string& list) {
    const std::vector<Reply> replies = ask({
        {{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, shipper}},
        {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, list}},
        package(list, shipper),
        package(list, shipper),
        {{TOKEN_END, ""}, {TOKEN_LISTID, list}},
    });
    // The function returns a value, so the fatal ASSERT macros cannot be used here. A caller that
    // indexes the replies has to assert the size of five itself.
    EXPECT_EQ(replies.size(), 5u);
    for (const Reply& reply : replies) EXPECT_EQ(code_of(reply), 0) << value_of(reply, expquote_test::kMessage);
    return replies;
  }
};

TEST_F(ExpquotePrint, AShipmentPrintsItsThermalAirwaybillByBundle) {
  const std::vector<Reply> shipped = ship_two("1", "51");
  ASSERT_EQ(shipped.size(), 5u);
  const std::string bundle = value_of(shipped[4], TOKEN_BUNDLEID);
  ASSERT_NE(bundle, "<none>");
  const Reply printed = ask_one({{TOKEN_PRINT, ""}, {TOKEN_FORMAT, "EXPTHERM.1"}, {kPrinter, "10010"},
                                 {TOKEN_STOCK, "19"}, {TOKEN_BUNDLEID, bundle}});
  ASSERT_EQ(code_of(printed), 0) << value_of(printed, expquote_test::kMessage);
  const std::string label = value_of(printed, kData);
  // The shipment's airbill number must appear in the label text. After a fresh seed the first
  // shipment gets this number, and the band test finds the same one in its records.
  EXPECT_NE(label.find("0000010006"), std::string::npos) << label;
}

TEST_F(ExpquotePrint, TheBandPrintsItsManifestInBatchesAndAnswersTheRecordQuery) {
  ship_two("1", "52");
  const Reply band = ask_one({{TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, ship_date()}});
  ASSERT_EQ(code_of(band), 0) << value_of(band, expquote_test::kMessage);
  const std::string file = value_of(band, TOKEN_ID);
  // BAND answers with a path, but QUERY RECORD takes a bare file name and refuses a path with
  // status 2.
  const std::string name = std::filesystem::path(file).filename().string();
  const Reply days = ask_one({{TOKEN_LIST, ""}, {TOKEN_PRINT, ""}, {TOKEN_FORMAT, "EXPROLL.1"}, {TOKEN_SHIPPER, "1"}});
  ASSERT_EQ(code_of(days), 0) << value_of(days, expquote_test::kMessage);
  // The day to print comes from the LIST reply, in the server's own spelling, and goes back
  // unchanged as the ID of the PRINT request.
  const std::string day = value_of(days, TOKEN_ID);

  std::vector<Request> requests{page_printer({{TOKEN_PRINT, ""}, {TOKEN_FORMAT, "EXPROLL.1"}, {kPrinter, "1"},
                                              {TOKEN_STOCK, "7"}, {TOKEN_ID, day}})};
  // PRINT and eight MOREs allow nine batches. They travel in one ask because the open document
  // belongs to the connection, as the lone MORE further down shows.
  requests.insert(requests.end(), 8, Request{{TOKEN_MORE, ""}});
  const std::vector<Reply> batches = ask(requests);
  ASSERT_FALSE(batches.empty());
  size_t n = 0;
  for (; n < batches.size(); ++n) {
    ASSERT_EQ(code_of(batches[n]), 0) << n << " " << value_of(batches[n], expquote_test::kMessage);
    // The first reply without MORE "True" is the last batch, and replies after it are not
    // examined. If all nine say "True", n ends at 9 and the check below fails.
    if (value_of(batches[n], TOKEN_MORE) != "True") break;
  }
  EXPECT_LT(n, batches.size()) << "the manifest did not end";
  EXPECT_EQ(code_of(ask_one({{TOKEN_MORE, ""}})), 3) << "a new connection has no document";

  const Reply records = ask_one({{TOKEN_QUERY, ""}, {TOKEN_RECORD, ""}, {TOKEN_FILENAME, name}, {TOKEN_OFFSET, "0"},
                                 {TOKEN_ID, "94"}, {TOKEN_ID, "256"}});
  ASSERT_EQ(code_of(records), 0) << value_of(records, expquote_test::kMessage);
  EXPECT_EQ(value_of(records, TOKEN_NUMPC), "2");
  EXPECT_EQ(value_of(records, TOKEN_TRACKNBR), "0000010006");
  // The last argument of value_of picks the occurrence of a token, counted from zero. The second
  // record belongs to the other package and carries the same airbill number, since both are one
  // shipment.
  EXPECT_EQ(value_of(records, TOKEN_TRACKNBR, 1), "0000010006");
  EXPECT_NE(value_of(records, TOKEN_OFFSET, 1), "<none>");
}

TEST_F(ExpquotePrint, OnlyAShipperThatPrintsUsaLabelsGetsThem) {
  const std::vector<Reply> without = ship_two("1", "53");
  const std::vector<Reply> with = ship_two("2", "54");
  ASSERT_EQ(without.size(), 5u);
  ASSERT_EQ(with.size(), 5u);
  EXPECT_EQ(value_of(with[2], TOKEN_TRACKNBR), "<none>") << "its labels carry no airbill number";
  auto labels_of = [](const std::vector<Reply>& shipped) {
    Request request = page_printer({{TOKEN_PRINT, ""}, {TOKEN_FORMAT, "EXPSTICK.1"}, {kPrinter, "1"},
                                    {TOKEN_STOCK, "9001"}});
    // Replies 2 and 3 answer the two ITEMs, behind LOCK and START. Each gives the MSN of one
    // package, so one request asks for both labels.
    for (size_t n : {2u, 3u}) request.push_back({TOKEN_MSN, value_of(shipped[n], TOKEN_MSN)});
    return request;
  };
  // The same request is refused with 180 for shipper 1 and served for shipper 2, so the shipper's
  // flag alone decides.
  EXPECT_EQ(code_of(ask_one(labels_of(without))), 180);
  const Reply labels = ask_one(labels_of(with));
  EXPECT_EQ(code_of(labels), 0) << value_of(labels, expquote_test::kMessage);
}

}  // namespace
