// Small text routines on single-byte texts: fixed-width fields, trimming, shortening a name to a
// field width, character-class checks and replacement. They work in place or into caller
// buffers. White space is blank, tab, CR, LF, vertical tab and form feed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

// Copies up to n characters, stopping after the source's terminator, and always ends the target
// (which needs n + 1 bytes).
char* str_copy_max(char* target, const char* source, size_t n);

// At most n characters of text, filled with fill up to n and ended there (out holds n + 1).
char* txt_pad_right(char* out, const char* text, size_t n, char fill);
// text right-aligned in n characters with fill on the left; a longer text is cut to its first n.
char* txt_pad_left(char* out, const char* text, size_t n, char fill);
// Trims text on both sides; when it fits in n columns out receives it centred and is returned,
// otherwise the (trimmed) text itself is returned and out is unchanged.
char* txt_center(char* out, char* text, size_t n);
// Makes text exactly n characters: pads a shorter one with blanks; shortens a longer one by
// deleting, from the end towards the start, first lower-case vowels, then white space, then the
// other lower-case letters, and cuts what still remains beyond n. text holds n + 1 bytes.
char* txt_abbreviate(char* text, size_t n);

int txt_is_blank_char(char c);
// Removes trailing blanks and tabs.
char* txt_trim_blanks(char* text);
char* txt_trim_right(char* text);
char* txt_trim_left(char* text);
char* txt_remove_white(char* text);
// Removes every blank (space) in place; other white space stays.
char* txt_remove_blanks(char* text);
// Makes the letters a to z capitals in place.
char* txt_upper(char* text);
// Compares the whole texts with the letters A to Z taken without regard to case: 0 when equal,
// else below or above 0 as the first difference of the lower-cased characters.
int txt_compare_nocase(const char* a, const char* b);
// 1 when the letters and digits of both texts are equal in order without regard to case.
int txt_same_alnum(const char* a, const char* b);
// Compares at most n characters without regard to the case of letters, stopping after a
// terminator: 0 when equal, else below or above 0 as the first differing character.
int txt_compare_n_nocase(const char* a, const char* b, size_t n);
// Replaces every occurrence of find in text (a buffer of size bytes), left to right, going on
// after each replacement; gives the count. Replacements that would not fit are not made.
int txt_replace_all(const char* find, const char* replacement, char* text, size_t size);

// 1 when every character is a digit (txt_is_number: a digit, '-' or '.'); 1 for an empty text.
int txt_is_digits(const char* text);
int txt_is_number(const char* text);
// 1 when the first n bytes are digits.
int txt_is_digits_n(const char* bytes, size_t n);

// Skips leading white space, takes an optional sign and the digits that follow; 0 when there are
// none. Values beyond 32 bits saturate.
int32_t txt_to_long(const char* text);

}  // namespace foundation
