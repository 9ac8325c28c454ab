// A job form's job called on a worker thread of its own, so that its progress lines paint as they
// come and the window stays drawn. While the job runs the form is inert, as it was when jobs ran
// on the window's thread: every control of the window is disabled but the boxes the job paints
// into, and a close asked for meanwhile is held back and asked again once the run is over. What
// follows the call runs on the window's thread.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <thread>
#include <vector>

#include "shell/job_thread.h"

namespace shell_qt {

class WorkerJobThread : public QObject, public shell::JobThread {
  Q_OBJECT

 public:
  // window: the form's window; job_windows: the boxes of it that the jobs paint into.
  WorkerJobThread(QWidget* window, std::vector<QWidget*> job_windows);
  // Waits for a job still running (the windows refuse to close while one does).
  ~WorkerJobThread() override;

  void Run(std::function<void()> work, std::function<void()> done) override;
  bool busy() const { return busy_; }
  // From the window's close event: true while a job runs, and the close is asked again when it
  // is over.
  bool HoldClose();

 signals:
  void started();
  // After the run's end has been dealt with and the window is live again.
  void finished();

 private:
  void SetInert(bool inert);

  QPointer<QWidget> window_;
  std::vector<QPointer<QWidget>> job_windows_;
  std::vector<QPointer<QWidget>> disabled_;
  std::thread worker_;
  bool busy_ = false;
  bool close_held_ = false;
};

}  // namespace shell_qt
