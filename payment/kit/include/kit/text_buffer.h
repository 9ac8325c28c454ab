// Small text helpers of the kit's C-level code: blank test and a growing heap text.
#pragma once

#include <cstddef>

namespace paykit {

// 1 when the text holds only spaces, tabs, CRs and LFs (or nothing, or is null), else 0.
int text_is_blank(const char* text);

// Appends a copy of text to a heap text (kit_free) and returns the possibly moved buffer. A null
// buffer first becomes an empty 80-byte text; a null text changes nothing. When the joined text
// and its terminator do not fit, the buffer grows to 1.25 times the joined length plus one.
// Returns null when memory runs out; the old buffer is then freed.
char* strbuf_append(char* buffer, std::size_t* capacity, const char* text);

}  // namespace paykit
