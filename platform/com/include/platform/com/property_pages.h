// The interfaces by which a host finds and shows an object's property pages: the object names its
// pages by CLSID (ISpecifyPropertyPages), the host makes each page and drives it inside its frame
// (IPropertyPage), and the page reports to the frame (IPropertyPageSite); and the task memory that
// lists and texts handed to a caller come in, which the caller frees.
#pragma once

#include <cstddef>

#include "platform/com/unknown.h"
#include "platform/window.h"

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

struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};

struct SIZE {
  LONG cx;
  LONG cy;
};

struct MSG;  // keyboard messages: no page here translates any

// Texts in it come from CoTaskMemAlloc and are freed by the caller.
struct PROPPAGEINFO {
  ULONG cb;
  LPOLESTR pszTitle;
  SIZE size;
  LPOLESTR pszDocString;
  LPOLESTR pszHelpFile;
  DWORD dwHelpContext;
};

// Show commands.
inline constexpr UINT SW_HIDE = 0;
inline constexpr UINT SW_SHOW = 5;

struct IPropertyPageSite : IUnknown {
  static constexpr IID iid = make_guid("B196B28C-BAB4-101A-B69C-00AA00341D07");
  using base = IUnknown;

  virtual HRESULT OnStatusChange(DWORD flags) = 0;
  virtual HRESULT GetLocaleID(LCID* locale) = 0;
  virtual HRESULT GetPageContainer(IUnknown** container) = 0;
  virtual HRESULT TranslateAccelerator(MSG* message) = 0;

 protected:
  ~IPropertyPageSite() = default;
};

struct IPropertyPage : IUnknown {
  static constexpr IID iid = make_guid("B196B28D-BAB4-101A-B69C-00AA00341D07");
  using base = IUnknown;

  virtual HRESULT SetPageSite(IPropertyPageSite* site) = 0;
  virtual HRESULT Activate(platform::HWND parent, const RECT* rect, BOOL modal) = 0;
  virtual HRESULT Deactivate() = 0;
  virtual HRESULT GetPageInfo(PROPPAGEINFO* info) = 0;
  virtual HRESULT SetObjects(ULONG count, IUnknown** objects) = 0;
  virtual HRESULT Show(UINT command) = 0;
  virtual HRESULT Move(const RECT* rect) = 0;
  virtual HRESULT IsPageDirty() = 0;
  virtual HRESULT Apply() = 0;
  virtual HRESULT Help(LPCOLESTR help_directory) = 0;
  virtual HRESULT TranslateAccelerator(MSG* message) = 0;

 protected:
  ~IPropertyPage() = default;
};

}  // namespace platform::com
