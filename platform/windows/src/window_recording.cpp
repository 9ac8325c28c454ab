// RecordingWindow: keeps what a window was asked to show and handle, for tests.
#include "platform/window.h"

namespace platform {

// Keeps texts, boxes, busy changes and handled messages in memory for tests to look at afterwards.
// Texts, boxes and busy changes also go into one event list that preserves their order among each
// other, while messages have a list of their own. The getters return copies taken under the mutex,
// so a result stays the same while other threads go on recording.
void RecordingWindow::draw_text(int x, int y, std::string_view text) {
  std::lock_guard<std::mutex> lock(mutex_);
  texts_.push_back(Text{x, y, std::string(text)});
  events_.push_back(Event::text);
}

int RecordingWindow::message_box(std::string_view text, std::string_view caption, unsigned style) {
  std::lock_guard<std::mutex> lock(mutex_);
  int answer = message_box_default_answer(style);
  // A scripted answer replaces the default unchecked, even when the style has no such button.
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  boxes_.push_back(Box{std::string(text), std::string(caption), style, answer});
  events_.push_back(Event::box);
  return answer;
}

void RecordingWindow::set_busy(bool busy) {
  std::lock_guard<std::mutex> lock(mutex_);
  busy_ = busy;
  events_.push_back(busy ? Event::busy : Event::not_busy);
}

void RecordingWindow::script_answers(std::vector<int> answers) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

std::vector<RecordingWindow::Text> RecordingWindow::texts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return texts_;
}

std::string RecordingWindow::text_at(int x, int y) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Searches from the newest, so after "1000" and "2000" at one place the answer is "2000".
  for (auto it = texts_.rbegin(); it != texts_.rend(); ++it) {
    if (it->x == x && it->y == y) return it->text;
  }
  return {};
}

std::vector<RecordingWindow::Message> RecordingWindow::messages() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_;
}

std::vector<RecordingWindow::Box> RecordingWindow::boxes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return boxes_;
}

std::vector<RecordingWindow::Event> RecordingWindow::events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

bool RecordingWindow::busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return busy_;
}

intptr_t RecordingWindow::handle(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded in a block of its own, so the lock is gone before the handler runs and may draw on
    // or query this window.
    messages_.push_back(Message{message, wparam, lparam});
  }
  return QueuedWindow::handle(message, wparam, lparam);
}

}  // namespace platform
