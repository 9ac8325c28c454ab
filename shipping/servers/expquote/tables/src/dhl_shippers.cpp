/*
 * Checks, reports, loads and frees the DHL shippers and hands out their running numbers.
 * dhl_load_shippers gives the foundation callbacks that turn raw rows into records for the check
 * and the report. The invoice counter and the last airbill share one control record per shipper,
 * which dhl_change_control reads, changes and writes under a single lock. The numbering functions
 * pass it a change that picks the next number, and give that number out only once it is stored.
 * Resources come from dhl_server() and must be open before a load.
 */
#include "expquote/tables/dhl_shippers.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "expquote/tables/dhl_airbill.h"
#include "expquote/tables/dhl_server_state.h"
#include "expquote/tables/dhl_stations.h"
#include "foundation/server/server_gate.h"
#include "foundation/server/server_log.h"
#include "platform/mutex.h"

namespace dhl {
namespace {

constexpr int16_t kStatusStoreFailed = 999;

template <size_t N>
std::string text_of(const char (&field)[N]) {
  // A stored field may be full to its last byte without a closing zero, so the length stops at N.
  return std::string(field, strnlen(field, N));
}

const char* on_off(bool on) { return on ? "On" : "Off"; }
const char* yes_no(bool yes) { return yes ? "Yes" : "No"; }

// The airbill numbers and the band's invoice counter share the record: one lock for both.
platform::Mutex* control_mutex() {
  // call_once makes the mutex at first use, even when several clients arrive together.
  static std::once_flag made;
  static std::unique_ptr<platform::Mutex> mutex;
  std::call_once(made, [&] { mutex = std::make_unique<platform::Mutex>(); });
  return mutex.get();
}

// Holds a process mutex for a scope once taken.
class Held {
 public:
  explicit Held(platform::Mutex* mutex) : mutex_(mutex), status_(foundation::srv_lock(mutex)) {}
  ~Held() {
    // Unlocks only what was really taken; after a failed lock another holder may have it.
    if (status_ == 0) foundation::srv_unlock(mutex_);
  }
  // A copy would unlock the same mutex a second time.
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  // Any failure to lock is reported as 127.
  int16_t status() const { return status_ != 0 ? kStatusMutexTimeout : 0; }

 private:
  platform::Mutex* mutex_;
  int16_t status_;
};

// Copies rather than casts, because a row in the table need not be aligned. The bytes must hold a
// full record, the size that the load plan asks for.
foundation::DhlShipperRecord record_of(const uint8_t* bytes) {
  foundation::DhlShipperRecord record{};
  std::memcpy(&record, bytes, sizeof record);
  return record;
}

}  // namespace

int dhl_account_valid(const char* account) {
  if (account == nullptr || std::strlen(account) != 9) return 0;
  for (int n = 0; n < 9; ++n) {
    if (!std::isdigit(static_cast<unsigned char>(account[n]))) return 0;
  }
  // Digits counted from 1: weight 1 on 1, 3, 6, 8 and 3 on 2, 5, 7, 9; digit 4 is the check.
  constexpr int kWeights[9] = {1, 3, 1, 0, 3, 1, 3, 1, 3};
  int sum = 0;
  for (int n = 0; n < 9; ++n) sum += kWeights[n] * (account[n] - '0');
  // For 123?56789 the sum is 1 + 6 + 3 + 15 + 6 + 21 + 8 + 27 = 87, so the check digit is 10 - 7 =
  // 3. The outer remainder turns 10 into 0 when the sum ends in 0.
  return account[3] - '0' == (10 - sum % 10) % 10 ? 1 : 0;
}

// The first failure decides the status, in the order account, system number, postal code, airbill
// numbers.
int16_t dhl_check_shipper(const foundation::DhlShipperRecord& record) {
  if (!dhl_account_valid(record.account)) return kStatusInvalidAccount;
  if (std::strlen(record.system_number) != 4) return kStatusInvalidSystemNumber;
  for (int n = 0; n < 4; ++n) {
    if (!std::isalnum(static_cast<unsigned char>(record.system_number[n]))) return kStatusInvalidSystemNumber;
  }
  if (dhl_station_of(record.head.postal).code.empty()) return kStatusInvalidPostal;
  // The range matters only when numbers are generated; other shippers may leave it blank.
  if (record.flags & foundation::kDhlAutoAirbill) {
    const std::string first = text_of(record.first_airbill), last = text_of(record.last_airbill);
    if (!num_mod7_valid(first.c_str()) || !num_mod7_valid(last.c_str()) || first > last) return kStatusInvalidAirbill;
    const DhlControlRecord control = dhl_read_control(record);
    const std::string used = text_of(control.last_airbill);
    // An empty last number is fine, as it means that none was handed out yet.
    if (!used.empty() && !num_mod7_valid(used.c_str())) return kStatusInvalidAirbill;
  }
  return 0;
}

void dhl_report_shipper(const foundation::DhlShipperRecord& record) {
  const DhlControlRecord control = dhl_read_control(record);
  const uint16_t flags = record.flags;
  // Formats with one %s ignore the second argument, so a single helper serves both forms.
  auto line = [](const char* format, const char* a, const char* b = "") {
    foundation::srv_logf(foundation::kLogPlain, format, a, b);
  };
  line("    DHL Account Number:             %s", text_of(record.account).c_str());
  line("    DHL System Number:              %s", text_of(record.system_number).c_str());
  line("    Telex/Fax Number:               %s", text_of(record.fax).c_str());
  line("    Airport (IATA) Code:            %s", text_of(record.airport).c_str());
  line("    SSN/EIN or VAT Number:          %s", text_of(record.tax_id).c_str());
  // Takes a number, so it cannot go through the text helper; 7 is shown as 0007.
  foundation::srv_logf(foundation::kLogPlain, "    Last Invoice Number Used:       %04hd", control.last_invoice);
  line("    Auto-Generate Airbill Numbers:  %s", on_off(flags & foundation::kDhlAutoAirbill));
  if (flags & foundation::kDhlAutoAirbill) {
    line("      Airbill Number Range:         %s-%s", text_of(record.first_airbill).c_str(),
         text_of(record.last_airbill).c_str());
    line("      Last Airbill Number Used:     %s", text_of(control.last_airbill).c_str());
  }
  line("    Print USA Domestic Label:       %s", yes_no(flags & foundation::kDhlDomesticLabel));
  line("    Using Customized Rates:         %s", yes_no(flags & foundation::kDhlCustomRates));
  line("    Dimensional Rating:             %s", yes_no(flags & foundation::kDhlDimensionalRating));
  line("    Test Mode for Transmitting:     %s", yes_no(flags & foundation::kDhlTestTransmission));
}

int16_t dhl_load_shippers() {
  DhlServer& server = dhl_server();
  if (!server.resources) return kStatusStoreFailed;
  foundation::ShipperInfoPlan plan;
  plan.resource_id = kShipperResource;
  plan.record_size = sizeof(foundation::DhlShipperRecord);
  // This is the size of the resource behind head.owned_resource, which dhl_read_control reads.
  plan.control_size = sizeof(DhlControlRecord);
  plan.first_resource_id = kFirstShipperResource;
  foundation::ShipperCallbacks callbacks;
  // Adding or removing a shipper needs no further DHL work; 0 accepts the new one.
  callbacks.create = [](uint8_t*) -> int16_t { return 0; };
  callbacks.remove = [](uint8_t*) {};
  callbacks.check = [](const uint8_t* bytes) { return dhl_check_shipper(record_of(bytes)); };
  callbacks.report = [](const uint8_t* bytes) { dhl_report_shipper(record_of(bytes)); };
  return foundation::shp_load_shipper_info(*server.resources, plan, &server.shippers, server.hub, callbacks);
}

void dhl_free_shippers() {
  foundation::ShipperTable& table = dhl_server().shippers;
  foundation::res_free_table_rows(&table, nullptr);
  // Starting again from an empty table makes dhl_shipper_at give zeroed records until the next
  // load.
  table = foundation::ShipperTable{};
}

foundation::DhlShipperRecord dhl_shipper_at(size_t index) {
  foundation::ShipperTable& table = dhl_server().shippers;
  foundation::DhlShipperRecord record{};
  // A position past the end gives a zeroed record, and when stored records are shorter the
  // remaining fields stay zero.
  if (index < table.count()) std::memcpy(&record, table.record(index), std::min<size_t>(sizeof record, table.record_size));
  return record;
}

DhlControlRecord dhl_read_control(const foundation::DhlShipperRecord& record) {
  DhlControlRecord control{};
  DhlServer& server = dhl_server();
  if (!server.resources || record.head.owned_resource == 0) return control;
  std::optional<std::vector<uint8_t>> bytes = server.resources->read(record.head.owned_resource);
  // A shorter resource leaves the remaining fields zero, and a longer one is cut.
  if (bytes) std::memcpy(&control, bytes->data(), std::min(bytes->size(), sizeof control));
  // Ends the text even if all 11 stored bytes are in use.
  control.last_airbill[sizeof control.last_airbill - 1] = '\0';
  return control;
}

int16_t dhl_change_control(const foundation::DhlShipperRecord& record, const DhlControlChange& change) {
  DhlServer& server = dhl_server();
  // Taken before the read and held until the function returns, so two clients cannot both start
  // from the same stored value.
  Held held(control_mutex());
  if (held.status() != 0) return held.status();
  DhlControlRecord control = dhl_read_control(record);
  if (int16_t status = change(control); status != 0) return status;
  // The change has already run here, so what it gave its caller counts only when the status is 0.
  if (!server.resources || record.head.owned_resource == 0) return kStatusStoreFailed;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&control);
  if (!server.resources->write(record.head.owned_resource, std::span<const uint8_t>(bytes, sizeof control))) {
    return kStatusStoreFailed;
  }
  return 0;
}

int16_t dhl_next_airbill(const foundation::DhlShipperRecord& record, std::string* airbill) {
  AirbillRange range{text_of(record.first_airbill), text_of(record.last_airbill), ""};
  if (!num_mod7_valid(range.first.c_str()) || !num_mod7_valid(range.last.c_str()) || range.first > range.last) {
    return kStatusInvalidAirbill;
  }
  std::string next;
  const int16_t status = dhl_change_control(record, [&](DhlControlRecord& control) -> int16_t {
    // Read inside the lock; a value fetched earlier could lead two requests to the same number.
    range.last_used = text_of(control.last_airbill);
    if (int16_t refused = dhl_next_in_range(range, &next); refused != 0) return refused;
    // Clearing all 11 bytes first leaves a closing zero after the ten digits.
    std::memset(control.last_airbill, 0, sizeof control.last_airbill);
    std::memcpy(control.last_airbill, next.data(), next.size());
    return 0;
  });
  // On any other status the caller's text is left as it was.
  if (status == 0) *airbill = next;
  return status;
}

int16_t dhl_following_invoice(int16_t invoice) {
  return invoice >= 0 && invoice < 9999 ? static_cast<int16_t>(invoice + 1) : 0;
}

int16_t dhl_next_shipment_id(const foundation::DhlShipperRecord& record, std::string* id) {
  int16_t invoice = 0;
  const int16_t status = dhl_change_control(record, [&](DhlControlRecord& control) -> int16_t {
    control.last_invoice = invoice = dhl_following_invoice(control.last_invoice);
    return 0;
  });
  // The counter is stored by now, so an id the caller fails to use is skipped, not given out
  // again.
  if (status != 0) return status;
  char text[16];
  // System number AB12 with invoice 7 gives "SAB120007".
  std::snprintf(text, sizeof text, "S%s%04hd", text_of(record.system_number).c_str(), invoice);
  *id = text;
  return 0;
}

}  // namespace dhl
