// ConsoleWindow: text lines and message boxes on standard error.
#include "platform/window.h"

namespace platform {

// Prints texts and boxes as lines on a stream. No one is asked anything: message_box prints the
// default answer for the style and returns it at once. Each print and its flush share one lock, so
// output from several threads does not mix.
void ConsoleWindow::draw_text(int, int, std::string_view text) {
  size_t end = text.find_last_not_of(" \r\n");
  if (end == std::string_view::npos) return;
  std::lock_guard<std::mutex> lock(out_mutex_);
  // The precision bounds the read, as a string_view need not end in a null.
  std::fprintf(out_, "%.*s\n", static_cast<int>(end + 1), text.data());
  std::fflush(out_);
}

int ConsoleWindow::message_box(std::string_view text, std::string_view caption, unsigned style) {
  int answer = message_box_default_answer(style);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  std::lock_guard<std::mutex> lock(out_mutex_);
  std::fprintf(out_, "[%.*s] %.*s\n  -> %s\n", static_cast<int>(caption.size()), caption.data(),
               static_cast<int>(text.size()), text.data(), message_box_answer_name(answer));
  std::fflush(out_);
  return answer;
}

}  // namespace platform
