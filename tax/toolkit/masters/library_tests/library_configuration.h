// The one configuration of the library tests' process: scratch QLTIN, QLTOUT, TOOLKITOUT and
// TOOLKITEXE directories with the sample data, more products and counties than the samples have
// (for listings of several pages), and the administration codes of the tax master form. The
// libraries keep the directories they read for the life of the process, so every test of the
// process works in this one.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace masters::testing {

class LibraryConfiguration {
 public:
  static const LibraryConfiguration& Use() {
    static const LibraryConfiguration configuration;
    return configuration;
  }
  std::string dir(const char* name) const { return root_ + "/" + name; }
  ~LibraryConfiguration() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  LibraryConfiguration() {
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/masters-libraries-XXXXXX";
    root_ = mkdtemp(pattern);
    for (const char* name : {"windows", "registry", "pipes", "in", "out", "temp", "audit", "toolkitout", "exe"})
      fs::create_directories(dir(name));
    std::ofstream(dir("windows") + "/QLTTAX.INI")
        << "[QLTTAX]\nQLTIN=" << dir("in") << "\nQLTOUT=" << dir("out") << "\nQLTTEMP=" << dir("temp")
        << "\nQLTAUDIT=" << dir("audit") << "\nDISPLAYMSGBOX=NO\n[TOOLKIT]\nTOOLKITOUT=" << dir("toolkitout")
        << "\nTOOLKITEXE=" << dir("exe") << "\n";
    const std::string samples = std::string(TEST_SOURCE_DIR) + "/samples/tax/jobs/";
    for (const char* file : {"taxstapd", "prodseq", "parm006", "proddesc", "newmast", "parm021", "parm022"})
      fs::copy_file(samples + file, dir("in") + "/" + file, fs::copy_options::overwrite_existing);
    // More products like the sample's, a state and a county record each.
    std::ifstream sample(samples + "prodseq");
    std::string state, county;
    std::getline(sample, state);
    std::getline(sample, county);
    std::ofstream more(dir("in") + "/prodseq", std::ios::app);
    for (int code = 1000; code < 1080; ++code) {
      const std::string number = "0" + std::to_string(code);
      more << state.replace(1, 5, number) << "\n" << county.replace(1, 5, number) << "\n";
    }
    ExtendTaxMaster(samples + "newmast");
    std::ofstream(dir("in") + "/admcodes") << "11STATE SALES TAX.\n12STATE USE TAX.\n23COUNTY TAX.\n34CITY TAX.\n";
    std::ofstream(dir("in") + "/parm025");
    setenv("WINDIR", dir("windows").c_str(), 1);
    setenv("REGISTRY_DIR", dir("registry").c_str(), 1);
    setenv("PIPE_DIR", dir("pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_.c_str(), 1);
  }

  // The sample tax master with counties 100 to 179 of the first state after its first county.
  void ExtendTaxMaster(const std::string& sample_path) {
    std::ifstream sample(sample_path);
    std::ofstream master(dir("in") + "/newmast");
    std::string line;
    for (int n = 0; std::getline(sample, line); ++n) {
      master << line << "\n";
      if (n != 1) continue;
      for (int code = 100; code < 180; ++code) {
        char head[16];
        std::snprintf(head, sizeof head, "%03dCOUNTY %03d  ", code, code);
        master << std::string(line).replace(8, 15, head) << "\n";
      }
    }
  }

  std::string root_;
};

// What a command writes on its standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, got);
    pclose(pipe);
  }
  return output;
}

}  // namespace masters::testing
