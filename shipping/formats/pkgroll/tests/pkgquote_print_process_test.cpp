// The manifests through PKGQUOTE as a process: a sample day rated, banded and closed out, LIST
// PRINT answering it, and each document printed page by page with MORE; the same day on the
// document bench gives the same pages.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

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

// Runs one sample day through PKGQUOTE as a separate process and compares its printed pages with
// those of the document bench. The fixture installs the modules, seeds the data and starts the hub
// and server. The test then rates three packages, closes the day and takes its name from the last
// reply. That name drives both print_pages and bench_pages, and printed reduces both sets of
// replies to comparable items. The day must be closed before the bench first starts, because the
// bench works on a copy of its file.
constexpr int kData = 153, kPrintCmd = 154;

Request item(const std::string& list, int service, const char* weight, const char* invoice) {
  return {{TOKEN_ITEM, ""},         {TOKEN_LISTID, list},
          {TOKEN_SHIPPER, "1"},     {TOKEN_SERVICE, std::to_string(service)},
          {TOKEN_PKGTYPE, "1"},     {TOKEN_WEIGHT, weight},
          {TOKEN_SHIPDATE, pkgquote_test::ship_date()}, {TOKEN_INVOICE, invoice},
          {TOKEN_RCPNA, pkgquote_test::chicago()}};
}

// The four TOKEN_PRINTCMD values share one id, so only their order tells them apart.
Request print_request(const std::string& format, const std::string& day) {
  return {{TOKEN_PRINT, ""}, {TOKEN_FORMAT, format}, {TOKEN_PRINTER, "1"}, {TOKEN_STOCK, "7"},
          {TOKEN_PRINTCMD, "66"}, {TOKEN_PRINTCMD, "0"}, {TOKEN_PRINTCMD, "80"}, {TOKEN_PRINTCMD, "132"},
          {TOKEN_ID, day}};
}

// The lines and print commands of a document's batches, up to the one that ends it.
std::vector<std::pair<int, std::string>> printed(const std::vector<Reply>& replies, size_t* batches) {
  std::vector<std::pair<int, std::string>> items;
  *batches = 0;
  // The reply that ends the document is counted and its items are kept, so MORE values of True,
  // True, False give 3 batches. If no reply ends it, the count equals the number of replies, which
  // the test checks for.
  for (const Reply& reply : replies) {
    ++*batches;
    for (const auto& item : reply)
      if (item.first == kData || item.first == kPrintCmd) items.push_back(item);
    if (value_of(reply, TOKEN_MORE) != "True") break;
  }
  return items;
}

class ManifestsThroughPkgquote : public pkgquote_test::PkgquoteProcess {
 protected:
  // The modules have to be in the formats directory before the server starts. copy_file throws if
  // a module is missing or the target already exists, and a failed assertion here skips the test
  // body.
  void SetUp() override {
    PkgquoteProcess::SetUp();
    for (const char* module : {"PKGROLL.FMT", "PKGRECAP.FMT"}) {
      const auto target = root_ / "formats" / module;
      std::filesystem::copy_file(std::filesystem::path(pkgquote_test::bin_dir()) / module, target);
      std::filesystem::permissions(target, std::filesystem::perms(0755));
    }
    seed();
    start_hub();
    ASSERT_TRUE(start_server());
  }
  // The bench runs in a directory under root_, so it is stopped and reaped before the base class
  // tears down.
  void TearDown() override {
    if (bench_ > 0) {
      ::kill(bench_, SIGTERM);
      ::waitpid(bench_, nullptr, 0);
    }
    PkgquoteProcess::TearDown();
  }

  // PRINT and MOREs on one connection.
  std::vector<Reply> print_pages(const std::string& format, const std::string& day) {
    std::vector<Request> requests{print_request(format, day)};
    // All requests go out together, before the page count is known, so 20 MOREs are a fixed
    // allowance. The test needs one reply beyond the end, which limits a document to 20 batches.
    requests.insert(requests.end(), 20, Request{{TOKEN_MORE, ""}});
    return ask(requests);
  }

  // The document bench on a copy of the server's resource file and of the closed day, serving the
  // same modules on a pipe of its own.
  std::vector<Reply> bench_pages(const std::string& format, const std::string& day) {
    const auto dir = root_ / "bench";
    // Only the first call copies the files and starts the bench; later calls reuse it. A different
    // day passed later would therefore not be copied.
    if (bench_ <= 0) {
      std::filesystem::create_directories(dir);
      std::filesystem::copy_file(root_ / "data" / "PKGQUOTE.RSC", dir / "FMTBENCH.RSC");
      std::filesystem::copy_file(root_ / "data" / day, dir / day);
      // exec replaces the shell, so bench_ is the bench's own pid and TearDown's SIGTERM reaches
      // it. The shell expands $$ to that same pid, which gives each bench a namespace of its own.
      const std::string command = "cd '" + dir.string() +
                                  "' && FMTBENCH_CARRIER=2 FMTBENCH_SHIPPERS=1000 OBJECT_NAMESPACE=bench-$$ exec '" +
                                  FMTBENCH + "' 2>'" + (root_ / "bench.log").string() + "'";
      std::vector<char*> argv{const_cast<char*>("/bin/sh"), const_cast<char*>("-c"), const_cast<char*>(command.c_str()),
                              nullptr};
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
      // posix_spawn returns an error number instead of setting errno, so 0 means the process was
      // started.
      EXPECT_EQ(posix_spawn(&bench_, "/bin/sh", &actions, nullptr, argv.data(), environ), 0);
      posix_spawn_file_actions_destroy(&actions);
    }
    std::vector<Request> requests{print_request(format, day)};
    requests.insert(requests.end(), 20, Request{{TOKEN_MORE, ""}});
    return process_test::ask_client(
        {"python3", FRAME_TEST_DIR "/bench_client.py", "--pipe-dir", (root_ / "pipes").string()}, requests);
  }

  // Above 0 once the bench has been spawned; bench_pages and TearDown both test it.
  pid_t bench_ = -1;
};

TEST_F(ManifestsThroughPkgquote, ADayClosedOutAndPrintedPageByPage) {
  std::vector<Reply> replies = ask({{{TOKEN_LOCK, ""}, {TOKEN_SHIPPER, "1"}},
                                    {{TOKEN_MODIFY, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_AUTOTRK, "True"},
                                     {TOKEN_FIRSTTRK, "1000"}, {TOKEN_LASTTRK, "9999999"}},
                                    {{TOKEN_START, ""}, {TOKEN_MANIFEST, "True"}, {TOKEN_LISTID, "61"}},
                                    item("61", 1, "5", "INV-1"),
                                    item("61", 1, "12", "INV-2"),
                                    item("61", 1, "3", "INV-3"),
                                    {{TOKEN_END, ""}, {TOKEN_LISTID, "61"}},
                                    {{TOKEN_BAND, ""}, {TOKEN_SHIPPER, "1"}, {TOKEN_ID, pkgquote_test::ship_date()}}});
  // The exact count makes replies[7], the answer to BAND, valid to read below.
  ASSERT_EQ(replies.size(), 8u);
  for (const Reply& reply : replies) ASSERT_EQ(code_of(reply), 0) << value_of(reply, pkgquote_test::kMessage);
  const std::string day = value_of(replies[7], TOKEN_ID);
  ASSERT_NE(day, "<none>");

  // LIST PRINT: the closed day by its date and number, and its file name.
  Reply days = ask_one({{TOKEN_LIST, ""}, {TOKEN_PRINT, ""}, {TOKEN_FORMAT, "PKGROLL.1"}, {TOKEN_SHIPPER, "1"}});
  EXPECT_EQ(code_of(days), 0);
  EXPECT_EQ(value_of(days, TOKEN_ID), day);
  EXPECT_NE(value_of(days, TOKEN_NAME).find(" #1"), std::string::npos) << value_of(days, TOKEN_NAME);

  struct Case {
    const char* format;
    int code;
  };
  // PKGROLL.2 and PKGROLL.3 have nothing to print for this day and answer 180, so they are not
  // compared with the bench.
  const Case cases[] = {{"PKGROLL.1", 0}, {"PKGROLL.2", 180}, {"PKGROLL.3", 180}, {"PKGRECAP.1", 0}};
  for (const Case& c : cases) {
    const std::vector<Reply> served = print_pages(c.format, day);
    ASSERT_FALSE(served.empty());
    ASSERT_EQ(code_of(served[0]), c.code) << c.format << " " << value_of(served[0], pkgquote_test::kMessage);
    if (c.code != 0) continue;
    size_t batches = 0;
    const auto pages = printed(served, &batches);
    // The strict comparison also makes served[batches], the answer to the first MORE after the
    // end, a valid index.
    ASSERT_LT(batches, served.size()) << "MORE never said False";
    EXPECT_NE(value_of(served[batches], pkgquote_test::kCode), "0") << "the document ended with the last batch";
    size_t bench_batches = 0;
    const auto expected = printed(bench_pages(c.format, day), &bench_batches);
    EXPECT_EQ(pages, expected) << c.format;
    EXPECT_EQ(batches, bench_batches);
    // Two empty documents would compare equal too, so at least one line must show the day's
    // content.
    bool listed = false;
    for (const auto& [id, text] : pages) listed |= text.find("INV-3") != std::string::npos || text.find("GROUND COMMERCIAL") != std::string::npos;
    EXPECT_TRUE(listed) << c.format;
  }
}

}  // namespace
