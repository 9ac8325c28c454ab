/*
 * Moves the receive component's object names and debug settings between its COM interface and the
 * dialog's fields. Load reads them, the dialog edits the fields, and Apply writes them back; both
 * stop at the first failing call and return its text from Describe, which is shared with the
 * component dialog.
 */
#include "receive_dialog_model.h"

#include "component_dialog_model.h"
#include "platform/com/bstr.h"

namespace dmmscsconfig {
namespace {

using shippipe::IReceiveComponentConfig;

// On failure text keeps its value and the code goes back to the caller.
HRESULT GetText(IReceiveComponentConfig* component, HRESULT (IReceiveComponentConfig::*get)(BSTR*), std::string* text) {
  Bstr value;
  const HRESULT hr = (component->*get)(value.out());
  if (SUCCEEDED(hr)) *text = ansi_from_bstr(value.get());
  return hr;
}

HRESULT PutText(IReceiveComponentConfig* component, HRESULT (IReceiveComponentConfig::*put)(BSTR), const std::string& text) {
  const Bstr value = Bstr::from_ansi(text);
  // The setter is not called without a string to give it.
  if (value.get() == nullptr) return E_OUTOFMEMORY;
  return (component->*put)(value.get());
}

}  // namespace

std::string ReceiveDialogModel::Load() {
  IReceiveComponentConfig* c = component_;
  if (const HRESULT hr = GetText(c, &IReceiveComponentConfig::get_InputName, &input_name); FAILED(hr)) return Describe(hr);
  if (const HRESULT hr = GetText(c, &IReceiveComponentConfig::get_OutputName, &output_name); FAILED(hr)) return Describe(hr);
  VARIANT_BOOL on = VARIANT_FALSE;
  if (const HRESULT hr = c->get_Debug(&on); FAILED(hr)) return Describe(hr);
  debug = on != VARIANT_FALSE;
  file_name_enabled = debug;
  // file_name is filled only with debugging on; otherwise it stays as it was.
  if (debug) {
    if (const HRESULT hr = GetText(c, &IReceiveComponentConfig::get_DebugFile, &file_name); FAILED(hr)) return Describe(hr);
  }
  return "";
}

// Writes made before a failure are not undone.
std::string ReceiveDialogModel::Apply() {
  IReceiveComponentConfig* c = component_;
  if (const HRESULT hr = PutText(c, &IReceiveComponentConfig::put_InputName, input_name); FAILED(hr)) return Describe(hr);
  if (const HRESULT hr = PutText(c, &IReceiveComponentConfig::put_OutputName, output_name); FAILED(hr)) return Describe(hr);
  if (const HRESULT hr = c->put_Debug(debug ? VARIANT_TRUE : VARIANT_FALSE); FAILED(hr)) return Describe(hr);
  // An empty name replaces the component's debug file while debugging is off.
  if (const HRESULT hr = PutText(c, &IReceiveComponentConfig::put_DebugFile, debug ? file_name : ""); FAILED(hr)) {
    return Describe(hr);
  }
  return "";
}

}  // namespace dmmscsconfig
