// A conversion window over NEXBASE.so and a scratch configuration: QLTTAX.INI in a Windows
// directory of its own naming in/ (the tables NEXBASE loads, "txnexadm" and "proddesc") and out/
// (QLTOUT and TOOLKITOUT, the nexus database and the conversion file). NEXBASE keeps the
// directories it read for as long as it is loaded, so the process has one configuration and each
// test writes its files again.
//
// The database: ACME, a master at HQ with a second location WEST, and ZEBRA, a master with a
// blank location; ten conversion records: ACME's at HQ (00010: 20-29, 100-199, A10-A19, A9;
// 00020: 300-399), at WEST (00010: W1-W5; 00020: W7) and at its Default location (00010: D1-D9),
// ZEBRA's at its Default location (00010: Z1-Z9; 00030: X).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"
#include "reports/prod_code_conv.h"
#include "taxdata/prodconv_data.h"

namespace reports::testing {

// Twelve product codes 00010, 00020, ... 00120, the third with a description wrapped to two lines.
inline constexpr int kFixtureProducts = 12;

class RecordingHost : public shell::FormHost {
 public:
  shell::ShellState& state() override { return state_; }
  void ShowMainPictures() override { ++pictures_shown; }
  void EnableNexusCommand() override {}
  void RequestExit() override {}

  shell::ShellState state_;
  int pictures_shown = 0;
};

class ProdConvTest : public ::testing::Test {
 protected:
  ProdConvTest();
  ~ProdConvTest() override;

  static std::string Dir(const char* name);
  // The database of the file comment, or the given conversion records in its place.
  void WriteDatabase();
  void WriteDatabase(const std::vector<taxdata::prodconv_data>& conversions, bool with_profiles = true);
  void WriteIni(const std::string& text);
  void RestoreIni();

  // Rewrites the INI file and the input files of the configuration.
  void WriteInputFiles();
  // A window made and loaded (Form_Load).
  ProdCodeConv& Open(ConversionBinder binder = BoundConversionCalls);
  // Every record of the conversion file, in key-0 order, read back through NEXBASE.
  std::vector<taxdata::prodconv_data> FileRecords();
  // The location's index in the box ("Default" included).
  int LocationIndex(const std::string& trimmed) const;
  std::vector<std::string> RowLowers() const;
  std::vector<std::string> RowStatuses() const;
  void Add(const std::string& lower, const std::string& upper);

  static ProdConvDisplay Display();

  RecordingHost host_;
  platform::RecordingWindow owner_;
  platform::RecordingWindow desktop_;
  std::unique_ptr<ProdCodeConv> window_;
};

std::string Trim(std::string_view text);

// NEXBASE.so's calls with the chosen ones failing (FaultyNexbase), reset by every test.
struct NexbaseFaults {
  bool nio_open = false;
  bool nio_close = false;
  bool no_location_records = false;
  bool pcc_open = false;
  bool pcc_close = false;
  int read_error_after = -1;  // NIORPROD reads that succeed before one fails with an I/O error
  bool add_fails = false;
  bool delete_keeps_record = false;  // reports success but deletes nothing
  bool delete_ends = false;          // gives 0 with the end flag set and deletes nothing
};
NexbaseFaults& Faults();
const ConversionCalls* FaultyNexbase();
const ConversionCalls* MissingNexbase();

}  // namespace reports::testing
