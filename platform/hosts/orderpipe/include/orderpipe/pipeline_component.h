// What a component of the commerce server's order pipeline offers: Execute on one order, and the
// lists of the values it reads and writes. Execute tells the pipeline how the order fared by its
// error level.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

namespace orderpipe {

using namespace platform::com;

// Error levels of Execute.
inline constexpr LONG kErrorLevelSuccess = 1;
inline constexpr LONG kErrorLevelWarning = 2;
inline constexpr LONG kErrorLevelError = 3;

struct IPipelineComponent : IUnknown {
  static constexpr IID iid = make_guid("CA215520-9A2F-11D0-B86C-00C04FD7A0F9");
  using base = IUnknown;

  // Runs the component on the order form with the pipeline context; flags are the pipeline's.
  virtual HRESULT Execute(IDispatch* order, IDispatch* context, LONG flags, LONG* error_level) = 0;
  // Whether the pipeline is being edited rather than run.
  virtual HRESULT EnableDesign(INT enable) = 0;

 protected:
  ~IPipelineComponent() = default;
};

// The names a component reads from the order form, writes to it and reads from the context, each
// as a VARIANT holding a vector of VARIANT names (VT_ARRAY | VT_VARIANT).
struct IPipelineComponentDescription : IDispatch {
  static constexpr IID iid = make_guid("F2ADB3B0-F198-11D0-8942-00A0C90543B8");
  using base = IDispatch;

  virtual HRESULT ValuesRead(VARIANT* names) = 0;
  virtual HRESULT ValuesWritten(VARIANT* names) = 0;
  virtual HRESULT ContextValuesRead(VARIANT* names) = 0;

 protected:
  ~IPipelineComponentDescription() = default;
};

// The pipeline editor's access to a component's configuration: the settings as a dictionary (of
// the host's dictionary class), read out and written back. A dual interface.
struct IPipelineComponentAdmin : IDispatch {
  static constexpr IID iid = make_guid("D1FC5411-3275-11D0-B857-00C04FD7A0F9");
  using base = IDispatch;

  // A new dictionary holding the settings, for the caller.
  virtual HRESULT GetConfigData(IDispatch** dictionary) = 0;
  // Takes the settings the dictionary holds.
  virtual HRESULT SetConfigData(IDispatch* dictionary) = 0;

 protected:
  ~IPipelineComponentAdmin() = default;
};

}  // namespace orderpipe
