// What the job form tests share: a scratch configuration with the tax and toolkit directories,
// the state and product files of the input directory, a host, a card store and jobs of their own,
// a clock that counts its pauses, and a second process that holds a lock file.
#pragma once

#include <sys/types.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "masters/job_kit/card_store.h"
#include "masters/job_kit/job_exports.h"
#include "masters/job_kit/lock_files.h"
#include "platform/window.h"
#include "shell/form_host.h"
#include "shell_fixture.h"

namespace masters::testing {

class TestHost : public shell::FormHost {
 public:
  explicit TestHost(shell::ShellState& state) : state_(state) {}
  shell::ShellState& state() override { return state_; }
  void ShowMainPictures() override { ++pictures_shown; }
  void EnableNexusCommand() override {}
  void RequestExit() override {}
  int pictures_shown = 0;

 private:
  shell::ShellState& state_;
};

// Cards kept in memory by job, written and read as the library would hand them back.
class FakeCards : public job_kit::CardStore {
 public:
  std::optional<bool> GetProductCard(job_kit::ProductCard card, job_kit::ProductCardFields& fields) override;
  std::optional<bool> SetProductCard(job_kit::ProductCard card, job_kit::ProductCardFields& fields) override;
  std::optional<bool> GetTaxCard(job_kit::TaxCard card, job_kit::TaxCardFields& fields) override;
  std::optional<bool> SetTaxCard(job_kit::TaxCard card, job_kit::TaxCardFields& fields) override;
  std::optional<bool> SetAdminCodes(const std::vector<std::string>& entries) override;
  std::string LastIoError() override { return io_error; }
  std::string why() const override { return "toolkit.so: cannot open shared object file"; }

  std::map<job_kit::ProductCard, job_kit::ProductCardFields> cards;
  std::vector<job_kit::ProductCard> writes;
  std::map<job_kit::TaxCard, job_kit::TaxCardFields> tax_cards;
  std::vector<job_kit::TaxCard> tax_writes;
  // Every parm025 written, whole.
  std::vector<std::vector<std::string>> admin_writes;
  bool refuse_reads = false;
  bool refuse_writes = false;
  bool unbound = false;
  std::string io_error = "No I/O Error";
};

// Jobs that record their calls and run what the test gives them in the working directory.
class FakeJobs : public job_kit::JobExports {
 public:
  std::optional<uint32_t> Run(const char* library, const char* job, platform::HWND window) override;
  std::string why() const override { return "QLTREPRT.so: cannot open shared object file"; }

  struct Call {
    std::string library;
    std::string job;
    platform::HWND window;
    std::string directory;
  };
  std::vector<Call> calls;
  // The job's work; a listing of this name and text is written when no work is given.
  std::function<uint32_t()> work;
  uint32_t result = 1;
  bool unbound = false;
};

class CountingClock : public job_kit::RetryClock {
 public:
  void Pause(std::chrono::milliseconds pause) override {
    pauses.push_back(pause);
    if (on_pause) on_pause(static_cast<int>(pauses.size()));
  }
  std::vector<std::chrono::milliseconds> pauses;
  std::function<void(int count)> on_pause;
};

// A second process holding path's lock until Release() or the end of the scope.
class LockHolder {
 public:
  explicit LockHolder(const std::string& path);
  ~LockHolder() { Release(); }
  bool holding() const { return pid_ > 0; }
  void Release();

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
};

class MastersTest : public shell::testing::ShellTest {
 protected:
  MastersTest();

  // taxstapd with these lines (numeric code, alpha code, name) into QLTIN.
  void WriteStates(const std::vector<std::string>& lines);
  // taxstapd with count states of made-up names and codes 01 up.
  void WriteManyStates(int count);
  // proddesc lines of codes with descriptions.
  void WriteProducts(const std::vector<std::pair<std::string, std::string>>& products);
  std::string In(const std::string& name) { return dirs_["QLTIN"] + "/" + name; }
  std::string Out(const std::string& name) { return dirs_["TOOLKITOUT"] + "/" + name; }
  std::string Exe(const std::string& name) { return dirs_["TOOLKITEXE"] + "/" + name; }
  // The texts of the owner window's boxes, in order.
  std::vector<std::string> BoxTexts() const;
  // The names in TOOLKITOUT, sorted.
  std::vector<std::string> OutNames() const;
  // Whether the lock file in TOOLKITEXE is free now: taking it again succeeds at once.
  bool Free(const std::string& lock);

  TestHost host_{state_};
  FakeCards cards_;
  FakeJobs jobs_;
  CountingClock clock_;
  platform::RecordingWindow owner_;
  platform::RecordingWindow results_;
};

}  // namespace masters::testing
