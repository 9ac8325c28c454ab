// The classes of DMMSCSConfig, their identifiers, and the default dispatch interface they carry
// beside IPipelineComponentUI.
#pragma once

#include "orderpipe/component_ui.h"
#include "platform/com/dispatch.h"

namespace dmmscsconfig {

using namespace platform::com;

struct IDMComponentUI : IDispatch {
  static constexpr IID iid = make_guid("8E3B4D60-7A21-4F0C-B5E9-6C1D2A9F3E01");
  using base = IDispatch;

 protected:
  ~IDMComponentUI() = default;
};

inline constexpr CLSID CLSID_DMRateUI = make_guid("8E3B4D61-7A21-4F0C-B5E9-6C1D2A9F3E01");
inline constexpr CLSID CLSID_DMConfirmUI = make_guid("8E3B4D62-7A21-4F0C-B5E9-6C1D2A9F3E01");
inline constexpr CLSID CLSID_DMReceiveUI = make_guid("8E3B4D63-7A21-4F0C-B5E9-6C1D2A9F3E01");

}  // namespace dmmscsconfig
