// The texts of the zip last-error record: the forms and detail tables of each kind.
#include <string>

#include "recfile/error.h"
#include "zip_test_env.h"

namespace zipio::testing {
namespace {

using ErrorTextTest = ZipTest;

// Each row sets the record with the same line, source and file and compares the complete text. For
// kind 1 the detail is an errno value: 2 has wording of its own and 5 gives the system's text. A
// detail outside the tables of kinds 4 and 5 yields only "Unknown I/O Error", while kind 10 keeps
// the front part with line and file.
TEST_F(ErrorTextTest, EachKindHasItsForm) {
  const struct {
    std::uint32_t kind;
    IoOp operation;
    std::uint32_t detail;
    const char* text;
  } cases[] = {
      {0, IoOp::none, 0, "No I/O Error"},
      {1, IoOp::opening, 2, "*** Error (line 7 - zipioseq) when Opening file /in/zipvalzp - Possibly missing file"},
      {1, IoOp::reading, 5, "*** Error (line 7 - zipioseq) when Reading file /in/zipvalzp - Input/output error"},
      {4, IoOp::reading, 1, "*** Error (line 7 - zipioseq) when Reading file /in/zipvalzp - Invalid Read Type"},
      {4, IoOp::reading, 4, "Unknown I/O Error"},
      {5, IoOp::reading, 4, "*** Error (line 7 - zipioseq) when Reading file /in/zipvalzp - Invalid state code"},
      {5, IoOp::allocating, 11,
       "*** Error (line 7 - zipioseq) when Allocating file /in/zipvalzp - Memory Allocation error"},
      {5, IoOp::reading, 13, "Unknown I/O Error"},
      {6, IoOp::reading_env, 2,
       "*** Error (line 7 - zipioseq) when reading environment variable '/in/zipvalzp' - File Name Too Long"},
      {10, IoOp::opening, 0, "*** Error (line 7 - zipioseq) when Opening file /in/zipvalzp - Unknown I/O Error"},
  };
  for (const auto& c : cases) {
    toolkit_set_error(c.kind, c.operation, 7, "zipioseq", "/in/zipvalzp", c.detail);
    EXPECT_EQ(error_text(), c.text) << "kind " << c.kind << " detail " << c.detail;
  }
}

TEST_F(ErrorTextTest, RecordFileFailuresCarryTheLibraryText) {
  RECFILE_FAIL(recfile::SourceUnit::Isam, 1, recfile::kCannotOpen);
  // The library's text is taken before the zip error is set, and the zip message must end in
  // exactly that text.
  const std::string library = recfile::isam_error_text();
  toolkit_set_error(3, IoOp::reading, 9, "zipiodb", "/out/zipindx", 8);
  EXPECT_EQ(error_text(), "*** Error (line 9 - zipiodb) when Reading file /out/zipindx - " + library);
}

TEST_F(ErrorTextTest, TheTaxRecordIsNotTouched) {
  // The tax record is cleared first, so a text other than "No I/O Error" could come only from the
  // zip call. The two layers must keep separate last-error records.
  taxdata::taxio_clear_error();
  toolkit_set_error(5, IoOp::reading, 1, "zipioseq", "f", 4);
  EXPECT_STREQ(taxdata::taxio_error_text(), "No I/O Error");
}

}  // namespace
}  // namespace zipio::testing
