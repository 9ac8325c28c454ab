// Task memory and page lists.
#include "platform/com/property_pages.h"

#include <cstdlib>

namespace platform::com {

// The C library's heap is the one all modules of the process share.
void* CoTaskMemAlloc(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }
void CoTaskMemFree(void* memory) { std::free(memory); }

HRESULT copy_pages(const CLSID* clsids, ULONG count, CAUUID* pages) {
  if (pages == nullptr) return E_POINTER;
  pages->cElems = 0;
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID) * count));
  if (pages->pElems == nullptr) return E_OUTOFMEMORY;
  for (ULONG i = 0; i < count; ++i) pages->pElems[i] = clsids[i];
  pages->cElems = count;
  return S_OK;
}

}  // namespace platform::com
