// The order form as the payment code reads and writes it: a wrapper of the order form and the
// pipeline context of one Execute call, over the host-dictionary functions.
//
// The wrapper borrows both objects (it never releases them) and keeps the order's dictionary
// interface from its first use until it is destroyed. It lives on the stack of one Execute call,
// on the calling thread, and holds no lock.
#pragma once

#include <cstdint>
#include <string>

#include "orderpipe/dictionary.h"
#include "kit/order_form.h"

namespace cardpipe {

using namespace platform::com;

class CMSCSOrderForm : public paykit::COrderForm {
 public:
  static constexpr const char* kClassName = "CMSCSOrderForm";
  static constexpr std::int32_t kSchema = 1;

  CMSCSOrderForm(IDispatch* order, IDispatch* context) : order_(order), context_(context) {}
  ~CMSCSOrderForm() override = default;
  CMSCSOrderForm(const CMSCSOrderForm&) = delete;
  CMSCSOrderForm& operator=(const CMSCSOrderForm&) = delete;

  // The order's dictionary interface, kept by the wrapper (no reference for the caller).
  // E_INVALIDARG without an out pointer, E_FAIL without an order, else the order's answer.
  [[nodiscard]] HRESULT GetDictionary(orderpipe::IDictionary** dictionary);

  // Each returns the host's code; the caller's value changes only on success.
  std::int32_t GetNumber(const char* name, std::int32_t* number) override;
  std::int32_t GetText(const char* name, std::string* text) override;
  std::int32_t PutText(const char* name, const char* value) override;

  // Appends to "_Purchase_Errors": the text itself (the list's own result is ignored), or with
  // by_message_name the message manager's text for that message name (its result returned).
  [[nodiscard]] HRESULT AddPurchaseError(const char* text, bool by_message_name);

  // The class name and version 1; loading another class name raises ArchiveException(kBadClass).
  void Serialize(paykit::CArchive& archive) override;

 private:
  IDispatch* order_;
  IDispatch* context_;
  ComPtr<orderpipe::IDictionary> dictionary_;
};

}  // namespace cardpipe
