#include "masters/job_kit/form_boxes.h"

#include <cstdio>

namespace job_kit {

std::string NumberText(long number) {
  char text[32];
  std::snprintf(text, sizeof text, number < 0 ? "%ld" : " %ld", number);
  return text;
}

int FormBoxes::Show(const std::string& text, int16_t style, const std::string& title) const {
  state_.MessageAnswer = platform::message_box(owner_, text, title, static_cast<uint16_t>(style));
  return state_.MessageAnswer;
}

int FormBoxes::ShowMessage(const std::string& title) const {
  return Show(state_.ErrorMessage, state_.MessageStyle, title);
}

}  // namespace job_kit
