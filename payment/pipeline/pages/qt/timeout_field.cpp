#include "timeout_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "connection_dialog_model.h"

namespace cardpipe_pages {

TimeoutField::TimeoutField(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit), up_(new QToolButton), down_(new QToolButton) {
  edit_->setObjectName("timeout");
  up_->setObjectName("timeoutUp");
  down_->setObjectName("timeoutDown");
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* arrow : {up_, down_}) {
    arrow->setAutoRepeat(true);
    arrow->setFixedSize(16, 11);
    arrow->setFocusPolicy(Qt::NoFocus);
  }
  auto* arrows = new QVBoxLayout;
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  arrows->addWidget(up_);
  arrows->addWidget(down_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(edit_);
  layout->addLayout(arrows);
  layout->addStretch();  // the arrows stay beside the edit
  setFocusProxy(edit_);

  connect(up_, &QToolButton::clicked, this, [this] { Step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TimeoutField::Step(int delta) {
  std::int16_t value = 0;
  ParseTimeout(edit_->text().toStdString(), &value);  // text that is no number steps from 0
  edit_->setText(QString::number(std::clamp(value + delta, 0, kMaxTimeout)));
}

}  // namespace cardpipe_pages
