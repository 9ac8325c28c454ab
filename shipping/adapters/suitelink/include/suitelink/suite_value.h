// The commerce suite's record of one argument or one result, passed by address, and the two
// exports it calls. Only the fields named here are the library's; the suite owns the rest.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::int32_t kSuiteValueText = 2;
inline constexpr std::size_t kSuiteMessageSize = 256;

struct SuiteValue {
  std::int32_t type;         // 2: text
  std::int32_t reserved;
  char* text;                // zero-terminated; a result's is a block from malloc, freed by the caller
  std::int32_t status;       // 0 success, -1 failure
  char message[kSuiteMessageSize];  // a failed call's error message, emptied on success
};
static_assert(offsetof(SuiteValue, type) == 0);
static_assert(offsetof(SuiteValue, text) == 8);
static_assert(offsetof(SuiteValue, status) == 16);
static_assert(offsetof(SuiteValue, message) == 20);

// Both take two values the library does not use, the arguments (count of them) and the result;
// both return 0 on success and -1 on failure, matching the result's status.
using SuiteExport = int(void* suite, void* context, SuiteValue** arguments, int count, SuiteValue* result);

extern "C" {
// One argument, the query: the merchant CGI's whole reply as the result text.
int propmi(void* suite, void* context, SuiteValue** arguments, int count, SuiteValue* result);
// Two arguments, a reply and an item name: the item's value as the result text.
int progetitem(void* suite, void* context, SuiteValue** arguments, int count, SuiteValue* result);
}
