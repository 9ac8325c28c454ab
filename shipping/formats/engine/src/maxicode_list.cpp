// The MaxiCode list and the structured message the printers encode.
#include "maxicode_list.h"

#include <cstring>
#include <utility>

#include "text_guard.h"

namespace labelengine {
namespace {

// Reads the NUL-separated MaxiCode list into guarded items and joins them into one message with
// its control bytes.
constexpr char kRs = 0x1E;
constexpr char kGs = 0x1D;
constexpr char kEot = 0x04;

bool only_blanks(const LabelText& text) { return text.find_first_not_of(' ') == LabelText::npos; }

}  // namespace

const char* lbl_list_item(const char* list, int n) {
  // Stopping at an empty text keeps the walk inside the list, however large n is.
  for (int i = 0; i < n && *list != '\0'; ++i) list += std::strlen(list) + 1;
  return list;
}

MaxiCodeItems read_maxicode_items(Family family, const char* list) {
  MaxiCodeItems items;
  for (int n = 0; n < kMaxiCodeItems; ++n) {
    LabelText item = guard_maxicode_item(family, lbl_list_item(list, n));
    // Blanks in item 0 survive, so its width is kept.
    if (n > 0 && only_blanks(item)) item.clear();
    items.item[n] = std::move(item);
  }
  return items;
}

LabelText maxicode_message(const MaxiCodeItems& items) {
  LabelText message = "[)>";
  message += kRs;
  message += "01";
  message += kGs;
  message += "96";
  // The last item stays out of the loop because RS, not GS, follows it.
  for (int n = 0; n < kMaxiCodeItems - 1; ++n) {
    message += items.item[n];
    message += kGs;
  }
  message += items.item[kMaxiCodeItems - 1];
  message += kRs;
  message += kEot;
  return message;
}

}  // namespace labelengine
