// A job form's window closing as the user asks: held back while a job runs, then the form's
// question first unless it has unloaded already; a No keeps the window open and shows the form
// again.
#pragma once

#include <QCloseEvent>
#include <functional>

#include "worker_job_thread.h"

namespace masters_qt {

template <typename Form>
void CloseFormWindow(QCloseEvent* event, Form& model, bool& unloaded, const std::function<void()>& refresh,
                     shell_qt::WorkerJobThread& job_thread) {
  if (job_thread.HoldClose()) {
    event->ignore();
    return;
  }
  if (!unloaded) {
    if (!model.QueryUnload()) {
      refresh();
      event->ignore();
      return;
    }
    model.Unload();
    unloaded = true;
  }
  event->accept();
}

}  // namespace masters_qt
