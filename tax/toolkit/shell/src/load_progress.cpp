#include "shell/load_progress.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace shell {
namespace {

class NoDisplay : public ProgressView {
 public:
  void set_caption(std::string_view) override {}
  void set_visible(bool) override {}
  void show_picture(int) override {}
  void hide_pictures() override {}
};

// Halves go to the even neighbour, as the run-time's conversions round.
int64_t RoundHalfEven(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

// "Loading, Please Wait... N%" for index of lines.
std::string ProgressCaption(int32_t index, int32_t lines) {
  const int64_t percent = lines > 0 ? RoundHalfEven(static_cast<double>(index) / lines * 100) : 0;
  char caption[64];
  std::snprintf(caption, sizeof caption, "Loading, Please Wait... %lld%%", static_cast<long long>(percent));
  return caption;
}

}  // namespace

ProgressGeometry ProgressWindowGeometry(double screen_width, double screen_height, double designed_top) {
  const double width = 0.25 * screen_width;
  return {(screen_width - width) / 2, designed_top, width, 0.1 * screen_height};
}

ProgressView& LoadProgress::view() {
  if (!view_ && factory_) view_ = factory_();
  if (!view_) view_ = std::make_unique<NoDisplay>();
  return *view_;
}

void LoadProgress::show() { view().set_visible(true); }

void LoadProgress::set_line_count(int32_t lines) {
  LoadLineCount = lines;
  LinesPerProgressBox = static_cast<int32_t>(RoundHalfEven(static_cast<double>(lines) / kProgressPictureCount));
}

void LoadProgress::before_line(int32_t index) {
  if (index < LoadLineCount) view().set_caption(ProgressCaption(index, LoadLineCount));
}

void LoadProgress::after_line(int32_t index) {
  if (index < LoadLineCount) {
    view().set_caption("");
  } else {
    view().set_visible(false);
  }
  const int64_t threshold = static_cast<int64_t>(ProgressBoxesShown + 1) * LinesPerProgressBox;
  if (index > threshold && ProgressBoxesShown < kProgressPictureCount) {
    view().show_picture(ProgressBoxesShown);
    ++ProgressBoxesShown;
  }
}

void LoadProgress::done() {
  if (view_) view_->hide_pictures();
  ProgressBoxesShown = 0;
  view_.reset();
}

}  // namespace shell
