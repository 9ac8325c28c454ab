// The state nexus page (the grid of states with their nexus, the descriptions of the state in
// hand and the buttons under them) and the local nexus page (available and chosen counties and
// cities), built on the shell's paged lists and painted from the form.
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "nexus_window.h"
#include "paged_list_view.h"

namespace nexus_qt {
namespace {

// Twips of the design to pixels.
constexpr int Px(int twips) { return twips / 15; }

}  // namespace

// Makes one paged list, wires its events to the model and files it for PaintNexusLists. The scroll
// bars go into the control table, so Refresh applies their enabled and visible flags, while the
// view gets just an object name and is painted from the model's rows. Pass "" for horizontal when
// the list has no such bar; null would be dereferenced.
shell_qt::PagedListView* NexusWindow::PagedRows(const char* name, int rows, int row_width, int detail_width,
                                                const char* vertical, const char* horizontal, QWidget* parent) {
  // With a detail column a row is 315 / 15 = 21 pixels high, without one 360 / 15 = 24.
  const int row_height = detail_width > 0 ? Px(315) : Px(360);
  auto* view = new shell_qt::PagedListView(rows, row_width, row_height, *horizontal != '\0', parent, detail_width);
  view->setObjectName(name);
  Register(vertical, view->vertical_bar());
  if (*horizontal) Register(horizontal, view->horizontal_bar());
  // The handlers below run long after this call, so they hold their own copies of the names.
  const std::string list = name;
  view->set_handlers({
      [this, list](int row) {
        model_.ClickRow(list, row);
        Refresh();
      },
      [this, list](int row) {
        model_.DoubleClickRow(list, row);
        Refresh();
      },
      [this, list](int row, int key) {
        // Both Enter keys reach the model as a carriage return; other keys arrive as 0, with just
        // the row to go by.
        model_.KeyRow(list, row, key == Qt::Key_Return || key == Qt::Key_Enter ? '\r' : '\0');
        Refresh();
      },
      [this, bar = std::string(vertical)](int value) {
        // Refresh sets the bars from the model; a value set that way must not go back to the model
        // as the user's scroll.
        if (refreshing_) return;
        model_.Scroll(bar, value);
        Refresh();
      },
      [this, bar = std::string(horizontal)](int value) {
        if (refreshing_) return;
        model_.Scroll(bar, value);
        Refresh();
      },
  });
  // The key is the name the model knows the rows by, so a second list under the same name would
  // take this one's place in painting.
  nexus_lists_[list] = {view, vertical, horizontal};
  return view;
}

QWidget* NexusWindow::BuildStateNexusPage() {
  auto* page = new QFrame(this);
  Register("fraStateNexus", page);
  auto* layout = new QVBoxLayout(page);
  auto* who = new QGridLayout;
  who->addWidget(Label("lblSNCurCompID", page), 0, 0);
  who->addWidget(Label("lblSNDCurCompID", page), 0, 1);
  who->addWidget(Label("lblSNCurBusLocID", page), 0, 2);
  who->addWidget(Label("lblSNDCurBusLocID", page), 0, 3);
  who->setColumnStretch(4, 1);
  layout->addLayout(who);

  auto* states = new QGroupBox(page);
  // Named but not registered, so Refresh leaves this box alone and it shows or hides with the
  // page.
  states->setObjectName("fraNexusStates");
  auto* grid = new QGridLayout(states);
  QWidget* state_heading = Label("lblgrdStateNexus", states);
  // 3000 / 15 = 200 pixels, the row width given to the grid below; change both together or the
  // second heading no longer stands over the descriptions.
  state_heading->setFixedWidth(Px(3000));
  grid->addWidget(state_heading, 0, 0);
  grid->addWidget(Label("lblgrdNexusDesc", states), 0, 1);
  grid->addWidget(PagedRows("grdStateNexus", 9, Px(3000), Px(7500), "vscrlStateNexus", "hscrlStateNexus", states), 1,
                  0, 1, 2);
  grid->setColumnStretch(1, 1);
  layout->addWidget(states, 0, Qt::AlignLeft);

  layout->addWidget(Label("lblNexusDesc", page));
  layout->addWidget(PagedRows("lblDNexDesc", 5, Px(7500), 0, "vscrlNexDesc", "", page), 0, Qt::AlignLeft);

  auto* buttons = new QHBoxLayout;
  for (const char* name : {"btnAddNexus", "btnStateCompanyProfiles", "btnLocalNexus", "btnRemoveNexus"})
    buttons->addWidget(Button(name, page));
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addStretch();
  return page;
}

QWidget* NexusWindow::BuildLocalNexusPage() {
  auto* page = new QFrame(this);
  Register("fraLocalNexus", page);
  auto* layout = new QVBoxLayout(page);
  auto* who = new QGridLayout;
  who->addWidget(Label("lblCurCompID", page), 0, 0);
  who->addWidget(Label("lblDCurCompID", page), 0, 1);
  who->addWidget(Label("lblCurBusLocID", page), 0, 2);
  who->addWidget(Label("lblDCurBusLocID", page), 0, 3);
  who->addWidget(Label("lblCurState", page), 1, 0);
  who->addWidget(Label("lblDCurState", page), 1, 1);
  who->addWidget(Label("lblCurNexus", page), 2, 0);
  who->addWidget(Label("lblDNexusDesc", page), 2, 1, 1, 3);
  who->setColumnStretch(4, 1);
  layout->addLayout(who);

  auto* lists = new QGridLayout;
  lists->addWidget(Label("lblLocalCounties", page), 0, 0, 1, 2, Qt::AlignCenter);
  lists->addWidget(Label("lblLocalCities", page), 0, 2, 1, 2, Qt::AlignCenter);
  struct Column {
    const char* heading;
    const char* rows;
    const char* bar;
    const char* button;
  };
  // The position here is the grid column: 0 and 1 fall under the counties heading, 2 and 3 under
  // the cities heading. Each entry keeps a list together with its own bar and button.
  const Column columns[] = {
      {"lblCountiesAvail", "lblSelectCounties", "vscrlSelectCounties", "btnAddCounties"},
      {"lblCountiesSelected", "lblSelectedCounties", "vscrlSelectedCounties", "btnRemoveCounties"},
      {"lblCitiesAvailable", "lblSelectCities", "vscrlSelectCities", "btnAddCities"},
      {"lblCitiesSelected", "lblSelectedCities", "vscrlSelectedCities", "btnRemoveCities"},
  };
  for (int i = 0; i < 4; ++i) {
    const Column& c = columns[i];
    lists->addWidget(Label(c.heading, page), 1, i);
    lists->addWidget(PagedRows(c.rows, 9, Px(2295), 0, c.bar, "", page), 2, i);
    lists->addWidget(Button(c.button, page), 3, i);
  }
  layout->addLayout(lists);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button("btnLocalCompanyProfiles", page));
  buttons->addStretch();
  buttons->addWidget(Button("btnStateNexus", page));
  layout->addLayout(buttons);
  layout->addStretch();
  return page;
}

// Brings the lists in line with the model. Refresh calls it with refreshing_ set, which keeps the
// scroll handlers quiet. Where the model gives null for rows or a bar, that part of the view stays
// as it was.
void NexusWindow::PaintNexusLists() {
  for (const auto& [name, list] : nexus_lists_) {
    if (const shell::PagedList* rows = model_.Rows(name)) list.view->Paint(*rows);
    if (const nexus::ListBar* bar = model_.Bar(list.vertical))
      list.view->SetVertical(bar->maximum, bar->large_change, bar->value);
    if (const nexus::ListBar* bar = model_.Bar(list.horizontal))
      list.view->SetHorizontal(bar->maximum, bar->large_change, bar->value);
  }
}

}  // namespace nexus_qt
