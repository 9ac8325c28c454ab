// The host-dictionary functions beneath the order-form wrapper: texts, numbers, lists and the
// message manager's texts read from and written to the commerce server's dictionaries. Names are
// ANSI texts; every function returns a COM result and releases every object it obtained.
#pragma once

#include "orderpipe/dictionary.h"
#include "orderpipe/simple_list.h"

namespace cardpipe {

using namespace platform::com;
using orderpipe::IDictionary;
using orderpipe::ISimpleList;

constexpr const char* kMessageManager = "MessageManager";

// Writes the text as a VT_BSTR value; E_OUTOFMEMORY when name or text cannot be made a BSTR.
[[nodiscard]] HRESULT DictPutText(IDictionary* dictionary, const char* name, const char* text);
// The value stored under the name (the caller clears it).
[[nodiscard]] HRESULT DictGetVariant(IDictionary* dictionary, const char* name, VARIANT* value);
// The value converted to VT_I4; the number is written only on success.
[[nodiscard]] HRESULT DictGetLong(IDictionary* dictionary, const char* name, LONG* number);
// The value converted to VT_BSTR, a new BSTR for the caller; nothing is written on failure.
[[nodiscard]] HRESULT DictGetText(IDictionary* dictionary, const char* name, BSTR* text);
// The simple list stored under the name: S_OK at once without an out pointer; E_UNEXPECTED when
// the value is no object; otherwise the object's answer for the list interface.
[[nodiscard]] HRESULT DictGetSimpleList(IDictionary* dictionary, const char* name, ISimpleList** list);
// E_INVALIDARG for no object; otherwise the object's answer for the dictionary interface.
[[nodiscard]] HRESULT DictQuery(IUnknown* object, IDictionary** dictionary);
// The manager's "GetMessage" text for the message name, called by name in the system default
// locale. A result that is no text: E_UNEXPECTED; an exception: its own code, or E_FAIL when that
// is no failure code.
[[nodiscard]] HRESULT MessageManagerLookup(IDispatch* manager, const char* message_name, BSTR* text);
// Appends the context's message manager text for the message name to the named list.
// E_INVALIDARG when an argument is missing; E_UNEXPECTED when the context's "MessageManager" is
// no object.
[[nodiscard]] HRESULT DictAddManagedMessage(IDictionary* dictionary, const char* list_name, IDispatch* context,
                              const char* message_name);

}  // namespace cardpipe
