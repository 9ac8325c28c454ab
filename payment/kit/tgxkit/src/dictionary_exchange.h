// A message block's items to and from the commerce host's dictionary.
#pragma once

#include "kit/message_block.h"
#include "platform/com/variant.h"

namespace tgxkit {

// The dictionary's entries into the block (ReadDictionary): with MB_VERIFY they must carry a
// matching "sign" over all items under secret first (TGX_E_INVALID_SIGNATURE, TGX_E_KEY_NOT_FOUND,
// the block unchanged); with MB_REPLACE the block is emptied first. E_POINTER without a dispatch
// object, E_NOINTERFACE when it is no dictionary; a key or value that cannot be read as text gives
// TGX_E_UNKNOWN_EXCEPTION; the first failing item ends the copy with its code.
[[nodiscard]] platform::com::HRESULT ReadDictionaryInto(paykit::CMessageBlock& block, const platform::com::VARIANT* dictionary,
                                          std::uint16_t flags, const char* secret);

// The block's items into the dictionary (WriteDictionary), in block order: with MB_REPLACE the
// dictionary is cleared first, with MB_SIGN a "sign" over all items under secret is added.
[[nodiscard]] platform::com::HRESULT WriteDictionaryFrom(const paykit::CMessageBlock& block, const platform::com::VARIANT* dictionary,
                                           std::uint16_t flags, const char* secret);

}  // namespace tgxkit
