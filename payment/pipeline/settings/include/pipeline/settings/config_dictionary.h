// The direct component's settings as a commerce dictionary, the pipeline editor's configuration:
// fifteen keys, from "QVID" to "Timeout", in declaration order.
#pragma once

#include "pipeline/settings/component_settings.h"
#include "orderpipe/dictionary.h"

namespace cardpipe {

// Writes every key in order; the first failed write ends the call with its code.
[[nodiscard]] platform::com::HRESULT WriteConfigDictionary(const DirectSettings& settings, orderpipe::IDictionary* dictionary);

// Takes every key the dictionary holds, in order: a key that cannot be read or is VT_NULL keeps
// its member; VT_EMPTY empties a text. A value that does not convert ends the call with the
// conversion's code, the members before it already set. UseProxy is a boolean: -1 or 0.
[[nodiscard]] platform::com::HRESULT ReadConfigDictionary(orderpipe::IDictionary* dictionary, DirectSettings& settings);

}  // namespace cardpipe
