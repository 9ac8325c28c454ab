// The common data a caller fetches after a request: saved once, handed out once.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common_data.h"
#include "engine_test_support.h"
#include "fake_tax_files.h"

namespace taxengine {
namespace {

using testing::fake;
using testing::Request;

struct Outputs {
  char county_a[184], county_b[184], local_a[204], local_b[204];
  char* refs[4] = {county_a, county_b, local_a, local_b};
  char state_row[kStateRowSize];
  char flags[36];
  int32_t state_number = -1;
  char run_date[8];
  double gross = -1.0;
  char letter = 'x';

  Outputs() {
    std::memset(county_a, 'q', sizeof county_a);
    std::memset(county_b, 'q', sizeof county_b);
    std::memset(local_a, 'q', sizeof local_a);
    std::memset(local_b, 'q', sizeof local_b);
  }
  uint8_t fetch(int32_t mode = QLT_MODE_TAX) {
    const CommonDataRefs r{&refs[0], &refs[1], &refs[2], &refs[3]};
    const CommonDataOut out{state_row, flags, &state_number, run_date, &gross, &letter};
    return process_common_data(engine(), r, out, mode, 0);
  }
};

class CommonData : public ::testing::Test {
 protected:
  testing::FakeFilesScope files_;
};

TEST_F(CommonData, ATaxRequestSavesAndTheCallerFetchesOnce) {
  ASSERT_EQ(testing::open_engine(), 1);
  Request r = Request::line();
  ASSERT_EQ(r.run(), 1);
  Outputs first;
  EXPECT_EQ(first.fetch(), 1);
  // No records were chosen for the line: the slots hand out blanks.
  EXPECT_EQ(std::string(first.county_a, 184), std::string(184, ' '));
  EXPECT_EQ(std::string(first.local_b, 204), std::string(204, ' '));
  EXPECT_EQ(first.state_number, 5);
  uint32_t row_number = 0;
  std::memcpy(&row_number, first.state_row, sizeof row_number);
  EXPECT_EQ(row_number, 5u);  // the line's row, not row 0
  EXPECT_EQ(std::string(first.state_row + 4, 2), "CA");
  // The computation's taxable amount and the state's rule letter (none in state 5).
  EXPECT_EQ(first.gross, 100.0);
  EXPECT_EQ(first.letter, ' ');
  for (char c : std::string(first.run_date, 8)) EXPECT_TRUE(c >= '0' && c <= '9');

  Outputs second;
  EXPECT_EQ(second.fetch(), 0);
  EXPECT_EQ(second.county_a[0], 'q');
  EXPECT_EQ(second.state_number, 5);
}

TEST_F(CommonData, SavedRecordsGoWhereTheReferencesPoint) {
  taxdata::TCTaxMst county;
  std::memset(&county, 'C', sizeof county);
  taxdata::TLTaxMst local;
  std::memset(&local, 'L', sizeof local);
  common_data_save(engine(), &county, nullptr, &local, nullptr, QLT_MODE_TAX);
  Outputs out;
  out.refs[1] = nullptr;  // skipped
  EXPECT_EQ(out.fetch(), 1);
  EXPECT_EQ(std::string(out.county_a, 184), std::string(184, 'C'));
  EXPECT_EQ(out.county_b[0], 'q');
  EXPECT_EQ(std::string(out.local_a, 204), std::string(204, 'L'));
  EXPECT_EQ(std::string(out.local_b, 204), std::string(204, ' '));
}

TEST_F(CommonData, JurisdictionModeHandsOutNoRecords) {
  taxdata::TCTaxMst county;
  std::memset(&county, 'C', sizeof county);
  common_data_save(engine(), &county, &county, nullptr, nullptr, QLT_MODE_TAX);
  Outputs out;
  EXPECT_EQ(out.fetch(QLT_MODE_JURISDICTION), 0);
  EXPECT_EQ(out.county_a[0], 'q');
  // The fetch forgot the records either way.
  Outputs again;
  EXPECT_EQ(again.fetch(), 0);

  common_data_save(engine(), &county, &county, nullptr, nullptr, QLT_MODE_TAX);
  common_data_save(engine(), nullptr, nullptr, nullptr, nullptr, QLT_MODE_JURISDICTION);
  EXPECT_EQ(Outputs().fetch(), 0);
}

TEST_F(CommonData, CallerSaveAndOtherDirections) {
  char county[184];
  std::memset(county, 'K', sizeof county);
  char* ref = county;
  const CommonDataRefs refs{&ref, nullptr, nullptr, nullptr};
  const CommonDataOut none{nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(process_common_data(engine(), refs, none, QLT_MODE_TAX, 1), 1);
  EXPECT_EQ(process_common_data(engine(), refs, none, QLT_MODE_TAX, 7), 0);
  Outputs out;
  EXPECT_EQ(out.fetch(), 1);
  EXPECT_EQ(std::string(out.county_a, 184), std::string(184, 'K'));
  // Null outputs are skipped without harm.
  EXPECT_EQ(process_common_data(engine(), refs, none, QLT_MODE_TAX, 0), 0);
}

}  // namespace
}  // namespace taxengine
