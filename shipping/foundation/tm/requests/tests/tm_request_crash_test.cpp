// Crashes in the middle of the multi-step changes: a close-out, an unband and the end of a manifest
// list, each run in a child that kills itself just before its n-th changing call of the record
// manager (or file deletion), for every n until one runs through; and close-outs killed at random
// moments. Afterwards, with the files opened again and the close-out files recovered, every
// shipment is found exactly once, and a change is found whole or not at all.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "foundation/tm/tm_request_lists.h"
#include "platform/os.h"
#include "tm_request_fixture.h"

namespace tm_test {
namespace {

// The kill switch, armed in the child only.
int g_countdown = 0;
trn_btrieve::Entry g_engine = nullptr;
int (*g_unlink)(const char*) = nullptr;

void count_down() {
  if (g_countdown > 0 && --g_countdown == 0) kill(getpid(), SIGKILL);
}

bool changes(uint16_t op) {
  switch (op) {
    case trn_btrieve::kOpen:
    case trn_btrieve::kClose:
    case trn_btrieve::kInsert:
    case trn_btrieve::kUpdate:
    case trn_btrieve::kDelete:
    case trn_btrieve::kCreate:
    case trn_btrieve::kBeginStep:
    case trn_btrieve::kEndStep:
    case trn_btrieve::kAbortStep:
      return true;
    default:
      return false;
  }
}

int16_t killing_engine(uint16_t op, void* block, void* data, uint32_t* length, void* key, uint8_t key_length,
                       int8_t key_number) {
  if (changes(op)) count_down();
  return g_engine(op, block, data, length, key, key_length, key_number);
}

int killing_unlink(const char* path) {
  count_down();
  return g_unlink(path);
}

void arm(int n) {
  g_countdown = n;
  g_engine = trn_btrieve::entry();
  trn_btrieve::entry() = killing_engine;
  g_unlink = platform::os().unlink;
  platform::os().unlink = killing_unlink;
}

constexpr int32_t kBanded = 6;  // shipments 1-6 are closed out; 7 and 8 stay

class TmRequestCrash : public TmTest {
 protected:
  void SetUp() override {
    TmTest::SetUp();
    if (HasFatalFailure()) return;
    bind_token_library();
    trn_set_server_hooks(alone());
  }
  TrnFilePlace place(TransactionFile& trans) { return TrnFilePlace{&trans, dir_.prefix(), 2, ups_types()}; }

  // A fresh transactions file with shipments 1 to 8; with banded, shipments 1-6 are closed out.
  void make_files(bool banded) {
    trn_stop_engine();
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) std::filesystem::remove(entry.path());
    TransactionFile open_trans;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), open_trans, status, true, {}), 1);
    for (int32_t msn = 1; msn <= 8; ++msn)
      ASSERT_EQ(trn_write(open_trans, *shipment(msn, msn <= kBanded ? kShipper : 7), nullptr), 1);
    if (banded) {
      FakeCarrier carrier;
      Tokens request, reply;
      request.verb(2).number(trn_tokens::kId, kDate);
      ASSERT_EQ(trn_process(request, reply, place(open_trans), kShipper, carrier.callbacks(), kTrnCloseOutAlone), 0);
      close_out_ = reply.get_text(trn_tokens::kId);
    }
    trn_close(open_trans);
    trn_stop_engine();
  }

  // Runs work in a child armed to die at its n-th changing call; true when it ran through.
  bool run_killed(int n, void (*work)(TmRequestCrash&)) {
    pid_t child = fork();
    if (child == 0) {
      arm(n);
      work(*this);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  // Opens the files again as a server would at start and tells, per shipment, the files it is in.
  std::map<int32_t, std::vector<std::string>> where_after_recovery() {
    std::map<int32_t, std::vector<std::string>> seen;
    TransactionFile open_trans;
    uint16_t status = 0;
    EXPECT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), open_trans, status, false, {}), 1) << status;
    EXPECT_EQ(trn_recover_close_outs(place(open_trans), -1, -1), 0);
    for (int32_t msn : msns_in(open_trans)) seen[msn].push_back("TRANS");
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      if (name.size() != 12 || name.substr(8) != ".SHP") continue;
      TransactionFile close_out;
      EXPECT_EQ(trn_open(entry.path().c_str(), kTrnCloseOutFile, ups_types(), close_out, status, false, {}), 1);
      for (int32_t msn : msns_in(close_out)) seen[msn].push_back(name);
    }
    trn_close(open_trans);
    trn_stop_engine();
    return seen;
  }

  // Each of the shipments is in exactly one file, and those of together all in the same one.
  void expect_each_once(const std::map<int32_t, std::vector<std::string>>& seen, std::set<int32_t> expected,
                        const std::set<int32_t>& together, int n) {
    std::set<int32_t> found;
    std::set<std::string> places;
    for (const auto& [msn, files] : seen) {
      EXPECT_EQ(files.size(), 1u) << "shipment " << msn << " at kill point " << n;
      found.insert(msn);
      if (together.count(msn)) places.insert(files.front());
    }
    EXPECT_EQ(found, expected) << "kill point " << n;
    EXPECT_LE(places.size(), 1u) << "kill point " << n << ": a change half made";
  }

  static std::set<int32_t> range(int32_t first, int32_t last) {
    std::set<int32_t> out;
    for (int32_t msn = first; msn <= last; ++msn) out.insert(msn);
    return out;
  }

  static void band(TmRequestCrash& test) {
    TransactionFile open_trans;
    uint16_t status = 0;
    if (!trn_open(test.trans().c_str(), kTrnTransactionsFile, ups_types(), open_trans, status, false, {})) _exit(3);
    FakeCarrier carrier;
    Tokens request, reply;
    request.verb(2).number(trn_tokens::kId, kDate);
    if (trn_process(request, reply, test.place(open_trans), kShipper, carrier.callbacks(), kTrnCloseOutAlone) != 0)
      _exit(4);
  }

  static void unband(TmRequestCrash& test) {
    TransactionFile open_trans;
    uint16_t status = 0;
    if (!trn_open(test.trans().c_str(), kTrnTransactionsFile, ups_types(), open_trans, status, false, {})) _exit(3);
    Tokens request;
    request.verb(312).text(trn_tokens::kId, test.close_out_.c_str());
    if (trn_unband(request, test.place(open_trans), nullptr) != 0) _exit(4);
  }

  static void end_manifest(TmRequestCrash& test) {
    TransactionFile open_trans;
    uint16_t status = 0;
    if (!trn_open(test.trans().c_str(), kTrnTransactionsFile, ups_types(), open_trans, status, false, {})) _exit(3);
    FakeCarrier carrier;
    ShipmentListChain chain;
    Tokens start, started, end, reply;
    start.verb(13).flag(trn_tokens::kManifest, true).number(trn_tokens::kListId, 40);
    if (trn_start_list(start, started, chain, 620, nullptr, nullptr) != 0) _exit(4);
    for (int32_t msn = 101; msn <= 110; ++msn)
      if (trn_list_add_package(*trn_find_list(chain, 40), shipment(msn), carrier.callbacks()) != 0) _exit(5);
    end.verb(246).number(trn_tokens::kListId, 40);
    if (trn_end_list(end, reply, chain, open_trans, carrier.callbacks()) != 0) _exit(6);
  }

  std::string close_out_;
};

TEST_F(TmRequestCrash, ACloseOutKilledAtEveryStepLosesAndDoublesNothing) {
  int n = 1;
  for (;; ++n) {
    make_files(false);
    if (HasFatalFailure()) return;
    const bool through = run_killed(n, band);
    expect_each_once(where_after_recovery(), range(1, 8), range(1, kBanded), n);
    if (through || HasFailure()) break;
  }
  EXPECT_GT(n, 2 * kBanded);  // the kill points passed every move
}

TEST_F(TmRequestCrash, AnUnbandKilledAtEveryStepLosesAndDoublesNothing) {
  int n = 1;
  for (;; ++n) {
    make_files(true);
    if (HasFatalFailure()) return;
    const bool through = run_killed(n, unband);
    const auto seen = where_after_recovery();
    expect_each_once(seen, range(1, 8), range(1, kBanded), n);
    if (through) {
      for (const auto& [msn, files] : seen) EXPECT_EQ(files, std::vector<std::string>{"TRANS"}) << msn;  // all back
      break;
    }
    if (HasFailure()) break;
  }
  EXPECT_GT(n, 2 * kBanded);
}

TEST_F(TmRequestCrash, TheEndOfAManifestKilledAtEveryStepStoresAllOrNothing) {
  int n = 1;
  for (;; ++n) {
    make_files(false);
    if (HasFatalFailure()) return;
    const bool through = run_killed(n, end_manifest);
    const auto seen = where_after_recovery();
    std::set<int32_t> expected = range(1, 8);
    if (seen.count(101)) expected.merge(range(101, 110));
    expect_each_once(seen, expected, range(101, 110), n);
    if (through) {
      EXPECT_EQ(seen.size(), 18u);
      break;
    }
    if (HasFailure()) break;
  }
  EXPECT_GT(n, 10);
}

TEST_F(TmRequestCrash, CloseOutsKilledAtRandomMomentsLoseAndDoubleNothing) {
  std::mt19937 rng(13);
  for (int round = 0; round < 8; ++round) {
    make_files(false);
    if (HasFatalFailure()) return;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      band(*this);
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    expect_each_once(where_after_recovery(), range(1, 8), range(1, kBanded), round);
  }
}

}  // namespace
}  // namespace tm_test
