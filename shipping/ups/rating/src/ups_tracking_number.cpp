/*
 * Builds, hands out and checks package tracking numbers. To make one, the package's flags choose a
 * service code, the shipper's settings decide whether a number is due, a serial is drawn under a
 * mutex and written back to the shipper's control resource, and the parts are joined and closed
 * with a check digit. A supplied number is checked without drawing a serial, and its length
 * chooses the rules. For 18-character numbers both directions share the code table and the check
 * digit function, so a change to either affects both.
 */
#include "ups/rating/ups_tracking_number.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string_view>

#include "foundation/server/server_log.h"
#include "ups/rating/ups_account_options.h"
#include "ups/rating/ups_check_digits.h"
#include "ups/rating/ups_rating_rules.h"

namespace ups {

namespace {

constexpr int16_t kStatusInvalidTracking = 120;
constexpr int16_t kStatusTrackingLength = 167;
constexpr int16_t kStatusTrackingPrefix = 168;
constexpr int16_t kStatusTrackingDigits = 169;
constexpr int16_t kStatusTrackingCheckDigit = 170;
constexpr int16_t kStatusTrackingShipper = 171;

// One mutex serves the whole process, whatever the shipper. Being a local static, it is
// constructed on first use, even when two threads arrive together.
std::timed_mutex& tracking_mutex() {
  static std::timed_mutex mutex;
  return mutex;
}

// Stops at the field's end, so a field filled to its last byte without a terminating zero is still
// read correctly.
std::string text_of(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

bool all_digits(std::string_view text) {
  // Empty text passes, so callers settle the length first. The cast is needed because isdigit is
  // undefined for negative char values.
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Whether an 11-character number may begin with its first characters for the service.
bool eleven_prefix_allowed(int16_t service, std::string_view number, bool cwt_eligible) {
  // Reads two characters unchecked, so the caller must have established the length first.
  char first = number[0];
  char second = number[1];
  switch (service) {
    case 1:
      if (first == '6' || (first == '7' && second >= '0' && second <= '4')) return true;
      // First digit 3 and the range 75 to 79 count for Ground only when the package is CWT
      // eligible; 70 to 74 pass without that.
      return cwt_eligible && (first == '3' || (first == '7' && second >= '5' && second <= '9'));
    case 2: return first == '0' || first == '1' || first == 'N';
    case 3: return first == 'A';
    case 4: return first == '2' || first == 'S';
    case 8: return first == 'T';
    case 10: case 11: case 12: case 13: case 14: return first == '4';
    default: return false;
  }
}

// The code of an 18-character number passes when the table gives it for the service under some
// of the package's flags (none of them gives the plain service code).
bool code_allowed(const UpsPackageRecord& package, std::string_view code) {
  const bool flags[4] = {package.aod != 0, package.aod_sig != 0, package.calltag != 0, package.satdel != 0};
  // Each bit of subset switches one flag on, and subsets with a flag the package lacks are
  // skipped. A Ground package with aod and aod_sig thus accepts 03, 43 and 42, but not 51, which
  // needs calltag.
  for (unsigned subset = 0; subset < 16; ++subset) {
    bool on[4];
    bool inside = true;
    for (int i = 0; i < 4; ++i) {
      on[i] = (subset >> i) & 1;
      if (on[i] && !flags[i]) inside = false;
    }
    if (!inside) continue;
    if (ups_tracking_service_code(package.service, on[0] || on[1], on[1], on[2], on[3]) == code) return true;
  }
  return false;
}

}  // namespace

// Flags that a service does not test are ignored: calltag matters for service 1 alone, where it
// wins over aod, and aod_sig has no effect without aod. Service 2 with aod, aod_sig and satdel
// gives 58. An empty string means the service has no code.
std::string ups_tracking_service_code(int16_t service, bool aod, bool aod_sig, bool calltag, bool satdel) {
  switch (service) {
    case 1:
      if (calltag) return "51";
      if (aod) return aod_sig ? "42" : "43";
      return "03";
    case 2:
      if (aod) return aod_sig ? (satdel ? "58" : "24") : (satdel ? "47" : "25");
      return satdel ? "44" : "01";
    case 3:
      if (aod) return aod_sig ? "29" : "30";
      return "13";
    case 4:
      if (aod) return aod_sig ? "35" : "36";
      return "02";
    case 8:
      if (aod) return aod_sig ? "39" : "40";
      return "12";
    case 10: return "68";
    case 11: case 13: return satdel ? "69" : "66";
    case 12: case 14: return "67";
    case 24: return satdel ? "41" : "15";
    case 25:
      if (aod) return aod_sig ? "19" : "18";
      return "07";
    default: return std::string();
  }
}

std::string ups_format_tracking_number(const std::string& shipper_number, const std::string& code, uint32_t serial) {
  char number[64];
  // Padding and cutting keep every part at its fixed place: 999AA1, code 03 and serial 1 give
  // 1Z999AA1030000001X. The X holds position 17 until the check digit replaces it.
  snprintf(number, sizeof number, "1Z%-6.6s%-2.2s%07luX", shipper_number.c_str(), code.c_str(),
           static_cast<unsigned long>(serial % 10000000UL));
  std::string text(number);
  text[17] = ups_tracking_check_digit(text);
  return text;
}

int16_t ups_next_tracking_serial(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                                 uint32_t* serial, uint32_t wait_ms) {
  // The lock is held until return, so reading the last serial, raising it and writing it back form
  // one step. Without it two threads could draw the same serial.
  std::unique_lock<std::timed_mutex> lock(tracking_mutex(), std::defer_lock);
  if (!lock.try_lock_for(std::chrono::milliseconds(wait_ms))) return kStatusMutexTimeout;
  const int16_t control_id = shipper.head.owned_resource;
  foundation::UpsControlRecord control{};
  std::optional<std::vector<uint8_t>> bytes = resources.read(control_id);
  // A missing resource leaves the control record zero, and a short one leaves its tail zero, so
  // counting then starts from serial 1 or from first_serial if that is higher.
  if (bytes) std::memcpy(&control, bytes->data(), std::min(bytes->size(), sizeof control));
  uint32_t next = control.last_serial + 1;
  if (control.last_serial >= shipper.last_serial) {
    // Past the end of the range: the numbers from FIRSTTRK on are handed out a second time.
    next = shipper.first_serial;
    foundation::srv_logf(foundation::kLogError,
                         "Tracking numbers of shipper %.25s restart at %lu: numbers already used are used again.",
                         shipper.head.symbol, static_cast<unsigned long>(next));
  } else if (next < shipper.first_serial) {
    next = shipper.first_serial;
  }
  control.last_serial = next;
  // Starts from the bytes that were read, so anything stored beyond the control record survives
  // the write.
  std::vector<uint8_t> stored = bytes ? *bytes : std::vector<uint8_t>();
  if (stored.size() < sizeof control) stored.resize(sizeof control);
  std::memcpy(stored.data(), &control, sizeof control);
  // The serial is passed out after the write has succeeded; on failure the caller's variable stays
  // untouched.
  if (!resources.write(control_id, stored)) return kStatusWriteFailure;
  *serial = next;
  return 0;
}

int16_t ups_make_tracking_number(foundation::ResourceAccess& resources, const foundation::UpsShipperRecord& shipper,
                                 UpsPackageRecord& package) {
  std::string code = ups_tracking_service_code(package.service, package.aod != 0, package.aod_sig != 0,
                                               package.calltag != 0, package.satdel != 0);
  if (code.empty()) return kStatusInvalidService;
  // This and the next tests come before the serial is drawn, so a package that is refused or needs
  // no number uses none up.
  if (package.service >= 10 && package.service <= 14 && !(ups_shipper_pld(shipper) && ups_shipper_poa(shipper)))
    return kStatusTrackingNotAvailable;
  // Success without a number: tracknbr stays as it was, as it does below when automatic numbering
  // is off for a shipper without PLD.
  if (package.service == 24 && !ups_shipper_pld(shipper)) return 0;
  if (shipper.auto_tracking == 0) return ups_shipper_pld(shipper) ? kStatusAutoTrackingOff : 0;
  uint32_t serial = 0;
  if (int16_t status = ups_next_tracking_serial(resources, shipper, &serial); status != 0) return status;
  std::string number =
      ups_format_tracking_number(ups_shipper_number(text_of(shipper.account, sizeof shipper.account)), code, serial);
  std::memset(package.tracknbr, 0, sizeof package.tracknbr);
  std::memcpy(package.tracknbr, number.data(), std::min(number.size(), sizeof package.tracknbr - 1));
  return 0;
}

int16_t ups_check_tracking_number(const foundation::UpsShipperRecord& shipper, const UpsPackageRecord& package,
                                  bool groundsaver) {
  std::string number = text_of(package.tracknbr, sizeof package.tracknbr);
  switch (number.size()) {
    case 7:
      if (!groundsaver) return kStatusTrackingPrefix;
      return all_digits(number) ? 0 : kStatusTrackingDigits;
    case 11:
      if (!eleven_prefix_allowed(package.service, number, ups_cwt_eligible(shipper, package)))
        return kStatusTrackingPrefix;
      // The first character is left out because the prefix rules also allow letters there, such as
      // A for service 3.
      if (!all_digits(std::string_view(number).substr(1))) return kStatusTrackingDigits;
      return number[10] == ups_check_digit10(number) ? 0 : kStatusTrackingCheckDigit;
    case 18:
      // Characters 8 and 9 hold the service code. It is tested before the 1Z start, so a number
      // wrong in both gets the prefix status.
      if (!code_allowed(package, std::string_view(number).substr(8, 2))) return kStatusTrackingPrefix;
      if (number.compare(0, 2, "1Z") != 0) return kStatusInvalidTracking;
      if (number.substr(2, 6) != ups_shipper_number(text_of(shipper.account, sizeof shipper.account)))
        return kStatusTrackingShipper;
      return number[17] == ups_tracking_check_digit(number) ? 0 : kStatusTrackingCheckDigit;
    default:
      return kStatusTrackingLength;
  }
}

}  // namespace ups
