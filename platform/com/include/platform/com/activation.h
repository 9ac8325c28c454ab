// Activation: from a ProgID to a CLSID, and from a CLSID to a new object of an in-process server.
//
// Classes are found in the registry under HKEY_CLASSES_ROOT, as servers register them:
// "<ProgID>\CLSID" holds the class's CLSID text and "CLSID\{clsid}\InprocServer32" the full path of
// the server's shared library. The library is loaded with the module loader on first use and stays
// loaded; its DllGetClassObject export gives the class factory. Only in-process servers exist
// here, so a context without CLSCTX_INPROC_SERVER finds no class.
//
// Failures: CO_E_CLASSSTRING for a ProgID that is not registered; REGDB_E_CLASSNOTREG for a CLSID
// without an in-process server; CO_E_DLLNOTFOUND when the library does not load; CO_E_ERRORINDLL
// when it has no DllGetClassObject; otherwise the server's own code.
#pragma once

#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"
#include "platform/com/unknown.h"

namespace platform::com {

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
inline constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr DWORD CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr DWORD CLSCTX_SERVER = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
inline constexpr DWORD CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;

// The signature of a server's DllGetClassObject export.
using DllGetClassObjectFunction = HRESULT(REFCLSID clsid, REFIID iid, void** object);

HRESULT CLSIDFromProgID(LPCOLESTR progid, CLSID* clsid);
// The same for an ANSI ProgID.
HRESULT clsid_from_progid(std::string_view progid, CLSID* clsid);

// The class object (usually IClassFactory) of clsid; server_info must be null.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* server_info, REFIID iid, void** object);
// A new object of clsid answering iid, made by the class's factory.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object);

}  // namespace platform::com
