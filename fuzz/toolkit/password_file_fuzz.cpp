// The toolkit's password file from outside bytes. The first byte's bit 0 puts the rest under the
// older file name, which the loader renames first. A file that loads is written back, loaded and
// written again: the second save writes the bytes of the first, and the loads after each hold the
// same records. Every refusal leaves its message. No password is tried: a stored hash names its
// own costs.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "scratch_directory.h"
#include "shell/password_file.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// The Windows directory with QLTTAX.INI naming TOOLKITEXE, once; the directory of the file.
const std::filesystem::path& toolkit_directory() {
  static const std::filesystem::path directory = [] {
    const std::filesystem::path& root = fuzz::scratch_directory("password-file-fuzz");
    for (const char* name : {"windows", "registry", "pipes", "exe"}) std::filesystem::create_directories(root / name);
    ::setenv("WINDIR", (root / "windows").c_str(), 1);
    ::setenv("REGISTRY_DIR", (root / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (root / "pipes").c_str(), 1);
    std::ofstream(root / "windows" / "QLTTAX.INI") << "[TOOLKIT]\nTOOLKITEXE=" << (root / "exe").string() << "\n";
    return root / "exe";
  }();
  return directory;
}

std::string read_all(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> stored(const shell::ShellState& state) {
  std::vector<std::string> records;
  for (const shell::UserRec& user : state.UserRecs) records.push_back(shell::EncodeUserRecord(user));
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::filesystem::path& directory = toolkit_directory();
  const std::filesystem::path file = directory / shell::kPasswordFileName;
  const std::filesystem::path old_file = directory / shell::kOldPasswordFileName;
  std::filesystem::remove(file);
  std::filesystem::remove(old_file);
  {
    std::ofstream out((data[0] & 1) != 0 ? old_file : file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data) + 1, static_cast<std::streamsize>(size - 1));
  }

  shell::ShellState state;
  const shell::Status loaded = shell::LoadPasswordFile(state);
  check(loaded == shell::kSuccess || loaded == shell::kFailure || loaded == shell::kPasswordFileEmpty ||
        loaded == shell::kNoPasswordFile);
  check(!std::filesystem::exists(old_file));
  if (loaded != shell::kSuccess) {
    check(!state.ErrorMessage.empty());
    return 0;
  }
  check(!state.UserRecs.empty());

  check(shell::WritePasswordFile(state) == shell::kSuccess);
  const std::string saved = read_all(file);
  shell::ShellState again;
  check(shell::LoadPasswordFile(again) == shell::kSuccess);
  const std::vector<std::string> records = stored(again);
  check(shell::WritePasswordFile(again) == shell::kSuccess);
  check(read_all(file) == saved);
  shell::ShellState third;
  check(shell::LoadPasswordFile(third) == shell::kSuccess && stored(third) == records);
  return 0;
}
