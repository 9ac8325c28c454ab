// Crashes of the Transaction Manager's writers: a rebuild killed before its rename, after it, and at
// random moments of its copy; a stream of steps over a transactions file and a close-out file
// killed at random. Afterwards no shipment is lost and each file holds all of a step or none of it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <set>
#include <thread>

#include "foundation/tm/tm_step.h"
#include "platform/os.h"
#include "tm_fixture.h"

namespace tm_test {
namespace {

// More than 255 on purpose of the mark check: the mark is one byte, so shipment 300 carries 44,
// and the comparison casts the number the same way.
constexpr int kShipments = 300;

std::vector<ItemTypeEntry> older_types() {
  std::vector<ItemTypeEntry> older = ups_types();
  // Packages of 600 bytes are shorter than the 620 of ups_types, which is what makes a later open
  // with those types rebuild the file.
  older[0].size = 600;
  return older;
}

int kill_now_rename(const char*, const char*) {
  // SIGKILL cannot be caught, so no destructor or exit handler gets to tidy up; the return only
  // satisfies the signature.
  kill(getpid(), SIGKILL);
  return -1;
}
int kill_now_fsync(int) {
  kill(getpid(), SIGKILL);
  return -1;
}

std::set<int32_t> shipments(const std::string& path, TrnFileKind kind, uint16_t expect_length) {
  TransactionFile file;
  uint16_t status = 0;
  std::set<int32_t> out;
  // Opening with the current types is part of the check: if the file still has the old lengths,
  // this open does the rebuild that the killed child did not finish.
  EXPECT_EQ(trn_open(path.c_str(), kind, ups_types(), file, status, false, {}), 1) << status;
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_step_first(file, tree, position); ok; ok = trn_step_next(file, tree, position)) {
    out.insert(msn_of(*tree));
    EXPECT_EQ(tree->length(), expect_length);
    EXPECT_EQ(tree->bytes()[kMark], static_cast<uint8_t>(msn_of(*tree)));
  }
  // The walk ends on any 0 result, so the status has to show that it ran out of records and did
  // not stop on an error.
  EXPECT_EQ(file.last_status, kTrnOk);
  return out;
}

class Crash : public TmTest {
 protected:
  void make_old_file() {
    TransactionFile file;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, older_types(), file, status, true, {}), 1);
    // One step around all the writes makes the old file complete before any child touches it.
    ASSERT_EQ(trn_begin_step(), 1);
    for (int32_t msn = 1; msn <= kShipments; ++msn) ASSERT_EQ(trn_write(file, *package(msn, 1, 7, 600), nullptr), 1);
    ASSERT_EQ(trn_end_step(), 1);
  }
  // Opens with the program's sizes in a child, which rebuilds; inject arms the kill.
  void rebuild_in_child(void (*inject)(), int delay_ms) {
    // The engine is stopped before the fork because open SQLite connections must not be carried
    // into a child process.
    trn_stop_engine();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The hook is set after the fork, so it changes the child's copy of the function table and
      // the parent can still rebuild normally.
      if (inject) inject();
      TransactionFile file;
      uint16_t status = 0;
      // _exit leaves without running the exit handlers and test framework code copied from the
      // parent.
      _exit(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), file, status, false, {}) ? 0 : 1);
    }
    // A negative delay means the child is left to its injected kill. Killing a child that has
    // already finished does no harm, as it stays unreaped until waitpid below.
    if (delay_ms >= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
      kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  std::set<int32_t> all() const {
    std::set<int32_t> out;
    for (int32_t msn = 1; msn <= kShipments; ++msn) out.insert(msn);
    return out;
  }
};

TEST_F(Crash, ARebuildKilledBeforeItsRenameKeepsTheOldFile) {
  make_old_file();
  rebuild_in_child([] { platform::os().rename = kill_now_rename; }, -1);
  EXPECT_TRUE(std::filesystem::exists(trans()));
  // The next open rebuilds again over the temporary file left behind.
  EXPECT_EQ(shipments(trans(), kTrnTransactionsFile, 620), all());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("TRANSFIX.TMP")));
}

TEST_F(Crash, ARebuildKilledAfterItsRenameHasTheNewFile) {
  make_old_file();
  // The kill comes at the first fsync made through the platform table, by which time the new file
  // is expected to be in place.
  rebuild_in_child([] { platform::os().fsync = kill_now_fsync; }, -1);
  EXPECT_EQ(shipments(trans(), kTrnTransactionsFile, 620), all());
  // Lines logged in the child stay in its own memory, so a count of 0 shows that the parent's open
  // found nothing to rebuild.
  EXPECT_EQ(std::count(log_lines().begin(), log_lines().end(), "Fixing transaction file record lengths..."), 0);
}

TEST_F(Crash, ARebuildKilledAtRandomLosesNothing) {
  std::mt19937 rng(11);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    make_old_file();
    // Delays run from 0 to 39 ms, so the kill may fall before, during or after the rebuild; the
    // same full set is expected each time.
    rebuild_in_child(nullptr, static_cast<int>(rng() % 40));
    EXPECT_EQ(shipments(trans(), kTrnTransactionsFile, 620), all());
    trn_stop_engine();
    std::filesystem::remove(trans());
  }
}

TEST_F(Crash, AStepOverTwoFilesKilledAtRandomIsWholeOrAbsent) {
  const std::string shp = dir_.prefix() + "$B!$B$_!.SHP";
  std::mt19937 rng(5);
  for (int round = 0; round < 5; ++round) {
    std::filesystem::remove(trans());
    std::filesystem::remove(shp);
    {
      // Both files are created and closed in this scope, before the engine stops and the process
      // forks, so the child only has to open them.
      TransactionFile a, b;
      uint16_t status = 0;
      ASSERT_EQ(trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), a, status, true, {}), 1);
      ASSERT_EQ(trn_open(shp.c_str(), kTrnCloseOutFile, ups_types(), b, status, true, {}), 1);
    }
    trn_stop_engine();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TransactionFile a, b;
      uint16_t status = 0;
      if (!trn_open(trans().c_str(), kTrnTransactionsFile, ups_types(), a, status, false, {}) ||
          !trn_open(shp.c_str(), kTrnCloseOutFile, ups_types(), b, status, false, {}))
        _exit(3);
      // The loop has no normal end: the child leaves by the kill, or with 3 or 4 when an open or a
      // write fails.
      for (int32_t msn = 1;; ++msn) {
        if (trn_begin_step() != 1 || trn_write(a, *package(msn), nullptr) != 1 ||
            trn_write(b, *package(msn, msn), nullptr) != 1 || trn_end_step() != 1)
          _exit(4);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 80));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Being ended by a signal proves that the writer was still working when the kill came, and not
    // stopped by an error of its own.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended early with " << WEXITSTATUS(status);
    const auto in_trans = shipments(trans(), kTrnTransactionsFile, 620);
    const auto in_shp = shipments(shp, kTrnCloseOutFile, 620);
    // Each step writes the same number to both files, so a number found in only one of them would
    // be half a step.
    EXPECT_EQ(in_trans, in_shp) << "round " << round;
    // Numbers start at 1 without gaps, so the highest must equal the count: 1, 2, 3 gives 3 and 3,
    // while losing 2 would give 3 against 2.
    EXPECT_EQ(in_trans.empty() ? 0 : *in_trans.rbegin(), static_cast<int32_t>(in_trans.size()));
    trn_stop_engine();
  }
}

}  // namespace
}  // namespace tm_test
