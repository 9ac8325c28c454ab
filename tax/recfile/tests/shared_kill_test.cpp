// Shared writers killed at random moments beside a reader, each in its own process: after every
// kill the whole file holds together under the independent checker, the killed writer's
// acknowledged changes are all there, and a new writer goes on changing the file.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "recfile/error.h"
#include "recfile/isam.h"
#include "test_support.h"

namespace {

using namespace recfile;
using recfile_test::env;
using recfile_test::exists;
using recfile_test::hex;
using recfile_test::read_with_python;
using recfile_test::spawn_self;
using recfile_test::wait_self;

// 32-byte records: a unique code led by the writer's letter, a repeating group, a descending
// repeating number, a payload.
const KeyDescEntry kKeys[] = {{0, 8, 1}, {8, 8, 0x80 | 1}, {16, 4, 0x40 | 0x80 | 4}, {-1, 0, 0}};
constexpr uint16_t kLength = 32;
constexpr int kWriters = 3;
constexpr int kKills = 200;
const auto kHangGuard = std::chrono::minutes(20);

void make(uint8_t* r, char writer, int n, std::mt19937& random) {
  char text[24];
  std::snprintf(text, sizeof text, "%c%07dG%07u", writer, n, static_cast<unsigned>(random() % 6));
  std::memcpy(r, text, 16);
  int32_t number = static_cast<int32_t>(random() % 50) - 10;
  std::memcpy(r + 16, &number, 4);
  for (int i = 20; i < kLength; ++i) r[i] = static_cast<uint8_t>('a' + random() % 26);
}

// One line per write, so that a kill leaves whole lines.
void log_line(int fd, const std::string& line) {
  std::string text = line + "\n";
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// A writer: adds, rewrites and deletes records of its own letter until the stop file appears,
// logging "I <op> <code hex> <record hex>" before each change, "C" once it is acknowledged, and
// "N" after it when the change began by rolling back one cut short.
TEST(SharedKillChild, DISABLED_Writer) {
  std::string name = env("RECFILE_NAME"), stop = env("RECFILE_STOP");
  char letter = env("RECFILE_WRITER")[0];
  std::mt19937 random(static_cast<unsigned>(std::atoi(env("RECFILE_SEED").c_str())));
  int log = ::open(env("RECFILE_LOG").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
  ASSERT_GE(log, 0);
  IsamPtr file = isam_open(name.c_str(), kUpdate | kShared);
  ASSERT_TRUE(file) << isam_error_text();
  uint8_t* r = isam_alloc_record(file.get(), 0);
  // Its records so far, as the file holds them.
  std::map<std::string, std::string> mine;
  int next = 0;
  std::memset(r, 0, kLength);
  r[0] = static_cast<uint8_t>(letter);
  for (int got = isam_read_key(*file, r, 4); got > 0 && r[0] == letter && isam_last_status(*file) != kStatusEnd;
       got = isam_read_next(*file, r)) {
    mine[hex(r, 8)] = hex(r, kLength);
    next = std::max(next, std::atoi(std::string(reinterpret_cast<char*>(r) + 1, 7).c_str()) + 1);
  }
  while (!exists(stop)) {
    clear_last_error();
    size_t count = mine.size();
    bool add = count < 8 || (count < 40 && random() % 2 == 0);
    if (add) {
      make(r, letter, next++, random);
      log_line(log, "I A " + hex(r, 8) + " " + hex(r, kLength));
      ASSERT_EQ(isam_add(*file, r), kLength) << isam_error_text();
      mine[hex(r, 8)] = hex(r, kLength);
    } else {
      auto it = std::next(mine.begin(), static_cast<long>(random() % count));
      std::string code = it->first;
      std::memset(r, 0, kLength);
      for (size_t i = 0; i < 8; ++i) r[i] = static_cast<uint8_t>(std::stoi(code.substr(2 * i, 2), nullptr, 16));
      ASSERT_EQ(isam_read_equal(*file, r), kLength) << code << " " << isam_error_text();
      ASSERT_EQ(hex(r, kLength), it->second);
      if (random() % 2 == 0) {
        int number = std::atoi(std::string(reinterpret_cast<char*>(r) + 1, 7).c_str());
        make(r, letter, number, random);
        log_line(log, "I R " + code + " " + hex(r, kLength));
        ASSERT_EQ(isam_rewrite(*file, r), kLength) << isam_error_text();
        it->second = hex(r, kLength);
      } else {
        log_line(log, "I D " + code + " -");
        ASSERT_EQ(isam_delete(*file), 0) << isam_error_text();
        mine.erase(it);
      }
    }
    log_line(log, "C");
    if (last_error().code == kRolledBack) log_line(log, "N");
  }
  isam_free_record(r);
  ASSERT_EQ(isam_close(std::move(file)), 0);
  ::close(log);
}

// A reader that walks the unique key and the descending number until the stop file appears, a
// handle for each (a key is selected before the walks, while no record is current).
TEST(SharedKillChild, DISABLED_Reader) {
  std::string name = env("RECFILE_NAME"), stop = env("RECFILE_STOP");
  IsamPtr by_code = isam_open(name.c_str(), kReadOnly | kShared);
  ASSERT_TRUE(by_code) << isam_error_text();
  IsamPtr by_number = isam_open(name.c_str(), kReadOnly | kShared);
  ASSERT_TRUE(by_number) << isam_error_text();
  ASSERT_EQ(isam_select_key(*by_number, 2), 0);
  uint8_t* r = isam_alloc_record(by_code.get(), 0);
  while (!exists(stop)) {
    for (IsamFile* file : {by_code.get(), by_number.get()}) {
      std::string last_code;
      int32_t last_number = INT32_MAX;
      int steps = 0;
      for (int got = isam_read_first(*file, r); got != 0 && isam_last_status(*file) != kStatusEnd;
           got = isam_read_next(*file, r)) {
        ASSERT_EQ(got, kLength) << isam_error_text();
        ASSERT_LT(++steps, 100000) << "a walk that does not end";
        // A step that does not move on ends the walk: the record it stood on was the last one and
        // has been deleted since, so the walk stays on the new last one.
        if (file == by_code.get()) {
          std::string code(reinterpret_cast<char*>(r), 8);
          if (code <= last_code) break;
          last_code = code;
        } else {
          int32_t number;
          std::memcpy(&number, r + 16, 4);
          if (number > last_number) break;
          last_number = number;
        }
      }
    }
  }
  isam_free_record(r);
  ASSERT_EQ(isam_close(std::move(by_code)), 0);
  ASSERT_EQ(isam_close(std::move(by_number)), 0);
}

// The records of one writer as its log says: the acknowledged changes, and the one under way at
// the kill, which the file must hold either before or after.
class WriterModel {
 public:
  // Applies a finished log; gives the change under way, if any, as {code, record or ""}.
  void apply(const std::string& log_path, std::string* open_code, std::string* open_record) {
    std::ifstream in(log_path);
    std::string line, code, record;
    bool open = false;
    while (std::getline(in, line)) {
      if (line == "C") {
        if (record == "-") {
          records_.erase(code);
        } else {
          records_[code] = record;
        }
        open = false;
        continue;
      }
      if (line[0] != 'I') continue;
      std::istringstream words(line);
      std::string mark, op;
      words >> mark >> op >> code >> record;
      open = true;
    }
    *open_code = open ? code : "";
    *open_record = open && record != "-" ? record : "";
  }
  std::map<std::string, std::string>& records() { return records_; }

 private:
  std::map<std::string, std::string> records_;  // code hex -> record hex
};

// Counts the lines of a log that are mark.
int lines_of(const std::string& log_path, const std::string& mark) {
  std::ifstream in(log_path);
  std::string line;
  int n = 0;
  while (std::getline(in, line)) n += line == mark;
  return n;
}

class SharedKill {
 public:
  SharedKill() : seed_(static_cast<unsigned>(std::time(nullptr))), random_(seed_) { std::printf("seed %u\n", seed_); }
  // A check that failed leaves no process behind.
  ~SharedKill() {
    for (pid_t& pid : writers_) stop(pid);
    stop(reader_);
  }

  void run() {
    ASSERT_EQ(isam_create(name_.c_str(), kLength, kKeys), 0);
    reader_ = spawn_self("SharedKillChild.DISABLED_Reader", {"RECFILE_NAME=" + name_, "RECFILE_STOP=" + stop_});
    for (int w = 0; w < kWriters; ++w) start_writer(w);
    auto began = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kKills; ++kill) {
      ASSERT_LT(std::chrono::steady_clock::now() - began, kHangGuard) << "hung after " << kill << " kills";
      int w = static_cast<int>(random_() % kWriters);
      ASSERT_NO_FATAL_FAILURE(wait_for_changes(w));
      std::this_thread::sleep_for(std::chrono::microseconds(random_() % 3000));
      ::kill(writers_[w], SIGKILL);
      int code = wait_self(writers_[w]);
      writers_[w] = -1;
      ASSERT_EQ(code, 128 + SIGKILL) << "writer " << w << " ended before its kill: " << last_line(w);
      ASSERT_NO_FATAL_FAILURE(check({w}));
      start_writer(w);
    }
    std::ofstream(stop_).put('x');
    for (int w = 0; w < kWriters; ++w) {
      EXPECT_EQ(wait_self(writers_[w]), 0) << last_line(w);
      writers_[w] = -1;
    }
    EXPECT_EQ(wait_self(reader_), 0) << "the reader";
    reader_ = -1;
    ASSERT_NO_FATAL_FAILURE(check({0, 1, 2}));
    std::printf("%d kills; changes cut short and rolled back (by writers and this process): %d\n", kKills, rolled_back_);
  }

 private:
  static void stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    wait_self(pid);
    pid = -1;
  }
  std::string log_of(int w) const { return dir_.file("log-" + std::to_string(w) + "-" + std::to_string(generation_[w])); }
  std::string last_line(int w) const {
    std::ifstream in(log_of(w));
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
  }

  void start_writer(int w) {
    ++generation_[w];
    writers_[w] = spawn_self("SharedKillChild.DISABLED_Writer",
                             {"RECFILE_NAME=" + name_, "RECFILE_STOP=" + stop_, "RECFILE_LOG=" + log_of(w),
                              std::string("RECFILE_WRITER=") + static_cast<char>('A' + w),
                              "RECFILE_SEED=" + std::to_string(random_())});
  }

  // Until the writer has changed the file at least once since it started.
  void wait_for_changes(int w) {
    auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (lines_of(log_of(w), "C") == 0) {
      int status = 0;
      ASSERT_EQ(waitpid(writers_[w], &status, WNOHANG), 0) << "writer " << w << " ended: " << last_line(w);
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "writer " << w << " makes no change";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // The file under both locks (a change cut short is rolled back on the way): every rule holds,
  // and the finished writers' records are what their logs say.
  void check(std::initializer_list<int> finished) {
    clear_last_error();
    IsamPtr file = isam_open(name_.c_str(), kUpdate | kShared);
    ASSERT_TRUE(file) << isam_error_text();
    int taken = isam_lock(*file, 3);
    ASSERT_GE(taken, 0) << isam_error_text();
    rolled_back_ += last_error().code == kRolledBack;  // the checking process was first
    auto out = read_with_python("check", name_);
    EXPECT_EQ(out["problems.count"], "0") << out["problems.0"] << "\n" << out["problems.1"];
    std::map<std::string, std::string> in_file;  // code hex -> record hex
    for (auto& [k, v] : out) {
      if (k.rfind("records.", 0) == 0) in_file[v.substr(0, 16)] = v;
    }
    for (int w : finished) {
      std::string open_code, open_record;
      models_[w].apply(log_of(w), &open_code, &open_record);
      rolled_back_ += lines_of(log_of(w), "N");
      auto& model = models_[w].records();
      if (!open_code.empty()) {
        std::string before = model.count(open_code) ? model[open_code] : "";
        std::string now = in_file.count(open_code) ? in_file[open_code] : "";
        EXPECT_TRUE(now == before || now == open_record) << "a change cut short is half there: " << open_code;
        if (now.empty()) {
          model.erase(open_code);
        } else {
          model[open_code] = now;
        }
      }
      char letter[3];
      std::snprintf(letter, sizeof letter, "%02x", 'A' + w);
      std::map<std::string, std::string> theirs;
      for (auto& [code, record] : in_file) {
        if (code.compare(0, 2, letter) == 0) theirs[code] = record;
      }
      EXPECT_EQ(theirs, model) << "writer " << w;
    }
    ASSERT_EQ(isam_unlock(*file, taken), 0);
    ASSERT_EQ(isam_close(std::move(file)), 0);
  }

  recfile_test::TempDir dir_;
  std::string name_ = dir_.file("shared");
  std::string stop_ = dir_.file("stop");
  unsigned seed_;
  std::mt19937 random_;
  pid_t reader_ = -1;
  pid_t writers_[kWriters] = {};
  int generation_[kWriters] = {};
  WriterModel models_[kWriters];
  int rolled_back_ = 0;
};

TEST(SharedKillChild, DISABLED_Run) { SharedKill().run(); }

// The writers wait for the lock as long as it takes, and so does the checking process.
TEST(SharedKill, WritersKilledInTheMiddleOfChangesNeverDamageTheFile) {
  EXPECT_EQ(recfile_test::run_self("SharedKillChild.DISABLED_Run", {"BT_TRIES=0", "BT_TICKS=-2"}), 0);
}

}  // namespace
