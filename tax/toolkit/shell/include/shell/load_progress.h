// The progress window frmProgress as arithmetic: the caption's percentage and which of its ten
// pictures are visible while a file of a counted number of lines loads. The window itself is a
// view that a display provides; without one the arithmetic runs alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace shell {

inline constexpr int kProgressPictureCount = 10;

// What the model asks of the window on screen.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  virtual void set_caption(std::string_view caption) = 0;
  virtual void set_visible(bool visible) = 0;
  virtual void show_picture(int index) = 0;
  virtual void hide_pictures() = 0;
};

// Makes the window when it loads; it unloads when the model drops it.
using ProgressViewFactory = std::function<std::unique_ptr<ProgressView>()>;

// The window's place at load: a quarter of the screen wide, a tenth high, centred across; the top
// keeps its designed value.
struct ProgressGeometry {
  double left;
  double top;
  double width;
  double height;
};
ProgressGeometry ProgressWindowGeometry(double screen_width, double screen_height, double designed_top);

class LoadProgress {
 public:
  explicit LoadProgress(ProgressViewFactory factory = {}) : factory_(std::move(factory)) {}

  // Shows the window (loading it when it is not loaded).
  void show();
  // A new line count: the pictures then stand for a tenth of it each, rounded.
  void set_line_count(int32_t lines);
  // Before line index: the caption gives the share loaded so far.
  void before_line(int32_t index);
  // After line index: clears the caption (hides the window past the end) and shows at most one
  // more picture when the index has passed its share.
  void after_line(int32_t index);
  // Hides the pictures, starts the count of shown pictures anew and unloads the window.
  void done();

  int32_t LoadLineCount = 0;
  int32_t LinesPerProgressBox = 0;
  int16_t ProgressBoxesShown = 0;

  bool loaded() const { return view_ != nullptr; }

 private:
  ProgressView& view();

  ProgressViewFactory factory_;
  std::unique_ptr<ProgressView> view_;
};

}  // namespace shell
