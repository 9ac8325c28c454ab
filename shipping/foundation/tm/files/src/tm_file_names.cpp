// Building and reading the Transaction Manager's file names.
#include "foundation/tm/tm_file_names.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>

// Turns a carrier, day, shipper and sequence into a file name and back, writing numbers in base 50
// with this string as the digits. A character's place is its value, so '0' is 8 and 'A' is 19, and
// changing the order would change the meaning of existing names. Building and parsing share the
// table and must keep the same field order.
const char trn_alphabet[51] = "!#$%'()-0123456789@ABCDEFGHIJKLMNOPQRSTUVWXYZ_`{}~";

namespace {

constexpr int kBase = 50;

bool digit(int value, char& out) {
  if (value < 0 || value >= kBase) return false;
  out = trn_alphabet[value];
  return true;
}

int value_of(char c) {
  const char* at = std::strchr(trn_alphabet, c);
  // strchr also finds the terminator, which would count as 50, so the zero character is ruled out.
  // Lower-case letters are no digits.
  return (c != '\0' && at != nullptr) ? static_cast<int>(at - trn_alphabet) : -1;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

int trn_file_name(char* out, size_t size, TrnFileKind kind, const char* directory, int carrier, int32_t ship_date,
                  int shipper, int sequence) {
  if (out == nullptr || size == 0) return 0;
  out[0] = '\0';
  const char* dir = directory ? directory : "";
  char carrier_digit;
  if (!digit(carrier, carrier_digit)) return 0;
  int written;
  if (kind == kTrnTransactionsFile) {
    written = std::snprintf(out, size, "%sTRANS.%c", dir, carrier_digit);
  } else {
    // A negative date, shipper or sequence leaves its question marks, which makes the name a
    // search pattern; trn_parse_file_name refuses such a name, as '?' is no digit.
    char day[4] = "???", ship[3] = "??", seq[2] = "?";
    if (ship_date >= 0) {
      // The day number is the upper half of the date. Day 26021 is 10, 20, 21 in base 50, or
      // "2BC"; with shipper 469 ("1A"), carrier 8 and sequence 9 the name is "2BC1A0_1.SHP".
      const int n = ship_date >> 16;
      if (!digit(n / (kBase * kBase), day[0]) || !digit(n % (kBase * kBase) / kBase, day[1]) ||
          !digit(n % kBase, day[2]))
        return 0;
    }
    // Two digits end at 2499; shipper 2500 gives a first digit of 50 and fails.
    if (shipper >= 0 && (!digit(shipper / kBase, ship[0]) || !digit(shipper % kBase, ship[1]))) return 0;
    if (sequence >= 0 && !digit(sequence, seq[0])) return 0;
    written = std::snprintf(out, size, "%s%s%s%c_%s.SHP", dir, day, ship, carrier_digit, seq);
  }
  // A cut-off name could denote another file, so out is emptied instead.
  if (written < 0 || static_cast<size_t>(written) >= size) {
    out[0] = '\0';
    return 0;
  }
  return 1;
}

int trn_parse_file_name(const char* name, TrnFileNameParts& parts) {
  if (name == nullptr) return 0;
  std::string_view text(name);
  size_t slash = text.find_last_of("/\\");
  if (slash != std::string_view::npos) text.remove_prefix(slash + 1);
  const size_t dot = text.find('.');
  const std::string_view base = text.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);

  if (equals_ignoring_case(base, "TRANS")) {
    const int carrier = extension.empty() ? -1 : value_of(extension[0]);
    if (carrier < 0) return 0;
    parts = TrnFileNameParts{kTrnTransactionsFile, carrier, 0, 0, 0};
    return 1;
  }
  if (base.size() != 8 || base[6] != '_') return 0;
  int v[7];
  for (int i = 0, at = 0; i < 8; ++i) {
    // Skips the underscore, so v holds three day digits, two shipper digits, the carrier and the
    // sequence.
    if (i == 6) continue;
    if ((v[at++] = value_of(base[i])) < 0) return 0;
  }
  const int day = v[0] * kBase * kBase + v[1] * kBase + v[2];
  // Three digits reach 124999, which would not survive the shift by 16.
  if (day > 0x7fff) return 0;  // beyond the day numbers a DateLong holds
  parts = TrnFileNameParts{kTrnCloseOutFile, v[5], static_cast<uint32_t>(day) << 16, v[3] * kBase + v[4], v[6]};
  return 1;
}
