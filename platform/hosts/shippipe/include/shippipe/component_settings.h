// A component stand-in's properties as "name=value" pairs, as the pipeline editor stand-in keeps
// them in a file: ProfileName, Debug ("True" or "False"), DebugFile, ShippingMethodElement and one
// pair a mapping ("Order.NAME", "Product.NAME", "Result.NAME"); InputName, OutputName, Debug and
// DebugFile for the receive component.
#pragma once

#include <string>

#include "orderpipe/order_form.h"
#include "shippipe/components.h"

namespace shippipe {

// False with a message for a name the component has no property for.
bool ApplySettings(const orderpipe::TextPairs& settings, ShippingComponent& component, std::string* error);
bool ApplySettings(const orderpipe::TextPairs& settings, ReceiveComponent& component, std::string* error);

orderpipe::TextPairs SettingsOf(ShippingComponent& component);
orderpipe::TextPairs SettingsOf(ReceiveComponent& component);

}  // namespace shippipe
