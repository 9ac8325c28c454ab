// frmReports on screen: its menus and tool bar, the audit parameters' frames with their options,
// check boxes and date boxes, and the two state lists, placed in twips as the form lays itself
// out, over ReportForm. Every widget carries its control's name; each user event goes to the
// form, and the form's controls and lists are shown again after.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>

#include "paged_list_view.h"
#include "platform/qt_window.h"
#include "reports/report_form.h"

class QAction;
class QLineEdit;
class QObject;
class QWidget;

namespace shell_qt {
class WorkerJobThread;
}

namespace reports_qt {

struct ReportFormWindowCommands;

class ReportFormWindow : public platform::QtWindow {
 public:
  // Over the toolkit library, bound by name.
  explicit ReportFormWindow(shell::FormHost& host);
  // Over the given services, which must outlive the window.
  ReportFormWindow(shell::FormHost& host, reports::ReportFormServices services);
  ~ReportFormWindow() override;

  reports::ReportForm& model() { return *model_; }
  // The widget or action of a control, or null.
  QObject* control(const char* name) const;
  shell_qt::PagedListView* available_states() const { return available_; }
  shell_qt::PagedListView* selected_states() const { return selected_; }
  // Where the form's jobs run.
  shell_qt::WorkerJobThread& job_thread();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Owned;
  ReportFormWindow(shell::FormHost& host, std::unique_ptr<Owned> owned, const reports::ReportFormServices* services);
  void Build();
  void BuildMenus();
  void BuildToolBar(QWidget* canvas);
  void BuildParameters(QWidget* frame);
  void BuildStates(QWidget* frame);

  QWidget* Frame(const char* name, QWidget* parent, int left, int top, int width, int height);
  QWidget* Button(const char* name, const char* caption, QWidget* parent, int left, int top, int width, int height);
  QWidget* Option(const char* name, const char* caption, QWidget* parent, int left, int top, int width);
  QWidget* Check(const char* name, const char* caption, QWidget* parent, int left, int top, int width);
  QWidget* Label(const char* name, const char* caption, QWidget* parent, int left, int top, int width);
  QLineEdit* DateBox(const char* name, int most, QWidget* parent, int left, int top, int width);
  QAction* Action(const char* name, const char* caption, QObject* parent);
  void Register(const char* name, QObject* object);
  void Handle(const char* name);
  // Runs an event of the lists and shows the form again.
  template <typename Work>
  void Act(Work work);

  void Refresh();
  void RefreshLists();

  std::unique_ptr<Owned> owned_;
  std::unique_ptr<reports::ReportForm> model_;
  std::map<std::string, QObject*> controls_;
  shell_qt::PagedListView* available_ = nullptr;
  shell_qt::PagedListView* selected_ = nullptr;
  std::string focus_shown_;
  bool unloaded_ = false;
  bool refreshing_ = false;

  // The commands, the runner and the two dialogs (report_form_window_commands.h).
  std::unique_ptr<ReportFormWindowCommands> commands_;
};

}  // namespace reports_qt
