// Error objects: the description of a failure that a member leaves for its caller on the calling
// thread (source, interface, description), and ISupportErrorInfo, by which an object says for
// which interfaces it leaves one.
//
// One error object per thread for the whole process, whichever module sets or takes it: the slot
// lives in the shared runtime library (runtime/), not in each module's copy of this library.
// GetErrorInfo hands the object over and empties the slot.
#pragma once

#include <string_view>

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"
#include "platform/com/unknown.h"

namespace platform::com {

struct IErrorInfo : IUnknown {
  static constexpr IID iid = make_guid("1CF2B120-547D-101B-8E65-08002B2BD119");
  using base = IUnknown;

  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* help_file) = 0;
  virtual HRESULT GetHelpContext(DWORD* help_context) = 0;

 protected:
  ~IErrorInfo() = default;
};

struct ICreateErrorInfo : IUnknown {
  static constexpr IID iid = make_guid("22F03340-547D-101B-8E65-08002B2BD119");
  using base = IUnknown;

  virtual HRESULT SetGUID(REFGUID guid) = 0;
  virtual HRESULT SetSource(LPOLESTR source) = 0;
  virtual HRESULT SetDescription(LPOLESTR description) = 0;
  virtual HRESULT SetHelpFile(LPOLESTR help_file) = 0;
  virtual HRESULT SetHelpContext(DWORD help_context) = 0;

 protected:
  ~ICreateErrorInfo() = default;
};

struct ISupportErrorInfo : IUnknown {
  static constexpr IID iid = make_guid("DF0B3D60-548F-101B-8E65-08002B2BD119");
  using base = IUnknown;

  // S_OK when the object's members of that interface leave error objects, else S_FALSE.
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;

 protected:
  ~ISupportErrorInfo() = default;
};

inline constexpr IID IID_IErrorInfo = IErrorInfo::iid;
inline constexpr IID IID_ICreateErrorInfo = ICreateErrorInfo::iid;
inline constexpr IID IID_ISupportErrorInfo = ISupportErrorInfo::iid;

// A new, empty error object (it also answers IErrorInfo).
HRESULT CreateErrorInfo(ICreateErrorInfo** info);
// Replaces this thread's error object (null clears it); reserved must be 0.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
// Hands over this thread's error object: S_OK with it, or S_FALSE and null when there is none.
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);

// Leaves an error object with these ANSI texts for the caller and returns code, so a member can
// end with "return report_error(...)". When no object can be made the slot is cleared.
HRESULT report_error(HRESULT code, std::string_view source, REFIID interface_id, std::string_view description);

}  // namespace platform::com
