#include "worker_job_thread.h"

#include <QMetaObject>

#include <algorithm>
#include <memory>
#include <utility>

namespace shell_qt {

WorkerJobThread::WorkerJobThread(QWidget* window, std::vector<QWidget*> job_windows) : window_(window) {
  for (QWidget* box : job_windows) job_windows_.emplace_back(box);
}

WorkerJobThread::~WorkerJobThread() {
  if (worker_.joinable()) worker_.join();
}

void WorkerJobThread::Run(std::function<void()> work, std::function<void()> done) {
  busy_ = true;
  SetInert(true);
  emit started();
  if (worker_.joinable()) worker_.join();
  auto ended = std::make_shared<std::function<void()>>(std::move(done));
  worker_ = std::thread([this, work = std::move(work), ended]() mutable {
    work();
    work = nullptr;  // what it holds goes on this thread, before the window's side runs
    QMetaObject::invokeMethod(
        this,
        [this, ended] {
          worker_.join();
          (*ended)();
          busy_ = false;
          SetInert(false);
          emit finished();
          if (std::exchange(close_held_, false) && window_) window_->close();
        },
        Qt::QueuedConnection);
  });
}

bool WorkerJobThread::HoldClose() {
  if (!busy_) return false;
  close_held_ = true;
  return true;
}

void WorkerJobThread::SetInert(bool inert) {
  if (!inert) {
    for (const QPointer<QWidget>& widget : disabled_)
      if (widget) widget->setEnabled(true);
    disabled_.clear();
    return;
  }
  if (!window_) return;
  const auto holds_job_window = [this](QWidget* widget) {
    return std::any_of(job_windows_.begin(), job_windows_.end(), [widget](const QPointer<QWidget>& box) {
      return box && (box == widget || widget->isAncestorOf(box));
    });
  };
  // Down to the job's boxes: a box must stay enabled, or the boxes its job shows over it would be
  // disabled with it.
  std::vector<QWidget*> parents{window_};
  while (!parents.empty()) {
    QWidget* parent = parents.back();
    parents.pop_back();
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isWindow() || !child->isEnabled()) continue;
      if (holds_job_window(child)) {
        if (std::none_of(job_windows_.begin(), job_windows_.end(),
                         [child](const QPointer<QWidget>& box) { return box == child; }))
          parents.push_back(child);
        continue;
      }
      child->setEnabled(false);
      disabled_.emplace_back(child);
    }
  }
}

}  // namespace shell_qt
