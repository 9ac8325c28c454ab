// QUERY ITEM: shipments found by MSN, by an index or by a walk, filtered by field values, and
// the fields the request names added to the reply for each one found.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_layout.h"

struct TokenList;

// The request from its third item on: with 197 FILENAME the close-out file of that name (as a
// listing gave it, in directory) is searched instead of the transactions file. 256 MSN searches
// by MSN where the file allows it; otherwise the first item whose field has an index gives the
// index value. Items 118 ID and 256 MSN (when MSN is not searched by) name output fields by their
// field id; every other item with a field row is a filter. 0 when at least one shipment matched,
// 35 when none did or nothing was to be searched, 12 for a file name that is not a close-out file.
[[nodiscard]] uint16_t trn_query_item(TokenList* request, TokenList* reply, TransactionFile& transactions,
                        std::span<const FieldRow> fields, const std::string& directory,
                        std::span<const ItemTypeEntry> types);
