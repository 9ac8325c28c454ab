// An exclusive writer killed at random moments, each time in its own process: after every kill the
// next open, in either mode, finds the file whole under the independent checker and holding every
// change the writer had flushed, and at most the ones it made after; a live owner still holds
// others off; a clean close leaves no journal.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// 32-byte records: a unique code, a repeating group, a descending repeating number, a payload.
const KeyDescEntry kKeys[] = {{0, 8, 1}, {8, 8, 0x80 | 1}, {16, 4, 0x40 | 0x80 | 4}, {-1, 0, 0}};
constexpr uint16_t kLength = 32;
constexpr int kKills = 40;

void make(uint8_t* r, int n, std::mt19937& random) {
  char text[24];
  std::snprintf(text, sizeof text, "X%07dG%07u", n, static_cast<unsigned>(random() % 6));
  std::memcpy(r, text, 16);
  int32_t number = static_cast<int32_t>(random() % 50) - 10;
  std::memcpy(r + 16, &number, 4);
  for (int i = 20; i < kLength; ++i) r[i] = static_cast<uint8_t>('a' + random() % 26);
}

void log_line(int fd, const std::string& line) {
  std::string text = line + "\n";
  ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// Adds, rewrites and deletes records until the stop file appears, logging "I <op> <code hex>
// <record hex or ->" before each change, "C" once it is acknowledged, and "F" after each flush.
TEST(ExclusiveKillChild, DISABLED_Writer) {
  std::string name = env("RECFILE_NAME"), stop = env("RECFILE_STOP");
  std::mt19937 random(static_cast<unsigned>(std::atoi(env("RECFILE_SEED").c_str())));
  int log = ::open(env("RECFILE_LOG").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
  ASSERT_GE(log, 0);
  IsamPtr file = isam_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(file) << isam_error_text();
  uint8_t* r = isam_alloc_record(file.get(), 0);
  std::map<std::string, std::string> mine;
  int next = 0;
  for (int got = isam_read_first(*file, r); got > 0 && isam_last_status(*file) != kStatusEnd;
       got = isam_read_next(*file, r)) {
    mine[hex(r, 8)] = hex(r, kLength);
    next = std::max(next, std::atoi(std::string(reinterpret_cast<char*>(r) + 1, 7).c_str()) + 1);
  }
  int until_flush = 1 + static_cast<int>(random() % 6);
  while (!exists(stop)) {
    size_t count = mine.size();
    if (count < 8 || (count < 40 && random() % 2 == 0)) {
      make(r, next++, random);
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
        make(r, number, random);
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
    if (--until_flush == 0) {
      ASSERT_EQ(isam_flush(*file), 0) << isam_error_text();
      log_line(log, "F");
      until_flush = 1 + static_cast<int>(random() % 6);
    }
  }
  isam_free_record(r);
  ASSERT_EQ(isam_close(std::move(file)), 0);
  ::close(log);
}

using Records = std::map<std::string, std::string>;  // code hex -> record hex

// The states the file may be in after a kill, from the writer's logs: the records after the last
// flush that the log shows done, and after each change made since (the one under way included).
class WriterLog {
 public:
  std::vector<Records> candidates(const std::string& log_path) {
    std::ifstream in(log_path);
    std::string line;
    std::vector<Records> states{records_};
    std::string code, record;
    auto apply = [&](Records& r) {
      if (record == "-") {
        r.erase(code);
      } else {
        r[code] = record;
      }
    };
    while (std::getline(in, line)) {
      if (line == "F") {
        states.assign(1, states.back());
      } else if (!line.empty() && line[0] == 'I') {
        std::istringstream words(line);
        std::string mark, op;
        words >> mark >> op >> code >> record;
        Records after = states.back();
        apply(after);
        states.push_back(after);
      }
    }
    return states;
  }
  // The file's records become the base of the next writer's log.
  void settle(const Records& in_file) { records_ = in_file; }

 private:
  Records records_;
};

Records records_in_check(const std::map<std::string, std::string>& out) {
  Records in_file;
  for (auto& [k, v] : out) {
    if (k.rfind("records.", 0) == 0) in_file[v.substr(0, 16)] = v;
  }
  return in_file;
}

class ExclusiveKill {
 public:
  ExclusiveKill() : seed_(static_cast<unsigned>(std::time(nullptr))), random_(seed_) { std::printf("seed %u\n", seed_); }
  ~ExclusiveKill() {
    if (writer_ > 0) {
      ::kill(writer_, SIGKILL);
      wait_self(writer_);
    }
  }

  void run() {
    ASSERT_EQ(isam_create(name_.c_str(), kLength, kKeys), 0);
    for (int kill = 0; kill < kKills; ++kill) {
      start_writer();
      ASSERT_NO_FATAL_FAILURE(wait_for_lines("F", 1 + static_cast<int>(random_() % 3)));
      if (kill % 8 == 0) {
        ASSERT_NO_FATAL_FAILURE(expect_held_off());
      }
      std::this_thread::sleep_for(std::chrono::microseconds(random_() % 3000));
      ::kill(writer_, SIGKILL);
      int code = wait_self(writer_);
      writer_ = -1;
      ASSERT_EQ(code, 128 + SIGKILL) << "the writer ended before its kill";
      // Reopened in one mode, which recovers the file, then in the other.
      bool exclusive_first = kill % 2 == 0;
      ASSERT_NO_FATAL_FAILURE(check(exclusive_first ? kUpdate | kExclusive : kUpdate | kShared, true));
      ASSERT_NO_FATAL_FAILURE(check(exclusive_first ? kReadOnly | kShared : kReadOnly | kExclusive, false));
    }
    start_writer();
    ASSERT_NO_FATAL_FAILURE(wait_for_lines("F", 1));
    std::ofstream(stop_).put('x');
    EXPECT_EQ(wait_self(writer_), 0);
    writer_ = -1;
    for (const char* journal : {".dt-j", ".nx-j"}) EXPECT_FALSE(exists(name_ + journal)) << journal << " after a clean close";
    ASSERT_NO_FATAL_FAILURE(check(kUpdate | kExclusive, true));
  }

 private:
  std::string log_path() const { return dir_.file("log-" + std::to_string(generation_)); }

  void start_writer() {
    ++generation_;
    writer_ = spawn_self("ExclusiveKillChild.DISABLED_Writer",
                         {"RECFILE_NAME=" + name_, "RECFILE_STOP=" + stop_, "RECFILE_LOG=" + log_path(),
                          "RECFILE_SEED=" + std::to_string(random_())});
  }

  int lines_of(const std::string& mark) const {
    std::ifstream in(log_path());
    std::string line;
    int n = 0;
    while (std::getline(in, line)) n += line == mark;
    return n;
  }

  void wait_for_lines(const std::string& mark, int count) {
    auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (lines_of(mark) < count) {
      int status = 0;
      ASSERT_EQ(waitpid(writer_, &status, WNOHANG), 0) << "the writer ended";
      ASSERT_LT(std::chrono::steady_clock::now(), until) << "the writer makes no progress";
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // While the writer lives, writers in other processes are refused with 13.
  void expect_held_off() {
    for (uint16_t access : {kUpdate | kExclusive, kUpdate | kShared}) {
      clear_last_error();
      EXPECT_FALSE(isam_open(name_.c_str(), access)) << access;
      EXPECT_EQ(last_error().code, kLockNotObtained) << access;
    }
  }

  // The file opens; every rule holds; its records are one of the states the log allows (the
  // first open after a kill), or the same as then (later opens).
  void check(uint16_t access, bool after_kill) {
    SCOPED_TRACE(access);
    clear_last_error();
    IsamPtr file = isam_open(name_.c_str(), access);
    ASSERT_TRUE(file) << isam_error_text();
    auto out = read_with_python("check", name_);
    EXPECT_EQ(out["problems.count"], "0") << out["problems.0"] << "\n" << out["problems.1"];
    Records in_file = records_in_check(out);
    uint8_t* r = isam_alloc_record(file.get(), 0);
    int walked = 0;
    for (int got = isam_read_first(*file, r); got > 0 && isam_last_status(*file) != kStatusEnd;
         got = isam_read_next(*file, r)) {
      EXPECT_EQ(in_file[hex(r, 8)], hex(r, kLength));
      ++walked;
    }
    isam_free_record(r);
    EXPECT_EQ(walked, static_cast<int>(in_file.size()));
    if (after_kill) {
      std::vector<Records> allowed = log_.candidates(log_path());
      EXPECT_NE(std::find(allowed.begin(), allowed.end(), in_file), allowed.end())
          << "the file holds neither the last flushed state nor one after it; " << in_file.size() << " records";
      log_.settle(in_file);
      settled_ = in_file;
    } else {
      EXPECT_EQ(in_file, settled_);
    }
    EXPECT_EQ(isam_close(std::move(file)), 0);
  }

  recfile_test::TempDir dir_;
  std::string name_ = dir_.file("exclusive");
  std::string stop_ = dir_.file("stop");
  unsigned seed_;
  std::mt19937 random_;
  pid_t writer_ = -1;
  int generation_ = 0;
  WriterLog log_;
  Records settled_;
};

TEST(ExclusiveKillChild, DISABLED_Run) { ExclusiveKill().run(); }

TEST(ExclusiveKill, WriterKilledAtRandomLeavesAFileBothModesOpen) {
  EXPECT_EQ(recfile_test::run_self("ExclusiveKillChild.DISABLED_Run", {"BT_TRIES=0", "BT_TICKS=-2"}), 0);
}

// A writer killed before its close or a flush leaves the file as it was when it opened it, however
// much it had changed: its rerun starts from there.
TEST(ExclusiveBatch, WriterKilledBeforeItsCloseLeavesTheFileAsItFoundIt) {
  recfile_test::TempDir dir;
  std::string name = dir.file("job");
  const KeyDescEntry keys[] = {{0, 8, 1}, {8, 8, 0x80 | 1}, {-1, 0, 0}};
  constexpr uint16_t kRecord = 200;
  ASSERT_EQ(isam_create(name.c_str(), kRecord, keys), 0);
  auto put = [](uint8_t* r, int n, char fill) {
    std::memset(r, fill, kRecord);
    char code[16];
    std::snprintf(code, sizeof code, "%08d", n);
    std::memcpy(r, code, 8);
  };
  {
    IsamPtr file = isam_open(name.c_str(), kUpdate | kExclusive);
    ASSERT_TRUE(file);
    uint8_t* r = isam_alloc_record(file.get(), 0);
    for (int n = 0; n < 500; ++n) {
      put(r, n, 'a');
      ASSERT_EQ(isam_add(*file, r), kRecord);
    }
    isam_free_record(r);
    ASSERT_EQ(isam_close(std::move(file)), 0);
  }
  const std::vector<uint8_t> data_before = recfile_test::file_bytes(name + ".dt");
  const std::vector<uint8_t> index_before = recfile_test::file_bytes(name + ".nx");
  recfile_test::Child job([&](recfile_test::Child& self) {
    IsamPtr file = isam_open(name.c_str(), kUpdate | kExclusive);
    if (!file) return 1;
    uint8_t* r = isam_alloc_record(file.get(), 0);
    // Every old record rewritten, 20,000 added, a thousand deleted: megabytes of changes.
    for (int n = 0; n < 500; ++n) {
      put(r, n, 'a');
      if (isam_read_equal(*file, r) != kRecord) return 2;
      put(r, n, 'b');
      if (isam_rewrite(*file, r) != kRecord) return 3;
    }
    for (int n = 500; n < 20500; ++n) {
      put(r, n, 'c');
      if (isam_add(*file, r) != kRecord) return 4;
    }
    for (int n = 1000; n < 2000; ++n) {
      put(r, n, 'c');
      if (isam_read_equal(*file, r) != kRecord || isam_delete(*file) != 0) return 5;
    }
    self.tell_parent();
    self.wait_for_parent();
    return 0;
  });
  ASSERT_TRUE(job.wait_for_child());
  job.kill_hard();
  EXPECT_EQ(job.wait(), 128 + SIGKILL);
  // Only the headers differ, by the owner mark of the open and the counts that go with it.
  auto past_headers = [](std::vector<uint8_t> bytes, size_t headers) {
    bytes.erase(bytes.begin(), bytes.begin() + static_cast<long>(std::min(headers, bytes.size())));
    return bytes;
  };
  EXPECT_EQ(past_headers(recfile_test::file_bytes(name + ".dt"), 312), past_headers(data_before, 312));
  EXPECT_EQ(past_headers(recfile_test::file_bytes(name + ".nx"), 3120), past_headers(index_before, 3120));
  EXPECT_EQ(read_with_python("header", name + ".dt")["0.used_count"], "500");
  IsamPtr file = isam_open(name.c_str(), kUpdate | kExclusive);
  ASSERT_TRUE(file) << isam_error_text();
  auto out = read_with_python("check", name);
  EXPECT_EQ(out["problems.count"], "0") << out["problems.0"];
  EXPECT_EQ(isam_close(std::move(file)), 0);
}

}  // namespace
