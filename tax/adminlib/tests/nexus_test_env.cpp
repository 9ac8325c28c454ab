// Scratch settings for the nexus database tests.
#include "nexus_test_env.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>

#include "adminlib/nexus_database.h"
#include "taxdata/directories.h"
#include "taxdata/io_error.h"

namespace adminlib::testing {

namespace fs = std::filesystem;

const char kTaxstapd[] = "05CACalifornia\n06COColorado\n10FLFlorida\n";
const char kNexdesc[] = "00No nexus\n01Nexus in the state only\n04Local nexus where a locality is listed\n";
const char kTxlocadm[] = "0405\n";
// A line is two codes of two characters, a kind of one character and a name: 05, 04, 3 and
// OAKLAND.
const char kTxnexadm[] = "05043OAKLAND\n06042DENVER\n";

ScratchSettings::ScratchSettings(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  // mkdtemp writes the final name over the X characters, so it needs a string that can be changed.
  root_ = mkdtemp(pattern.data());
  for (const char* d : {"registry", "pipes", "in", "out", "toolkit"}) fs::create_directories(root_ / d);
  const std::pair<const char*, fs::path> settings[] = {
      {"WINDIR", root_}, {"REGISTRY_DIR", root_ / "registry"}, {"PIPE_DIR", root_ / "pipes"}, {"BT_PROCDIR", root_}};
  for (const auto& [name, value] : settings) {
    const char* before = std::getenv(name);
    // A variable that was not set is saved as no value, so that the destructor unsets it again
    // instead of leaving it empty.
    saved_.emplace_back(name, before != nullptr ? std::optional<std::string>(before) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
}

ScratchSettings::~ScratchSettings() {
  for (const auto& [name, value] : saved_) {
    if (value)
      setenv(name.c_str(), value->c_str(), 1);
    else
      unsetenv(name.c_str());
  }
  // The directory goes last, when the variables no longer point to it.
  fs::remove_all(root_);
}

void ScratchSettings::write(const std::string& name, const std::string& bytes) const {
  // Binary mode keeps line ends as given. The stream doesn't create directories, so a name may
  // only use those that exist already.
  std::ofstream(root_ / name, std::ios::binary) << bytes;
}

void write_nexus_setup(const ScratchSettings& settings, bool toolkit_out) {
  std::string ini = "[QLTTAX]\nQLTIN=" + settings.dir("in") + "\nQLTOUT=" + settings.dir("out") + "\n";
  // Without this section the modes that would use toolkit/ work in out/.
  if (toolkit_out) ini += "[TOOLKIT]\nTOOLKITOUT=" + settings.dir("toolkit") + "\n";
  settings.write("QLTTAX.INI", ini);
  settings.write("in/taxstapd", kTaxstapd);
  settings.write("in/nexdesc", kNexdesc);
  settings.write("in/txlocadm", kTxlocadm);
  settings.write("in/txnexadm", kTxnexadm);
}

void NexusTest::SetUp() {
  settings_.emplace("adminlib-test");
  write_nexus_setup(*settings_, true);
  // The library runs in this process and remembers the directories of the test before, so they are
  // forgotten once the new settings are in place.
  taxdata::reset_directory_caches();
  taxdata::taxio_last_error().clear();
  taxdata::netio_last_error().clear();
}

void NexusTest::TearDown() {
  // Both closes come before the settings go, since that deletes the directory with the files.
  // Their results don't matter, as a test may have closed them already.
  nio_close();
  pcc_close();
  settings_.reset();
}

void NexusTest::write_ini(const std::string& text) {
  write("QLTTAX.INI", text);
  taxdata::reset_directory_caches();
}

std::string NexusTest::error_text() { return taxdata::netio_last_error().text(); }

std::string NexusTest::error_hint() {
  const std::string text = error_text();
  // The search runs from the end because the text has an earlier " - " between the line number and
  // the source. A text ending in "nexdesc - Invalid data" gives "Invalid data", and one without
  // the separator is returned whole.
  const auto at = text.rfind(" - ");
  return at == std::string::npos ? text : text.substr(at + 3);
}

}  // namespace adminlib::testing
