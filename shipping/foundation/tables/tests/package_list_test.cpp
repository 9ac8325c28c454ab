// The DHL package list of a day's file, read back by a reader written apart from the C++ code.
#include "foundation/tables/dhl_package_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "foundation/base/package_list.h"
#include "foundation/tables/dhl_package_record.h"
#include "foundation/tables/fmt_contract.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_records.h"
#include "platform/os.h"
#include "tm_fixture.h"

namespace foundation {
namespace {

// Writes packages into a DHL close-out file, has ship_write_package_list turn that day into a
// list, and checks the list with a Python reader run as a separate process. A Package row becomes
// one record through package_tree, open_day appends the records to day_, and run_reader hands back
// the printed lines with the exit code. The day must be open and filled before the list is
// written.
struct Package {
  int32_t msn;
  int32_t bundle;
  const char* station;
  const char* airbill;
  int16_t piece_listing;
};

// The record starts zeroed, so a field not set here reads as 0. snprintf cuts a station or airbill
// that is too long and still ends it with a null.
TransactionItemPtr package_tree(const Package& p) {
  DhlPackageRecord record{};
  record.msn = p.msn;
  record.bundle_id = p.bundle;
  record.shipper_id = 7;
  record.ship_date = 9000u << 16;
  record.piece_listing = p.piece_listing;
  std::snprintf(record.destination, sizeof record.destination, "%s", p.station);
  std::snprintf(record.airbill, sizeof record.airbill, "%s", p.airbill);
  return std::make_unique<TransactionItem>(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(&record), sizeof record));
}

// Only standard output is collected. When the pipe can't be opened, exit_code is left as it was,
// so the caller sets it to -1 beforehand. A reader ended by a signal also gives -1.
std::string run_reader(const std::string& list, int* exit_code) {
  const std::string command = "python3 '" TEST_SOURCE_DIR "/shipping/foundation/tables/tests/package_list_reader.py' '" +
                              list + "'";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = ::pclose(pipe);
  *exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

class PackageList : public tm_test::TmTest {
 protected:
  void SetUp() override {
    tm_test::TmTest::SetUp();
    // The variables replace inherited values, so the paths used lie under dir_.
    setenv("WINDIR", dir_.file("win").c_str(), 1);
    setenv("REGISTRY_DIR", dir_.file("registry").c_str(), 1);
    setenv("PIPE_DIR", dir_.file("pipes").c_str(), 1);
  }
  // A closed day of carrier 9 with the packages, open for reading.
  void open_day(std::initializer_list<Package> packages) {
    char name[32];
    // The day 9000 << 16 and shipper 7 match ship_date and shipper_id in package_tree.
    ASSERT_GT(trn_file_name(name, sizeof name, kTrnCloseOutFile, dir_.prefix().c_str(), kCarrierDhl, 9000 << 16, 7, 0),
              0);
    path_ = name;
    uint16_t status = 0;
    ASSERT_EQ(trn_open(name, kTrnCloseOutFile, dhl_item_types(), day_, status, true, {}), 1) << status;
    for (const Package& p : packages) ASSERT_EQ(trn_write(day_, *package_tree(p), nullptr), 1);
  }
  void TearDown() override {
    // The day is closed before the base class undoes its own set-up.
    trn_close(day_);
    tm_test::TmTest::TearDown();
  }
  std::string list() const { return dir_.file(kPackageListName); }

  TransactionFile day_;
  std::string path_;
};

// Rows go in out of key order. Label 14 of shipment 3 is listed as B000000003, while labels 16 and
// 17 without a shipment are numbered P000000001 and P000000002. Airbill 4000000005 occurs twice
// and both rows stay, 12 before 18.
TEST_F(PackageList, RecordsGroupShipmentsInKeyOrder) {
  open_day({{11, 1, "LHR", "4000000012", 0},
            {12, 1, "LHR", "4000000005", 0},
            {13, 2, "FRA", "4000000020", 0},
            {14, 3, "ORD", "4000000031", 1},   // a domestic label of shipment 3
            {15, 3, "ORD", "4000000032", 1},
            {16, 0, "ORD", "4000000040", 1},   // domestic labels without a shipment
            {17, 0, "ORD", "4000000041", 1},
            {18, 1, "LHR", "4000000005", 0}});
  ASSERT_EQ(ship_write_package_list(day_, list().c_str()), 0);
  int code = -1;
  const std::string records = run_reader(list(), &code);
  ASSERT_EQ(code, 0) << records;
  // The positions are the file's own; only their order within one key is checked here.
  std::vector<std::string> keys;
  std::istringstream lines(records);
  // Cuts the last field, the position, so a line keeps station, airbill and msn.
  for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.rfind('|')));
  EXPECT_EQ(keys, (std::vector<std::string>{"FRA|4000000020|13", "LHR|4000000005|12", "LHR|4000000005|18",
                                           "LHR|4000000012|11", "ORD|B000000003|14", "ORD|B000000003|15",
                                           "ORD|P000000001|16", "ORD|P000000002|17"}));
}

TEST_F(PackageList, FailuresLeaveNoList) {
  open_day({});
  EXPECT_EQ(ship_write_package_list(day_, list().c_str()), 180);  // an empty band
  EXPECT_FALSE(std::filesystem::exists(list()));
  // The day is still empty, yet the result is 45 and not 180: a list that can't be created is
  // reported first.
  EXPECT_EQ(ship_write_package_list(day_, dir_.file("missing/XMIT.TMP").c_str()), 45);

  // With one package the day is no longer empty, so the next call gets past result 180 and reaches
  // the failing write.
  ASSERT_EQ(trn_write(day_, *package_tree({21, 1, "LHR", "4000000012", 0}), nullptr), 1);
  {
    platform::OsOverride restore;
    platform::os().write = [](int, const void*, size_t) -> ssize_t {
      errno = ENOSPC;
      return -1;
    };
    EXPECT_EQ(ship_write_package_list(day_, list().c_str()), 50);
  }
  EXPECT_FALSE(std::filesystem::exists(list()));
}

}  // namespace
}  // namespace foundation
