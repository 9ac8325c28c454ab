// URL coding of texts and of whole name/value lists ("a=b&c=d").
//
// Encoding keeps letters, digits and "*-._", turns a space into "+", the byte 0x08 into "%00" and
// every other byte into "%" and two lower-case hex digits. Decoding reverses it ("%00" gives 0x08,
// so no decoded text holds a NUL) and copies malformed escapes unchanged.
#pragma once

#include "kit/nv_list.h"

namespace paykit {

// Both return the number of bytes written plus one (the terminator), or 0, writing nothing, when
// text or output is null, both are the same buffer, or the capacity is not positive. Output stops,
// still terminated, before anything that would not fit whole.
int url_encode(const char* text, char* output, int capacity);
int url_decode(const char* text, char* output, int capacity);

// "name=value&..." as a heap text (kit_free); "" for a null or empty list; null without memory.
// Pairs with an empty name are skipped (and logged).
char* nv_list_to_urlencoded(const NvList* list);

// The pairs of a URL-encoded text, repeated names included; null for a null text or without
// memory. Each part is split at its first raw "=" and name and value are decoded apart, so a name
// holding "=" (written as "%3d") reads back whole. Empty and blank parts, and parts with an empty
// name, are skipped.
NvList* nv_list_from_urlencoded(const char* text);

}  // namespace paykit
