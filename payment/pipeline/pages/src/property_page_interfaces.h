// The interfaces by which a host finds and shows an object's property pages: the object names its
// pages (ISpecifyPropertyPages), the host makes each page by class identifier and drives it
// (IPropertyPage) inside its frame, and the page reports to the frame (IPropertyPageSite).
//
// Texts handed to the caller (those of the page information) come from CoTaskMemAlloc and are freed
// by the caller with CoTaskMemFree.
#pragma once

#include <cstddef>

#include "platform/com/property_pages.h"
#include "platform/com/unknown.h"
#include "platform/window.h"

namespace cardpipe_pages {

using namespace platform::com;
using platform::HWND;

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

struct MSG;  // keyboard messages: the pages translate none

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
  virtual HRESULT Activate(HWND parent, const RECT* rect, BOOL modal) = 0;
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

}  // namespace cardpipe_pages
