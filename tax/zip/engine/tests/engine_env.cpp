// The shared scratch environment and entry texts of the engine tests.
#include "engine_env.h"

#include <unistd.h>

#include "zip/io/directories.h"

namespace zipengine::testing {
namespace {

// Gives the engine tests a directory tree of their own and a readable text for an entry. The
// constructor makes the tree, points the environment at it and writes the INI file;
// zipio_forget_directories comes last, when both are in place.
std::string trimmed(const char* field, std::size_t n) {
  std::string s(field, n);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // The zip of an entry for another state, a NUL and four blanks, becomes "~".
  for (char& c : s)
    if (c == '\0') c = '~';
  return s;
}

}  // namespace

std::string describe(const Zip020Entry& e) {
  // An empty field still leaves its separator, so "36 14201  01" has no range end.
  std::string text = trimmed(e.state_code, 2) + " " + trimmed(e.zip, 5) + " " + trimmed(e.range_end, 5) + " " +
         trimmed(e.geo, 2) + " " + trimmed(e.plus4_low, 4) + " " + trimmed(e.plus4_high, 4) + " " +
         trimmed(e.city, 26) + " " + trimmed(e.county_code, 3) + " " + trimmed(e.county_name, 26) + " " +
         std::string(1, e.city_limits);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

ScratchDirectories::ScratchDirectories() {
  // An array, not a pointer to a literal, because mkdtemp writes the name over the X's.
  char pattern[] = "/tmp/qltzip-test-XXXXXX";
  root = mkdtemp(pattern);
  fs::create_directories(root / "registry");
  fs::create_directories(root / "pipes");
  fs::create_directories(root / "in");
  fs::create_directories(root / "out");
  in = (root / "in").string();
  out = (root / "out").string();
  // The last argument replaces a value already set, such as that of an earlier instance.
  setenv("WINDIR", root.c_str(), 1);
  setenv("REGISTRY_DIR", (root / "registry").c_str(), 1);
  setenv("PIPE_DIR", (root / "pipes").c_str(), 1);
  setenv("BT_PROCDIR", root.c_str(), 1);
  write_ini();
  zipio::zipio_forget_directories();
}

ScratchDirectories::~ScratchDirectories() { fs::remove_all(root); }

void ScratchDirectories::write_ini(const std::string& extra) {
  std::ofstream(root / "QLTZIP.INI") << "[QLTZIP]\nZIPIN=" << in << "\nZIPOUT=" << out << "\n" << extra;
}

}  // namespace zipengine::testing
