/*
 * Checks a shipper row for faults and writes rows to the server log. Both jobs rebuild the address
 * with row_address and read its fixed-width fields through text_of. validate_shipper returns a
 * code and leaves the row as it is, so storing that code in row.status is up to the caller;
 * log_shipper prints the stored status and does not check again. log_shipper_table passes the same
 * list of uses to log_shipper for every row.
 */
#include "shipper_validation.h"

#include <strings.h>

#include <cctype>
#include <string>

#include "byte_fields.h"
#include "dravenpo/program_table.h"
#include "foundation/base/error_table.h"
#include "foundation/ipc/address_stubs.h"
#include "foundation/server/server_log.h"

namespace shiphub {
namespace {

// N is deduced from the array itself, so the width handed to field_text cannot disagree with the
// field. A plain char pointer does not compile here.
template <size_t N>
std::string text_of(const char (&field)[N]) {
  return field_text(reinterpret_cast<const uint8_t*>(field), N);
}

// Empty text counts as blank too, because find_first_not_of finds nothing in it.
bool blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

void line(const char* label, const std::string& value) {
  foundation::srv_logf(foundation::kLogPlain, "  %s %s", label, value.c_str());
}

// An id the program table lacks still gets a readable name: 77 becomes "Program 77".
std::string program_name(int16_t id) {
  const dravenpo::Program* program = dravenpo::find_program(id);
  if (program != nullptr) return program->name;
  return "Program " + std::to_string(id);
}

}  // namespace

bool abbreviation_is_valid(const std::string& abbreviation) {
  // The empty test comes first because [0] needs a character. The cast is needed since isalpha is
  // undefined for negative char values.
  if (abbreviation.empty() || !std::isalpha(static_cast<unsigned char>(abbreviation[0]))) return false;
  for (char c : abbreviation) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// The order of the checks decides the code: a row with a blank company and a bad abbreviation
// reports the company.
int16_t validate_shipper(const ShipperRow& row, std::span<const ShipperRow> table) {
  StandardAddressRecord address = row_address(row);
  if (int16_t status = foundation::na_validate_addr(reinterpret_cast<const AddressRecord*>(&address)); status != 0) {
    return status;
  }
  if (blank(text_of(address.company))) return kStatusInvalidCompany;
  if (blank(text_of(address.contact))) return kStatusInvalidContact;
  if (blank(text_of(address.phone))) return kStatusInvalidPhone;
  const std::string abbreviation = row_abbreviation(row);
  if (!abbreviation_is_valid(abbreviation)) return kStatusInvalidAbbreviation;
  for (const ShipperRow& other : table) {
    // Skipping the row's own id lets a row already in the table be checked without clashing with
    // itself. Case is ignored, so "acme" clashes with "ACME".
    if (other.id != row.id && strcasecmp(row_abbreviation(other).c_str(), abbreviation.c_str()) == 0) {
      return kStatusDuplicateAbbreviation;
    }
  }
  return 0;
}

void log_shipper(const ShipperRow& row, std::span<const ShipperUse> uses) {
  using foundation::srv_logf;
  if (row.status != 0) {
    srv_logf(foundation::kLogError, "Shipper Information: (%s)", foundation::err_text(row.status));
  } else {
    srv_logf(foundation::kLogPlain, "Shipper Information:");
  }
  StandardAddressRecord address = row_address(row);
  const auto* record = reinterpret_cast<const AddressRecord*>(&address);
  line("Company Name:", text_of(address.company));
  line("Contact:", text_of(address.contact));
  line("Address:", text_of(address.address1));
  if (!blank(text_of(address.address2))) line("        ", text_of(address.address2));
  line("City:", text_of(address.city));
  line("State/Province:", text_of(address.state));
  line("Postal Code:", text_of(address.postal));
  line("Country:", foundation::na_get_country_name(record));
  line("Phone:", text_of(address.phone));
  line("Residential:", (address.flags & kAddressResidential) ? "Yes" : "No");
  line("Country ID:", std::to_string(address.country_id));
  line("Abbreviation:", row_abbreviation(row));
  bool used = false;
  for (const ShipperUse& use : uses) {
    // The uses cover the whole table, so those of other shippers are passed over; the heading
    // waits for the first match, which leaves the "None" form for a row without one.
    if (use.shipper != row.id) continue;
    if (!used) srv_logf(foundation::kLogPlain, "  Programs using this Shipper: ");
    used = true;
    srv_logf(foundation::kLogPlain, "    %s on %s", program_name(use.program).c_str(), use.machine.c_str());
  }
  if (!used) srv_logf(foundation::kLogPlain, "  Programs using this Shipper: None");
}

void log_shipper_table(const ShipperTable& table, std::span<const ShipperUse> uses) {
  // The casts give the variadic call the short that %hd expects instead of a size_t.
  foundation::srv_logf(foundation::kLogPlain, "Shipper Limit: %hd", static_cast<int16_t>(table.capacity));
  foundation::srv_logf(foundation::kLogPlain, "Shippers Used: %hd", static_cast<int16_t>(table.rows.size()));
  for (const ShipperRow& row : table.rows) log_shipper(row, uses);
}

}  // namespace shiphub
