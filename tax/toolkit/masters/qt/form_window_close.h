// A job form's window closing as the user asks: the form's question first unless it has unloaded
// already; a No keeps the window open and shows the form again.
#pragma once

#include <QCloseEvent>
#include <functional>

namespace masters_qt {

template <typename Form>
void CloseFormWindow(QCloseEvent* event, Form& model, bool& unloaded, const std::function<void()>& refresh) {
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
