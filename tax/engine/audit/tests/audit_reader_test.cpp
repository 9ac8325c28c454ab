// The audit file read back by a reader written apart from the engine (Python, by the offsets the
// audit reports read): lines of every calculation type parse, and their amounts are the lines'.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "levels.h"
#include "real_tax_data.h"

namespace taxengine {
namespace {

using testing::RealTaxData;
using testing::Request;

// Runs four lines through the engine, then compares the whole output of a Python script with text
// made from the same request blocks. The expected taxes are read from the block, so expected_line
// must be called after run(), and the lines must join the expected text in the order they ran.
std::string run_reader(const std::string& file) {
  const std::string command = std::string("python3 ") + TEST_SOURCE_DIR + "/tax/engine/audit/tests/audit_reader.py " + file;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  std::string out;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  // A script that exits with an error fails the test here, with whatever it printed as the
  // message.
  EXPECT_EQ(pclose(pipe), 0) << out;
  return out;
}

std::string expected_line(const Request& r, const char* invoice, char credit) {
  char text[512];
  // The precision in %.8s ends the date after eight characters, so the field needs no terminator.
  // Type E expects a gross of 0 whatever the block holds.
  std::snprintf(text, sizeof text, "|%s|%.8s|05|%c|%c|%.2f|%.2f|%.2f|%.2f|%.2f|%.2f|86|100000|S|\n", invoice,
                r.p.invoice_date, r.p.calc_type, credit, r.p.calc_type == 'E' ? 0.0 : r.p.gross_amount,
                level_tax(r.p, Level::state), level_tax(r.p, Level::county), level_tax(r.p, Level::city),
                exempt_amount(r.p, Level::state), basis_amount(r.p, Level::state));
  return text;
}

TEST(AuditReader, EveryCalculationTypeParses) {
  RealTaxData data({{5, "CA", "90000", "96199"}});
  data.fixture.add(testing::state_master_with("05", 0.0625f, 0.10f, true, true));
  data.fixture.add(testing::county_master_with("05", "037", "LOS ANGELES", 0.01f));
  data.fixture.add(testing::local_master_with("05", "90001", "00", "LOS ANGELES", "037", 0.005f));
  ASSERT_TRUE(data.open());

  std::vector<Request> lines(4, data.line("05", "90001"));
  const char* invoices[] = {"INV-G", "INV-T", "INV-E", "INV-CR"};
  lines[1].p.calc_type = 'T';
  lines[1].p.tax_amount = 0.50;
  lines[2].p.calc_type = 'E';
  set_override_amount(lines[2].p, Level::state, 6.25);
  lines[3].p.gross_amount = 49.99;
  lines[3].p.credit_flag = 1;
  std::string expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    testing::put(lines[i].p.invoice_number, invoices[i]);
    ASSERT_EQ(lines[i].run(), 1) << invoices[i];
    // Index 2 is the type E line, expected with C though the test does not set its credit_flag;
    // index 3 is the line with the flag set.
    expected += expected_line(lines[i], invoices[i], i >= 2 ? 'C' : ' ');
  }
  EXPECT_EQ(run_reader(data.audit_file().string()), expected);
}

}  // namespace
}  // namespace taxengine
