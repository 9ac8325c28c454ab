// Filling a UPS package record from the package tokens of a request.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"
#include "ups/data/ups_package_record.h"

struct TokenList;

namespace ups {

// Every package token present in the request sets its field; the rest stay. record holds a
// package record (the list state of START); a shorter span is left alone.
void ups_read_package_tokens(TokenList* request, std::span<uint8_t> record);
void ups_read_package_tokens(TokenList* request, UpsPackageRecord& record);

// The hazardous materials and third-party billing tokens into the package's child items (each
// created on its first token): 0, or 250 when a child cannot be added.
[[nodiscard]] int16_t ups_read_package_children(TokenList* request, const TransactionFile& file, TransactionItem& package);

}  // namespace ups
