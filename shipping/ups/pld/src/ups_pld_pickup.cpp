// QUERY SHIPFILE: the pickup record numbers a close-out file needs.
#include "ups_pld_pickup.h"

#include <cstring>

#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_tags.h"
#include "ups/rating/ups_account_options.h"
#include "ups/data/ups_package_items.h"
#include "ups/pld/ups_pld_names.h"
#include "ups/pld/ups_pld_page.h"
#include "ups/pld/ups_pld_requests.h"
#include "ups/pld/ups_pld_shipper.h"
#include "ups/rating/ups_services.h"
#include "ups_link_tokens.h"

namespace ups {

namespace {

// Answers which pickup record numbers a close-out file calls for, by scanning its packages and
// reading the numbers kept in one tagged field. pld_pickup_kind sorts a package into one of four
// kinds, and that kind is then the index into the needed marks, the numbers and the reply names,
// so these orders must stay in step. ups_query_pickup_records checks the name, opens the file,
// looks up the shipper and adds five tokens to the reply for each kind found.
constexpr int16_t kUnexpectedContent = 2;
constexpr int16_t kInvalidCommand = 3;

struct PickupReply {
  const char* name;
  int16_t token;
};

// By kind: basic, hundredweight, GroundSaver, consignee billing.
constexpr PickupReply kReplies[4] = {
    {"UPS Pickup Record No.", 293},
    {"UPS Hundredweight Pickup Record No.", 437},
    {"UPS GroundSaver Pickup Record No.", 295},
    {"UPS Consignee Billing Pickup Record No.", 364},
};
// The order of the reply.
constexpr PickupKind kReplyOrder[4] = {kPickupBasic, kPickupConsigneeBilling, kPickupHundredweight, kPickupGroundSaver};

}  // namespace

std::optional<PickupKind> pld_pickup_kind(const UpsPackageRecord& package, bool waybill_shipper) {
  // The order of the tests is the precedence: a package flagged for both consignee billing and
  // hundredweight counts as consignee billing.
  if (package.consignee_billing) return kPickupConsigneeBilling;
  if (package.cwt_member) return kPickupHundredweight;
  if (package.groundsaver) return kPickupGroundSaver;
  if (ups_is_domestic_service(package.service) || !waybill_shipper) return kPickupBasic;
  return std::nullopt;
}

std::array<std::string, 4> pld_pickup_numbers(TransactionFile& file) {
  std::array<std::string, 4> numbers;
  std::span<const uint8_t> field;
  if (!trn_find_tagged_field(file, kPickupTagField, field)) return numbers;
  // A field shorter than four widths leaves the remaining texts empty. strnlen keeps a number that
  // fills its width without a NUL.
  for (size_t i = 0; i < numbers.size(); ++i) {
    size_t from = i * kPickupNumberWidth;
    if (from >= field.size()) break;
    size_t width = std::min(kPickupNumberWidth, field.size() - from);
    const char* text = reinterpret_cast<const char*>(field.data() + from);
    numbers[i].assign(text, strnlen(text, width));
  }
  return numbers;
}

int16_t ups_query_pickup_records(TokenList* request, TokenList* reply) {
  const char* given = link_tokens::text(request, link_tokens::kId);
  if (given == nullptr) return kInvalidCommand;
  std::string path;
  if (!pld_checked_close_out(given, path)) return kUnexpectedContent;
  TransactionFile file;
  uint16_t status = 0;
  if (!trn_open(path.c_str(), kTrnCloseOutFile, ups_item_types(), file, status, false, {})) return kUnexpectedContent;

  TrnFileNameParts parts{};
  bool waybill = false;
  // When the name cannot be parsed or the shipper is not found, waybill stays false, so
  // international packages count as basic.
  if (trn_parse_file_name(path.c_str(), parts) != 0) {
    const foundation::ShipperTable& table = ups_server().shippers;
    size_t index = 0;
    if (foundation::shp_find_shipper(nullptr, static_cast<int16_t>(parts.shipper), 0, &table, &index, 0) == 0 &&
        table.record_size >= sizeof(foundation::UpsShipperRecord)) {
      const foundation::UpsShipperRecord shipper = pld_shipper_at(table, index);
      // A PLD shipper gets success with nothing added to the reply.
      if (ups_shipper_pld(shipper)) return 0;
      waybill = ups_shipper_waybill(shipper);
    }
  }

  bool needed[4] = {};
  int found = 0;
  TransactionItemPtr tree;
  uint32_t position = 0;
  for (int ok = trn_get_from(file, tree, position); ok && found < 4; ok = trn_get_next(file, tree, position)) {
    UpsPackageRecord package{};
    // Copying the smaller size leaves the fields past the end of a short item zero.
    std::memcpy(&package, tree->bytes().data(), std::min(tree->bytes().size(), sizeof package));
    std::optional<PickupKind> kind = pld_pickup_kind(package, waybill);
    // Counts distinct kinds, so the scan ends early once all four have been seen. Packages of
    // kinds 1, 0, 0 give found = 2, and the reply lists kind 0 before kind 1.
    if (kind && !needed[*kind]) {
      needed[*kind] = true;
      ++found;
    }
  }
  const std::array<std::string, 4> numbers = pld_pickup_numbers(file);
  for (PickupKind kind : kReplyOrder) {
    if (!needed[kind]) continue;
    link_tokens::add_short(reply, link_tokens::kAccFormat, 3);
    link_tokens::add_short(reply, link_tokens::kAccLength, 10);
    link_tokens::add_text(reply, link_tokens::kAccName, kReplies[kind].name);
    link_tokens::add_short(reply, link_tokens::kAccToken, kReplies[kind].token);
    link_tokens::add_text(reply, link_tokens::kAccValue, numbers[kind]);
  }
  return 0;
}

}  // namespace ups
