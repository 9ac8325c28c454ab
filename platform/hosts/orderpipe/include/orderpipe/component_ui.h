// How the pipeline editor has a component's settings edited: it hands the component to the class
// that the component names for its property dialog, which shows the dialog and returns when it
// closes.
#pragma once

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

namespace orderpipe {

using namespace platform::com;

struct IPipelineComponentUI : IUnknown {
  static constexpr IID iid = make_guid("C8C0E5A0-CCB8-11D0-A5A6-00A0C90A90C7");
  using base = IUnknown;

  virtual HRESULT ShowProperties(IDispatch* component) = 0;

 protected:
  ~IPipelineComponentUI() = default;
};

}  // namespace orderpipe
