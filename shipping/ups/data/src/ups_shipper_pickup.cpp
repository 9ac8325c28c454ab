// MODIFY SHIPFILE: the pickup record numbers of a close-out file, kept in its tag record as
// tagged field 1 (four 15-byte texts: basic, hundredweight, GroundSaver, consignee billing).
#include <array>
#include <cstring>
#include <string>

#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_tags.h"
#include "ups/data/ups_shipper_requests.h"
#include "ups_shipper_handlers.h"
#include "ups_shipper_tokens.h"

namespace ups {
namespace {

constexpr int16_t kUnexpectedContent = 2;
constexpr int16_t kInvalidCommand = 3;
constexpr int16_t kFileMissing = 12;
constexpr int16_t kWriteFailure = 50;
constexpr int16_t kInvalidLength = 111;
constexpr int16_t kPickupField = 1;
constexpr size_t kPickupText = 15;  // 14 characters and the NUL
// The position here is also the slot in the record: kPkupNoGs is index 2, so its text fills bytes
// 30 to 44 of the 60.
constexpr int16_t kPickupTokens[4] = {tok::kPkupNoBasic, tok::kPkupNoCwt, tok::kPkupNoGs, tok::kPkupNoCb};

using PickupRecord = std::array<uint8_t, 4 * kPickupText>;

// Closes the file on whichever return path is taken, and does nothing when the open failed.
class OpenFile {
 public:
  ~OpenFile() {
    if (file.is_open()) trn_close(file);
  }
  TransactionFile file;
};

}  // namespace

// Checks the name and the texts first, then opens the file, reads or creates the field, changes
// the slots that were sent and writes the record back.
int16_t ups_modify_pickup_numbers(TokenList* request) {
  std::string given;
  if (!tok::get_text(request, tok::kId, 0, &given)) return kInvalidCommand;
  TrnFilePlace place = ups_file_place();
  std::string path;
  if (!trn_checked_close_out_path(given.c_str(), place.directory, false, path)) return kFileMissing;

  // Every text is checked before the file is touched.
  std::string texts[4];
  bool given_texts[4] = {};
  for (int i = 0; i < 4; ++i) {
    given_texts[i] = tok::get_text(request, kPickupTokens[i], 0, &texts[i]);
    // A length of 14 passes and 15 is refused, as the NUL would no longer fit. A token that was
    // not sent leaves an empty text.
    if (texts[i].size() >= kPickupText) return kInvalidLength;
  }

  OpenFile open;
  uint16_t status = 0;
  if (trn_open(path.c_str(), kTrnCloseOutFile, place.types, open.file, status, false, {}) == 0)
    return kUnexpectedContent;
  // Starts as zeros, which is also what gets stored when the file has no such field yet, so that
  // the replace at the end has a field to work on.
  PickupRecord pickup{};
  std::span<const uint8_t> stored;
  if (trn_find_tagged_field(open.file, kPickupField, stored) != 0) {
    // Any length but 60 is refused, because the slots could not be located in it.
    if (stored.size() != pickup.size()) return kUnexpectedContent;
    std::memcpy(pickup.data(), stored.data(), pickup.size());
  } else if (trn_put_tagged_field(open.file, kPickupField, pickup) == 0) {
    return kWriteFailure;
  }
  for (int i = 0; i < 4; ++i) {
    // An absent token keeps the stored number, while one sent with an empty text clears it.
    if (!given_texts[i]) continue;
    uint8_t* slot = pickup.data() + i * kPickupText;
    // Cleared first so that a shorter text leaves no tail of the old one and ends in a NUL.
    std::memset(slot, 0, kPickupText);
    std::memcpy(slot, texts[i].data(), texts[i].size());
  }
  return trn_replace_tagged_field(open.file, kPickupField, pickup) != 0 ? 0 : kWriteFailure;
}

}  // namespace ups
