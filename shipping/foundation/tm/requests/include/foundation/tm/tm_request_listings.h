// Listings of what can be closed out, unbanded or deleted, and deleting close-out and PLD files by
// the names those listings gave.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/tm/tm_file.h"

struct TokenList;

// LIST BAND: the days on which the shipper has shipments that a close-out would take (with
// match_value not -1, only those whose SERVICE field equals it), newest first; per day 119 NAME =
// the date as text and 118 ID = the day as a DateLong.
[[nodiscard]] uint16_t trn_list_bands(TransactionFile& transactions, int shipper, int32_t match_value, TokenList* reply);

struct TrnCloseOutSelection {
  int32_t day = -1;  // a DateLong, or -1 for every day
  int sequence = -1;
  int carrier = 0;
  int shipper = -1;
  int32_t match_value = -1;  // the SERVICE field of a file's first shipment, or -1
};

// LIST UNBAND: the close-out files of directory that match, in ascending (or descending) name order;
// per file 119 NAME = the date as text, " #" and the sequence plus 1, and 118 ID = directory and
// file name. types opens a file whose first shipment is compared with match_value (a file that
// cannot be opened is listed).
[[nodiscard]] uint16_t trn_list_unbanded(const TrnCloseOutSelection& selection, const std::string& directory,
                           std::span<const ItemTypeEntry> types, bool descending, TokenList* reply);

// The closed days a day document can print: LIST UNBAND of every close-out file of the carrier and
// shipper in directory ("" for the current one), oldest first, with no check of their shipments.
[[nodiscard]] uint16_t trn_list_closed_days(int carrier, int shipper, const std::string& directory, TokenList* reply);

// DEL: every 118 ID names a close-out or PLD file as the listings gave it, in directory; the files
// are deleted. 12, with nothing deleted, when any name is not one of those.
[[nodiscard]] uint16_t trn_delete_id_files(TokenList* request, const std::string& directory);

// given is directory followed by a name, or the name alone; the name must be eight base-50 digits
// ("_" the seventh) and ".SHP", or with pld also any seventh digit and ".PLD". True with path set
// to the file in directory; false for anything else.
[[nodiscard]] bool trn_checked_close_out_path(const char* given, const std::string& directory, bool pld, std::string& path);

// The names (without directory) of the regular files in directory ("" for the current one) that
// match pattern, where '?' stands for any one character; in ascending byte order, which is also
// the order of the base-50 digits.
std::vector<std::string> trn_matching_files(const std::string& directory, const std::string& pattern);
