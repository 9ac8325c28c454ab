// The procedures the main form and the dialogs share.
#pragma once

#include "controls.h"
#include "program.h"

namespace dmtest {

void SelectAllText(TextBox& box);
// The box shows the converter's display text of what it holds.
void FormatWeightBox(Program& program, TextBox& box);
// An empty box counts as zero; a text the converter rejects turns into zero.
void FormatMoneyBox(Program& program, TextBox& box);
void FormatPercentBox(Program& program, TextBox& box);
// The current profile's shipping methods, then the carrier services; the first one selected.
void FillShipMethods(Program& program, ListControl& combo);

// A setting as the converters take it: number or text, empty when never written.
void SetWeight(merchant::WeightFormat& weight, const merchant::Value& value);
void SetMoney(merchant::MoneyFormat& money, const merchant::Value& value);
void SetPercent(merchant::PercentFormat& percent, const merchant::Value& value);

}  // namespace dmtest
