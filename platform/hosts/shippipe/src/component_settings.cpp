/*
 * Turns name and value pairs into property writes on a component, and reads the properties back
 * into pairs. Plain properties go through pointers to the getters and setters, while the shipping
 * component's three mappings are reached as dictionaries and flattened into prefixed names. One
 * table of prefixes serves both directions, so what SettingsOf lists, ApplySettings can take back.
 * The component holds all the state; nothing is kept here between calls.
 */
#include "shippipe/component_settings.h"

#include "orderpipe/dictionary.h"
#include "platform/com/bstr.h"

namespace shippipe {
namespace {

struct MappingProperty {
  const char* prefix;
  HRESULT (IShippingComponentConfig::*get)(IDispatch**);
};

constexpr MappingProperty kMappings[] = {
    {"Order.", &IShippingComponentConfig::get_OrderAttributes},
    {"Product.", &IShippingComponentConfig::get_ProductAttributes},
    {"Result.", &IShippingComponentConfig::get_ResultAttributes},
};

// The object and the getter are separate template parameters so that one helper serves both
// component classes.
template <typename Object, typename Getter>
std::string TextOf(Object& object, Getter get) {
  Bstr value;
  (object.*get)(value.out());
  return value.ansi();
}

template <typename Object, typename Setter>
void SetText(Object& object, Setter put, const std::string& text) {
  (object.*put)(Bstr::from_ansi(text).get());
}

// Only these exact spellings count as true; "true" or "yes" turns the property off.
bool Truth(const std::string& text) { return text == "True" || text == "TRUE" || text == "1"; }

// Gives an empty pointer for a null dispatch or an object without the interface, so callers must
// test the result.
ComPtr<orderpipe::IDictionary> AsDictionary(IDispatch* dispatch) {
  ComPtr<orderpipe::IDictionary> dictionary;
  if (dispatch != nullptr) dispatch->QueryInterface(orderpipe::IDictionary::iid, dictionary.put_void());
  return dictionary;
}

}  // namespace

// Applies the pairs in order and stops at the first one refused. Pairs before it stay applied, so
// after a false return the component may be partly changed.
bool ApplySettings(const orderpipe::TextPairs& settings, ShippingComponent& component, std::string* error) {
  for (const auto& [name, value] : settings) {
    if (name == "ProfileName") {
      SetText(component, &ShippingComponent::put_ProfileName, value);
    } else if (name == "Debug") {
      component.put_Debug(Truth(value) ? VARIANT_TRUE : VARIANT_FALSE);
    } else if (name == "DebugFile") {
      SetText(component, &ShippingComponent::put_DebugFile, value);
    } else if (name == "ShippingMethodElement") {
      SetText(component, &ShippingComponent::put_ShippingMethodElement, value);
    } else {
      // Stays false if no prefix matches, if the mapping holds no dictionary or if the write
      // fails; all three end in the same message.
      bool mapped = false;
      for (const MappingProperty& mapping : kMappings) {
        const std::string prefix = mapping.prefix;
        // For "Order.ship_to" the first six characters match "Order.", and "ship_to" is left as
        // the key. The comparison is case-sensitive.
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        ComPtr<IDispatch> dispatch;
        (component.*mapping.get)(dispatch.put());
        if (const ComPtr<orderpipe::IDictionary> dictionary = AsDictionary(dispatch.get())) {
          const Bstr key = Bstr::from_ansi(name.substr(prefix.size()));
          const Bstr element = Bstr::from_ansi(value);
          // Writes into the dictionary the component already refers to, so no putref call is
          // needed, and anyone else holding that dictionary sees the change.
          mapped = SUCCEEDED(dictionary->put_Value(key.get(), Variant::text(element.view())));
        }
      }
      if (!mapped) {
        *error = "no property " + name;
        return false;
      }
    }
  }
  return true;
}

bool ApplySettings(const orderpipe::TextPairs& settings, ReceiveComponent& component, std::string* error) {
  for (const auto& [name, value] : settings) {
    if (name == "InputName") SetText(component, &ReceiveComponent::put_InputName, value);
    else if (name == "OutputName") SetText(component, &ReceiveComponent::put_OutputName, value);
    else if (name == "Debug") component.put_Debug(Truth(value) ? VARIANT_TRUE : VARIANT_FALSE);
    else if (name == "DebugFile") SetText(component, &ReceiveComponent::put_DebugFile, value);
    else {
      *error = "no property " + name;
      return false;
    }
  }
  return true;
}

orderpipe::TextPairs SettingsOf(ShippingComponent& component) {
  VARIANT_BOOL debug = VARIANT_FALSE;
  component.get_Debug(&debug);
  orderpipe::TextPairs settings = {
      {"ProfileName", TextOf(component, &ShippingComponent::get_ProfileName)},
      {"Debug", debug ? "True" : "False"},
      {"DebugFile", TextOf(component, &ShippingComponent::get_DebugFile)},
      {"ShippingMethodElement", TextOf(component, &ShippingComponent::get_ShippingMethodElement)},
  };
  for (const MappingProperty& mapping : kMappings) {
    ComPtr<IDispatch> dispatch;
    (component.*mapping.get)(dispatch.put());
    const ComPtr<orderpipe::IDictionary> dictionary = AsDictionary(dispatch.get());
    // A mapping without a usable dictionary adds no pairs and does not stop the others from being
    // listed.
    if (!dictionary) continue;
    LONG count = 0;
    dictionary->get_Count(&count);
    // Goes by index so that pairs come out in the dictionary's own key order.
    for (LONG i = 0; i < count; ++i) {
      Bstr name;
      if (FAILED(dictionary->get_Key(i, name.out()))) break;
      Variant value;
      dictionary->get_Value(name.get(), &value);
      Variant text;
      // Converts into a second variant, leaving the value alone: the number 7 becomes "7". A value
      // with no text form, such as VT_NULL, is listed with an empty text so that its name is not
      // lost.
      const bool has_text = SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR));
      settings.push_back({mapping.prefix + name.ansi(), has_text ? ansi_from_bstr(text.bstrVal) : ""});
    }
  }
  return settings;
}

// The pairs come in a fixed order with unset texts included, so each call lists the same four
// names.
orderpipe::TextPairs SettingsOf(ReceiveComponent& component) {
  VARIANT_BOOL debug = VARIANT_FALSE;
  component.get_Debug(&debug);
  return {
      {"InputName", TextOf(component, &ReceiveComponent::get_InputName)},
      {"OutputName", TextOf(component, &ReceiveComponent::get_OutputName)},
      {"Debug", debug ? "True" : "False"},
      {"DebugFile", TextOf(component, &ReceiveComponent::get_DebugFile)},
  };
}

}  // namespace shippipe
