/*
 * Backs the job form tests with a card store held in memory, jobs that write a small listing, a
 * child process that holds a lock file, and the input files the forms read. The card store and the
 * jobs answer on three levels: no value when unbound is set, false or 0 for a refusal, and
 * otherwise success. Tests steer them through public flags and read back what was recorded. The
 * lock holder talks to its child over two pipes, one to learn that the lock is held and one to end
 * it.
 */
#include "masters_fixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

// POSIX leaves this declaration to the program; it hands the child the tests' own environment.
extern char** environ;

namespace masters::testing {

std::optional<bool> FakeCards::GetProductCard(job_kit::ProductCard card, job_kit::ProductCardFields& fields) {
  if (unbound) return std::nullopt;
  const auto found = cards.find(card);
  // A card that was never stored reads as a refusal, and fields is left as the caller had it.
  if (refuse_reads || found == cards.end()) return false;
  fields = found->second;
  return true;
}

std::optional<bool> FakeCards::SetProductCard(job_kit::ProductCard card, job_kit::ProductCardFields& fields) {
  if (unbound) return std::nullopt;
  // Recorded before the refusal, so a test can see a write that was tried while the stored card
  // stays as it was.
  writes.push_back(card);
  if (refuse_writes) return false;
  // The change below is made on a copy, so the caller's fields keep their flag.
  job_kit::ProductCardFields stored = fields;
  // The library hands back an excluding card's states as given, and no states as including.
  if (stored.StateCount == 0 && stored.InclExclFlag == 'E') stored.InclExclFlag = 'I';
  cards[card] = stored;
  return true;
}

std::optional<bool> FakeCards::GetTaxCard(job_kit::TaxCard card, job_kit::TaxCardFields& fields) {
  if (unbound) return std::nullopt;
  const auto found = tax_cards.find(card);
  if (refuse_reads || found == tax_cards.end()) return false;
  fields = found->second;
  return true;
}

std::optional<bool> FakeCards::SetTaxCard(job_kit::TaxCard card, job_kit::TaxCardFields& fields) {
  if (unbound) return std::nullopt;
  tax_writes.push_back(card);
  if (refuse_writes) return false;
  job_kit::TaxCardFields stored = fields;
  // Follows the same rule as the product cards: 'E' with a StateCount of 0 is stored as 'I'.
  if (stored.StateCount == 0 && stored.InclExclFlag == 'E') stored.InclExclFlag = 'I';
  tax_cards[card] = stored;
  return true;
}

std::optional<bool> FakeCards::SetAdminCodes(const std::vector<std::string>& entries) {
  if (unbound) return std::nullopt;
  // Kept even when the write is refused.
  admin_writes.push_back(entries);
  return !refuse_writes;
}

std::optional<uint32_t> FakeJobs::Run(const char* library, const char* job, platform::HWND window) {
  if (unbound) return std::nullopt;
  calls.push_back({library, job, window, std::filesystem::current_path().string()});
  // When work is given, its return value is the answer, and neither result nor the listing below
  // is used.
  if (work) return work();
  if (result != 0) {
    std::string name = job;
    // A job called "TAX008" writes tax008.out. The cast to unsigned char matters because tolower
    // is undefined for negative values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::ofstream(name + ".out") << "\fPRODUCT FILE PAGE 1\nline\n";
  }
  return result;
}

// On any failure pid_ stays or becomes -1, so a test has to check holding() before it relies on
// the lock.
LockHolder::LockHolder(const std::string& path) {
  int to_child[2], from_child[2];
  if (pipe(to_child) != 0) return;
  if (pipe(from_child) != 0) {
    close(to_child[0]);
    close(to_child[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to_child[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from_child[1], STDOUT_FILENO);
  // The child must not keep the writing end of its own standard input, or its read would never see
  // the end.
  posix_spawn_file_actions_addclose(&actions, to_child[1]);
  posix_spawn_file_actions_addclose(&actions, from_child[0]);
  char* argv[] = {const_cast<char*>(LOCK_HOLDER), const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, LOCK_HOLDER, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(to_child[0]);
  // While this end stayed open here, the read below could not see a holder that ended without a
  // word.
  close(from_child[1]);
  // Stored before the spawn is checked, so that Release() closes it even when no child was
  // started.
  stdin_ = to_child[1];
  if (spawned != 0) {
    close(from_child[0]);
    return;
  }
  pid_ = pid;
  // Blocks until the holder has its lock (or has ended without it).
  char said[8] = {};
  const ssize_t got = read(from_child[0], said, sizeof said - 1);
  close(from_child[0]);
  // Release() also collects a child that ended without the lock.
  if (got <= 0 || std::string(said).rfind("held", 0) != 0) Release();
}

// Closing the pipe ends the holder's input and so the holder; waiting first would never return.
// Once waitpid is back the process is gone and its lock with it. Both members are reset, so the
// destructor does nothing after an explicit call.
void LockHolder::Release() {
  if (stdin_ >= 0) close(stdin_);
  stdin_ = -1;
  if (pid_ > 0) {
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

MastersTest::MastersTest() {
  ConfigureAll();
  WriteStates({"05CACALIFORNIA", "06COCOLORADO", "33NYNEW YORK", "53ONONTARIO"});
  WriteProducts({{"00100", "GROCERIES"}, {"00200", "CLOTHING"}, {"00300", "CANDY"}, {"00400", "SOFT DRINKS"},
                 {"00500", "NEWSPAPERS"}, {"00600", "MEDICINE"}, {"00700", "TOOLS"}, {"00800", "BOOKS"}});
  state_.FormMode = 107;
}

void MastersTest::WriteStates(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  WriteFile(In("taxstapd"), text);
}

void MastersTest::WriteManyStates(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    char line[40];
    // The letters count like digits in base 26: state 1 is "01AASTATE 01" and state 27 is
    // "27BASTATE 27". The number has two digits up to 99.
    std::snprintf(line, sizeof line, "%02d%c%cSTATE %02d", i, 'A' + (i - 1) / 26, 'A' + (i - 1) % 26, i);
    lines.push_back(line);
  }
  WriteStates(lines);
}

void MastersTest::WriteProducts(const std::vector<std::pair<std::string, std::string>>& products) {
  std::string text;
  for (const auto& [code, description] : products) {
    std::string line = "  " + code;
    // The description starts after 23 characters: "  00100" has 7 and gets 16 spaces more.
    line.resize(23, ' ');
    text += line + description + "\n";
  }
  WriteFile(In("proddesc"), text);
}

std::vector<std::string> MastersTest::BoxTexts() const {
  std::vector<std::string> texts;
  for (const auto& box : owner_.boxes()) texts.push_back(box.text);
  return texts;
}

std::vector<std::string> MastersTest::OutNames() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dirs_.at("TOOLKITOUT")))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool MastersTest::Free(const std::string& lock) {
  job_kit::JobLocks locks(clock_);
  // The callback declines to wait, so a held lock ends the attempt after its retries. Those pauses
  // are added to clock_.pauses, so a test that counts them has to do so before calling this.
  return locks.Take(Exe(lock), [] { return false; }) == job_kit::JobLocks::Outcome::taken;
}

}  // namespace masters::testing
