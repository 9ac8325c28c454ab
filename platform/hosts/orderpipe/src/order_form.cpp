// Building order forms and pipeline contexts, and reading them back as texts.
#include "orderpipe/order_form.h"

#include "platform/com/ansi.h"

namespace orderpipe {
namespace {

const SimpleList* list_of(const VARIANT* value) {
  if (value == nullptr || value->vt != VT_DISPATCH || value->pdispVal == nullptr) return nullptr;
  ComPtr<ISimpleList> list;
  if (ComPtr<IDispatch>(value->pdispVal).query(&list) != S_OK) return nullptr;
  // Only this stand-in's lists are ever stored in its order forms.
  return static_cast<const SimpleList*>(list.get());
}

}  // namespace

ComPtr<Dictionary> MakeOrderForm(const TextPairs& values) {
  ComPtr<Dictionary> order = Dictionary::make();
  for (const auto& [name, text] : values) {
    if (FAILED(order->set_text(name, text))) return nullptr;
  }
  ComPtr<SimpleList> errors = SimpleList::make();
  const Variant list = Variant::dispatch(errors.get());
  if (FAILED(order->set(kPurchaseErrors, list))) return nullptr;
  return order;
}

ComPtr<Dictionary> MakePipelineContext(const TextPairs& messages) {
  ComPtr<MessageManager> manager = MessageManager::make();
  for (const auto& [name, text] : messages) manager->add(name, text);
  ComPtr<Dictionary> context = Dictionary::make();
  const Variant value = Variant::dispatch(manager.get());
  if (FAILED(context->set(kMessageManagerKey, value))) return nullptr;
  return context;
}

std::vector<std::string> PurchaseErrors(const Dictionary& order) {
  std::vector<std::string> texts;
  if (const SimpleList* list = list_of(order.find(kPurchaseErrors))) {
    for (const Variant& item : list->items()) texts.push_back(ValueText(item));
  }
  return texts;
}

std::string ValueText(const VARIANT& value) {
  if (const SimpleList* list = list_of(&value)) return "[" + std::to_string(list->items().size()) + " items]";
  if (value.vt == VT_NULL || value.vt == VT_EMPTY) return std::string();
  Variant text;
  if (FAILED(VariantChangeType(&text, &value, 0, VT_BSTR))) return std::string();
  return ansi_from_bstr(text.bstrVal);
}

}  // namespace orderpipe
