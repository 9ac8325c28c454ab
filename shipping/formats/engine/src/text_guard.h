// Client texts (names, addresses, references) made safe to embed in a printer's command stream:
// a control byte or a language's command character in a field would start commands of the
// sender's choosing.
#pragma once

#include <string_view>

#include "formats/engine/label_text.h"
#include "printer_family.h"

namespace labelengine {

// Control bytes (below 0x20, and 0x7F) become blanks in every family; so do ZPL's "^" and "~"
// and MPCL's '"', '|', '{', '}' and '~'. A null text reads as empty.
LabelText guard_text(Family family, const char* text);
// The same for an item of a MaxiCode field, except on ZPL, whose MaxiCode field takes hex
// escapes: there "_", "^" and "~" are written "_5F", "_5E" and "_7E".
LabelText guard_maxicode_item(Family family, std::string_view item);

}  // namespace labelengine
