/*
 * Builds one scratch directory tree per process and fills it with the INI file, the lookup tables
 * and, on request, a company database. Use() creates the tree on its first call and points the
 * environment at it on every call. WriteCompanies clears what earlier tests left and writes a
 * fresh database to out/, while UpdateFiles lists the update files found in in/. Tests share the
 * same directories, so a test that depends on their contents calls WriteCompanies first.
 */
#include "library_setup.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "taxdata/testing/fixture_builder.h"

namespace shell::testing {
namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

}  // namespace

LibrarySetup::LibrarySetup() {
  char pattern[] = "/tmp/shell-libraries-XXXXXX";
  // mkdtemp replaces the X's in place, which is why the pattern is a writable array and not a
  // pointer to a literal.
  root_ = mkdtemp(pattern);
  // These come before the writes because an ofstream does not create missing directories.
  for (const char* name : {"windows", "registry", "pipes", "in", "out", "exe"}) fs::create_directories(dir(name));
  Write(dir("windows") + "/QLTTAX.INI", "[QLTTAX]\nQLTIN=" + dir("in") + "\nQLTOUT=" + dir("out") +
                                            "\nQLTAUDIT=" + dir("out") + "\n[TOOLKIT]\nTOOLKITOUT=" + dir("out") +
                                            "\nTOOLKITEXE=" + dir("exe") + "\n");
  Write(dir("in") + "/taxstapd", "05CACalifornia\n06COColorado\n");
  Write(dir("in") + "/nexdesc", "00No nexus\n01Nexus in the state only\n");
  Write(dir("in") + "/txlocadm", "0405\n");
  Write(dir("in") + "/txnexadm", "05043OAKLAND\n");
}

// The static is built once, but the variables are set on each call, since another test may have
// pointed WINDIR elsewhere in between.
const LibrarySetup& LibrarySetup::Use() {
  static const LibrarySetup setup;
  setenv("WINDIR", setup.dir("windows").c_str(), 1);
  setenv("REGISTRY_DIR", setup.dir("registry").c_str(), 1);
  setenv("PIPE_DIR", setup.dir("pipes").c_str(), 1);
  setenv("BT_PROCDIR", setup.root_.c_str(), 1);
  return setup;
}

void LibrarySetup::WriteCompanies(const std::vector<std::string>& ids) const {
  for (const char* name : {"in", "out"}) {
    for (const auto& entry : fs::directory_iterator(dir(name))) {
      const std::string file = entry.path().filename().string();
      // In in/ only names containing .nex or .prd are removed, so the tables written by the
      // constructor, such as taxstapd, survive. In out/ every entry goes, reports included.
      if (file.find(".nex") != std::string::npos || file.find(".prd") != std::string::npos ||
          entry.path().parent_path() == dir("out")) {
        fs::remove(entry.path());
      }
    }
  }
  taxdata::testing::TaxFixture fixture;
  for (const std::string& id : ids) {
    taxdata::merchant_profile profile = taxdata::testing::profile(id, "HQ", true);
    std::memcpy(profile.state, "05", 2);  // the company profile report names the state
    fixture.add(profile);
    // Two conversion records for each company, so the IDs {"A1", "B2"} would give 2 profiles and 4
    // conversions.
    for (const char* first : {"A", "N"}) fixture.add(taxdata::testing::conversion(id, "", first, first, "12345"));
  }
  if (!fixture.write(dir("out"))) throw std::runtime_error("cannot write the company files");
}

std::vector<std::string> LibrarySetup::UpdateFiles() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir("in"))) {
    const std::string file = entry.path().filename().string();
    if (file.find(".nex") != std::string::npos || file.find(".prd") != std::string::npos) names.push_back(file);
  }
  // directory_iterator yields names in no specified order; sorting makes the result comparable
  // with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace shell::testing
