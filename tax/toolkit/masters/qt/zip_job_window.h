// frmPostiva on screen: the heading, the two 13-row state lists with their bars and buttons, the
// state options, the ZIP code report's options, the display box the job paints into, the button
// bar and the File and Help menus, over ZipJobForm. Each handler hands the action to the model
// and then shows the model's controls again; buttons are placed in twips at 15 a pixel.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>

#include "masters/job_kit/job_exports.h"
#include "masters/zip_jobs/zip_job_form.h"
#include "platform/qt_window.h"
#include "worker_job_thread.h"

class QAction;
class QRadioButton;

namespace shell_qt {
class PagedListView;
}

namespace masters_qt {

class ZipJobWindow : public platform::QtWindow {
 public:
  // The model over the real toolkit library and job libraries.
  explicit ZipJobWindow(shell::FormHost& host);
  // The model over the given cards and jobs (tests).
  ZipJobWindow(shell::FormHost& host, masters::ZipJobServices services);

  masters::ZipJobForm& model() { return *model_; }
  shell_qt::PagedListView* available_view() const { return available_; }
  shell_qt::PagedListView* selected_view() const { return selected_; }
  platform::QtWindow* display_box() const { return display_; }
  // Where the form's jobs run.
  shell_qt::WorkerJobThread& job_thread() { return *job_thread_; }
  // The widget or menu item shown for a control of the model, null for none.
  QWidget* widget(const std::string& name) const;
  QAction* action(const std::string& name) const;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Build();
  void Click(const char* name);
  void Refresh();

  masters::ToolkitZipCardStore cards_;
  job_kit::BoundJobExports jobs_;
  platform::QtWindow* display_ = nullptr;
  std::unique_ptr<shell_qt::WorkerJobThread> job_thread_;
  std::unique_ptr<masters::ZipJobForm> model_;
  shell_qt::PagedListView* available_ = nullptr;
  shell_qt::PagedListView* selected_ = nullptr;
  QWidget* states_row_ = nullptr;
  std::map<std::string, QWidget*> widgets_;
  std::map<std::string, QAction*> actions_;
  bool refreshing_ = false;
  bool unloaded_ = false;
};

}  // namespace masters_qt
