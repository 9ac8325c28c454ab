// The transmission listing of a shipper's PLD files.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/base/date.h"
#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_request_listings.h"
#include "ups/pld/ups_pld_names.h"
#include "ups/pld/ups_pld_requests.h"
#include "ups_link_tokens.h"
// The Transaction Manager's listing of the files matching a close-out name pattern.

namespace ups {

namespace {

// Lists a shipper's PLD files from the transactions directory, sent and unsent alike.
// ups_list_transmissions builds a name pattern, parses the date and sequence out of each matching
// name without opening the file, sorts the entries by shown text and appends text and path pairs
// to the reply. With older_only it keeps those past the age limit below and reverses the order.
constexpr int32_t kDeletableAfterDays = 13;

struct Entry {
  std::string text;  // what the listing shows
  std::string name;
  bool operator<(const Entry& other) const { return text != other.text ? text < other.text : name < other.name; }
};

}  // namespace

int16_t ups_list_transmissions(const foundation::UpsShipperRecord& shipper, bool older_only, TokenList* reply) {
  const std::string& directory = ups_server().transactions_directory;
  char pattern[64] = {};
  if (trn_file_name(pattern, sizeof pattern, kTrnCloseOutFile, "", kUpsCarrier, -1, shipper.head.id, -1) == 0) return 3;
  // A '?' in the seventh place matches whatever mark the file has there.
  std::string pld_pattern = pld_renamed(pattern, '?', "PLD");

  foundation::DateRec now{};
  foundation::date_now(&now);
  const foundation::DateLong today = foundation::date_to_long(now);
  std::vector<Entry> entries;
  for (const std::string& name : trn_matching_files(directory, pld_pattern)) {
    TrnFileNameParts parts{};
    // The parser is given the close-out form of the name; names it can't read are skipped without
    // an error.
    if (trn_parse_file_name(pld_renamed(name, kCloseOutMark, "SHP").c_str(), parts) == 0) continue;
    // The limit itself is excluded: 13 days old is left out, 14 is listed.
    if (older_only && foundation::date_days_between(parts.ship_date, today) <= kDeletableAfterDays) continue;
    char date[foundation::kDateTextSize];
    foundation::date_format(1, parts.ship_date, nullptr, date, sizeof date);
    char text[128];
    // The sequence in the name counts from 0 and is shown from 1.
    std::snprintf(text, sizeof text, "%-17s #%-2hd %s", date, static_cast<int16_t>(parts.sequence + 1),
                  pld_seventh(name) == kPldSent ? "(Xmitted)" : "");
    entries.push_back({text, directory + name});
  }
  std::sort(entries.begin(), entries.end());
  if (older_only) std::reverse(entries.begin(), entries.end());
  for (const Entry& entry : entries) {
    link_tokens::add_text(reply, link_tokens::kName, entry.text);
    link_tokens::add_text(reply, link_tokens::kId, entry.name);
  }
  return 0;
}

}  // namespace ups
