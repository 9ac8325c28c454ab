// Numbering the PLD pages of a shipper's close-out files.
#include "ups/pld/ups_pld_page.h"

#include <cstring>

#include "foundation/server/server_gate.h"
#include "foundation/tm/tm_request_shipments.h"
#include "foundation/tm/tm_tags.h"
#include "platform/mutex.h"
#include "ups/data/ups_package_items.h"
#include "ups/pld/ups_pld_shipper.h"
#include "ups/data/ups_server_state.h"

namespace ups {

namespace {

// Gives a close-out its PLD sequence, book and page. ups_next_pld_page takes the lock, advances
// the shipper's control record, saves it and stores the numbers as a tagged field in the
// close-out, where pld_read_tag_info finds them later.
constexpr int16_t kUnexpectedContent = 2;
constexpr int16_t kFileWriteFailure = 50;
constexpr int16_t kLastPage = 99;

// One mutex for the whole process, created on first use.
platform::Mutex& page_mutex() {
  static platform::Mutex instance;
  return instance;
}

// Holds the lock for a scope and unlocks only if locking worked, so status() must be checked
// before relying on it.
class Held {
 public:
  explicit Held(platform::Mutex& mutex) : mutex_(mutex), status_(foundation::srv_lock(&mutex)) {}
  ~Held() {
    if (status_ == 0) foundation::srv_unlock(&mutex_);
  }
  int16_t status() const { return status_; }

 private:
  platform::Mutex& mutex_;
  int16_t status_;
};

// The page after the control record's current one.
void advance(foundation::UpsControlRecord& control) {
  control.pld_pages += 1;
  if (control.pld_book != 2) control.pld_book = 1;
  if (control.pld_page < kLastPage) {
    control.pld_page = static_cast<int16_t>(control.pld_page + 1);
  } else {
    control.pld_book = control.pld_book == 1 ? 2 : 1;
    control.pld_page = 0;
  }
}

// 0, or the status. A PLD field of another size was not written here, and one appended after it
// would never be read: the readers take the first.
int16_t store_tag(TransactionFile& file, const PldTagInfo& info) {
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(&info), sizeof info);
  std::span<const uint8_t> present;
  if (trn_find_tagged_field(file, kPldTagField, present)) {
    if (present.size() != sizeof info) return kUnexpectedContent;
    return trn_replace_tagged_field(file, kPldTagField, bytes) != 0 ? 0 : kFileWriteFailure;
  }
  return trn_put_tagged_field(file, kPldTagField, bytes) != 0 ? 0 : kFileWriteFailure;
}

}  // namespace

bool pld_read_tag_info(TransactionFile& file, PldTagInfo& info) {
  std::span<const uint8_t> bytes;
  // A longer field is accepted and its start is used; a shorter one would leave info partly
  // unfilled.
  if (!trn_find_tagged_field(file, kPldTagField, bytes) || bytes.size() < sizeof info) return false;
  std::memcpy(&info, bytes.data(), sizeof info);
  return true;
}

int16_t ups_next_pld_page(size_t shipper_index, const char* close_out) {
  // Held to the end, so two callers can't read the same control record and hand out the same page.
  Held held(page_mutex());
  if (held.status() != 0) return held.status();
  UpsServer& server = ups_server();
  if (close_out == nullptr || !server.resources || shipper_index >= server.shippers.count()) return kUnexpectedContent;
  TransactionFile file;
  uint16_t status = 0;
  // Opened before the numbers advance, so a close-out that can't be opened uses up no page.
  if (!trn_open(close_out, kTrnCloseOutFile, ups_item_types(), file, status, false, {})) return kUnexpectedContent;

  const foundation::UpsShipperRecord shipper = pld_shipper_at(server.shippers, shipper_index);
  foundation::UpsControlRecord control = pld_read_control(*server.resources, shipper).value_or(foundation::UpsControlRecord{});
  advance(control);
  // Saved before the tag is stored: if the tag then fails, a page is skipped, but none is given
  // out twice.
  if (!pld_write_control(*server.resources, shipper, control)) return kFileWriteFailure;
  PldTagInfo info{};
  info.sequence = static_cast<int32_t>(control.pld_pages);
  info.book = control.pld_book == 2 ? shipper.pld_book2 : shipper.pld_book1;
  info.page = control.pld_page;
  return store_tag(file, info);
}

}  // namespace ups
