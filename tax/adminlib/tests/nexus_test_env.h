// Scratch settings for the tests of the nexus database.
//
// NexusTest runs the library in this process: a directory per test set as WINDIR (with
// REGISTRY_DIR, PIPE_DIR and BT_PROCDIR, put back afterwards), a QLTTAX.INI naming in/, out/ and
// toolkit/ below it, the sequential files of QLTIN, and the file layer's caches and error records
// cleared. Everything the test opened is closed at the end.
//
// Sequential files: taxstapd with 05 CA, 06 CO and 10 FL; nexdesc with the codes 00, 01 and 04;
// txlocadm; txnexadm with two lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "taxdata/testing/fixture_builder.h"

namespace adminlib::testing {

using taxdata::testing::set_text;

// Settings for the rest of the process, or until put back.
class ScratchSettings {
 public:
  explicit ScratchSettings(const std::string& prefix);
  ~ScratchSettings();
  ScratchSettings(const ScratchSettings&) = delete;
  ScratchSettings& operator=(const ScratchSettings&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::string dir(const std::string& name) const { return (root_ / name).string(); }
  void write(const std::string& name, const std::string& bytes) const;

 private:
  std::filesystem::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// QLTTAX.INI naming in/ as QLTIN and out/ as QLTOUT, and when toolkit_out the directory toolkit/
// as TOOLKITOUT of section TOOLKIT; the sequential files of QLTIN as above.
void write_nexus_setup(const ScratchSettings& settings, bool toolkit_out);

extern const char kTaxstapd[];
extern const char kNexdesc[];
extern const char kTxlocadm[];
extern const char kTxnexadm[];

class NexusTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes QLTTAX.INI again from its text and forgets the directories read before.
  void write_ini(const std::string& text);
  std::string in() const { return settings_->dir("in"); }
  std::string out() const { return settings_->dir("out"); }
  std::string toolkit_out() const { return settings_->dir("toolkit"); }
  void write(const std::string& name, const std::string& bytes) const { settings_->write(name, bytes); }

  static std::string error_text();
  // The part of the error text after its last " - ".
  static std::string error_hint();

  std::optional<ScratchSettings> settings_;
};

}  // namespace adminlib::testing
