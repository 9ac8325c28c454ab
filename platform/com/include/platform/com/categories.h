// Component categories: the kinds of component a class declares itself to be (pipeline stages,
// controls), so that a host can list the classes of a kind.
//
//   Component Categories\{catid}                value "<lcid in hex>" = description
//   CLSID\{clsid}\Implemented Categories\{catid}  an empty key
//
// Registry errors come back as HRESULT_FROM_WIN32.
#pragma once

#include <span>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace platform::com {

HRESULT register_category(REFGUID catid, LCID locale, std::string_view description);
HRESULT register_class_implemented_categories(REFCLSID clsid, std::span<const CATID> catids);
// Missing keys are no failure.
HRESULT unregister_class_implemented_categories(REFCLSID clsid, std::span<const CATID> catids);
bool class_implements_category(REFCLSID clsid, REFGUID catid);

}  // namespace platform::com
