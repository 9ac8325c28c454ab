// The COM identity of the kit's classes: CLSIDs, interface identifiers, ProgIDs, the type library.
#pragma once

#include "platform/com/guid.h"

namespace tgxkit {

using platform::com::make_guid;

// Identifiers in this header are fixed values that registrations and compiled callers hold, so
// editing a digit cuts existing callers off from the class or library.
inline constexpr platform::com::GUID LIBID_QuorvantaTGX = make_guid("EBE3A650-552A-11D1-B98C-0800099DF276");
inline constexpr const char* kTypeLibraryHelp = "QuorvantaTGX 1.0 Type Library";

inline constexpr platform::com::CLSID CLSID_MessageBlock = make_guid("20F2E702-55E7-11D1-8121-080009CCA146");
// BlockFromVariant queries for this identifier, and an object that does not answer to it is
// refused with TGX_E_NOINTERFACE.
inline constexpr platform::com::IID IID_IMessageBlockObj = make_guid("F0E47DF1-55E7-11D1-8121-080009CCA146");
inline constexpr const char* kMessageBlockProgId = "QuorvantaTGX.MessageBlock";
inline constexpr const char* kMessageBlockDescription = "MessageBlockObj Class";

inline constexpr platform::com::CLSID CLSID_socket = make_guid("5A68AC61-9BDB-11D1-B9AA-0800099DF276");
inline constexpr platform::com::IID IID_IsocketObj = make_guid("5A68AC60-9BDB-11D1-B9AA-0800099DF276");
// By COM convention the trailing ".1" is the version; the next constant is the same name without
// it, for callers that bind to no particular version.
inline constexpr const char* kSocketProgId = "QuorvantaTGX.socket.1";
inline constexpr const char* kSocketIndependentProgId = "QuorvantaTGX.socket";
inline constexpr const char* kSocketDescription = "socketObj Class";

inline constexpr platform::com::CLSID CLSID_Wallet = make_guid("651B9CF6-F6F8-11D1-9CF7-080009CCA146");
// Differs from the CLSID above in one digit (CF5 against CF6). Both texts go through make_guid, so
// a mix-up would still compile.
inline constexpr platform::com::IID IID_IWalletObj = make_guid("651B9CF5-F6F8-11D1-9CF7-080009CCA146");
inline constexpr const char* kWalletProgId = "QuorvantaTGX.Wallet";
inline constexpr const char* kWalletDescription = "WalletObj Class";

// The commerce host's dictionary, which the message block reads and writes.
inline constexpr platform::com::IID IID_ICommerceDictionary = make_guid("42C642C1-97E1-11CF-978F-00A02463E06F");

}  // namespace tgxkit
