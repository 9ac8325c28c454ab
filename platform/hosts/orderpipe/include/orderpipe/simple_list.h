// The commerce server's simple list: a growable vector of VARIANTs, such as the order form's
// "_Purchase_Errors". Components append at function-table slot 12 of ISimpleList.
#pragma once

#include <vector>

#include "platform/com/dispatch_object.h"
#include "platform/com/variant.h"

namespace orderpipe {

using namespace platform::com;

struct ISimpleList : IDispatch {
  static constexpr IID iid = make_guid("B7990D0A-45FD-11D0-8176-00A0C90A90C7");
  using base = IDispatch;

  virtual HRESULT get_Count(LONG* count) = 0;                 // slot 7
  virtual HRESULT get_Item(LONG index, VARIANT* item) = 0;    // slot 8: a copy of the item
  virtual HRESULT put_Item(LONG index, VARIANT item) = 0;     // slot 9
  virtual HRESULT Delete(LONG index) = 0;                     // slot 10
  virtual HRESULT Clear() = 0;                                // slot 11
  virtual HRESULT Add(VARIANT* item) = 0;                     // slot 12: appends a copy

 protected:
  ~ISimpleList() = default;
};

class SimpleList : public DispatchObject<ISimpleList> {
 public:
  static ComPtr<SimpleList> make();

  HRESULT get_Count(LONG* count) override;
  HRESULT get_Item(LONG index, VARIANT* item) override;
  HRESULT put_Item(LONG index, VARIANT item) override;
  HRESULT Delete(LONG index) override;
  HRESULT Clear() override;
  HRESULT Add(VARIANT* item) override;

  const std::vector<Variant>& items() const { return items_; }

 private:
  SimpleList();
  bool valid(LONG index) const { return index >= 0 && static_cast<std::size_t>(index) < items_.size(); }

  std::vector<Variant> items_;
};

}  // namespace orderpipe
