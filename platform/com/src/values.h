// Sizes and ownership of single values by type tag, shared by variants and arrays.
#pragma once

#include <cstddef>

#include "platform/com/hresult.h"
#include "platform/com/types.h"

namespace platform::com::values {

// The size of one value of a base type (no array or reference bit), 0 for a type not held.
std::size_t size_of(VARTYPE vt);
// Copies the value at from into the raw storage at to: texts and variants copied, objects with a
// new reference. E_OUTOFMEMORY when a copy cannot be made (to then holds nothing to free).
HRESULT copy(VARTYPE vt, const void* from, void* to);
// Frees the value at where (a text, a reference, a variant's contents).
void release(VARTYPE vt, void* where);

}  // namespace platform::com::values
