// The packing, shipping, handling, rating and shipping-method dialogs.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "config_dialogs.h"
#include "qt_controls.h"

namespace dmtest {

class PackingWidget : public DialogWidget {
 public:
  PackingWidget(PackingDialog& presenter, QWidget* parent);
  void Sync() override;

  QLineEdit* txtMaxBoxWeight;
  QLineEdit* txtPostComponent;
  QLineEdit* txtPostFunction;

 private:
  // DialogWidget keeps a private Dialog& of its own, which knows nothing of the packing boxes, so
  // the concrete type is held here for Sync. As a plain reference, it needs the presenter to
  // outlive the widget.
  PackingDialog& presenter_;
};

class ShippingWidget : public DialogWidget {
 public:
  ShippingWidget(ShippingDialog& presenter, QWidget* parent);
  void Sync() override;

  QLineEdit* txtPostComponent;
  QLineEdit* txtPostFunction;

 private:
  ShippingDialog& presenter_;
};

class HandlingWidget : public DialogWidget {
 public:
  HandlingWidget(HandlingDialog& presenter, QWidget* parent);
  void Sync() override;

  QComboBox* cmbApply;
  QComboBox* cmbChargeType;
  QLineEdit* txtAmount;

 private:
  HandlingDialog& presenter_;
};

class RatingWidget : public DialogWidget {
 public:
  RatingWidget(RatingDialog& presenter, QWidget* parent);
  void Sync() override;

  QLineEdit* txtShipper;
  QLineEdit* txtFulfill;
  QCheckBox* chkShowErrors;
  // Indexed like RatingDialog::weekdays, so 3 is Wednesday in both arrays. Reordering one without
  // the other would tie the boxes to the wrong days.
  std::array<QCheckBox*, 7> weekdays;  // by weekday, 0 Sunday
  QListWidget* lstHolidays;
  QLineEdit* txtName;
  QLineEdit* txtDate;
  QPushButton* cmdAdd;
  QPushButton* cmdDelete;

 private:
  RatingDialog& presenter_;
};

class ShippingMethodWidget : public DialogWidget {
 public:
  ShippingMethodWidget(ShippingMethodDialog& presenter, QWidget* parent);
  void Sync() override;

  QListWidget* lstShippingMethods;
  QPushButton* cmdAdd;
  QPushButton* cmdDelete;
  QLineEdit* txtSymbol;
  QLineEdit* txtFriendlyName;
  // The order matches ShippingMethodDialog::selector: 1 is optCheapest here and Least Costly
  // there, and it is the number SelectorClicked takes.
  std::array<QRadioButton*, 3> options;  // optNone, optCheapest, optQuickest
  // The presenter's side is a MultiSelectList, so several rows can be chosen at once;
  // ServicesMouseUp takes one row and its new state at a time.
  QListWidget* lstServices;

 private:
  ShippingMethodDialog& presenter_;
};

}  // namespace dmtest
