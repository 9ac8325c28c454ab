// Shared pieces of the record file tests: private directories, child processes, the independent
// Python reader, and raw file bytes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace recfile_test {

// A directory of its own for one test, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A forked child running body; its result is the child's exit code.
class Child {
 public:
  explicit Child(std::function<int(Child&)> body);
  ~Child();
  int wait();       // exit code, or 128 + signal
  void kill_hard(); // SIGKILL
  // One-byte signals between the two processes.
  void tell_parent();
  void wait_for_parent();
  void tell_child();
  bool wait_for_child(int timeout_ms = 10000);
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int to_parent_[2];
  int to_child_[2];
};

// Runs this test program again in a fresh process on one disabled test, with extra environment
// variables; gives its exit code. Fresh processes start with no process number and no settings.
int run_self(const std::string& test_name, const std::vector<std::string>& env);
// The same without waiting: the child's process id, for wait_self.
pid_t spawn_self(const std::string& test_name, const std::vector<std::string>& env);
int wait_self(pid_t pid);  // exit code, or 128 + signal

// Lines "name=value" of the Python reader (tests/recfile_reader.py) as a map.
std::map<std::string, std::string> read_with_python(const std::string& what, const std::string& path,
                                                    const std::string& extra = "");

// An environment variable's value, empty when unset.
std::string env(const char* name);
bool exists(const std::string& path);
// Bytes as lower-case hexadecimal digits, two a byte.
std::string hex(const uint8_t* bytes, size_t n);

std::vector<uint8_t> file_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes);
void patch_u16(const std::string& path, long offset, uint16_t value);
void patch_u32(const std::string& path, long offset, uint32_t value);

}  // namespace recfile_test
