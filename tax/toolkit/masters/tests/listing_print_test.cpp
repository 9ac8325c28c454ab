// Printing a job's listing: pages at form feeds after the first two lines, the form feed not
// drawn, listings of any length, and the document ended on every way out.
#include "masters/job_kit/listing_print.h"

#include <gtest/gtest.h>

#include "masters_fixture.h"
#include "recording_printer.h"

namespace job_kit {
namespace {

// A feed breaks before its whole line, not at its place within it: "x\fy" as third line becomes
// "xy" at the top of page two. In the first two lines the feed is dropped without a break. A feed
// alone on its line still leaves an empty line on its new page, and an empty listing gives one
// page without lines.
TEST(PaginateListing, FormFeedsAfterTheFirstTwoLinesStartPages) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    ListingPages pages;
  };
  const Case cases[] = {
      {"empty", {}, {{}}},
      {"a header in line 1", {"\fHEAD", "a", "\fHEAD", "b"}, {{"HEAD", "a"}, {"HEAD", "b"}}},
      {"a form feed in line 2", {"title", "\f", "a"}, {{"title", "", "a"}}},
      {"within a line", {"a", "b", "x\fy", "c"}, {{"a", "b"}, {"xy", "c"}}},
      {"two in a row", {"a", "b", "\f", "\f"}, {{"a", "b"}, {""}, {""}}},
  };
  for (const Case& c : cases) EXPECT_EQ(PaginateListing(c.lines), c.pages) << c.name;
}

// 40000 lines are more than a signed 16-bit counter can hold (32767), and the feed at index 35000
// lies past that limit too. The pages have to come out at 35000 and 5000 lines.
TEST(PaginateListing, AListingPastThirtyTwoThousandLinesIsPrintedWhole) {
  std::vector<std::string> lines(40000, "line");
  lines[35000] = "\fHEAD";
  const ListingPages pages = PaginateListing(lines);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].size() + pages[1].size(), 40000u);
  EXPECT_EQ(pages[1][0], "HEAD");
}

class PrintJobListingTest : public masters::testing::MastersTest {
 protected:
  shell::testing::RecordingPrinter printer_;
};

TEST_F(PrintJobListingTest, TheListingGoesToThePrinterInCourierSeven) {
  // The feed in the first line starts no page, so two feeds give two pages. The carriage return
  // before the second line's end must not reach the printer.
  WriteFile(Out("tax008.0"), "\fPRODUCT FILE   PAGE 1\nline\r\n\fPRODUCT FILE   PAGE 2\nlast\n");
  ASSERT_EQ(PrintJobListing(state_, Out("tax008.0"), shell::kLandscape, &printer_), shell::kSuccess);
  EXPECT_EQ(printer_.font, "Courier New");
  EXPECT_EQ(printer_.point_size, 7);
  EXPECT_EQ(printer_.orientation, shell::kLandscape);
  EXPECT_EQ(printer_.pages, (ListingPages{{"PRODUCT FILE   PAGE 1", "line"}, {"PRODUCT FILE   PAGE 2", "last"}}));
  EXPECT_TRUE(printer_.ended);
}

TEST_F(PrintJobListingTest, FailuresLeaveTheirMessage) {
  EXPECT_EQ(PrintJobListing(state_, Out("tax008.9"), shell::kPortrait, &printer_), shell::kFailure);
  EXPECT_EQ(state_.ErrorMessage, "Report file " + Out("tax008.9") + " does not exist.");
  EXPECT_EQ(state_.MessageStyle, 16);
  // The missing file is found before a document is begun.
  EXPECT_FALSE(printer_.begun);

  WriteFile(Out("tax008.0"), "line\n");
  // A null printer is reported as an error with its own message.
  EXPECT_EQ(PrintJobListing(state_, Out("tax008.0"), shell::kPortrait, nullptr), shell::kFailure);
  // Searching from position 0 tests only the start of the message, so the wording after the number
  // is left open.
  EXPECT_EQ(state_.ErrorMessage.rfind("ERROR:  482 ", 0), 0u) << state_.ErrorMessage;

  // Here the refusal comes only when the document is ended, after its pages were sent, and it
  // still has to fail the call.
  printer_.fail_end = true;
  EXPECT_EQ(PrintJobListing(state_, Out("tax008.0"), shell::kPortrait, &printer_), shell::kFailure);
  EXPECT_EQ(state_.ErrorMessage, "ERROR:  482 The printer refused the document.");
}

}  // namespace
}  // namespace job_kit
