#include "help_key.h"

#include <QEvent>
#include <QKeyEvent>

#include <utility>

#include "shell/help_topics.h"

namespace shell_qt {
namespace {

class HelpKey : public QObject {
 public:
  HelpKey(QWidget* window, shell::ShellState& state, std::function<int()> topic, std::function<bool()> live)
      : QObject(window), state_(state), topic_(std::move(topic)), live_(std::move(live)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
        static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
      return QObject::eventFilter(watched, event);
    if (live_()) shell::ShowHelpTopic(state_, topic_());
    return true;
  }

 private:
  shell::ShellState& state_;
  std::function<int()> topic_;
  std::function<bool()> live_;
};

}  // namespace

void InstallHelpKey(QWidget* window, shell::ShellState& state, std::function<int()> topic,
                    std::function<bool()> live) {
  window->installEventFilter(new HelpKey(window, state, std::move(topic), std::move(live)));
}

}  // namespace shell_qt
