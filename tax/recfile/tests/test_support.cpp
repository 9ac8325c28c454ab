/*
 * Gives the tests private directories, child processes and raw access to file bytes. A Child forks
 * and runs its body in a copy of the test, with one pipe each way carrying single-byte signals.
 * spawn_self instead executes the test binary afresh, so static state is rebuilt under the given
 * environment, and wait_self collects the result. The patch functions read a whole file, change
 * bytes in memory and write it back.
 */
#include "test_support.h"

#include <signal.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace recfile_test {
namespace {

// Every test program starts with short waits so that refused locks fail fast; tests of the
// wait rule itself run in fresh processes with their own settings.
// Process numbers come from a counter file in a directory of the test run's own.
struct QuickWaits {
  QuickWaits() {
    // The last argument 0 keeps a value already set, so settings handed to spawn_self win over
    // these defaults.
    setenv("BT_TRIES", "3", 0);
    setenv("BT_TICKS", "1", 0);
    setenv("BT_PROCDIR", procid_dir.path().c_str(), 0);
  }
  // Constructed before the constructor body runs, so its path exists when the body uses it.
  TempDir procid_dir;
} quick_waits;

}  // namespace

TempDir::TempDir() {
  char name[] = "/tmp/recfile_test_XXXXXX";
  if (!mkdtemp(name)) throw std::runtime_error("mkdtemp");
  path_ = name;
}

TempDir::~TempDir() {
  // The error_code overload reports failure without throwing, as a destructor requires.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

Child::Child(std::function<int(Child&)> body) {
  if (pipe(to_parent_) != 0 || pipe(to_child_) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) {
    // The child inherits both pipes, so body can signal through the same object.
    int code = body(*this);
    // _exit skips static destructors; otherwise the child would delete the procid_dir it shares
    // with the parent.
    _exit(code);
  }
}

Child::~Child() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (int fd : {to_parent_[0], to_parent_[1], to_child_[0], to_child_[1]}) close(fd);
}

int Child::wait() {
  int status = 0;
  waitpid(pid_, &status, 0);
  // Marks the child as collected, so the destructor does not signal or wait for that process
  // number again.
  pid_ = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + WTERMSIG(status);
}

// Only sends the signal; a following wait() collects the status, 128 + 9 = 137.
void Child::kill_hard() { ::kill(pid_, SIGKILL); }

void Child::tell_parent() {
  char c = 1;
  (void)!write(to_parent_[1], &c, 1);
}

void Child::wait_for_parent() {
  char c;
  (void)!read(to_child_[0], &c, 1);
}

void Child::tell_child() {
  char c = 1;
  (void)!write(to_child_[1], &c, 1);
}

bool Child::wait_for_child(int timeout_ms) {
  pollfd p{to_parent_[0], POLLIN, 0};
  // poll gives 0 on timeout, so a silent child yields false instead of blocking the test.
  if (poll(&p, 1, timeout_ms) != 1) return false;
  char c;
  return read(to_parent_[0], &c, 1) == 1;
}

pid_t spawn_self(const std::string& test_name, const std::vector<std::string>& env) {
  pid_t pid = fork();
  if (pid == 0) {
    // putenv keeps the pointer itself, so each string needs a copy that lasts until execl.
    for (const std::string& e : env) putenv(strdup(e.c_str()));
    std::string filter = "--gtest_filter=" + test_name;
    execl("/proc/self/exe", "recfile_tests", filter.c_str(), "--gtest_also_run_disabled_tests", "--gtest_brief=1",
          static_cast<char*>(nullptr));
    // Reached only when execl fails.
    _exit(127);
  }
  return pid;
}

int wait_self(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int run_self(const std::string& test_name, const std::vector<std::string>& env) {
  return wait_self(spawn_self(test_name, env));
}

std::map<std::string, std::string> read_with_python(const std::string& what, const std::string& path,
                                                    const std::string& extra) {
  std::string script = std::string(RECFILE_TESTS_DIR) + "/recfile_reader.py";
  // extra is unquoted, so it can hold several arguments; script and path must contain no single
  // quote.
  std::string command = "python3 '" + script + "' " + what + " '" + path + "' " + extra;
  std::map<std::string, std::string> out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char line[4096];
  while (fgets(line, sizeof line, p)) {
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    auto eq = s.find('=');
    // Splits at the first '=': "a=b=c" stores "b=c" under "a". A repeated name keeps its last
    // value.
    if (eq != std::string::npos) out[s.substr(0, eq)] = s.substr(eq + 1);
  }
  pclose(p);
  return out;
}

std::vector<uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void patch_u16(const std::string& path, long offset, uint16_t value) {
  std::vector<uint8_t> b = file_bytes(path);
  // Low byte first: 0x1234 is stored as 34 12. Both bytes must already lie within the file.
  b[offset] = static_cast<uint8_t>(value);
  b[offset + 1] = static_cast<uint8_t>(value >> 8);
  write_bytes(path, b);
}

void patch_u32(const std::string& path, long offset, uint32_t value) {
  std::vector<uint8_t> b = file_bytes(path);
  for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  write_bytes(path, b);
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::string hex(const uint8_t* bytes, size_t n) {
  std::string out;
  // Two digits and the terminator.
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", bytes[i]);
    out += b;
  }
  return out;
}

}  // namespace recfile_test
