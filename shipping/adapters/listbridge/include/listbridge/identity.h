// listbridge's identifiers: the class comtoken, its dual interface Icomtoken, the type library
// and the results of its error objects.
#pragma once

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace listbridge {

inline constexpr platform::com::CLSID CLSID_comtoken = platform::com::make_guid("AE304453-044D-11D1-8009-00AA00361F31");
inline constexpr platform::com::IID IID_Icomtoken = platform::com::make_guid("AE304452-044D-11D1-8009-00AA00361F31");
inline constexpr platform::com::GUID LIBID_LISTBRIDGELib =
    platform::com::make_guid("AE304443-044D-11D1-8009-00AA00361F31");

inline constexpr platform::com::HRESULT kNotInitialized = static_cast<platform::com::HRESULT>(0x8004B300);
inline constexpr platform::com::HRESULT kReadError = static_cast<platform::com::HRESULT>(0x8004B301);
inline constexpr platform::com::HRESULT kWriteError = static_cast<platform::com::HRESULT>(0x8004B302);

}  // namespace listbridge
