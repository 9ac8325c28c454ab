// frmNexusMain on screen: the tool bar and File and Help menus, the search panel and the company
// profile page with its four sections, over NexusForm. Every widget carries its control's name;
// each user event goes to the form by that name, and the form's controls are shown again after.
#pragma once

#include <QPointer>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "match_picker.h"
#include "nexus/nexbase_store.h"
#include "nexus/nexus_form.h"
#include "nexus/section_controls.h"
#include "platform/qt_window.h"

class QAction;
class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QObject;

namespace shell_qt {
class PagedListView;
}

namespace nexus_qt {

class NexusWindow : public platform::QtWindow {
 public:
  // Over NEXBASE.so.
  explicit NexusWindow(shell::FormHost& host);
  // Over the given store, which must outlive the window.
  NexusWindow(shell::FormHost& host, nexus::NexusStore& store);

  nexus::NexusForm& model() { return model_; }
  // The widget or action of a control, or null.
  QObject* control(const char* name) const;
  // The match picker while it is open, or null.
  MatchPicker* picker() const { return picker_; }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  NexusWindow(shell::FormHost& host, std::unique_ptr<nexus::NexusStore> owned, nexus::NexusStore* store);
  void Build();
  QGroupBox* BuildCompany();
  QGroupBox* BuildAddress(const nexus::SectionControls& section);
  QWidget* BuildSearch();
  QWidget* Overlaid(const char* list, const char* overlay, const char* under, QWidget* parent);
  void AddState(QGridLayout* grid, int row, const nexus::SectionControls& s, QWidget* parent);

  QLineEdit* Box(const char* name, QWidget* parent);
  QWidget* Label(const char* name, QWidget* parent);
  QWidget* Toggle(const char* name, QWidget* parent);
  QWidget* List(const char* name, QWidget* parent);
  QWidget* Button(const char* name, QWidget* parent);
  QAction* Action(const char* name, QObject* parent);
  void Register(const char* name, QObject* object);

  void Refresh();

  // --- State and local nexus ---
  QWidget* BuildStateNexusPage();
  QWidget* BuildLocalNexusPage();
  // A paged list of the form by its rows' name, with its bars' names ("" none).
  shell_qt::PagedListView* PagedRows(const char* name, int rows, int row_width, int detail_width,
                                     const char* vertical, const char* horizontal, QWidget* parent);
  void PaintNexusLists();
  struct NexusList {
    shell_qt::PagedListView* view;
    std::string vertical;
    std::string horizontal;
  };
  std::map<std::string, NexusList> nexus_lists_;

  std::unique_ptr<nexus::NexusStore> owned_store_;
  nexus::NexusForm model_;
  std::map<std::string, QObject*> controls_;
  bool unloaded_ = false;
  bool refreshing_ = false;

  // --- Address verification ---
  // Opens, refreshes, raises or closes the match picker as the model has it.
  void SyncPicker();
  QPointer<MatchPicker> picker_;
  bool opening_picker_ = false;
};

}  // namespace nexus_qt
