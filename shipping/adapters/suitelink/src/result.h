// Filling the suite's result record: a text handed over in a block of its own, or a failure with
// its message (cut to the message field).
#pragma once

#include <string_view>

#include "suitelink/suite_value.h"

namespace suitelink {

int fail(SuiteValue* result, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Copies text into a new malloc block; "Error getting memory for return data" when there is none.
int succeed(SuiteValue* result, std::string_view text);

// An argument's text; null arguments and texts read as empty.
std::string_view argument_text(SuiteValue** arguments, int index);

}  // namespace suitelink
