// The UPS MaxiCode data: a list of texts, each ended by a NUL, of which the engine uses items 0
// (postal code), 1 (country code), 2 (class of service) and 3 to 13 (the rest of the message).
#pragma once

#include <string_view>

#include "formats/engine/label_text.h"
#include "printer_family.h"

namespace labelengine {

inline constexpr int kMaxiCodeItems = 14;

// Item n, found by skipping n texts; an empty text ends the list, and every later item reads as
// that empty text.
const char* lbl_list_item(const char* list, int n);

struct MaxiCodeItems {
  LabelText item[kMaxiCodeItems];
};

// Items 0 to 13 guarded for the family's printer; item 0 as it stands, the others empty when
// they hold only blanks.
MaxiCodeItems read_maxicode_items(Family family, const char* list);

// The structured carrier message with its RS, GS and EOT bytes: "[)>" RS "01" GS "96", items 0
// to 12 each followed by GS, item 13, RS, EOT.
LabelText maxicode_message(const MaxiCodeItems& items);

}  // namespace labelengine
