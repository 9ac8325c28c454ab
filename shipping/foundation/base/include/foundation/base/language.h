// The language of the library's own texts (KESMOOR_LANG) and the numbered library messages.
//
// A message number n below 1000 names one text in every language; the text of language L is
// stored as n + 1000 * L, and numbers without a text of their own read as "*".
#pragma once

#include <cstddef>

namespace foundation {

// The language word from KESMOOR_LANG, or "ENG" when it is not set.
const char* lang_name();
// ENG 0, FRA 1, DEU 2, ESP 3, ITA 4 (words compared without regard to case); other words 0.
int lang_select();

// Points text at message n of the current language and gives its length.
size_t msg_text(int n, const char** text);
// The length of message n; 0 for numbers of 1000 and above.
size_t msg_length(int n);
// Copies at most size - 1 characters of message n and ends the text; 1. Numbers of 1000 and
// above give "*" and 0.
int msg_get(int n, size_t size, char* buffer);
// Lengths of a zero-ended list of numbers; 0 when any number was 1000 or above, else 1.
int msg_lengths(const int* numbers, size_t* lengths);
// msg_get for each number of a zero-ended list into its own buffer; 0 when any number was 1000
// or above, else 1.
int msg_get_list(const int* numbers, const size_t* sizes, char* const* buffers);

}  // namespace foundation
