// The toolbar's places in pixels, the resize layout and the hover labels.
#include "shell/main_window_layout.h"

#include <gtest/gtest.h>

#include "shell/toolbar_hover.h"

namespace shell {
namespace {

// The constants are checked after conversion: 32 pixels correspond to 480 twips. The security
// label's top equals the toolbar's height, so the label begins right where the toolbar ends.
TEST(MainWindowLayoutTest, TwipsBecomePixelsAtFifteenAPixel) {
  EXPECT_EQ(kToolbarHeight, 32);
  EXPECT_EQ(kEnvironmentButton.left, 8);
  EXPECT_EQ(kEnvironmentButton.width, 89);
  EXPECT_EQ(kExitButton.left, 728);
  EXPECT_EQ(kSecurityLabel.top, 32);
}

TEST(MainWindowLayoutTest, ResizeKeepsExitAtNinetyPercentAndTheLogoCentred) {
  // Worked through: 90% of 1000 is 900 for the Exit button; (1000 - 200) / 2 = 400 for the logo's
  // left; (700 - 50) / 2 = 325, less one logo height of 50, gives 275 for its top.
  const MainLayout layout = LayOutMainWindow(1000, 700, 200, 50);
  EXPECT_EQ(layout.exit_left, 900);
  EXPECT_EQ(layout.logo_left, 400);
  EXPECT_EQ(layout.logo_top, 275);  // one logo height above the centre
  EXPECT_EQ(layout.picture_height, 700);
  EXPECT_EQ(layout.toolbar_width, 1000);
  // Odd widths: (801 - 201) / 2 = 300.
  EXPECT_EQ(LayOutMainWindow(801, 600, 201, 50).logo_left, 300);
}

TEST(ToolbarHoverTest, EachButtonShowsItsLabelInItsBand) {
  struct Case {
    HoverLabel button;
    int x;
    int y;
    bool shown;
  };
  // The points sit on and just past the edges. Environment shows for x from 66 to 999 and y from
  // 36 to 69, and is hidden at 65, 1000, 35 and 70. Security starts at 121 and is off at 800;
  // Domica still shows at 699 and is off at 700.
  const Case cases[] = {
      {HoverLabel::Environment, 66, 36, true},  {HoverLabel::Environment, 65, 50, false},
      {HoverLabel::Environment, 999, 69, true}, {HoverLabel::Environment, 1000, 50, false},
      {HoverLabel::Environment, 500, 70, false}, {HoverLabel::Environment, 500, 35, false},
      {HoverLabel::Security, 121, 50, true},    {HoverLabel::Security, 120, 50, false},
      {HoverLabel::Security, 800, 50, false},   {HoverLabel::Domica, 166, 50, true},
      {HoverLabel::Domica, 699, 50, true},      {HoverLabel::Domica, 700, 50, false},
  };
  for (const Case& c : cases) {
    // A new object for each row, so a label shown by an earlier row cannot linger.
    ToolbarHover hover;
    hover.OverButton(c.button, c.x, c.y);
    for (HoverLabel label : {HoverLabel::Environment, HoverLabel::Security, HoverLabel::Domica}) {
      // Checks all three labels, so a button that also lit a neighbour's label would fail even
      // where its own is right.
      EXPECT_EQ(hover.visible(label), c.shown && label == c.button)
          << static_cast<int>(c.button) << " at " << c.x << "," << c.y;
    }
  }
}

// The point (400, 50) lies inside the bands of all three buttons, so a label disappears here
// because of the move to another button, the pointer reaching the label itself, or Reset, and not
// because of the position.
TEST(ToolbarHoverTest, MovingOnHidesTheOthersAndALabelHidesItself) {
  ToolbarHover hover;
  hover.OverButton(HoverLabel::Security, 400, 50);
  hover.OverButton(HoverLabel::Domica, 400, 50);
  EXPECT_FALSE(hover.visible(HoverLabel::Security));
  EXPECT_TRUE(hover.visible(HoverLabel::Domica));
  hover.OverLabel(HoverLabel::Domica);
  EXPECT_FALSE(hover.visible(HoverLabel::Domica));
  hover.OverButton(HoverLabel::Environment, 400, 50);
  hover.Reset();
  EXPECT_FALSE(hover.visible(HoverLabel::Environment));
}

}  // namespace
}  // namespace shell
