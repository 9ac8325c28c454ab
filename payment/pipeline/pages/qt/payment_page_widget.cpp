#include "payment_page_widget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "about_dialog.h"
#include "connection_dialog.h"
#include "currency_dialog.h"
#include "qt_text.h"

namespace cardpipe_pages {
namespace {

QLineEdit* Edit(const char* name, const std::string& text, bool masked = false) {
  auto* edit = new QLineEdit(ToQt(text));
  edit->setObjectName(name);
  if (masked) edit->setEchoMode(QLineEdit::Password);
  return edit;
}

QPushButton* Button(const char* name, const char* text) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

PaymentPageWidget::PaymentPageWidget(PropertyPageModel* model, QWidget* parent, DialogRunner run, MessageShower show)
    : QWidget(parent), model_(model), run_(std::move(run)), show_(std::move(show)) {
  const PageValues& v = model_->values();
  const bool direct = model_->kind() == ComponentKind::kDirect;
  qvid_ = Edit("qvid", v.qvid);
  key_ = Edit("key", v.key, true);
  method_ = Edit("method", v.method);
  host_location_ = Edit("hostLocation", v.host_location);
  apply_when_ = new QComboBox;
  apply_when_->setObjectName("applyWhen");
  for (std::string_view choice : kApplyWhenChoices) apply_when_->addItem(ToQt(choice));
  apply_when_->setCurrentIndex(model_->ApplyWhenIndex());
  currency_ = Button("currency", "C&urrency...");
  connection_ = Button("connection", "C&onnection...");
  about_ = Button("about", "&About...");

  // Room for a whole gateway address.
  host_location_->setMinimumWidth(host_location_->fontMetrics().horizontalAdvance(QString(44, QLatin1Char('x'))));

  auto* key_line = new QLabel(ToQt(std::string("Key: ") + std::string(kPaymentMethodKey)));
  key_line->setObjectName("methodKey");
  auto* form = new QFormLayout;
  form->addRow("QV&ID:", qvid_);
  form->addRow(direct ? "&Merchant Key:" : "&Secret:", key_);
  form->addRow("&Host location:", host_location_);
  form->addItem(new QSpacerItem(0, 8));
  form->addRow("Apply &when:", apply_when_);
  form->addRow(QString(), key_line);
  form->addRow("Metho&d:", method_);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(currency_);
  buttons->addWidget(connection_);
  buttons->addStretch();
  buttons->addWidget(about_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addStretch();
  layout->addLayout(buttons);

  // Only the user's edits reach the model: filling the controls above changed nothing.
  connect(qvid_, &QLineEdit::textEdited, this, [this](const QString& t) { model_->SetQvid(FromQt(t)); });
  connect(key_, &QLineEdit::textEdited, this, [this](const QString& t) { model_->SetKey(FromQt(t)); });
  connect(method_, &QLineEdit::textEdited, this, [this](const QString& t) { model_->SetMethod(FromQt(t)); });
  connect(host_location_, &QLineEdit::textEdited, this,
          [this](const QString& t) { model_->SetHostLocation(FromQt(t)); });
  connect(apply_when_, &QComboBox::activated, this, [this](int index) { model_->SelectApplyWhen(index); });
  connect(currency_, &QPushButton::clicked, this, [this] { OpenCurrency(); });
  connect(connection_, &QPushButton::clicked, this, [this] { OpenConnection(); });
  connect(about_, &QPushButton::clicked, this, [this] { OpenAbout(); });
}

void PaymentPageWidget::OpenCurrency() {
  CurrencyDialog dialog(model_->values(), this);
  if (run_(dialog) == QDialog::Accepted) model_->TakeOver(dialog.Edited());
}

void PaymentPageWidget::OpenConnection() {
  ConnectionDialog dialog(model_->kind(), model_->values(), this, show_);
  if (run_(dialog) == QDialog::Accepted) model_->TakeOver(dialog.Edited());
}

void PaymentPageWidget::OpenAbout() {
  AboutDialog dialog(*model_, this);
  run_(dialog);
}

}  // namespace cardpipe_pages
