// frmMDIToolKit on screen: a QMainWindow whose centre is the toolbar strip pbxToolBar over an MDI
// area, with the main picture pbxMDIMain (the logo) laid over the area while no form is open. Each
// menu item and its toolbar button share one QAction, so a command the model shuts is shut on
// every path. The logic is MainWindowModel's; forms come from the form table.
#pragma once

#include <QMainWindow>
#include <array>
#include <vector>

#include "form_table.h"
#include "platform/qt_window.h"
#include "shell/form_host.h"
#include "shell/main_window_model.h"

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;

namespace shell_qt {

class AboutWindow;
class SignInDialog;

class MainWindow : public QMainWindow, public shell::MainWindowView, public shell::FormHost {
 public:
  MainWindow(shell::ShellState& state, const FormTable& forms, QWidget* parent = nullptr);
  ~MainWindow() override;

  // MDIForm_Load: the screen's size, the work area and the start-up checks.
  void Load();

  shell::MainWindowModel& model() { return model_; }
  QAction* action(shell::Command command) const { return actions_[static_cast<std::size_t>(command)]; }
  QToolButton* button(shell::Command command) const;
  QLabel* hover_label(shell::HoverLabel label) const { return labels_[static_cast<std::size_t>(label)]; }
  QWidget* picture() const;
  QFrame* toolbar() const { return toolbar_; }
  QMdiArea* mdi_area() const { return mdi_; }
  SignInDialog* sign_in() const { return sign_in_; }
  // True once the program was told to end.
  bool ended() const { return ended_; }

  // MainWindowView
  void SetPictureVisible(bool visible) override;
  void SetToolbarVisible(bool visible) override;
  void SetBusy(bool busy) override;
  bool OpenForm(const char* name) override;
  void ShowSignIn() override;
  void ShowAbout() override;
  bool CloseForms() override;
  void EndProgram() override;
  void CommandsChanged() override;
  void HoverChanged() override;

  // FormHost
  shell::ShellState& state() override { return state_; }
  void ShowMainPictures() override { model_.ShowPictures(); }
  void EnableNexusCommand() override { model_.EnableNexusCommand(); }
  void RequestExit() override;

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolbar(QWidget* central);
  void LayOut();
  void SubWindowActivated(QMdiSubWindow* window);

  shell::ShellState& state_;
  const FormTable& forms_;
  shell::MainWindowModel model_;
  std::array<QAction*, shell::kCommandCount> actions_{};
  std::array<QToolButton*, 4> buttons_{};
  std::array<QLabel*, 3> labels_{};
  QFrame* toolbar_ = nullptr;
  QMdiArea* mdi_ = nullptr;
  platform::QtWindow* picture_ = nullptr;  // pbxMDIMain, also the owner of the window's boxes
  QLabel* logo_ = nullptr;
  SignInDialog* sign_in_ = nullptr;
  AboutWindow* about_ = nullptr;
  QMdiSubWindow* last_active_ = nullptr;
  std::vector<QMetaObject::Connection> connections_;  // those whose lambdas reach the model
  bool ended_ = false;
  bool closing_ = false;
  int busy_ = 0;
};

}  // namespace shell_qt
