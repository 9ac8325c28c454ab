// An order as the pipeline hands it to its components: the order form (a dictionary of the
// order's values with an empty "_Purchase_Errors" list) and the pipeline context (a dictionary
// holding the message manager under "MessageManager").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "orderpipe/dictionary.h"
#include "orderpipe/message_manager.h"
#include "orderpipe/simple_list.h"

namespace orderpipe {

inline constexpr const char* kPurchaseErrors = "_Purchase_Errors";
inline constexpr const char* kMessageManagerKey = "MessageManager";

using TextPairs = std::vector<std::pair<std::string, std::string>>;

// The values as texts, then "_Purchase_Errors"; null when memory runs out.
ComPtr<Dictionary> MakeOrderForm(const TextPairs& values);
// A context whose message manager knows the messages; null when memory runs out.
ComPtr<Dictionary> MakePipelineContext(const TextPairs& messages);

// The texts of the order form's purchase errors, in their order (values that are no text are
// converted as the list holds them).
std::vector<std::string> PurchaseErrors(const Dictionary& order);

// A value as text: texts and numbers as they convert, a list as "[n items]", VT_NULL and values
// without a text form as "".
std::string ValueText(const VARIANT& value);

}  // namespace orderpipe
