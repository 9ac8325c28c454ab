// QtWindow: messages as Qt events (sent ones at a higher priority, answered through a promise
// that the event itself fulfils with 0 when it is dropped unhandled), timers as the widget's Qt
// timers, texts kept and painted, and message boxes as QMessageBox.
#include "platform/qt_window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <future>
#include <memory>

namespace platform {
namespace {

// Registered numbers are unique within the process, so event() can tell these two kinds from Qt's
// own events and from each other.
const QEvent::Type kPostedType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kSentType = static_cast<QEvent::Type>(QEvent::registerEventType());

class MessageEvent : public QEvent {
 public:
  MessageEvent(Type type, uint32_t message, uintptr_t wparam, intptr_t lparam)
      : QEvent(type), message(message), wparam(wparam), lparam(lparam) {}

  const uint32_t message;
  const uintptr_t wparam;
  const intptr_t lparam;
};

// Its promise is fulfilled exactly once, by answer() or else by the destructor. A second set_value
// would throw, which answered_ prevents.
class SentEvent : public MessageEvent {
 public:
  SentEvent(uint32_t message, uintptr_t wparam, intptr_t lparam, std::shared_ptr<std::promise<intptr_t>> reply)
      : MessageEvent(kSentType, message, wparam, lparam), reply_(std::move(reply)) {}
  // Qt deletes the events still queued for an object that is destroyed. This is what wakes a
  // sender whose window is gone.
  ~SentEvent() override {
    if (!answered_) reply_->set_value(0);
  }

  void answer(intptr_t result) {
    reply_->set_value(result);
    answered_ = true;
  }

 private:
  std::shared_ptr<std::promise<intptr_t>> reply_;
  bool answered_ = false;
};

QMessageBox::Icon icon_for(unsigned style) {
  // The mask keeps only the icon bits. With the Windows values, MB_YESNO | MB_ICONQUESTION |
  // MB_DEFBUTTON2 is 0x124, which leaves 0x20, the question icon.
  switch (style & 0xF0) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButton button_for(int answer) {
  switch (answer) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
  }
}

// The length is passed because a string_view need not end in a zero byte.
QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QtWindow::QtWindow(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

// Queued events are dropped by the base class after the members here are gone. That works because
// a SentEvent touches only its own reply, never the window.
QtWindow::~QtWindow() = default;

template <typename Work>
void QtWindow::queue(Work work) {
  QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void QtWindow::set_handler(MessageHandler handler) {
  std::lock_guard<std::mutex> lock(mutex_);
  handler_ = std::move(handler);
}

intptr_t QtWindow::handle_message(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  MessageHandler handler;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The handler is copied and called without the lock. It may itself call draw_text, set_timer
    // or set_handler, which take the same mutex and would otherwise deadlock.
    handler = handler_;
  }
  return handler ? handler(message, wparam, lparam) : 0;
}

void QtWindow::draw_text(int x, int y, std::string_view text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    texts_[{x, y}] = std::string(text);
  }
  // update() belongs on the window's thread, while draw_text may be called from any.
  queue([this] { update(); });
}

bool QtWindow::post_message(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  QCoreApplication::postEvent(this, new MessageEvent(kPostedType, message, wparam, lparam));
  return true;
}

intptr_t QtWindow::send_message(uint32_t message, uintptr_t wparam, intptr_t lparam) {
  // On the window's own thread waiting would block the one thread that can answer, so the handler
  // is called directly, ahead of whatever is queued.
  if (QThread::currentThread() == thread()) return handle_message(message, wparam, lparam);
  auto reply = std::make_shared<std::promise<intptr_t>>();
  std::future<intptr_t> answer = reply->get_future();
  QCoreApplication::postEvent(this, new SentEvent(message, wparam, lparam, reply), Qt::HighEventPriority);
  return answer.get();
}

bool QtWindow::set_timer(uintptr_t id, uint32_t elapse_ms) {
  // An elapse of 0 becomes 10 ms, and the upper limit is the largest int, so the cast cannot turn
  // negative.
  int interval = static_cast<int>(std::clamp<uint32_t>(elapse_ms, 10, 0x7FFFFFFF));
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The id is noted at once, not when the queued work runs, so a kill_timer right after this
    // call already finds it.
    timer_ids_.insert(id);
  }
  queue([this, id, interval] {
    auto running = running_timers_.find(id);
    // Setting an id again replaces its timer. Without this the old Qt timer would go on ticking
    // beside the new one.
    if (running != running_timers_.end()) killTimer(running->second);
    running_timers_[id] = startTimer(interval);
  });
  return true;
}

bool QtWindow::kill_timer(uintptr_t id) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (timer_ids_.erase(id) == 0) return false;
  }
  queue([this, id] {
    auto running = running_timers_.find(id);
    if (running == running_timers_.end()) return;
    killTimer(running->second);
    running_timers_.erase(running);
  });
  return true;
}

int QtWindow::message_box(std::string_view text, std::string_view caption, unsigned style) {
  QString box_text = latin1(text);
  QString box_caption = latin1(caption);
  if (QThread::currentThread() == thread()) return show_box(box_text, box_caption, style);
  int answer = message_box_default_answer(style);
  // Capturing by reference works because this call blocks until the box is answered. On the
  // window's own thread it would deadlock, hence the direct call above.
  QMetaObject::invokeMethod(
      this, [&] { return show_box(box_text, box_caption, style); }, Qt::BlockingQueuedConnection, &answer);
  return answer;
}

int QtWindow::show_box(const QString& text, const QString& caption, unsigned style) {
  QMessageBox box(icon_for(style), caption, text, QMessageBox::NoButton, this);
  for (int answer : message_box_buttons(style)) box.addButton(button_for(answer));
  box.setDefaultButton(button_for(message_box_default_answer(style)));
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  if (!clicked) return message_box_default_answer(style);
  // Translates the Qt button back through the same list that built the box, so the caller gets an
  // ID such as IDNO and not Qt's value.
  for (int answer : message_box_buttons(style)) {
    if (box.standardButton(clicked) == button_for(answer)) return answer;
  }
  return message_box_default_answer(style);
}

void QtWindow::post_quit(int exit_code) { post_message(WM_QUIT, static_cast<uintptr_t>(exit_code), 0); }

int QtWindow::run() {
  // WM_QUIT may have been handled before run() was called. No later event would then end the loop,
  // so the stored code is returned at once.
  if (!quit_pending_) {
    QEventLoop loop;
    // A handler may call run() again. The inner loop takes the quit, and the outer one is put back
    // afterwards.
    QEventLoop* outer = std::exchange(loop_, &loop);
    loop.exec();
    loop_ = outer;
  }
  quit_pending_ = false;
  return quit_code_;
}

bool QtWindow::event(QEvent* event) {
  if (event->type() == kSentType) {
    auto* sent = static_cast<SentEvent*>(event);
    sent->answer(handle_message(sent->message, sent->wparam, sent->lparam));
    return true;
  }
  if (event->type() == kPostedType) {
    auto* posted = static_cast<MessageEvent*>(event);
    // A posted WM_QUIT is not passed to the handler. One that is sent takes the branch above and
    // does not end run().
    if (posted->message == WM_QUIT) {
      quit_code_ = static_cast<int>(posted->wparam);
      quit_pending_ = true;
      if (loop_) loop_->exit(quit_code_);
    } else {
      handle_message(posted->message, posted->wparam, posted->lparam);
    }
    return true;
  }
  return QWidget::event(event);
}

void QtWindow::timerEvent(QTimerEvent* event) {
  for (const auto& [id, timer] : running_timers_) {
    if (timer == event->timerId()) {
      handle_message(WM_TIMER, id, 0);
      // The loop must not go on after the handler: a message box opened there runs queued work,
      // which may change running_timers_ under the iteration.
      return;
    }
  }
  QWidget::timerEvent(event);
}

void QtWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // drawText places the baseline, while the stored point is the top of the text. With an ascent of
  // 12, a text at y 10 is drawn at 22.
  int ascent = painter.fontMetrics().ascent();
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& [point, text] : texts_) painter.drawText(point.first, point.second + ascent, latin1(text));
}

}  // namespace platform
