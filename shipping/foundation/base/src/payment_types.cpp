// COD payment-type texts.
#include "foundation/base/payment_types.h"

#include <cstring>
#include <string>

namespace foundation {

void txt_payment_types(uint16_t bits, char* out, size_t width) {
  static const char* const kNames[] = {"Cash / ", "Cashiers Check / ", "Business Check / ", "Money Order / ",
                                       "Personal Check / "};
  std::string text;
  if ((bits & 0x1F) == 0x1F) {
    text = "Any payment type";
  } else {
    for (int bit = 0; bit < 5; ++bit) {
      if ((bits & (1u << bit)) != 0) text += kNames[bit];
    }
    if (text.size() >= 3) text.resize(text.size() - 3);
    if (text == "Cash") text += " Only";
  }
  if (text.size() > width) text.resize(width);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::memcpy(out, text.c_str(), text.size() + 1);
}

}  // namespace foundation
