// What a module tells the host about a document at link time and on the ENUM requests: its
// description (message 6), the stocks it prints on (message 7) and its variant's name (message 8);
// and the resource that names the module's carrier.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "foundation/tables/fmt_contract.h"

struct TokenList;

namespace fmtframe {

struct DocumentDescription {
  const char* name;      // 119 NAME
  int16_t document;      // 118 ID, unique per carrier
  int16_t type;          // 229 TYPE: 1 package, 2 day, 3 UPS shipment, 5 DHL shipment
  const char* script;    // 165 SCRIPT
};

struct StockDescription {
  const char* name;        // 119 NAME
  const char* short_name;  // 177 SHORTNAME
  int16_t id;              // 118 ID
  int32_t length;          // 53 LENGTH, thousandths of an inch
  int32_t width;           // 89 WIDTH, thousandths of an inch
};

inline constexpr const char* kStandardVariant = "Standard";

// Message 6: the four tokens.
void frame_describe(TokenList* reply, const DocumentDescription& description);
// Message 7: a group of five tokens per stock, in the order given; none adds nothing.
void frame_add_stocks(TokenList* reply, std::span<const StockDescription> stocks);
// Message 8.
void frame_add_variant(TokenList* reply, const char* name);

// The bytes of resource 100 for the carrier: the magic and the carrier code, little-endian.
constexpr std::array<uint8_t, 6> frame_module_id(int16_t carrier) {
  constexpr uint32_t magic = foundation::kFormatMagic;
  return {static_cast<uint8_t>(magic), static_cast<uint8_t>(magic >> 8), static_cast<uint8_t>(magic >> 16),
          static_cast<uint8_t>(magic >> 24), static_cast<uint8_t>(carrier), static_cast<uint8_t>(carrier >> 8)};
}

}  // namespace fmtframe
