/*
 * Gives each test a scratch installation with known records, opens the product code window over it
 * and reads the results back from the file. The directories are made once per process, while the
 * constructor clears the fault switches and rewrites the inputs, the INI file and the database for
 * each test. A test can open the window with a call table that passes calls on to the real
 * library, except where a switch in Faults makes one fail. Reading back uses the real calls, so a
 * fault that is still switched on cannot distort the check.
 */
#include "prodconv_fixture.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "reports/conversion_calls.h"
#include "taxdata/testing/fixture_builder.h"

namespace reports::testing {
namespace {

namespace fs = std::filesystem;
using taxdata::testing::conversion;
using taxdata::testing::profile;

// Made on first use and shared by all tests in the process, so a test must not count on finding
// the directories empty.
const std::string& Root() {
  static const std::string root = [] {
    char pattern[] = "/tmp/prodconv-tests-XXXXXX";
    const std::string made = mkdtemp(pattern);
    for (const char* name : {"windows", "registry", "pipes", "in", "out", "exe"}) fs::create_directories(made + "/" + name);
    return made;
  }();
  return root;
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Product i has code i * 10, so the first line is "0100010 TANGIBLE", seven blanks of padding and
// "Goods". The third text has 51 characters, too long for one line of the description box set up
// in Display.
std::string ProductFile() {
  std::string text;
  for (int i = 1; i <= kFixtureProducts; ++i) {
    char line[96];
    std::snprintf(line, sizeof line, "01%05d %-15s%s\n", i * 10, "TANGIBLE", i == 3 ? "Prepared food sold in a heated state at the counter" : "Goods");
    text += line;
  }
  return text;
}

class RemoveRoot : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(Root(), ignored);
  }
};
// gtest takes ownership of the environment and calls its TearDown after the last test, when no
// test needs the directories any more.
[[maybe_unused]] ::testing::Environment* const kRemoveRoot = ::testing::AddGlobalTestEnvironment(new RemoveRoot);

// Dereferences without a check, so it may be called only once the library is known to be bound;
// FaultyNexbase makes sure of that.
const ConversionCalls& Real() { return *BoundConversionCalls(); }

uint16_t FaultyNioOpen(int32_t mode) { return Faults().nio_open ? 0 : Real().NIOOPEN(mode); }
uint16_t FaultyNioClose() {
  // The real close is done first and only its result is changed, so the library is not left open
  // for what follows.
  const uint16_t closed = Real().NIOCLOSE();
  return Faults().nio_close ? 0 : closed;
}
uint16_t FaultyReadProfile(taxdata::merchant_profile* record, int32_t positioned, int32_t direction, uint8_t* end,
                           int32_t key) {
  // Only reads by key 4 are cut off; reads by other keys still reach the real file.
  if (Faults().no_location_records && key == 4) {
    *end = 1;
    return 0;
  }
  return Real().NIORNEXMERCH(record, positioned, direction, end, key);
}
uint16_t FaultyPccOpen(int32_t mode) { return Faults().pcc_open ? 0 : Real().PCCOPEN(mode); }
uint16_t FaultyPccClose() {
  const uint16_t closed = Real().PCCCLOSE();
  return Faults().pcc_close ? 0 : closed;
}
uint16_t FaultyReadConversion(taxdata::prodconv_data* record, int32_t positioned, int32_t direction, uint8_t* end,
                              int32_t key) {
  // Counts down the reads still allowed. With 2, two reads pass and the third fails with no end
  // flag, and so does each one after it, as the count stays at 0. A negative count turns the fault
  // off.
  if (Faults().read_error_after == 0) {
    *end = 0;
    return 0;
  }
  if (Faults().read_error_after > 0) --Faults().read_error_after;
  return Real().NIORPROD(record, positioned, direction, end, key);
}
uint16_t FaultyAdd(taxdata::prodconv_data* record) { return Faults().add_fails ? 0 : Real().NIOAPRODALIGNED(record); }
uint16_t FaultyDelete(taxdata::prodconv_data* record, uint8_t* end) {
  // Tested before delete_keeps_record, so it wins if both are set. Neither path touches the file.
  if (Faults().delete_ends) {
    *end = 1;
    return 0;
  }
  if (Faults().delete_keeps_record) {
    *end = 0;
    return 1;
  }
  return Real().NIODPRODALIGNED(record, end);
}

}  // namespace

NexbaseFaults& Faults() {
  static NexbaseFaults faults;
  return faults;
}

const ConversionCalls* FaultyNexbase() {
  // Checked before the static table is built, because building it copies the real one.
  if (!BoundConversionCalls()) return nullptr;
  static ConversionCalls calls = [] {
    // Starts from a full copy, so calls that are not replaced below stay real.
    ConversionCalls c = Real();
    c.NIOOPEN = FaultyNioOpen;
    c.NIOCLOSE = FaultyNioClose;
    c.NIORNEXMERCH = FaultyReadProfile;
    c.PCCOPEN = FaultyPccOpen;
    c.PCCCLOSE = FaultyPccClose;
    c.NIORPROD = FaultyReadConversion;
    c.NIOAPRODALIGNED = FaultyAdd;
    c.NIODPRODALIGNED = FaultyDelete;
    return c;
  }();
  return &calls;
}

// A binder for the case where the library cannot be bound.
const ConversionCalls* MissingNexbase() { return nullptr; }

std::string Trim(std::string_view text) { return std::string(shell::trim_blanks(text)); }

ProdConvTest::ProdConvTest() {
  Faults() = NexbaseFaults{};
  WriteInputFiles();
  WriteDatabase();
  platform::set_desktop_window(&desktop_);
}

void ProdConvTest::WriteInputFiles() {
  setenv("WINDIR", Dir("windows").c_str(), 1);
  setenv("REGISTRY_DIR", Dir("registry").c_str(), 1);
  setenv("PIPE_DIR", Dir("pipes").c_str(), 1);
  setenv("BT_PROCDIR", Root().c_str(), 1);
  RestoreIni();
  Write(Dir("in") + "/taxstapd", "05CACalifornia\n06COColorado\n");
  Write(Dir("in") + "/nexdesc", "00No nexus\n01Nexus in the state only\n");
  Write(Dir("in") + "/txlocadm", "0405\n");
  Write(Dir("in") + "/txnexadm", "05043OAKLAND\n");
  Write(Dir("in") + "/proddesc", ProductFile());
}

ProdConvTest::~ProdConvTest() {
  // The window goes first, while the host, the owner and the desktop window it may use still
  // exist.
  window_.reset();
  platform::set_desktop_window(nullptr);
}

std::string ProdConvTest::Dir(const char* name) { return Root() + "/" + name; }

void ProdConvTest::WriteIni(const std::string& text) { Write(Dir("windows") + "/QLTTAX.INI", text); }

// QLTOUT and TOOLKITOUT name the same directory, so the engine's reader and the window work on the
// same conversion file.
void ProdConvTest::RestoreIni() {
  WriteIni("[QLTTAX]\nQLTIN=" + Dir("in") + "\nQLTOUT=" + Dir("out") + "\nQLTAUDIT=" + Dir("out") +
           "\n[TOOLKIT]\nTOOLKITOUT=" + Dir("out") + "\nTOOLKITEXE=" + Dir("exe") + "\n");
}

void ProdConvTest::WriteDatabase() {
  // Eight records for ACME and two for ZEBRA. An empty upper code makes a single code, as with A9,
  // and an empty location is the one the window lists as Default.
  WriteDatabase({
      conversion("ACME", "HQ", "100", "199", "00010"),
      conversion("ACME", "HQ", "20", "29", "00010"),
      conversion("ACME", "HQ", "A10", "A19", "00010"),
      conversion("ACME", "HQ", "A9", "", "00010"),
      conversion("ACME", "HQ", "300", "399", "00020"),
      conversion("ACME", "WEST", "W1", "W5", "00010"),
      conversion("ACME", "WEST", "W7", "", "00020"),
      conversion("ACME", "", "D1", "D9", "00010"),
      conversion("ZEBRA", "", "Z1", "Z9", "00010"),
      conversion("ZEBRA", "", "X", "", "00030"),
  });
}

void ProdConvTest::WriteDatabase(const std::vector<taxdata::prodconv_data>& conversions, bool with_profiles) {
  // Old files are removed first, so no record of an earlier database survives into the new one.
  for (const auto& entry : fs::directory_iterator(Dir("out"))) fs::remove(entry.path());
  taxdata::testing::TaxFixture fixture;
  if (with_profiles) {
    fixture.add(profile("ACME", "HQ", true)).add(profile("ACME", "WEST", false));
    fixture.add(profile("ZEBRA", "", true));
  }
  for (const auto& record : conversions) fixture.add(record);
  ASSERT_TRUE(fixture.write(Dir("out")));
}

ProdConvDisplay ProdConvTest::Display() {
  ProdConvDisplay display;
  display.screen_width = 1024 * kTwipsPerPixel;
  display.screen_height = 768 * kTwipsPerPixel;
  display.products_frame_height = 3600;
  // Counts line breaks in place of measuring a font: "a\r\nb" has two lines and is 390 high.
  display.text_height = [](std::string_view text) {
    int lines = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++lines;
    return lines * 195;
  };
  display.description_box.width = 3000;  // 30 characters a line
  // The widest line, 90 twips a character.
  display.description_box.text_width = [](std::string_view text) {
    std::size_t widest = 0;
    while (true) {
      const std::size_t at = text.find("\r\n");
      // On the last line find gives npos, and substr then takes all that is left. For "ab\r\nabcd"
      // the widest is 4, so the width is 360.
      widest = std::max(widest, text.substr(0, at).size());
      if (at == std::string_view::npos) break;
      text.remove_prefix(at + 2);
    }
    return static_cast<double>(widest) * 90;
  };
  return display;
}

ProdCodeConv& ProdConvTest::Open(ConversionBinder binder) {
  // Replaces any window opened before, so references from an earlier call must not be used
  // afterwards.
  window_ = std::make_unique<ProdCodeConv>(host_, &owner_, Display(), binder);
  window_->Form_Load();
  return *window_;
}

std::vector<taxdata::prodconv_data> ProdConvTest::FileRecords() {
  const ConversionCalls* calls = BoundConversionCalls();
  std::vector<taxdata::prodconv_data> records;
  if (!calls || !Succeeded(calls->PCCOPEN('o'))) {
    ADD_FAILURE() << "the conversion file does not open";
    return records;
  }
  taxdata::prodconv_data record = BlankRecord();
  uint8_t end = 0;
  while ((calls->NIORPROD(&record, 1, 0, &end, 0) & 0xFF) == 1) records.push_back(record);
  calls->PCCCLOSE();
  return records;
}

int ProdConvTest::LocationIndex(const std::string& trimmed) const {
  const auto& items = window_->controls().cbxBusLocIDs.items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (Trim(items[i]) == trimmed) return static_cast<int>(i);
  }
  ADD_FAILURE() << "no location " << trimmed;
  return -1;
}

// Gives an entry for every row on show, blank ones included, so tests compare against the full
// number of rows.
std::vector<std::string> ProdConvTest::RowLowers() const {
  std::vector<std::string> lowers;
  for (const RangeRow& row : window_->controls().range_rows) lowers.push_back(Trim(row.lower));
  return lowers;
}

std::vector<std::string> ProdConvTest::RowStatuses() const {
  std::vector<std::string> statuses;
  for (const RangeRow& row : window_->controls().range_rows) statuses.push_back(row.status);
  return statuses;
}

// Only enters the range in the window; it reaches the file when the window saves. An empty upper
// code adds a single code.
void ProdConvTest::Add(const std::string& lower, const std::string& upper) {
  window_->EditLowerCode(lower);
  window_->EditUpperCode(upper);
  window_->btnAddUserCodes_Click();
}

}  // namespace reports::testing
