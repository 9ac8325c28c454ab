// SAFEARRAY: one block holding the element type, the descriptor with its bounds, then the data.
#include "platform/com/safearray.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "values.h"

namespace platform::com {
namespace {

// The element type lives before the descriptor, as the original keeps it.
constexpr std::size_t kHeader = 16;

// Steps back from the descriptor to the start of the block. This works only for arrays allocated
// here, as any other descriptor has no header in front of it.
VARTYPE& type_of(SAFEARRAY* array) {
  return *reinterpret_cast<VARTYPE*>(reinterpret_cast<unsigned char*>(array) - kHeader);
}

USHORT features_of(VARTYPE vt) {
  switch (vt) {
    case VT_BSTR:
      return FADF_BSTR | FADF_HAVEVARTYPE;
    case VT_VARIANT:
      return FADF_VARIANT | FADF_HAVEVARTYPE;
    case VT_DISPATCH:
      return FADF_DISPATCH | FADF_HAVEVARTYPE;
    case VT_UNKNOWN:
      return FADF_UNKNOWN | FADF_HAVEVARTYPE;
    default:
      return FADF_HAVEVARTYPE;
  }
}

// Elements in all dimensions; false when the count overflows.
bool element_count(const SAFEARRAY* array, std::size_t* count) {
  std::size_t total = 1;
  for (USHORT i = 0; i < array->cDims; ++i) {
    const std::size_t n = array->rgsabound[i].cElements;
    // The test divides instead of multiplying, so it can't overflow itself. A dimension of zero
    // elements skips the division and makes the total 0.
    if (n != 0 && total > std::numeric_limits<std::size_t>::max() / n) return false;
    total *= n;
  }
  *count = total;
  return true;
}

bool element_offset(const SAFEARRAY* array, const LONG* indices, std::size_t* offset) {
  std::size_t position = 0;
  std::size_t stride = 1;
  for (USHORT i = 0; i < array->cDims; ++i) {
    const SAFEARRAYBOUND& bound = array->rgsabound[i];
    // Widened, so that subtracting a negative lower bound can't overflow. For a dimension of 5
    // elements starting at 1, index 1 gives 0 and 5 gives 4, while 0 and 6 are refused.
    const long long relative = static_cast<long long>(indices[i]) - bound.lLbound;
    if (relative < 0 || relative >= static_cast<long long>(bound.cElements)) return false;
    position += static_cast<std::size_t>(relative) * stride;
    stride *= bound.cElements;
  }
  *offset = position * array->cbElements;
  return true;
}

SAFEARRAY* allocate(VARTYPE vt, UINT dims) {
  // SAFEARRAY already contains one bound, so three dimensions need room for two more. With dims 0
  // the subtraction would wrap, which is why SafeArrayCreate refuses it first.
  const std::size_t descriptor = sizeof(SAFEARRAY) + (dims - 1) * sizeof(SAFEARRAYBOUND);
  // Zeroed memory gives the new array no locks and a null data pointer.
  auto* block = static_cast<unsigned char*>(std::calloc(1, kHeader + descriptor));
  if (block == nullptr) return nullptr;
  auto* array = reinterpret_cast<SAFEARRAY*>(block + kHeader);
  type_of(array) = vt;
  array->cDims = static_cast<USHORT>(dims);
  array->fFeatures = features_of(vt);
  array->cbElements = static_cast<ULONG>(values::size_of(vt));
  return array;
}

// The block starts at the header, so that address, not the descriptor's, must be freed.
void free_descriptor(SAFEARRAY* array) { std::free(reinterpret_cast<unsigned char*>(array) - kHeader); }

void release_elements(SAFEARRAY* array, std::size_t count) {
  auto* data = static_cast<unsigned char*>(array->pvData);
  for (std::size_t i = 0; i < count; ++i) values::release(type_of(array), data + i * array->cbElements);
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, const SAFEARRAYBOUND* bounds) {
  // The dimension count has to fit the 16-bit cDims. An element size of 0 marks a type that can't
  // be stored, and would also break the division below.
  if (dims == 0 || dims > 0xFFFF || bounds == nullptr || values::size_of(vt) == 0) return nullptr;
  SAFEARRAY* array = allocate(vt, dims);
  if (array == nullptr) return nullptr;
  // Bounds are stored in reverse, so dimension 1 sits in the last slot; the bound getters undo
  // this with cDims - dim.
  for (UINT i = 0; i < dims; ++i) array->rgsabound[dims - 1 - i] = bounds[i];
  std::size_t count = 0;
  if (!element_count(array, &count) || count > std::numeric_limits<std::size_t>::max() / array->cbElements) {
    free_descriptor(array);
    return nullptr;
  }
  // Zeroed storage is an empty variant, a null text and a null object alike.
  array->pvData = std::calloc(count == 0 ? 1 : count, array->cbElements);
  if (array->pvData == nullptr) {
    free_descriptor(array);
    return nullptr;
  }
  return array;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lower_bound, ULONG count) {
  const SAFEARRAYBOUND bound{count, lower_bound};
  return SafeArrayCreate(vt, 1, &bound);
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (array == nullptr) return S_OK;
  // Someone still holds the data pointer, so nothing is freed and the array stays usable.
  if (array->cLocks != 0) return DISP_E_ARRAYISLOCKED;
  std::size_t count = 0;
  element_count(array, &count);
  // Elements are released while the descriptor still exists, since their type and size are read
  // from it.
  release_elements(array, count);
  std::free(array->pvData);
  free_descriptor(array);
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy) {
  if (array == nullptr || copy == nullptr) return E_INVALIDARG;
  *copy = nullptr;
  const VARTYPE vt = type_of(array);
  SAFEARRAY* made = allocate(vt, array->cDims);
  if (made == nullptr) return E_OUTOFMEMORY;
  // The bounds are copied as stored, already reversed. The lock count isn't copied, so the copy of
  // a locked array starts unlocked.
  std::memcpy(made->rgsabound, array->rgsabound, array->cDims * sizeof(SAFEARRAYBOUND));
  std::size_t count = 0;
  element_count(array, &count);
  made->pvData = std::calloc(count == 0 ? 1 : count, made->cbElements);
  if (made->pvData == nullptr) {
    free_descriptor(made);
    return E_OUTOFMEMORY;
  }
  const auto* from = static_cast<const unsigned char*>(array->pvData);
  auto* to = static_cast<unsigned char*>(made->pvData);
  for (std::size_t i = 0; i < count; ++i) {
    if (const HRESULT hr = values::copy(vt, from + i * made->cbElements, to + i * made->cbElements); FAILED(hr)) {
      // Only the first i elements were copied, and exactly those are released before the memory
      // goes.
      release_elements(made, i);
      std::free(made->pvData);
      free_descriptor(made);
      return hr;
    }
  }
  *copy = made;
  return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* array) { return array ? array->cDims : 0; }

UINT SafeArrayGetElemsize(SAFEARRAY* array) { return array ? array->cbElements : 0; }

HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt) {
  if (array == nullptr || vt == nullptr) return E_INVALIDARG;
  *vt = type_of(array);
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  if (dim < 1 || dim > array->cDims) return DISP_E_BADINDEX;
  *bound = array->rgsabound[array->cDims - dim].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (array == nullptr || bound == nullptr) return E_INVALIDARG;
  if (dim < 1 || dim > array->cDims) return DISP_E_BADINDEX;
  const SAFEARRAYBOUND& b = array->rgsabound[array->cDims - dim];
  *bound = static_cast<LONG>(static_cast<long long>(b.lLbound) + b.cElements - 1);
  return S_OK;
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, const LONG* indices, const void* element) {
  if (array == nullptr || indices == nullptr) return E_INVALIDARG;
  const VARTYPE vt = type_of(array);
  // A null text or object is a valid element, but other types need an address to read from.
  if (element == nullptr && vt != VT_BSTR && vt != VT_DISPATCH && vt != VT_UNKNOWN) return E_INVALIDARG;
  std::size_t offset = 0;
  if (!element_offset(array, indices, &offset)) return DISP_E_BADINDEX;
  unsigned char* slot = static_cast<unsigned char*>(array->pvData) + offset;
  // The copy is made first, so a failure leaves the old element in place.
  alignas(VARIANT) unsigned char made[sizeof(VARIANT)];
  // Texts and objects are passed as the pointers they are, every other element by its address.
  const bool pointer = vt == VT_BSTR || vt == VT_DISPATCH || vt == VT_UNKNOWN;
  // values::copy expects the address of an element. For pointer types that is the address of the
  // parameter itself, which holds the pointer.
  if (const HRESULT hr = values::copy(vt, pointer ? static_cast<const void*>(&element) : element, made); FAILED(hr)) {
    return hr;
  }
  values::release(vt, slot);
  // The bytes move into the slot together with what they own, so made must not be released
  // afterwards.
  std::memcpy(slot, made, array->cbElements);
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, const LONG* indices, void* element) {
  if (array == nullptr || indices == nullptr || element == nullptr) return E_INVALIDARG;
  std::size_t offset = 0;
  if (!element_offset(array, indices, &offset)) return DISP_E_BADINDEX;
  // The element is copied out, and the array keeps its own.
  return values::copy(type_of(array), static_cast<unsigned char*>(array->pvData) + offset, element);
}

HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data) {
  if (array == nullptr || data == nullptr) return E_INVALIDARG;
  // Each successful call needs one SafeArrayUnaccessData, as SafeArrayDestroy refuses the array
  // until the count is back to 0.
  ++array->cLocks;
  *data = array->pvData;
  return S_OK;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* array) {
  if (array == nullptr) return E_INVALIDARG;
  // An unmatched call is refused, because the unsigned count would wrap and leave the array
  // locked.
  if (array->cLocks == 0) return E_UNEXPECTED;
  --array->cLocks;
  return S_OK;
}

}  // namespace platform::com
