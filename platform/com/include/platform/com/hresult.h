// HRESULT: the 32-bit result of every component-model call, negative for failure, with the codes
// the system's callers compare results with.
#pragma once

#include <cstdint>

#include "platform/com/types.h"

namespace platform::com {

using HRESULT = std::int32_t;
using SCODE = HRESULT;

// Takes unsigned bits because a literal such as 0x80004005 does not fit a signed 32-bit integer;
// the cast keeps the bit pattern, giving -2147467259.
constexpr HRESULT hresult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }
constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
// Only the sign decides, so S_FALSE (1) is not a failure; callers that care must compare with
// S_OK.
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// A Windows error number in the Win32 facility (0 stays 0; values already failures pass as they are).
constexpr HRESULT HRESULT_FROM_WIN32(std::uint32_t error) {
  // The signed test lets through both 0 and anything with the top bit set, so converting twice is
  // harmless. Otherwise only the low 16 bits survive: 5 becomes 0x80070005.
  return static_cast<HRESULT>(error) <= 0 ? static_cast<HRESULT>(error)
                                          : hresult(0x80070000u | (error & 0xFFFFu));
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;

inline constexpr HRESULT E_NOTIMPL = hresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = hresult(0x80004002);
inline constexpr HRESULT E_POINTER = hresult(0x80004003);
inline constexpr HRESULT E_ABORT = hresult(0x80004004);
inline constexpr HRESULT E_FAIL = hresult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = hresult(0x8000FFFF);
// This and the next two equal HRESULT_FROM_WIN32 of 5, 14 and 87, so converted system errors
// compare equal to them.
inline constexpr HRESULT E_ACCESSDENIED = hresult(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = hresult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = hresult(0x80070057);

inline constexpr HRESULT CLASS_E_NOAGGREGATION = hresult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = hresult(0x80040111);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = hresult(0x80040154);
inline constexpr HRESULT CO_E_CLASSSTRING = hresult(0x800401F3);
inline constexpr HRESULT CO_E_ERRORINDLL = hresult(0x800401F9);
inline constexpr HRESULT CO_E_DLLNOTFOUND = hresult(0x8004015C);

// Given by GetIDsOfNames and Invoke when riid is not IID_NULL; QueryInterface answers
// E_NOINTERFACE instead.
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = hresult(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = hresult(0x80020003);
// Also travels as a value: a VT_ERROR argument holding it marks an optional argument as left out.
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = hresult(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = hresult(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = hresult(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = hresult(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = hresult(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = hresult(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = hresult(0x8002000A);
// DispatchObject's GetTypeInfo gives this for every index, matching its type information count of
// 0.
inline constexpr HRESULT DISP_E_BADINDEX = hresult(0x8002000B);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = hresult(0x8002000D);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = hresult(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = hresult(0x8002000F);

}  // namespace platform::com
