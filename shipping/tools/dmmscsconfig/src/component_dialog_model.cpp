/*
 * Moves a shipping component's settings into plain fields for a dialog and back through its COM
 * interface. Load fills the fields and one working mapping for each attribute kind, the click and
 * focus handlers change only those, and Apply writes them to the component. For each kind, names
 * and working list the same attributes and index points into names, so the handlers have to keep
 * the three in step. Load and Apply stop at the first failing call and return its Describe text.
 */
#include "component_dialog_model.h"

#include <cstdio>

#include "platform/com/bstr.h"
#include "platform/com/error_info.h"

namespace dmmscsconfig {
namespace {

using shippipe::IShippingComponentConfig;

// The getter and setter of one attribute dictionary as member pointers, so that Load and Apply can
// handle the three kinds in one loop.
struct MappingProperty {
  HRESULT (IShippingComponentConfig::*get)(IDispatch**);
  HRESULT (IShippingComponentConfig::*putref)(IDispatch*);
};

// Indexed by AttributeKind, so the rows must keep the enum's order: order 0, product 1, result 2.
constexpr MappingProperty kMappingProperties[] = {
    {&IShippingComponentConfig::get_OrderAttributes, &IShippingComponentConfig::putref_OrderAttributes},
    {&IShippingComponentConfig::get_ProductAttributes, &IShippingComponentConfig::putref_ProductAttributes},
    {&IShippingComponentConfig::get_ResultAttributes, &IShippingComponentConfig::putref_ResultAttributes},
};

// Leaves text as it was when the getter fails.
HRESULT GetText(IShippingComponentConfig* component, HRESULT (IShippingComponentConfig::*get)(BSTR*), std::string* text) {
  Bstr value;
  const HRESULT hr = (component->*get)(value.out());
  if (SUCCEEDED(hr)) *text = ansi_from_bstr(value.get());
  return hr;
}

HRESULT PutText(IShippingComponentConfig* component, HRESULT (IShippingComponentConfig::*put)(BSTR), const std::string& text) {
  const Bstr value = Bstr::from_ansi(text);
  // Reported as out of memory without calling the setter.
  if (value.get() == nullptr) return E_OUTOFMEMORY;
  return (component->*put)(value.get());
}

}  // namespace

// Has to run right after the failing call: GetErrorInfo takes this thread's error object and
// clears it, so a second call would not find it. Without a description the code itself is shown,
// as in "Error 0x80004002".
std::string Describe(HRESULT hr) {
  ComPtr<IErrorInfo> info;
  if (GetErrorInfo(0, info.put()) == S_OK && info) {
    Bstr description;
    if (SUCCEEDED(info->GetDescription(description.out())) && description.length() > 0) return ansi_from_bstr(description.get());
  }
  char text[32];
  std::snprintf(text, sizeof text, "Error 0x%08X", static_cast<unsigned>(hr));
  return text;
}

std::string ComponentDialogModel::Load() {
  IShippingComponentConfig* c = component_;
  if (const HRESULT hr = GetText(c, &IShippingComponentConfig::get_ProfileName, &profile_name); FAILED(hr)) return Describe(hr);
  VARIANT_BOOL on = VARIANT_FALSE;
  if (const HRESULT hr = c->get_Debug(&on); FAILED(hr)) return Describe(hr);
  debug = on != VARIANT_FALSE;
  // With debugging off the component is not asked for its file, and file_name keeps what it held.
  if (debug) {
    if (const HRESULT hr = GetText(c, &IShippingComponentConfig::get_DebugFile, &file_name); FAILED(hr)) return Describe(hr);
  }
  file_name_enabled = debug;
  for (int kind = 0; kind < 3; ++kind) {
    ComPtr<IDispatch> dictionary;
    if (const HRESULT hr = (c->*kMappingProperties[kind].get)(dictionary.put()); FAILED(hr)) return Describe(hr);
    AttributeControls& a = attributes[kind];
    if (const HRESULT hr = ReadMapping(dictionary.get(), &a.working); FAILED(hr)) return Describe(hr);
    for (const auto& entry : a.working) a.names.push_back(entry.first);
    // An empty list has nothing to delete; any other opens with its first entry selected and that
    // entry's element in the box.
    if (a.names.empty()) a.delete_enabled = false;
    else AttributeClicked(static_cast<AttributeKind>(kind), 0);
  }
  if (const HRESULT hr = GetText(c, &IShippingComponentConfig::get_ShippingMethodElement, &ship_method); FAILED(hr)) {
    return Describe(hr);
  }
  return "";
}

// Leaves the text of file_name alone, so turning debugging off and on again brings it back.
void ComponentDialogModel::DebugClicked(bool checked) {
  debug = checked;
  file_name_enabled = checked;
}

// Records even an index outside the list, such as -1 for no selection, but then leaves element
// unchanged. ElementLostFocus and DeleteClicked therefore check the range again.
void ComponentDialogModel::AttributeClicked(AttributeKind kind, int index) {
  AttributeControls& a = attributes[kind];
  a.index = index;
  if (index < 0 || index >= static_cast<int>(a.names.size())) return;
  const int found = Find(a.working, a.names[index]);
  a.element = found < 0 ? "" : a.working[found].second;
}

void ComponentDialogModel::ElementLostFocus(AttributeKind kind) {
  AttributeControls& a = attributes[kind];
  // With no attribute listed there is no name to store the element under.
  if (a.index < 0 || a.index >= static_cast<int>(a.names.size())) return;
  const int found = Find(a.working, a.names[a.index]);
  if (found >= 0) a.working[found].second = a.element;
}

void ComponentDialogModel::AddMapping(AttributeKind kind, const std::string& attribute, const std::string& element) {
  if (attribute.empty()) return;
  AttributeControls& a = attributes[kind];
  const int found = Find(a.working, attribute);
  // A known name only gets the new element: the list gains no second entry and the selection
  // stays.
  if (found >= 0) {
    a.working[found].second = element;
  } else {
    a.working.push_back({attribute, element});
    a.names.push_back(attribute);
    AttributeClicked(kind, static_cast<int>(a.names.size()) - 1);
  }
  a.delete_enabled = true;
}

void ComponentDialogModel::DeleteClicked(AttributeKind kind) {
  AttributeControls& a = attributes[kind];
  const int i = a.index;
  if (i < 0 || i >= static_cast<int>(a.names.size())) return;
  // Copied before the erase, because the name is still needed to find the entry in working.
  const std::string name = a.names[i];
  a.names.erase(a.names.begin() + i);
  if (!a.names.empty()) {
    // After the erase, i is the entry that followed. Deleting 1 of A, B, C selects C at 1;
    // deleting 2 selects B at 1.
    AttributeClicked(kind, i < static_cast<int>(a.names.size()) ? i : static_cast<int>(a.names.size()) - 1);
  } else {
    a.index = -1;
    a.delete_enabled = false;
    a.element.clear();
  }
  const int found = Find(a.working, name);
  if (found >= 0) a.working.erase(a.working.begin() + found);
}

// Settings written before a failure stay with the component.
std::string ComponentDialogModel::Apply() {
  IShippingComponentConfig* c = component_;
  if (const HRESULT hr = PutText(c, &IShippingComponentConfig::put_ProfileName, profile_name); FAILED(hr)) return Describe(hr);
  if (const HRESULT hr = c->put_Debug(debug ? VARIANT_TRUE : VARIANT_FALSE); FAILED(hr)) return Describe(hr);
  if (const HRESULT hr = PutText(c, &IShippingComponentConfig::put_DebugFile, debug ? file_name : ""); FAILED(hr)) {
    return Describe(hr);
  }
  for (int kind = 0; kind < 3; ++kind) {
    ComPtr<IDispatch> copy;
    if (const HRESULT hr = MakeDictionary(attributes[kind].working, &copy); FAILED(hr)) return Describe(hr);
    if (const HRESULT hr = (c->*kMappingProperties[kind].putref)(copy.get()); FAILED(hr)) return Describe(hr);
  }
  if (const HRESULT hr = PutText(c, &IShippingComponentConfig::put_ShippingMethodElement, ship_method); FAILED(hr)) {
    return Describe(hr);
  }
  return "";
}

}  // namespace dmmscsconfig
