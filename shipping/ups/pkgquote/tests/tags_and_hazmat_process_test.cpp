// The package tags and the hazardous-materials papers through PKGQUOTE as a process: a COD
// package stored on a manifest list and its COD tag printed by its 256 MSN; a hazardous package,
// its shipping slip by its MSN, and after the day is closed out the day's certification page by
// page.
#include <filesystem>
#include <string>
#include <vector>

#include "kmrtoken/token_ids.h"
#include "package_fixture.h"
#include "pkgquote_fixture.h"

namespace {

using pkgquote_test::code_of;
using pkgquote_test::Reply;
using pkgquote_test::Request;
using pkgquote_test::value_of;

// Drives the PKGQUOTE server as a separate process and checks the text it sends back for printed
// forms. The fixture installs three form modules, seeds data and starts the server. Each test then
// stores packages through store(), which hands back the MSNs that package_print() needs to ask for
// a form. printed() reduces a reply to its text and print commands, and the tests compare these by
// position, so a line added to or dropped from a form shifts the later indexes. The second test
// closes the day between two prints, so its steps depend on their order.
constexpr int kData = 153, kPrintCmd = 154;

// Builds a complete ITEM request for shipper 1, so a test names only what makes its package
// special. The invoice follows the list: list "71" gives "INV-71" for each of its packages.
Request item(const std::string& list, std::vector<std::pair<int, std::string>> more) {
  Request request{{TOKEN_ITEM, ""},
                  {TOKEN_LISTID, list},
                  {TOKEN_SHIPPER, "1"},
                  {TOKEN_SERVICE, "1"},
                  {TOKEN_PKGTYPE, "1"},
                  {TOKEN_WEIGHT, "5"},
                  {TOKEN_SHIPDATE, pkgquote_test::ship_date()},
                  {TOKEN_INVOICE, "INV-" + list},
                  {TOKEN_RCPNA, pkgquote_test::chicago()}};
  // The extra tokens go behind the fixed ones, so ITEM stays the first token of the request.
  request.insert(request.end(), more.begin(), more.end());
  return request;
}

// The repeated PRINTCMD tokens are separate entries whose order matters, which is why a request is
// a list of pairs and not a map.
Request package_print(const char* format, const char* stock, const std::string& msn) {
  return {{TOKEN_PRINT, ""},      {TOKEN_FORMAT, format},  {TOKEN_PRINTER, "1"},
          {TOKEN_STOCK, stock},   {TOKEN_PRINTCMD, "66"},  {TOKEN_PRINTCMD, "0"},
          {TOKEN_PRINTCMD, "80"}, {TOKEN_PRINTCMD, "132"}, {TOKEN_MSN, msn}};
}

// The lines and print commands of a reply, in order.
std::vector<std::pair<int, std::string>> printed(const Reply& reply) {
  std::vector<std::pair<int, std::string>> items;
  // Text and commands stay interleaved as sent, so an index into the result counts both kinds.
  // Other tokens, such as the reply code or MORE, take no position.
  for (const auto& entry : reply)
    if (entry.first == kData || entry.first == kPrintCmd) items.push_back(entry);
  return items;
}

// The whole line must match, padding included, so trailing blanks in the expected text are part of
// the check.
bool has_line(const std::vector<std::pair<int, std::string>>& items, const std::string& line) {
  for (const auto& [id, text] : items)
    if (id == kData && text == line) return true;
  return false;
}

class TagsAndHazmatThroughPkgquote : public pkgquote_test::PkgquoteProcess {
 protected:
  void SetUp() override {
    PkgquoteProcess::SetUp();
    // The modules are copied before the server starts, so they are in place for its whole run.
    // copy_file without an overwrite option throws when the target exists, so each test needs a
    // fresh root_.
    for (const char* module : {"PAYONTAG.FMT", "PERILSLP.FMT", "PKGPERIL.FMT"}) {
      const auto target = root_ / "formats" / module;
      std::filesystem::copy_file(std::filesystem::path(pkgquote_test::bin_dir()) / module, target);
      std::filesystem::permissions(target, std::filesystem::perms(0755));
    }
    seed();
    start_hub();
    // ASSERT ends SetUp at a failed start, and GoogleTest then skips the test body instead of
    // letting every request fail.
    ASSERT_TRUE(start_server());
  }

  // LOCK and MODIFY of shipper 1 (its own tracking numbers and the settings given), then the
  // packages stored on a manifest list: the ITEM replies' MSNs.
  std::vector<std::string> store(const std::string& list, const std::vector<Request>& items,
                                 std::vector<std::pair<int, std::string>> settings = {}) {
    Request modify{{TOKEN_MODIFY, ""},
                   {TOKEN_SHIPPER, "1"},
                   {TOKEN_AUTOTRK, "True"},
                   {TOKEN_FIRSTTRK, "1000"},
                   {TOKEN_LASTTRK, "9999999"}};
    // The settings join MODIFY itself, so they are in force before the first ITEM of the list is
    // sent.
    modify.insert(modify.end(), settings.begin(), settings.end());
    std::vector<Request> requests{{{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
                                  modify,
                                  {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, list}}};
    requests.insert(requests.end(), items.begin(), items.end());
    requests.push_back({{TOKEN_END, ""}, {TOKEN_LISTID, list}});
    const std::vector<Reply> replies = ask(requests);
    std::vector<std::string> msns;
    // EXPECT is used here because GoogleTest's ASSERT macros need a function that returns void. A
    // short answer therefore still yields a list, and the callers check its size before indexing
    // it.
    EXPECT_EQ(replies.size(), requests.size());
    for (size_t n = 0; n < replies.size(); ++n) {
      EXPECT_EQ(code_of(replies[n]), 0) << n << " " << value_of(replies[n], pkgquote_test::kMessage);
      // Replies 0 to 2 belong to LOCK, MODIFY and START, and the last one to END. With two items
      // there are six replies, and numbers 3 and 4 carry the MSNs. A request added before the
      // items must move this offset.
      if (n >= 3 && n < 3 + items.size()) msns.push_back(value_of(replies[n], TOKEN_MSN));
    }
    return msns;
  }
};

TEST_F(TagsAndHazmatThroughPkgquote, TheCodTagOfAStoredPackageByItsMsn) {
  // The second package differs only in having no COD, which gives the refusal at the end of the
  // test a stored package to work on.
  const std::vector<std::string> msns =
      store("71", {item("71", {{TOKEN_CODAMOUNT, "125.00"}, {TOKEN_CODTYPE, "1"}}), item("71", {})});
  ASSERT_EQ(msns.size(), 2u);
  ASSERT_NE(msns[0], "<none>");

  const Reply tag = ask_one(package_print("PAYONTAG.1", "1000", msns[0]));
  ASSERT_EQ(code_of(tag), 0) << value_of(tag, pkgquote_test::kMessage);
  EXPECT_EQ(value_of(tag, TOKEN_MORE), "<none>") << "a tag goes out in one batch";
  const auto items = printed(tag);
  // A fatal check, because the fixed indexes below, up to 15, rely on the size.
  ASSERT_EQ(items.size(), 21u);
  EXPECT_EQ(items.front(), (std::pair<int, std::string>{kPrintCmd, "1"}));
  EXPECT_EQ(items[1], (std::pair<int, std::string>{kPrintCmd, "7"}));
  EXPECT_EQ(items[3], (std::pair<int, std::string>{kPrintCmd, "5"}));
  EXPECT_EQ(items.back(), (std::pair<int, std::string>{kPrintCmd, "1"}));
  // The amount twice, centred in its fields; cash only marked; the consignee's address.
  EXPECT_NE(items[9].second.find("     125.00          125.00  "), std::string::npos) << items[9].second;
  // The whole line is compared: 46 blanks and six more put the X at column 52, counted from 0, and
  // nothing else may stand on the line.
  EXPECT_EQ(items[15].second, std::string(46, ' ') + "      X");  // the sample consignee names no contact
  EXPECT_TRUE(has_line(items, "           Consignee                          "));
  EXPECT_TRUE(has_line(items, "           100 Main St                             "));
  EXPECT_TRUE(has_line(items, "           Chicago, IL  60601"));

  // A package without COD has no tag; a package not stored is not there.
  EXPECT_EQ(code_of(ask_one(package_print("PAYONTAG.1", "1000", msns[1]))), 180);
  EXPECT_EQ(code_of(ask_one(package_print("PAYONTAG.1", "1000", "999999"))), 35);
}

TEST_F(TagsAndHazmatThroughPkgquote, AHazardousPackagesSlipAndItsClosedDaysCertification) {
  // HAZ appears twice with different meanings: "True" marks the package, while "2" is a shipper
  // setting sent with MODIFY. The phone number is also the shipper's, and both papers print it.
  const std::vector<std::string> msns = store("72",
                                              {item("72", {{TOKEN_HAZ, "True"},
                                                           {TOKEN_HAZID, "UN1263"},
                                                           {TOKEN_HAZNAME, "Paint"},
                                                           {TOKEN_HAZCLASS, "3"},
                                                           {TOKEN_HAZGROUP, "II"},
                                                           {TOKEN_HAZMASS, "1 L"},
                                                           {TOKEN_HAZLAB, "Flammable liquid"}})},
                                              {{TOKEN_HAZ, "2"}, {TOKEN_HAZPHONE, "404-555-0199"}});
  ASSERT_EQ(msns.size(), 1u);

  const Reply slip = ask_one(package_print("PERILSLP.1", "1006", msns[0]));
  ASSERT_EQ(code_of(slip), 0) << value_of(slip, pkgquote_test::kMessage);
  const auto items = printed(slip);
  ASSERT_EQ(items.size(), 13u);
  // The number was given as 404-555-0199. The slip reformats it to these 14 characters at the end
  // of the line, whereas the certification further down prints it as given.
  EXPECT_EQ(items[1].second.substr(items[1].second.size() - 14), "(404) 555-0199");
  EXPECT_EQ(items[3].second, "   Paint");
  EXPECT_EQ(items[9].second, "   3                           UN1263   II  ");
  EXPECT_EQ(items[11].second, "   1 L     Flammable liquid");

  const Reply banded = ask_one({{TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, pkgquote_test::ship_date()}});
  ASSERT_EQ(code_of(banded), 0) << value_of(banded, pkgquote_test::kMessage);
  // The ID in the reply names the closed day. The certification is requested with it, since the
  // package's MSN no longer finds anything after the close-out.
  const std::string day = value_of(banded, TOKEN_ID);
  ASSERT_NE(day, "<none>");
  EXPECT_EQ(code_of(ask_one(package_print("PERILSLP.1", "1006", msns[0]))), 35) << "the package left with its day";

  std::vector<Request> requests{{{TOKEN_PRINT, ""},
                                 {TOKEN_FORMAT, "PKGPERIL.1"},
                                 {TOKEN_PRINTER, "1"},
                                 {TOKEN_STOCK, "7"},
                                 {TOKEN_PRINTCMD, "66"},
                                 {TOKEN_PRINTCMD, "0"},
                                 {TOKEN_PRINTCMD, "80"},
                                 {TOKEN_PRINTCMD, "133"},
                                 {TOKEN_ID, day}}};
  // Five MORE requests are sent along in advance, because ask() takes the whole conversation at
  // once. The loop below stops at the last batch and ignores the replies to the surplus ones.
  requests.insert(requests.end(), 5, Request{{TOKEN_MORE, ""}});
  const std::vector<Reply> served = ask(requests);
  ASSERT_FALSE(served.empty());
  ASSERT_EQ(code_of(served[0]), 0) << value_of(served[0], pkgquote_test::kMessage);
  std::vector<std::string> lines;
  size_t batches = 0;
  for (const Reply& reply : served) {
    ++batches;
    // Print commands are dropped here, so unlike the indexes into the slip's items, those into
    // lines count text lines only.
    for (const auto& [id, text] : printed(reply))
      if (id == kData) lines.push_back(text);
    // A batch is followed by another only when it says MORE "True", so the count includes the
    // final batch.
    if (value_of(reply, TOKEN_MORE) != "True") break;
  }
  EXPECT_EQ(batches, 1u) << "one page, the new page that ends the document in the same batch";
  ASSERT_GE(lines.size(), 11u);
  EXPECT_NE(lines[2].find("SHIPPER'S CERTIFICATION FOR HAZARDOUS MATERIALS"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find("EMERGENCY CONTACT NUMBER: 404-555-0199"), std::string::npos) << lines[3];
  // The certification splits the ID over two lines: "UN" stands at column 56 here, and "1263" at
  // the same column of the next line (45 plus 11 blanks).
  EXPECT_EQ(lines[8].substr(0, 69), "Paint                                        3          UN     II    ");
  EXPECT_EQ(lines[9].substr(45, 22), "           1263       ");
  EXPECT_EQ(lines[12].substr(0, 32), "  CERTIFICATION:  This is to cer");
}

}  // namespace
