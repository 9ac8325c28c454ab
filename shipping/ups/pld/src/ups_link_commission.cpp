// INIT and READ: commissioning a PLD shipper with the carrier and reading back the shipper
// information file that gives its PLD mail box and book numbers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/server/server_log.h"
#include "ups/pld/ups_link_cmsn_file.h"
#include "ups/pld/ups_link_library.h"
#include "ups/pld/ups_link_requests.h"
#include "ups/rating/ups_account_options.h"
#include "ups/pld/ups_pld_shipper.h"
#include "ups_link_tokens.h"
#include "ups_pld_output.h"

namespace ups {

namespace {

constexpr int16_t kInvalidEdiFormat = 303;
constexpr int16_t kSeeServerWindow = 342;

// The methods work on one window handle and one shipper record, and each bool method that returns
// false has first put the code to return in status, so status has meaning only after a false. The
// function table and the record are held by reference and must outlive the object.
// ulink_commission changes the record between calls, and send_configuration sees that change.
class Commission {
 public:
  Commission(const LinkFunctions& link, foundation::UpsShipperRecord& shipper)
      : link_(link), window_(ulink_window()), shipper_(shipper) {}

  // The setting's value; false (status set) when the library refuses.
  bool get(const char* name, std::string& value, const char* action) {
    // Zeroed first, so value goes to the library empty and any bytes it leaves alone read as NUL.
    // The second argument of ini_proc picks the direction: 1 reads here, 0 writes in set().
    LinkSetting entry{};
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    if (int32_t error = link_.ini_proc(window_, 1, &entry)) {
      status = ulink_report_error(error, action, true, false, kSeeServerWindow);
      return false;
    }
    // The strnlen bound keeps the read inside the array if value comes back filled to its last
    // byte with no NUL.
    value.assign(entry.value, strnlen(entry.value, sizeof entry.value));
    return true;
  }

  bool set(const char* name, const std::string& value, const char* action) {
    LinkSetting entry{};
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    // A value longer than the slot is cut to fit and still ends in a NUL; nothing reports the cut.
    std::snprintf(entry.value, sizeof entry.value, "%s", value.c_str());
    if (int32_t error = link_.ini_proc(window_, 0, &entry)) {
      status = ulink_report_error(error, action, true, false, kSeeServerWindow);
      return false;
    }
    return true;
  }

  bool read_mail() {
    int32_t count = 0;
    char message[kLinkTextSize] = {};
    if (int32_t error = link_.read_mail(window_, 12, "", "01", "01", "READMAIL", &count, message, 1)) {
      status = ulink_report_error(error, "read mail", true, true, kSeeServerWindow);
      return false;
    }
    // Closed before the count is judged, so a wrong count also leaves the line down. On a library
    // error the fourth argument of ulink_report_error does the disconnecting instead.
    link_.disconnect(window_);
    // Zero messages fails just as two or more do, because the caller goes on to parse a single
    // file, READMAIL.000.
    if (count != 1) {
      foundation::srv_logf(foundation::kLogError, "UPSlink read mail error (%d messages)", count);
      status = kSeeServerWindow;
      return false;
    }
    return true;
  }

  // The order of preference is the request's modem, then the configured name, then the first in
  // the library's list. A name from the request overwrites the setting without being looked up in
  // that list.
  bool choose_modem(TokenList* request) {
    if (const char* modem = link_tokens::text(request, link_tokens::kModem))
      return set("modemName", modem, "setting supplied modem name");
    std::string modem;
    if (!get("modemName", modem, "looking up modem name")) return false;
    if (!modem.empty()) return true;
    modem = first_modem();
    if (modem.empty()) {
      foundation::srv_log("Modem name has not been set prior to commissioning", foundation::kLogError);
      status = kSeeServerWindow;
      return false;
    }
    foundation::srv_logf(foundation::kLogPlain, "First modem in list is '%s'", modem.c_str());
    if (!set("modemName", modem, "setting first modem name")) return false;
    foundation::srv_logf(foundation::kLogPlain, "Modem set to '%s' before commissioning", modem.c_str());
    return true;
  }

  bool send_configuration(const std::string& data_file) {
    char message[kLinkTextSize] = {};
    // The mailbox comes from the record, so the caller must copy the mailboxID setting into it
    // before this call. True means only that the message went out, not that the carrier has
    // answered.
    const std::string mailbox = pld_field(shipper_.pld_mailbox);
    if (int32_t error = link_.send_mail(window_, 11, data_file.c_str(), "PC_CONFIG_MSG", mailbox.c_str(), 1, 1,
                                        "UPS_CONFIG", message)) {
      status = ulink_report_error(error, "send mail", true, true, kSeeServerWindow);
      return false;
    }
    link_.disconnect(window_);
    foundation::srv_log("Use 'Download Shipper Info' in a few hours to check for the shipper info file",
                        foundation::kLogPlain);
    return true;
  }

  bool commission(const std::string& data_file) {
    if (int32_t error = link_.cmsn(window_, pld_shipper_number(shipper_).c_str(), data_file.c_str())) {
      status = ulink_report_error(error, "commissioning", true, true, kSeeServerWindow);
      return false;
    }
    link_.disconnect(window_);
    return true;
  }

  int16_t status = 0;

 private:
  // The call with a null buffer asks for the size and the second fills the list. Building the
  // string stops at the first NUL, so "A", NUL, "B", NUL gives "A". A library failure and an empty
  // list both return "", which choose_modem treats alike as having no modem.
  std::string first_modem() {
    int32_t size = 0;
    if (link_.get_modem_list(window_, nullptr, &size) != 0 || size <= 0) return "";
    std::vector<char> list(static_cast<size_t>(size) + 1, '\0');
    if (link_.get_modem_list(window_, list.data(), &size) != 0) return "";
    return std::string(list.data());
  }

  const LinkFunctions& link_;
  void* window_;
  foundation::UpsShipperRecord& shipper_;
};

// The book numbers of the shipper information file into the record; 0 or 342.
int16_t read_shipper_information(const char* file_name, foundation::UpsShipperRecord& shipper) {
  // Books are written to the record as their lines are met, so a failure can leave one of them
  // set. ulink_commission passes a local copy and drops it on failure, which keeps the table out
  // of it.
  std::string text;
  if (!pld_read_file(file_name, text)) {
    foundation::srv_log("Unable to open shipper information file", foundation::kLogError);
    return kSeeServerWindow;
  }
  const std::string account = pld_shipper_number(shipper);
  const std::string expected = "{shipper=" + account + "}";
  bool book1 = false, book2 = false;
  // Reading ends at the first usable book2 line, so book1 has to come earlier in the file; in the
  // reverse order book1 stays false and the result is 342.
  for (size_t at = 0; at < text.size() && !book2;) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.compare(0, 9, "{shipper=") == 0) {
      // Sixteen characters are the 9 of "{shipper=" and the 7 after them. With a six-character
      // account that takes in the closing brace, so a longer account with the same beginning does
      // not match.
      if (std::strncmp(line.c_str(), expected.c_str(), 16) != 0) {
        size_t close = line.find('}');
        std::string named = line.substr(9, close == std::string::npos ? std::string::npos : close - 9);
        foundation::srv_logf(foundation::kLogError, "Shipper information file is for account '%s', not '%s'",
                             named.c_str(), account.c_str());
        return kSeeServerWindow;
      }
    } else if (line.compare(0, 5, "book1") == 0 && line.size() > 6) {
      // Index 6 skips the five letters and one separator, whatever it is: "book1=123" parses from
      // "123". Text with no digits gives 0 and still counts as found.
      shipper.pld_book1 = static_cast<int32_t>(std::strtol(line.c_str() + 6, nullptr, 10));
      book1 = true;
    } else if (line.compare(0, 5, "book2") == 0 && line.size() > 6) {
      shipper.pld_book2 = static_cast<int32_t>(std::strtol(line.c_str() + 6, nullptr, 10));
      book2 = true;
    }
  }
  if (!book1 || !book2) {
    foundation::srv_log("Unable to locate book numbers in configuration file", foundation::kLogError);
    return kSeeServerWindow;
  }
  return 0;
}

// The record with its new books into the table, the control record restarted before book 1.
int16_t store_books(size_t index, const foundation::UpsShipperRecord& shipper) {
  UpsServer& server = ups_server();
  if (!server.resources) return kSeeServerWindow;
  pld_store_shipper(server.shippers, index, shipper);
  if (!foundation::shp_save_table(*server.resources, server.shippers)) return kSeeServerWindow;
  // A shipper with no control record yet gets a default one, so the write below works for a first
  // commissioning too.
  foundation::UpsControlRecord control =
      pld_read_control(*server.resources, shipper).value_or(foundation::UpsControlRecord{});
  control.pld_book = 0;
  control.pld_page = -1;
  if (!pld_write_control(*server.resources, shipper, control)) return kSeeServerWindow;
  foundation::ShipperTable reloaded;
  // The table is replaced whole by the move below, so its origin_offset has to be carried into the
  // new one first. The move waits until the load has succeeded.
  reloaded.origin_offset = server.shippers.origin_offset;
  if (!foundation::shp_load_table(*server.resources, server.shippers.resource_id, &reloaded)) return kSeeServerWindow;
  server.shippers = std::move(reloaded);
  return 0;
}

}  // namespace

// Mode 1 fetches the carrier's mail and parses READMAIL.000. Other modes depend on cmsnStat: a
// commissioned installation runs the library's commissioning call and parses CONFIG.000, while one
// not yet commissioned only mails its configuration and stops. The paths that parse a file end by
// storing the mailbox and books.
int16_t ulink_commission(TokenList* request, TokenList*, int mode) {
  UpsServer& server = ups_server();
  size_t index = 0;
  if (int16_t status = pld_find_shipper(request, server.shippers, false, index)) return status;
  foundation::UpsShipperRecord shipper = pld_shipper_at(server.shippers, index);
  if (!ups_shipper_pld(shipper)) return kInvalidEdiFormat;
  if (int16_t status = ulink_bind()) return status;
  Commission link(link_binding().functions(), shipper);

  std::string state;
  if (!link.get("cmsnStat", state, "accessing commission status")) return link.status;
  // An empty or non-numeric setting parses as 0 and so counts as not commissioned.
  const bool commissioned = std::strtol(state.c_str(), nullptr, 10) != 0;

  if (mode == 1) {
    if (!link.read_mail()) return link.status;
  } else {
    if (commissioned && !link.choose_modem(request)) return link.status;
    if (!commissioned) {
      std::string mailbox;
      if (!link.get("mailboxID", mailbox, "accessing mailbox ID to add shipper")) return link.status;
      // This has to come before the data file is built and sent, since both steps take the shipper
      // from this record.
      std::snprintf(shipper.pld_mailbox, sizeof shipper.pld_mailbox, "%s", mailbox.c_str());
    }
    std::string data_file;
    if (int16_t status = ulink_build_cmsn_file(shipper, commissioned, data_file)) return status;
    // Even a successful send returns 342, because there is no shipper information to read yet; the
    // log tells the operator to download it later with mode 1.
    if (!commissioned) return link.send_configuration(data_file) ? kSeeServerWindow : link.status;
    if (!link.commission(data_file)) return link.status;
  }

  std::string mailbox;
  // Asked for after the mail or commissioning call, so the record takes the setting as that call
  // left it.
  if (!link.get("mailboxID", mailbox, "accessing mailbox ID")) return link.status;
  std::snprintf(shipper.pld_mailbox, sizeof shipper.pld_mailbox, "%s", mailbox.c_str());
  shipper.pld_book1 = 0;
  shipper.pld_book2 = 0;
  if (int16_t status = read_shipper_information(mode == 1 ? "READMAIL.000" : "CONFIG.000", shipper)) return status;
  return store_books(index, shipper);
}

}  // namespace ups
