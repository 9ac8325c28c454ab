// frmTaxMaster on screen: the tool bar, the state lists with their options, the report options,
// the administration codes group and the File and Help menus, over TaxMasterForm. Each handler
// hands the action to the model and then shows the model's controls again; the job paints into
// the results box, a window of its own shown while the job runs.
#pragma once

#include <QString>
#include <map>
#include <string>

#include "masters/job_kit/card_store.h"
#include "masters/job_kit/job_exports.h"
#include "masters/tax_master/tax_master_form.h"
#include "platform/qt_window.h"
#include "worker_job_thread.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QWidget;

namespace shell_qt {
class PagedListView;
}

namespace masters_qt {

class TaxMasterWindow : public platform::QtWindow {
 public:
  explicit TaxMasterWindow(shell::FormHost& host);

  masters::TaxMasterForm& model() { return model_; }
  // A control of the form by its name (buttons, options, frames), or null.
  QWidget* control(const std::string& name) const;
  QAction* action(const std::string& name) const;
  shell_qt::PagedListView* available_list() const { return available_; }
  shell_qt::PagedListView* chosen_list() const { return chosen_; }
  QComboBox* admin_states() const { return admin_states_; }
  QComboBox* admin_codes() const { return admin_codes_; }
  platform::QtWindow* results_box() const { return results_; }
  // Where the form's jobs run.
  shell_qt::WorkerJobThread& job_thread() { return job_thread_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QAbstractButton* AddButton(QWidget* parent, const char* name, const char* caption, bool option);
  QAction* AddAction(QMenu* menu, const char* name, const char* caption);
  QGroupBox* BuildStates();
  QGroupBox* BuildReportOptions();
  QGroupBox* BuildAdminCodes();
  void Refresh();

  job_kit::ToolkitCardStore cards_;
  job_kit::BoundJobExports jobs_;
  platform::QtWindow* results_;
  shell_qt::WorkerJobThread job_thread_;
  masters::TaxMasterForm model_;
  std::map<std::string, QWidget*> controls_;
  std::map<std::string, QAction*> actions_;
  shell_qt::PagedListView* available_ = nullptr;
  shell_qt::PagedListView* chosen_ = nullptr;
  QComboBox* admin_states_ = nullptr;
  QComboBox* admin_codes_ = nullptr;
  QLabel* report_name_ = nullptr;
  QHBoxLayout* groups_ = nullptr;
  bool refreshing_ = false;
  bool unloaded_ = false;
};

}  // namespace masters_qt
