// The result record.
#include "result.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace suitelink {

int fail(SuiteValue* result, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(result->message, sizeof result->message, format, args);
  va_end(args);
  result->status = -1;
  return -1;
}

int succeed(SuiteValue* result, std::string_view text) {
  char* block = static_cast<char*>(std::malloc(text.size() + 1));
  if (block == nullptr) return fail(result, "Error getting memory for return data");
  if (!text.empty()) std::memcpy(block, text.data(), text.size());
  block[text.size()] = '\0';
  result->type = kSuiteValueText;
  result->text = block;
  result->status = 0;
  result->message[0] = '\0';
  return 0;
}

std::string_view argument_text(SuiteValue** arguments, int index) {
  if (arguments == nullptr || arguments[index] == nullptr || arguments[index]->text == nullptr) return {};
  return arguments[index]->text;
}

}  // namespace suitelink
