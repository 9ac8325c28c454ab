// The last-error texts by kind, operation and detail.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>

#include "taxdata/io_error.h"

namespace taxdata {
namespace {

// Checks how an IoErrorRecord turns a kind, an operation and a detail into its message. The
// table-driven test sets a record with a fixed line, source and file for each TextCase and
// compares the whole text, so the exact wording and spacing are pinned. The remaining tests cover
// system error texts, stored messages, clearing, overlong names and the separate records of the
// taxio and netio sides. Those two records outlive a single call, so the test that uses them also
// clears them.
struct TextCase {
  std::uint32_t kind;
  IoOp operation;
  std::uint32_t detail;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing case; without
// it the parameter would be printed as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << "kind " << c.kind << " detail " << c.detail; }

class IoErrorTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(IoErrorTextTest, FormatsTheRecord) {
  const TextCase& c = GetParam();
  IoErrorRecord record;
  record.set(c.kind, c.operation, 120, "taxiodb", "/data/out/prdstpf", c.detail);
  EXPECT_STREQ(record.text(), c.expected);
}

// The meaning of the detail depends on the kind. For kinds 4 and 5 it picks the hint, and one past
// the last known value (4 and 16) replaces the whole text with "Unknown I/O Error", while kind 5
// with 15 keeps the prefix and an empty hint. Kind 6 puts the variable's name where the file name
// goes. Kind 11 has no operation word, hence the two spaces after "when". For kind 14 the detail
// selects the structure name: 1 gives ProdStPF, 11 gives userprod_data.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IoErrorTextTest,
    ::testing::Values(
        TextCase{1, IoOp::opening, 2, "*** Error (line 120 - taxiodb) when Opening file /data/out/prdstpf - Possibly missing file"},
        TextCase{2, IoOp::opening, 0, "*** Error (line 120 - taxiodb) when Opening file /data/out/prdstpf - Possibly missing file"},
        TextCase{4, IoOp::reading, 1, "*** Error (line 120 - taxiodb) when Reading file /data/out/prdstpf - Invalid Read Type"},
        TextCase{4, IoOp::reading, 2,
                 "*** Error (line 120 - taxiodb) when Reading file /data/out/prdstpf - Invalid Record Type (Not State, "
                 "County, or Local)"},
        TextCase{4, IoOp::opening, 3, "*** Error (line 120 - taxiodb) when Opening file /data/out/prdstpf - Invalid Open Type"},
        TextCase{4, IoOp::opening, 4, "Unknown I/O Error"},
        TextCase{5, IoOp::reading, 4, "*** Error (line 120 - taxiodb) when Reading file /data/out/prdstpf - Invalid state code"},
        TextCase{5, IoOp::reading, 12, "*** Error (line 120 - taxiodb) when Reading file /data/out/prdstpf - Invalid data"},
        TextCase{5, IoOp::reading, 15, "*** Error (line 120 - taxiodb) when Reading file /data/out/prdstpf - "},
        TextCase{5, IoOp::reading, 16, "Unknown I/O Error"},
        TextCase{6, IoOp::reading_env, 1,
                 "*** Error (line 120 - taxiodb) when reading environment variable '/data/out/prdstpf' - Not Found"},
        TextCase{6, IoOp::reading_env, 2,
                 "*** Error (line 120 - taxiodb) when reading environment variable '/data/out/prdstpf' - File Name Too "
                 "Long"},
        TextCase{7, IoOp::locking, 0, "*** Error (line 120 - taxiodb) when Locking file /data/out/prdstpf - Could not lock file"},
        TextCase{8, IoOp::unlocking, 0,
                 "*** Error (line 120 - taxiodb) when Unlocking file /data/out/prdstpf - Could not unlock file"},
        TextCase{9, IoOp::positioning, 0,
                 "*** Error (line 120 - taxiodb) when Positioning File Pointer file /data/out/prdstpf - Could not position "
                 "the file pointer"},
        TextCase{10, IoOp::opening, 0,
                 "*** Error (line 120 - taxiodb) when Opening file /data/out/prdstpf - Possibly the file is being updated "
                 "by another process"},
        TextCase{11, IoOp::none, 0, "*** Error (line 120 - taxiodb) when  file /data/out/prdstpf - Unknown I/O Error"},
        TextCase{14, IoOp::none, 1,
                 "*** Error (line 120 - taxiodb) when comparing the length of the record in the indexed file "
                 "'/data/out/prdstpf' with the length of the data structure 'ProdStPF'."},
        TextCase{14, IoOp::none, 11,
                 "*** Error (line 120 - taxiodb) when comparing the length of the record in the indexed file "
                 "'/data/out/prdstpf' with the length of the data structure 'userprod_data'."}));

TEST(IoErrorText, FileErrorsOutsideOpeningGiveTheSystemText) {
  IoErrorRecord record;
  // The detail carries an errno value here. The expected text is built with strerror because its
  // wording differs between platforms.
  record.set(io_kind::file, IoOp::writing, 7, "taxiodb", "taxercpf", ENOSPC);
  EXPECT_EQ(std::string(record.text()),
            std::string("*** Error (line 7 - taxiodb) when Writing file taxercpf - ") + std::strerror(ENOSPC));
}

TEST(IoErrorText, ClearedAndStoredMessages) {
  IoErrorRecord record;
  EXPECT_STREQ(record.text(), "No I/O Error");
  // A stored message comes back as it is, without the line, source and file prefix.
  record.set_message("State code XX is not valid", io_kind::message);
  EXPECT_STREQ(record.text(), "State code XX is not valid");
  // The record is filled again before clear(), so the checks that follow prove that the kind, the
  // file name and the text are all reset.
  record.set(io_kind::lock, IoOp::locking, 1, "taxiodb", "taxaudit", 0);
  record.clear();
  EXPECT_EQ(record.kind(), 0u);
  EXPECT_STREQ(record.file_name(), "");
  EXPECT_STREQ(record.text(), "No I/O Error");
}

TEST(IoErrorText, LongNamesStayWithinTheBuffer) {
  IoErrorRecord record;
  // Both names are longer than they may be stored: the 300-character file name is cut to 255, and
  // the text, which also includes the source name, must stay below 500.
  const std::string name(300, 'n');
  record.set(io_kind::busy, IoOp::opening, 1, std::string(100, 's').c_str(), name.c_str(), 0);
  EXPECT_LT(std::strlen(record.text()), 500u);
  EXPECT_EQ(std::strlen(record.file_name()), 255u);
}

TEST(IoErrorText, TheTwoSidesKeepTheirOwnRecords) {
  // Earlier tests in the same process may have left an error on the taxio side, so it is cleared
  // before its text is checked.
  taxio_clear_error();
  netio_last_error().set(io_kind::data, IoOp::reading, 3, "netioseq", "taxstapd", 4);
  EXPECT_STREQ(taxio_error_text(), "No I/O Error");
  // Setting the taxio record after the netio one shows independence in both directions: each must
  // still report its own kind.
  taxio_set_error(io_kind::lock, IoOp::locking, 9, "taxiodb", "taxaudit", 0);
  EXPECT_EQ(netio_last_error().kind(), io_kind::data);
  EXPECT_EQ(taxio_last_error().kind(), io_kind::lock);
  // Both sides are cleared so that no error leaks into a later test.
  netio_last_error().clear();
  taxio_clear_error();
}

}  // namespace
}  // namespace taxdata
