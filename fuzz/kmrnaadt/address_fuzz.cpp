// Any text as a token line and as setter input, in both layouts: fields stay within the record
// and keep their terminators.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "address_format.h"
#include "address_rules.h"
#include "address_tokens.h"

namespace {

void exercise(kmrnaadt::AddressView& view, const std::string& text) {
  kmrnaadt::address_from_line(view, text);
  // Every setter may refuse the text; only a crash or a write past the record is a finding.
  kmrnaadt::CountryChange country;
  (void)kmrnaadt::set_country(view, view.country() != 998 ? 998 : 999, &country);
  kmrnaadt::StateChange state;
  (void)kmrnaadt::set_state(view, text.c_str(), &state);
  kmrnaadt::PostalChange postal;
  (void)kmrnaadt::set_postal(view, text.c_str(), &postal);
  (void)kmrnaadt::set_phone(view, text.c_str());
  kmrnaadt::validate_address(view);
  char lines[6 * 41 + 1];
  (void)kmrnaadt::format_address(view, 6, 40, lines, 0xFF);
  kmrnaadt::address_to_line(view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  unsigned char bytes[sizeof(AddressRecord) + 16];
  for (uint16_t layout : {uint16_t{0}, kAddressExpanded}) {
    std::memset(bytes, 0xEE, sizeof bytes);
    bytes[0] = static_cast<unsigned char>(layout);
    bytes[1] = 0;
    kmrnaadt::AddressView view(bytes);
    exercise(view, text);
    size_t used = layout == kAddressExpanded ? sizeof(AddressRecord) : sizeof(StandardAddressRecord);
    for (size_t i = used; i < sizeof bytes; ++i)
      if (bytes[i] != 0xEE) std::abort();
  }
  return 0;
}
