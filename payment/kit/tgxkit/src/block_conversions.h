// Between COM block objects and native message blocks, for the socket and wallet objects and for
// the MessageBlock class itself.
#pragma once

#include "kit/message_block.h"
#include "platform/com/variant.h"
#include "tgxkit/message_block_obj.h"

namespace tgxkit {

// The IDispatch a VARIANT holds directly or by reference (VT_DISPATCH, VT_BYREF | VT_DISPATCH,
// or either inside VT_BYREF | VT_VARIANT), null for anything else.
platform::com::IDispatch* DispatchIn(const VARIANT* v);

// target becomes a copy of the items of the block object a VARIANT holds: E_POINTER without an
// object, E_NOINTERFACE when it is no block object.
[[nodiscard]] HRESULT BlockFromVariant(const VARIANT* v, paykit::CMessageBlock* target);
// target becomes a copy of the object's items (its Write with the flags 16 read back).
[[nodiscard]] HRESULT BlockFromComBlock(IMessageBlockObj* object, paykit::CMessageBlock* target);
// A new MessageBlock object holding the source's items, as a VT_DISPATCH with one reference.
[[nodiscard]] HRESULT ComBlockFromBlock(const paykit::CMessageBlock& source, VARIANT* out);

}  // namespace tgxkit
