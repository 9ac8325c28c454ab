// Carries a company's nexus records from one installation to another as an update file. Each
// command works in the installation whose QLTTAX.INI lies in DIRECTORY:
//
//   update_demo base DIRECTORY COMPANY         writes the company's base update file (nex)
//   update_demo merge DIRECTORY FILE COMPANY   merges the update file of QLTIN, then writes the
//                                              company profile report and prints its head
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "adminlib/nexbase.h"
#include "adminlib/toolkit.h"
#include "platform/module.h"

namespace {

platform::Module* load(const char* name) {
  const char* bin = std::getenv("BIN_DIR");
  const std::string path = bin != nullptr && *bin != '\0' ? std::string(bin) + "/" + name : name;
  auto* module = new platform::Module;
  if (module->load(path)) return module;
  std::fprintf(stderr, "update_demo: %s\n", platform::module_error().c_str());
  return nullptr;
}

template <typename Function>
Function* bind(platform::Module* module, const char* name) {
  Function* f = module != nullptr ? module->function<Function>(name) : nullptr;
  if (f == nullptr) std::fprintf(stderr, "update_demo: %s\n", platform::module_error().c_str());
  return f;
}

// The id as the libraries take it: 20 characters, blank-padded.
std::string padded(const char* id) {
  std::string s(id);
  s.resize(20, ' ');
  return s;
}

int base(const char* company) {
  platform::Module* toolkit = load("toolkit.so");
  auto* create_base = bind<decltype(CREATEBASEUPDATE)>(toolkit, "CREATEBASEUPDATE");
  auto* current = bind<decltype(GETCURRENTNAME)>(toolkit, "GETCURRENTNAME");
  if (create_base == nullptr || current == nullptr) return 1;
  const std::string id = padded(company);
  const int created = create_base(id.c_str(), 1, "nex", "O", " ");
  std::printf("CREATEBASEUPDATE %s nex: %d\n", company, created);
  char path[256];
  if (current(id.c_str(), "nex", path) != 0) std::printf("Current update file: %s\n", path);
  return created != 0 ? 0 : 1;
}

int merge(const char* file, const char* company) {
  platform::Module* toolkit = load("toolkit.so");
  platform::Module* nexbase = load("NEXBASE.so");
  auto* merge_files = bind<decltype(MERGEUPDATEFILES)>(toolkit, "MERGEUPDATEFILES");
  auto* report = bind<decltype(NEXREPORT)>(nexbase, "NEXREPORT");
  if (merge_files == nullptr || report == nullptr) return 1;
  std::string name(file);
  name.resize(29, ' ');
  const int merged = merge_files(name.c_str(), 1, "nex", "O");
  std::printf("MERGEUPDATEFILES %s: %d\n", file, merged);
  char message[NEXBASE_REPORT_MESSAGE_MAX + 1];
  const int written = report(padded(company).c_str(), 1, "", 0, 1, message);
  std::printf("NEXREPORT %s: %d %s\n", company, written, message);
  if (written != 1) return 1;
  std::ifstream in(message, std::ios::binary);
  std::string line;
  for (int n = 0; n < 14 && std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::printf("  | %s\n", line.c_str());
  }
  return merged != 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool is_base = argc == 4 && std::strcmp(argv[1], "base") == 0;
  const bool is_merge = argc == 5 && std::strcmp(argv[1], "merge") == 0;
  if (!is_base && !is_merge) {
    std::fprintf(stderr, "usage: update_demo base DIRECTORY COMPANY | update_demo merge DIRECTORY FILE COMPANY\n");
    return 2;
  }
  setenv("WINDIR", argv[2], 1);
  setenv("BT_PROCDIR", argv[2], 1);
  return is_base ? base(argv[3]) : merge(argv[3], argv[4]);
}
