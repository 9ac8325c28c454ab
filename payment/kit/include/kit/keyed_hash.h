// The keyed hash of signatures: Base64 of the MD5 of secret, data and secret in canonical form.
//
// The canonical form drops leading and trailing white space, writes each inner run of white space
// as backslash-"s" (spaces and tabs only) or backslash-"n" (any line break in it), and doubles
// every backslash, so a hash does not change with spacing within a run or with line-end style.
#pragma once

#include <cstddef>

namespace paykit {

constexpr std::size_t kKeyedHashLength = 24;

// The canonical form as a heap text (kit_free); null for a null text or without memory.
char* text_canonical_form(const char* text);

// Writes the 24 Base64 characters of the MD5 of the text's canonical form, and a terminator, into
// output (at least 25 bytes). 0, or -370 when memory runs out.
int md5_base64(const char* text, char* output);

// The keyed hash of data under secret (either may be null, contributing nothing) as a heap text
// of 24 characters; null when memory runs out.
char* keyed_hash(const char* data, const char* secret);

}  // namespace paykit
