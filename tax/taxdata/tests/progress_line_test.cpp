// The progress area is blanked on its three lines.
#include <gtest/gtest.h>

#include <string>

#include "taxdata/progress_line.h"

namespace taxdata {
namespace {

TEST(ProgressLine, BlanksTheThreeProgressLines) {
  platform::RecordingWindow window;
  window.draw_text(100, 120, "Reading taxaudit: 120 records");
  show_progress_line(&window);
  const std::string blanks(499, ' ');
  for (int y : {80, 120, 160}) EXPECT_EQ(window.text_at(100, y), blanks) << y;
  EXPECT_EQ(window.texts().size(), 4u);
  show_progress_line(nullptr);  // no window: nothing to paint
}

}  // namespace
}  // namespace taxdata
