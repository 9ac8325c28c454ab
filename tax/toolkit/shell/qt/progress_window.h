// frmProgress on screen: a frame holding a row of ten pictures that appear one after another, and
// the caption with the share loaded. The arithmetic is LoadProgress's; this only shows it.
#pragma once

#include <QWidget>
#include <array>

#include "shell/load_progress.h"

class QFrame;

namespace shell_qt {

class ProgressWindow : public QWidget, public shell::ProgressView {
 public:
  // The top of the window as designed, in pixels; the load sets the rest from the screen.
  static constexpr int kDesignedTop = 240;

  explicit ProgressWindow(QWidget* parent = nullptr);

  void set_caption(std::string_view caption) override;
  void set_visible(bool visible) override;
  void show_picture(int index) override;
  void hide_pictures() override;

  QFrame* frame() const { return frame_; }
  QFrame* picture(int index) const { return pictures_.at(static_cast<std::size_t>(index)); }

 private:
  QFrame* frame_;
  std::array<QFrame*, shell::kProgressPictureCount> pictures_{};
};

// Makes a progress window each time the shared state's progress loads one.
shell::ProgressViewFactory ProgressWindowFactory();

}  // namespace shell_qt
