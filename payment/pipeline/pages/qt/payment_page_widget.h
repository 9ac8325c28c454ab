// The property page of a payment component: account identifier, merchant key or secret (masked),
// host location, the Apply when choice and the payment method, and the buttons of the Currency,
// Connection and About dialogs. Every change goes to the page's model at once.
#pragma once

#include <QWidget>

#include "dialog_runner.h"
#include "property_page_model.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace cardpipe_pages {

class PaymentPageWidget : public QWidget {
 public:
  // The model must outlive the widget; dialogs run through run (modal by default), and their
  // refusals are shown through show.
  PaymentPageWidget(PropertyPageModel* model, QWidget* parent = nullptr, DialogRunner run = ModalRunner(),
                    MessageShower show = WarningBox());

  QLineEdit* qvid() const { return qvid_; }
  QLineEdit* key() const { return key_; }
  QLineEdit* method() const { return method_; }
  QLineEdit* host_location() const { return host_location_; }
  QComboBox* apply_when() const { return apply_when_; }
  QPushButton* currency_button() const { return currency_; }
  QPushButton* connection_button() const { return connection_; }
  QPushButton* about_button() const { return about_; }

 private:
  void OpenCurrency();
  void OpenConnection();
  void OpenAbout();

  PropertyPageModel* model_;
  DialogRunner run_;
  MessageShower show_;
  QLineEdit* qvid_;           // 210
  QLineEdit* key_;            // 233 (direct) or 206 (SSL)
  QLineEdit* method_;         // 213
  QLineEdit* host_location_;  // 209
  QComboBox* apply_when_;     // 2043
  QPushButton* currency_;     // 215
  QPushButton* connection_;   // 211
  QPushButton* about_;        // 212
};

}  // namespace cardpipe_pages
