// The program's process-wide objects: the merchant object, the lists fetched from it, the one
// locale and the three converters, and the working lists the rating and shipping-method dialogs
// edit until OK.
#pragma once

#include <vector>

#include "merchant/formats.h"
#include "merchant/merchant.h"

namespace dmtest {

using merchant::AutomationError;
using merchant::IMerchant;
using merchant::MerchantList;

struct Program {
  explicit Program(IMerchant& object) : merchant(object) {}

  IMerchant& merchant;
  MerchantList countries;
  MerchantList languages;
  MerchantList shipping_methods;
  MerchantList services;
  merchant::MerchantLocale locale;
  merchant::WeightFormat weight;
  merchant::MoneyFormat money;
  merchant::PercentFormat percent;

  merchant::SimpleList holiday_names;
  merchant::SimpleList holiday_dates;
  merchant::SimpleList method_symbols;
  std::vector<merchant::ShippingMethodRecord> method_records;
};

}  // namespace dmtest
