// The paged list's rows on the offscreen platform: painted as the list says, clicks and keys handed
// on by row, bar moves handed on by value.
#include "paged_list_view.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <vector>

#include "widget_fixture.h"

namespace shell_qt {
namespace {

// The tests share only the application and screenshot help of the base fixture; each one builds
// its own view and, where it paints, its own list.
class PagedListViewTest : public testing::WidgetTest {};

TEST_F(PagedListViewTest, PaintsTextAndColoursOfEachRow) {
  shell::PagedList list(4);
  // The second field set to true is what turns row 1 navy with white text. Row 0 leaves it out and
  // stays on white.
  std::vector<shell::PagedEntry> entries = {{"NY New York"}, {"NJ New Jersey", true}};
  // Two entries go into a list of four rows, so the last rows have nothing to show and row(3) must
  // paint as empty text.
  list.Fill(2, [&](int i) { return entries[static_cast<size_t>(i)]; }, 0);
  PagedListView view(4, 200, 20, true);
  view.Paint(list);
  EXPECT_EQ(view.row(0)->text(), "NY New York");
  EXPECT_EQ(view.row(1)->palette().color(QPalette::Window), QColor(0, 0, 128));
  EXPECT_EQ(view.row(1)->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(view.row(0)->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(view.row(3)->text(), "");
  view.show();
  Screenshot(&view, "paged_list_view");
}

TEST_F(PagedListViewTest, HandsOnClicksKeysAndBarMoves) {
  PagedListView view(3, 120, 20, true);
  std::vector<std::string> seen;
  // The handlers are matched by position: click, double click, key, vertical move, horizontal
  // move. Swapping two would still compile where their signatures agree.
  view.set_handlers({
      [&](int row) { seen.push_back("click " + std::to_string(row)); },
      [&](int row) { seen.push_back("double " + std::to_string(row)); },
      [&](int row, int key) { seen.push_back("key " + std::to_string(row) + (key == Qt::Key_Space ? " space" : " other")); },
      [&](int value) { seen.push_back("vertical " + std::to_string(value)); },
      [&](int value) { seen.push_back("horizontal " + std::to_string(value)); },
  });
  view.show();
  QTest::mouseClick(view.row(2), Qt::LeftButton);
  // The expected list holds "double 1" with no "click 1" beside it, so a double click must not
  // also be handed on as a click.
  QTest::mouseDClick(view.row(1), Qt::LeftButton);
  QTest::keyClick(view.row(0), Qt::Key_Space);
  // The arguments are maximum, page step and value. Setting 5, 3, 4 from code must reach the
  // handler as "vertical 4", just as if the bar had been dragged.
  view.SetVertical(5, 3, 4);
  view.SetHorizontal(10, 10, 2);
  const std::vector<std::string> expected = {"click 2", "double 1", "key 0 space", "vertical 4", "horizontal 2"};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(view.vertical_bar()->maximum(), 5);
  EXPECT_EQ(view.vertical_bar()->pageStep(), 3);
}

TEST_F(PagedListViewTest, ADetailColumnIsPaintedAndClickedWithItsRow) {
  shell::PagedList list(3);
  std::vector<shell::PagedEntry> entries = {{"California", true, true, "Local nexus"}, {"Colorado", false, true, ""}};
  list.Fill(2, [&](int i) { return entries[static_cast<size_t>(i)]; }, 0);
  // The last argument is the width of the detail column, which lies to the right of the 120 wide
  // text column. With the 16 left over, the view is 336 wide.
  PagedListView view(3, 120, 20, true, nullptr, 200);
  std::vector<int> clicked;
  view.set_handlers({[&](int row) { clicked.push_back(row); }, {}, {}, {}, {}});
  view.Paint(list);
  // An assertion rather than an expectation, as the next lines dereference the label.
  ASSERT_NE(view.detail(0), nullptr);
  EXPECT_EQ(view.detail(0)->text(), "Local nexus");
  EXPECT_EQ(view.detail(0)->palette().color(QPalette::Window), QColor(0, 0, 128));
  EXPECT_EQ(view.detail(1)->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(view.width(), 120 + 200 + 16);
  view.show();
  // A click on the detail label must give the index of its row, the same as a click on the row's
  // text would.
  QTest::mouseClick(view.detail(1), Qt::LeftButton);
  EXPECT_EQ(clicked, std::vector<int>{1});
  // The horizontal bar lies under the detail column.
  EXPECT_EQ(view.horizontal_bar()->geometry().left(), 120);
}

TEST_F(PagedListViewTest, WithoutAHorizontalBarItsSettingsAreIgnored) {
  PagedListView view(2, 100, 20, false);
  EXPECT_EQ(view.horizontal_bar(), nullptr);
  // Nothing is checked afterwards: the test passes if the call returns without touching the null
  // bar.
  view.SetHorizontal(4, 4, 1);
}

}  // namespace
}  // namespace shell_qt
