#include "currency_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "page_texts.h"
#include "qt_text.h"

namespace cardpipe_pages {

CurrencyDialog::CurrencyDialog(const PageValues& page, QWidget* parent)
    : QDialog(parent), model_(page), currency_list_(new QComboBox), code_(new QComboBox), digits_(new QComboBox) {
  setWindowTitle(ToQt(kCurrencyCaption));
  currency_list_->setObjectName("currencyList");
  code_->setObjectName("currencyCode");
  digits_->setObjectName("currencyDigits");

  for (const CurrencyEntry& entry : kCurrencies) currency_list_->addItem(ToQt(entry.name));
  code_->setEditable(true);
  code_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& listed : CurrencyDialogModel::ListedCodes()) code_->addItem(ToQt(listed));
  code_->lineEdit()->setMaxLength(static_cast<int>(kCurrencyCodeMaxLength));
  for (int digits = 0; digits <= kMaxCurrencyDigits; ++digits) digits_->addItem(QString::number(digits));

  auto* form = new QFormLayout;
  form->addRow("&Currency:", currency_list_);
  form->addRow("C&ode:", code_);
  form->addRow("&Digits after the decimal point:", digits_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(currency_list_, &QComboBox::activated, this, [this](int index) {
    model_.Select(static_cast<std::size_t>(index));
    ShowModel();
  });
  connect(code_, &QComboBox::editTextChanged, this, [this](const QString& text) { model_.SetCode(FromQt(text)); });
  connect(digits_, &QComboBox::activated, this, [this](int index) { model_.SetDigits(index); });
  ShowModel();
}

void CurrencyDialog::ShowModel() {
  const QSignalBlocker list_blocker(currency_list_);
  const QSignalBlocker code_blocker(code_);
  currency_list_->setCurrentIndex(static_cast<int>(model_.selection()));
  code_->setEditText(ToQt(model_.code()));
  digits_->setCurrentIndex(model_.digits());
  code_->setEnabled(model_.fields_enabled());
  digits_->setEnabled(model_.fields_enabled());
}

}  // namespace cardpipe_pages
