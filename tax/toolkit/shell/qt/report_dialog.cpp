#include "report_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt_text.h"

namespace shell_qt {
namespace {

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

}  // namespace

ReportDialog::ReportDialog(shell::ReportRunner& runner, QWidget* parent)
    : QDialog(parent), runner_(runner), box_owner_(new platform::QtWindow(this)) {
  setObjectName("frmGeneralReports");
  setModal(true);
  box_owner_->hide();
  runner_.set_owner(box_owner_);

  frame_ = Named(new QGroupBox(this), "fraNexReport");
  companies_ = Named(new QListWidget(frame_), "lbxAvailCIDs");
  companies_->setSelectionMode(QAbstractItemView::MultiSelection);
  all_ids_ = Named(new QCheckBox("Select All Company ID's", frame_), "chkAllCIDs");
  overwrite_ = Named(new QCheckBox("Overwrite Existing Report", frame_), "chkOverWrite");
  production_ = Named(new QCheckBox("Use Production Files", frame_), "chkProdDir");
  file_name_ = Named(new QLineEdit(frame_), "tbxFileName");
  ok_ = Named(new QPushButton("&OK", frame_), "btnReportOK");
  QPushButton* cancel = Named(new QPushButton("&Cancel", frame_), "btnReportCancel");
  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel("Report file name", frame_));
  side->addWidget(file_name_);
  side->addWidget(overwrite_);
  side->addWidget(production_);
  side->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  side->addLayout(buttons);
  auto* grid = new QGridLayout(frame_);
  grid->addWidget(Named(new QLabel("Available Company IDs", frame_), "lblAvailCIDs"), 0, 0);
  grid->addWidget(companies_, 1, 0);
  grid->addWidget(all_ids_, 2, 0);
  grid->addLayout(side, 1, 1, 2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame_);

  connect(companies_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { runner_.ClickCompany(companies_->row(item), item->isSelected()); });
  connect(all_ids_, &QCheckBox::clicked, this, [this](bool on) {
    runner_.CheckAll(on);
    Refresh();
  });
  connect(overwrite_, &QCheckBox::clicked, this, [this](bool on) { runner_.SetOverwrite(on); });
  connect(production_, &QCheckBox::clicked, this, [this](bool on) { runner_.SetProduction(on); });
  connect(file_name_, &QLineEdit::textEdited, this,
          [this](const QString& text) { runner_.EditFileName(FromQt(text)); });
  connect(ok_, &QPushButton::clicked, this, [this] {
    runner_.OkButton();
    Refresh();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  Refresh();
}

ReportDialog::~ReportDialog() { runner_.set_owner(nullptr); }

void ReportDialog::Refresh() {
  const shell::ReportsControls& c = runner_.controls();
  setWindowTitle(ToQt(c.caption));
  frame_->setVisible(c.report_frame_shown);
  {
    const QSignalBlocker blocker(companies_);
    if (companies_->count() != static_cast<int>(c.company_ids.size())) {
      companies_->clear();
      for (const shell::ListItem& item : c.company_ids) companies_->addItem(ToQt(item.text));
    }
    for (int i = 0; i < companies_->count(); ++i) companies_->item(i)->setSelected(c.company_ids[static_cast<std::size_t>(i)].selected);
  }
  all_ids_->setChecked(c.all_ids);
  overwrite_->setChecked(c.overwrite);
  production_->setChecked(c.production);
  if (file_name_->text() != ToQt(c.file_name)) file_name_->setText(ToQt(c.file_name));
}

void ReportDialog::done(int result) {
  runner_.Unload();
  QDialog::done(result);
}

}  // namespace shell_qt
