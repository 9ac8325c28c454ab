// ISpecifyPropertyPages: how an object names the property pages (by CLSID) on which its settings
// are edited; and the task memory the list comes back in, which the caller frees.
#pragma once

#include <cstddef>

#include "platform/com/unknown.h"

namespace platform::com {

// Memory one module allocates and another frees (lists handed to a caller).
void* CoTaskMemAlloc(std::size_t size);
void CoTaskMemFree(void* memory);

// A counted array of GUIDs in task memory.
struct CAUUID {
  ULONG cElems;
  GUID* pElems;
};

struct ISpecifyPropertyPages : IUnknown {
  static constexpr IID iid = make_guid("B196B28B-BAB4-101A-B69C-00AA00341D07");
  using base = IUnknown;

  // The pages' CLSIDs in a new array of task memory.
  virtual HRESULT GetPages(CAUUID* pages) = 0;

 protected:
  ~ISpecifyPropertyPages() = default;
};

inline constexpr IID IID_ISpecifyPropertyPages = ISpecifyPropertyPages::iid;

// Fills pages with a copy of the CLSIDs; E_POINTER for no pages, E_OUTOFMEMORY when the array
// cannot be made (pages then empty).
HRESULT copy_pages(const CLSID* clsids, ULONG count, CAUUID* pages);

}  // namespace platform::com
