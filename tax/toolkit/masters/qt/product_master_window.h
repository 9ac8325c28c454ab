// frmProductMaster on screen: its menus and tool bar, the product list and choice, the state
// lists and options, and the results box a job paints into, over ProductMasterForm. Every widget
// carries its control's name; each user event goes to the form, and the form's controls and
// lists are shown again after.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>

#include "masters/job_kit/card_store.h"
#include "masters/job_kit/job_exports.h"
#include "masters/product_master/product_master_form.h"
#include "paged_list_view.h"
#include "platform/qt_window.h"
#include "worker_job_thread.h"

class QAction;
class QGroupBox;
class QObject;
class QWidget;

namespace masters_qt {

class ProductMasterWindow : public platform::QtWindow {
 public:
  // Over the toolkit library and the job libraries, bound by name.
  explicit ProductMasterWindow(shell::FormHost& host);
  // Over the given services, which must outlive the window.
  ProductMasterWindow(shell::FormHost& host, masters::ProductMasterServices services);
  ~ProductMasterWindow() override;

  masters::ProductMasterForm& model() { return *model_; }
  // The widget or action of a control, or null.
  QObject* control(const char* name) const;
  shell_qt::PagedListView* available_states() const { return available_; }
  shell_qt::PagedListView* selected_states() const { return selected_; }
  shell_qt::PagedListView* product_codes() const { return codes_; }
  shell_qt::PagedListView* product_descriptions() const { return descriptions_; }
  platform::QtWindow* results_box() const { return results_; }
  // Where the form's jobs run.
  shell_qt::WorkerJobThread& job_thread() { return *job_thread_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Owned;
  ProductMasterWindow(shell::FormHost& host, std::unique_ptr<Owned> owned, const masters::ProductMasterServices* services);
  void Build();
  QWidget* BuildToolBar();
  QGroupBox* BuildProducts();
  QGroupBox* BuildStates();
  void BuildMenus();

  QWidget* Button(const char* name, const char* caption, QWidget* parent);
  QWidget* Option(const char* name, const char* caption, QWidget* parent);
  QWidget* Label(const char* name, const char* caption, QWidget* parent);
  QAction* Action(const char* name, const char* caption, QObject* parent);
  void Register(const char* name, QObject* object);
  void Handle(const char* name);

  void Refresh();

  std::unique_ptr<Owned> owned_;
  platform::QtWindow* results_ = nullptr;
  std::unique_ptr<shell_qt::WorkerJobThread> job_thread_;
  std::unique_ptr<masters::ProductMasterForm> model_;
  std::map<std::string, QObject*> controls_;
  shell_qt::PagedListView* available_ = nullptr;
  shell_qt::PagedListView* selected_ = nullptr;
  shell_qt::PagedListView* codes_ = nullptr;
  shell_qt::PagedListView* descriptions_ = nullptr;
  bool unloaded_ = false;
  bool refreshing_ = false;
};

}  // namespace masters_qt
