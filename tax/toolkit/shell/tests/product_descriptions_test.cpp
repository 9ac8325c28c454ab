/*
 * Checks the loading of the product description file into state_.ProductTable, the progress window
 * shown meanwhile and the wrapping of long descriptions. The fixture writes a proddesc file into
 * the QLTIN directory, LoadProductDescriptions reads it, and the tests compare the table, the
 * return code and state_.ErrorMessage. Progress goes through a view created by a factory for each
 * load, which writes into a ProgressLog owned by the test, so the record remains after the view is
 * destroyed. Wrapping is tested with WidestLine as the measure, which makes widths plain character
 * counts.
 */
#include "shell/product_descriptions.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "shell_fixture.h"

namespace shell {
namespace {

using testing::ShellTest;

// Records what the model asks of the window.
struct ProgressLog {
  std::vector<std::string> captions;
  // Indexes in the order they were shown; hiding all pictures is logged as -1, so one sequence
  // tells both.
  std::vector<int> pictures;
  std::vector<std::pair<int, int>> pictures_at;  // (picture, lines stored when it showed)
  int loads = 0;
  int unloads = 0;
  bool visible = false;
};

class RecordingProgress : public ProgressView {
 public:
  // Construction and destruction are the load and unload counts, so equal numbers mean that each
  // window opened was also closed.
  explicit RecordingProgress(ProgressLog& log) : log_(log) { ++log_.loads; }
  ~RecordingProgress() override { ++log_.unloads; }
  void set_caption(std::string_view caption) override { log_.captions.emplace_back(caption); }
  void set_visible(bool visible) override { log_.visible = visible; }
  void show_picture(int index) override { log_.pictures.push_back(index); }
  void hide_pictures() override { log_.pictures.push_back(-1); }

 private:
  ProgressLog& log_;
};

// Widths in characters; a text of several lines is as wide as its widest line.
double WidestLine(std::string_view text) {
  // For "aaa\r\nbbbbb" the first search ends at 3 and gives 3; start then skips the two break
  // characters to 5, no further break is found, and 10 - 5 gives 5. An empty text gives 0.
  std::size_t widest = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", start);
    widest = std::max(widest, (end == std::string_view::npos ? text.size() : end) - start);
    if (end == std::string_view::npos) return static_cast<double>(widest);
    start = end + 2;
  }
}

class ProductDescriptionsTest : public ShellTest {
 protected:
  ProductDescriptionsTest() { ConfigureAll(); }
  void WriteProducts(const std::string& text) { WriteFile(dirs_["QLTIN"] + "/proddesc", text); }
};

TEST_F(ProductDescriptionsTest, ColumnsOfLinesOfEveryLength) {
  // The code is the five characters from offset 2, padded to nine, and the second column is the
  // fifteen from offset 8. The description here begins at offset 25 and loses the blanks around
  // it.
  const std::string long_line = "  12345 SECONDCOLUMN-15  Taxable clothing   ";
  // The first line has 7 characters, too short for any column, yet it still gets an entry. The
  // next two have 23 and 24 characters, on either side of the second column's end, and neither
  // yields a description: the final 6 of the longer one does not become one.
  WriteProducts("1234567\n" + std::string("  ABCDE 123456789012345") + "\n" + "  ABCDE 1234567890123456\n" +
                long_line + "\n   \n\n");
  ASSERT_EQ(LoadProductDescriptions(state_), kSuccess) << state_.ErrorMessage;
  ASSERT_EQ(state_.ProductTable.size(), 4u);  // blank lines add nothing

  const ProductEntry& short_line = state_.ProductTable[0];
  EXPECT_EQ(short_line.ProductCode.view(), std::string(9, '\0'));  // never assigned
  EXPECT_EQ(short_line.Description, "");
  EXPECT_EQ(state_.ProductTable[1].ProductCode.view(), "ABCDE    ");
  EXPECT_EQ(state_.ProductTable[1].SecondColumn.view(), "123456789012345");
  EXPECT_EQ(state_.ProductTable[1].Description, "");  // 23 characters
  EXPECT_EQ(state_.ProductTable[2].Description, "");  // 24 characters
  EXPECT_EQ(state_.ProductTable[3].ProductCode.view(), "12345    ");
  EXPECT_EQ(state_.ProductTable[3].SecondColumn.view(), "SECONDCOLUMN-15");
  EXPECT_EQ(state_.ProductTable[3].Description, "Taxable clothing");
  EXPECT_EQ(state_.ProductTable[3].Selected, 0);
}

TEST_F(ProductDescriptionsTest, Failures) {
  // The view writes to this local when it is destroyed, and state_ outlives the test body, so
  // every window has to be closed before the test returns.
  ProgressLog log;
  state_.Progress = LoadProgress([&] { return std::make_unique<RecordingProgress>(log); });

  // A missing file, a file of blank lines and an unset directory all return the same code; only
  // the message tells them apart.
  ASSERT_EQ(LoadProductDescriptions(state_), kNotFoundOrEmpty);
  EXPECT_EQ(state_.ErrorMessage, "Product code file " + dirs_["QLTIN"] + "/proddesc not found.");

  WriteProducts("   \n\n");
  ASSERT_EQ(LoadProductDescriptions(state_), kNotFoundOrEmpty);
  EXPECT_EQ(state_.ErrorMessage, "Product code file was opened but found to be empty.");

  WriteConfiguration({{"QLTIN", ""}});
  ASSERT_EQ(LoadProductDescriptions(state_), kNotFoundOrEmpty);
  EXPECT_EQ(state_.ErrorMessage.rfind("Environment variable QLTIN has not been set.", 0), 0u);
  EXPECT_EQ(state_.MessageStyle, 16);

  // Every failure closed the window it opened.
  EXPECT_EQ(log.loads, 3);
  EXPECT_EQ(log.unloads, 3);
  EXPECT_FALSE(state_.Progress.loaded());
}

TEST_F(ProductDescriptionsTest, ProgressOverAThousandLines) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "  00001 x\n";
  WriteProducts(text);
  ProgressLog log;
  std::vector<int> stored_when_shown;
  state_.Progress = LoadProgress([&] { return std::make_unique<RecordingProgress>(log); });
  ASSERT_EQ(LoadProductDescriptions(state_), kSuccess);
  // The line count is known before the table is filled, and a tenth of it, 1000 / 10 = 100, is the
  // step between pictures.
  EXPECT_EQ(state_.Progress.LoadLineCount, 1000);
  EXPECT_EQ(state_.Progress.LinesPerProgressBox, 100);
  ASSERT_FALSE(log.captions.empty());
  EXPECT_EQ(log.captions[0], "Loading, Please Wait... 0%");
  // Each line sets the caption before and clears it after; the last one hides the window instead.
  ASSERT_EQ(log.captions.size(), 1999u);
  // Captions alternate between a percentage and an empty one, so index 2 * i is the caption set
  // before line i + 1. Index 1998 is therefore the last entry, and no empty caption follows it.
  EXPECT_EQ(log.captions[2 * 500], "Loading, Please Wait... 50%");
  EXPECT_EQ(log.captions[2 * 999], "Loading, Please Wait... 100%");
  // Nine pictures, one each time the count passed another hundred (the tenth would need more
  // than 1000), then all hidden by the close.
  EXPECT_EQ(log.pictures, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, -1}));
  EXPECT_EQ(log.unloads, 1);
  // The close also sets the picture count back to zero, so the next load starts from the first
  // picture.
  EXPECT_EQ(state_.Progress.ProgressBoxesShown, 0);
}

TEST_F(ProductDescriptionsTest, DescriptionsWrapOnlyForTheConversionWindow) {
  WriteProducts("  00001 second-column-x one two three four five six\n");
  // "one two three four" has 18 characters and is already too wide for a box of 20, so the break
  // comes before "four". Passing a box is not enough: the first load leaves the text alone because
  // FormMode is not yet the conversion mode.
  const DescriptionBox box{20, WidestLine};
  ASSERT_EQ(LoadProductDescriptions(state_, &box), kSuccess);
  EXPECT_EQ(state_.ProductTable[0].Description, "one two three four five six");

  state_.FormMode = kModeProductCodeConversion;
  ASSERT_EQ(LoadProductDescriptions(state_, &box), kSuccess);
  EXPECT_EQ(state_.ProductTable[0].Description, "one two three\r\nfour five six");
}

TEST(WrapDescriptionTest, WordByWordIntoTheBox) {
  // The whole text may be 9 wide and stay unchanged, but a line being built must stay below 9:
  // "aaaa bbbb" has 9 characters and is split, while "aaa bbb" with 7 is kept. A word wider than
  // the box is neither cut nor preceded by an empty line.
  const DescriptionBox box{10, WidestLine};  // lines narrower than 9 characters
  struct Case {
    const char* text;
    const char* wrapped;
  } cases[] = {
      {"short", "short"},
      {"123456789", "123456789"},  // not wider than the limit: unchanged
      {"aaaa bbbb cccc", "aaaa\r\nbbbb\r\ncccc"},
      {"aaa bbb ccc ddd", "aaa bbb\r\nccc ddd"},
      {"aaaaaaaaaaaa bb", "aaaaaaaaaaaa\r\nbb"},
      {"aa  bb cccccccc", "aa  bb\r\ncccccccc"},  // two blanks make an empty word
  };
  for (const Case& c : cases) EXPECT_EQ(WrapDescription(c.text, box), c.wrapped) << c.text;
}

TEST(LoadProgressTest, WindowGeometry) {
  // A quarter of the width is 256 and a tenth of the height is 76.8; the window is centred across,
  // (1024 - 256) / 2 = 384, and the given top is used as it stands.
  const ProgressGeometry g = ProgressWindowGeometry(1024, 768, 3000);
  EXPECT_DOUBLE_EQ(g.width, 256);
  EXPECT_DOUBLE_EQ(g.height, 76.8);
  EXPECT_DOUBLE_EQ(g.left, 384);
  EXPECT_DOUBLE_EQ(g.top, 3000);
}

TEST(LoadProgressTest, PastTheCountTheWindowHides) {
  // Declared before progress so that it is destroyed after it, since the view still counts its
  // unload in the log.
  ProgressLog log;
  LoadProgress progress([&] { return std::make_unique<RecordingProgress>(log); });
  progress.show();
  progress.set_line_count(25);
  EXPECT_EQ(progress.LinesPerProgressBox, 2);  // 2.5 rounds to even
  progress.after_line(3);
  EXPECT_TRUE(log.visible);
  EXPECT_EQ(log.pictures, (std::vector<int>{0}));  // at most one picture a call
  // At the full count before_line adds no percentage: the single empty caption stays the only one,
  // and after_line then hides the window.
  progress.before_line(25);
  progress.after_line(25);
  EXPECT_FALSE(log.visible);
  EXPECT_EQ(log.captions, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace shell
