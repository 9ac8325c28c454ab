// The one-line form of the address record.
#include "address_tokens.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace kmrnaadt {
namespace {

// Turns an address record into a single text and back. Writer and reader go through the fields by
// position, so a change of order or a new field has to be made in both; this list, which both loop
// over, keeps the six texts after the country id in step.
constexpr Field kLeadingTexts[] = {Field::company, Field::contact,      Field::address1, Field::address2,
                                   Field::city,    Field::state};

template <typename Number>
Number read_number(std::string_view text) {
  // The whole text must be a number that fits the type: "12a" gives 0, and so does "70000" for an
  // int16_t.
  Number value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

std::string address_to_line(const AddressReader& record) {
  std::string line;
  auto put = [&line](std::string_view text) {
    line.append(text);
    line += kFieldEnd;
  };
  put(record.text(Field::postal));
  put(std::to_string(record.country()));
  for (Field field : kLeadingTexts) put(record.text(field));
  put(record.text(Field::country_name));
  put(record.text(Field::phone));
  put(record.residential() ? "1" : "0");
  put(std::to_string(record.zip_number()));
  return line;
}

void address_from_line(AddressView& record, std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    size_t end = line.find(kFieldEnd);
    fields.push_back(line.substr(0, end));
    // The separator after the last field leaves an empty rest, which ends the loop without adding
    // a field; empty fields in between are kept.
    line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
  }
  auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };

  record.clear();
  record.set_text(Field::postal, field(0));
  record.set_country(read_number<int16_t>(field(1)));
  size_t at = 2;
  for (Field text : kLeadingTexts) record.set_text(text, field(at++));
  record.set_text(Field::country_name, field(at++));
  record.set_text(Field::phone, field(at++));
  record.set_residential(field(at++) == "1");
  record.set_zip_number(read_number<uint32_t>(field(at)));
}

}  // namespace kmrnaadt
