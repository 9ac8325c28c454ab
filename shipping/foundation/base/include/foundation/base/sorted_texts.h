// Sorting texts: compare functions for the ordered list and the sort of a packed list of texts
// (NUL-ended texts one after another, closed by an empty text).
#pragma once

namespace foundation {

// 1 when a sorts before b in ascending (txt_compare_up) or descending byte order.
int txt_compare_up(const void* a, const void* b);
int txt_compare_down(const void* a, const void* b);
// Sorts the packed list in place, ascending when the flag is non-zero; equal texts keep their
// order. Returns the list; null gives null.
char* txt_sorted_list(char* packed, int ascending);

}  // namespace foundation
