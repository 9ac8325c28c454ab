#include "masters/job_kit/form_life.h"

namespace job_kit {

void FormLife::Activate(int32_t load_status, const std::function<void()>& start_from_defaults) {
  if (load_status == shell::kSuccess) return;
  if (load_status == kCardDefaults) {
    if (activated_) return;
    activated_ = true;
    boxes_.ShowMessage(title_);
    if (start_from_defaults) start_from_defaults();
    return;
  }
  boxes_.ShowMessage(title_);
  state_.RecordChanged = false;
  close_requested_ = true;
}

bool FormLife::QueryUnload(const std::function<bool()>& save) {
  if (!state_.RecordChanged) return true;
  state_.ErrorMessage =
      std::string("The current record has changed.") + shell::kCrLf + "Save changes before exiting application ?";
  state_.MessageStyle = kStyleYesNoCancelQuestion;
  const int answer = boxes_.ShowMessage(title_);
  if (answer == platform::IDCANCEL) return false;
  if (answer == platform::IDYES && !save()) {
    boxes_.ShowMessage(title_);
    return false;
  }
  return true;
}

void ReturnToMainWindow(shell::FormHost& host, std::vector<shell::StateEntry>& selected_states) {
  host.state().RecordChanged = false;
  selected_states.assign(1, shell::StateEntry{});
  host.ShowMainPictures();
  host.state().FormMode = shell::kModeMainWindow;
}

shell::Rect FormPlacement(const shell::ShellState& state, int screen_width, int screen_height, double width_share,
                          double height_share) {
  if (!state.Display1024x768) return {0, 0, screen_width, screen_height};
  const int width = static_cast<int>(width_share * screen_width);
  return {(screen_width - width) / 2, 0, width, static_cast<int>(height_share * screen_height)};
}

}  // namespace job_kit
