// QUERY TRANSMIT: one link library function per TRANSMIT value, with its results as reply items.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/base/file_checks.h"
#include "ups/pld/ups_link_cmsn_file.h"
#include "ups/pld/ups_link_library.h"
#include "ups/pld/ups_link_requests.h"
#include "ups/pld/ups_pld_names.h"
#include "ups/pld/ups_pld_shipper.h"
#include "ups_link_tokens.h"

namespace ups {

namespace {

using namespace link_tokens;

constexpr int16_t kInvalidCommand = 3;
constexpr int16_t kFileDoesNotExist = 12;
constexpr int16_t kUnableToTransmit = 49;
constexpr int16_t kNoHostConnection = 91;
constexpr int16_t kSeeServerWindow = 342;
constexpr int16_t kMoreMessages = 999;
constexpr char kBlocked[] = "--blocked--";
constexpr char kError[] = "--error--";
constexpr char kMailResponse[] = "LISTMAIL.RSP";

// Everything one operation needs, passed along by const reference. Mode 0 marks a direct QUERY
// TRANSMIT and 1 a shorthand request; modem_list and list_mail shape their replies by it.
struct Call {
  TokenList* request;
  TokenList* reply;
  int mode;
  const LinkFunctions& link;
  void* window;
};

void name_it(const Call& c, const char* function) { add_text(c.reply, kVar, function); }

// ID missing or non-zero.
bool id_flag(TokenList* request) {
  // With no ID the flag is true, with ID 0 false and with ID 5 true. In setting() true means read,
  // and in upload() it is passed on as 1.
  int32_t id = 0;
  return !number(request, kId, id) || id != 0;
}

// Text with no NUL is cut at kLinkTextSize, so the array passed in must either be that long or
// contain a NUL.
std::string bounded(const char* text) { return std::string(text, strnlen(text, kLinkTextSize)); }

int16_t setting(const Call& c) {
  name_it(c, "UPSiniProc");
  const char* name = text(c.request, kData, 0);
  if (name == nullptr) return kInvalidCommand;
  // Reading is the default: a write needs an explicit ID of 0 and a second DATA item, and is
  // refused without that item.
  const bool get = id_flag(c.request);
  const char* value = text(c.request, kData, 1);
  if (!get && value == nullptr) return kInvalidCommand;
  LinkSetting entry{};
  std::snprintf(entry.name, sizeof entry.name, "%s", name);
  if (!get) std::snprintf(entry.value, sizeof entry.value, "%s", value);
  // A library error is a result here, not a failed request: it goes into the reply and the status
  // stays 0. Many of the operations in run() follow the same rule.
  if (int32_t error = c.link.ini_proc(c.window, get ? 1 : 0, &entry)) {
    add_long(c.reply, kErrCode, error);
    return 0;
  }
  // A write gets a value back as well, namely whatever the entry holds after the library call.
  add_text(c.reply, kValue, bounded(entry.value));
  return 0;
}

int16_t modem_list(const Call& c) {
  int32_t size = 0;
  std::vector<char> list;
  // The null buffer asks for the size only. Both calls share the error check below, where mode 0
  // gets the error text and a shorthand request an empty reply.
  int32_t error = c.link.get_modem_list(c.window, nullptr, &size);
  if (error == 0 && size > 0) {
    list.assign(static_cast<size_t>(size) + 1, '\0');
    error = c.link.get_modem_list(c.window, list.data(), &size);
  }
  if (error != 0 || size <= 0) {
    if (c.mode == 0) add_text(c.reply, kValue, kError);
    return 0;
  }
  // NUL-ended names, an empty name last; the extra byte ends a list that lacks it.
  for (size_t at = 0; at < list.size() && list[at] != '\0';) {
    std::string name(list.data() + at);
    add_text(c.reply, kValue, name);
    at += name.size() + 1;
  }
  return 0;
}

// The logon block: the three DATA texts, each cut to its slot.
int16_t logon(const Call& c) {
  name_it(c, "UPSlogon");
  char block[kLogonBlockSize] = {};
  // Each pair is an offset and a length, and together they cover bytes 0 to 39 without gaps.
  // strncpy adds no NUL when a text fills its slot, so a full second text runs straight into the
  // third; a short one is padded with NULs.
  static constexpr size_t kSlots[3][2] = {{0, 24}, {24, 8}, {32, 8}};
  for (uint32_t i = 0; i < 3; ++i) {
    const char* value = text(c.request, kData, i);
    // The first missing text ends the loop and the remaining slots stay zero.
    if (value == nullptr) break;
    std::strncpy(block + kSlots[i][0], value, kSlots[i][1]);
  }
  char message[kLinkTextSize] = {};
  int32_t result = c.link.logon(c.window, block, message);
  // Clears the logon texts from the stack as soon as the library has finished with them.
  std::memset(block, 0, sizeof block);
  add_long(c.reply, kErrCode, result);
  add_text(c.reply, kValue, bounded(message));
  return 0;
}

int16_t commission_call(const Call& c) {
  name_it(c, "UPScmsn");
  size_t index = 0;
  const foundation::ShipperTable& table = ups_server().shippers;
  if (int16_t status = pld_find_shipper(c.request, table, true, index)) return status;
  foundation::UpsShipperRecord shipper = pld_shipper_at(table, index);
  std::string data_file;
  // The match is on the exact name, so even "./CMSN.TMP" is refused. With no DATA item the file is
  // built here, in the form for a commissioned installation.
  if (const char* given = text(c.request, kData, 0)) {
    // Only a commissioning data file this server built goes to the carrier.
    data_file = given;
    if (data_file != "CMSN.TMP" && data_file != "ADDSHIP.TMP") return kFileDoesNotExist;
  } else if (int16_t status = ulink_build_cmsn_file(shipper, true, data_file)) {
    return status;
  }
  int32_t result = c.link.cmsn(c.window, pld_shipper_number(shipper).c_str(), data_file.c_str());
  add_long(c.reply, kValue, result);
  return 0;
}

int16_t list_mail(const Call& c) {
  char message[kLinkTextSize] = {};
  int32_t count = 0;
  int32_t result = c.link.list_mail(c.window, 43, "02", 0, 0, kMailResponse, message, &count);
  // Mode 0 returns the raw outcome as three VALUE items, which the client tells apart by position:
  // result, message, count. The shorthand form turns the same outcome into a status or a readable
  // message.
  if (c.mode == 0) {
    name_it(c, "UPSlistMail");
    add_long(c.reply, kValue, result);
    add_text(c.reply, kValue, bounded(message));
    add_long(c.reply, kValue, count);
    return 0;
  }
  if (result != 0) return ulink_report_error(result, "listing mail", true, true, kSeeServerWindow);
  add_short(c.reply, kCode, kMoreMessages);
  // The hint needs both a non-zero count and the response file on disk; otherwise the answer is
  // "No mail". Both cases carry the code 999 added above.
  if (count != 0 && foundation::fio_exists(kMailResponse)) {
    char hint[64];
    std::snprintf(hint, sizeof hint, "View the contents of %s", kMailResponse);
    add_text(c.reply, kMessage, hint);
  } else {
    add_text(c.reply, kMessage, "No mail");
  }
  c.link.disconnect(c.window);
  return 0;
}

int16_t upload(const Call& c) {
  name_it(c, "UPSuploadPld");
  const char* given = text(c.request, kData, 0);
  if (given == nullptr) return kInvalidCommand;
  // Only the server's own PLD files leave for the carrier.
  std::string path;
  // The library gets the path this check fills in, not the text from the request.
  if (!pld_checked_pld_file(given, path)) return kFileDoesNotExist;
  char message[kLinkTextSize] = {};
  int32_t error = c.link.upload_pld(c.window, path.c_str(), message, id_flag(c.request) ? 1 : 0);
  // Added before the error is examined, so the client sees the library's message on failure too.
  // Unlike most operations here, a failed upload also returns an error status, 49.
  add_text(c.reply, kValue, bounded(message));
  if (error == 0) return 0;
  add_long(c.reply, kErrCode, error);
  return kUnableToTransmit;
}

int16_t run(const Call& c, int32_t operation) {
  const LinkFunctions& f = c.link;
  switch (operation) {
    case 1:
      name_it(c, "UPSdetectCD");
      add_long(c.reply, kValue, f.detect_cd(c.window));
      return 0;
    case 2: {
      name_it(c, "UPSgetTransRate");
      int32_t rate = 0;
      if (int32_t error = f.get_trans_rate(c.window, &rate)) add_long(c.reply, kErrCode, error);
      else add_long(c.reply, kValue, rate);
      return 0;
    }
    case 3: {
      name_it(c, "UPSgetLastErr");
      // flag starts at 0, which is what the library gets when the request has no ID.
      int32_t code = 0, flag = 0;
      number(c.request, kId, flag);
      char message[kLinkTextSize] = {};
      if (int32_t error = f.get_last_err(c.window, &code, message, static_cast<int16_t>(flag))) {
        add_long(c.reply, kErrCode, error);
        return 0;
      }
      add_long(c.reply, kErrCode, code);
      add_text(c.reply, kValue, bounded(message));
      return 0;
    }
    case 4:
      return setting(c);
    case 5: {
      char directory[kLinkTextSize] = {};
      if (int32_t error = f.get_working_directory(c.window, directory)) add_long(c.reply, kErrCode, error);
      else add_text(c.reply, kValue, bounded(directory));
      return 0;
    }
    case 6:
      return modem_list(c);
    case 7: {
      char first[kLinkTextSize] = {}, second[kLinkTextSize] = {};
      if (int32_t error = f.get_v_info(c.window, first, second)) {
        add_long(c.reply, kErrCode, error);
        return 0;
      }
      add_text(c.reply, kValue, bounded(first));
      add_text(c.reply, kValue, bounded(second));
      return 0;
    }
    case 8:
      // A failed connection is logged and returned as status 91 instead of being placed in the
      // reply. No disconnect is asked for, and the same holds for case 9, where it would repeat
      // the call that just failed.
      if (int32_t error = f.connect(c.window)) return ulink_report_error(error, "connection", true, false, kNoHostConnection);
      return 0;
    case 9:
      if (int32_t error = f.disconnect(c.window))
        return ulink_report_error(error, "disconnection", true, false, kNoHostConnection);
      return 0;
    case 10:
      name_it(c, "UPSuserAbort");
      add_long(c.reply, kValue, f.user_abort(c.window));
      return 0;
    case 11:
      name_it(c, "UPSsetDisplayFunc");
      // Operations 11, 16, 19 and 20 answer with this text under the function's name and return 0;
      // the library function is not called.
      add_text(c.reply, kValue, kBlocked);
      return 0;
    case 12: {
      name_it(c, "UPSsetWorkingDirectory");
      const char* directory = text(c.request, kData, 0);
      if (directory == nullptr) return kInvalidCommand;
      add_text(c.reply, kValue, f.set_working_directory(c.window, directory) == 0 ? std::string(directory) : kError);
      return 0;
    }
    case 13: {
      name_it(c, "UPSsetTrace");
      int32_t on = 0;
      // ID is required here, unlike in id_flag, where a missing one counts as set. Any non-zero
      // number is passed on as 1.
      if (!number(c.request, kId, on)) return kInvalidCommand;
      add_long(c.reply, kValue, f.set_trace(c.window, on != 0 ? 1 : 0));
      return 0;
    }
    case 14:
      return logon(c);
    case 15:
      name_it(c, "UPSlogoff");
      add_long(c.reply, kValue, f.logoff(c.window));
      return 0;
    case 16:
      name_it(c, "UPSinteract");
      add_text(c.reply, kValue, kBlocked);
      return 0;
    case 17:
      return commission_call(c);
    case 18:
      return list_mail(c);
    case 19:
      name_it(c, "UPSreadMail");
      add_text(c.reply, kValue, kBlocked);
      return 0;
    case 20:
      name_it(c, "UPSsendMail");
      add_text(c.reply, kValue, kBlocked);
      return 0;
    case 21:
      return upload(c);
    default:
      return kInvalidCommand;
  }
}

}  // namespace

int16_t ulink_operation(TokenList* request, TokenList* reply, int mode) {
  int32_t operation = 0;
  // The range is checked before binding, so a bad number does not cause the library to be loaded.
  // A new operation needs this upper limit raised as well as a case in run().
  if (!number(request, kTransmit, operation) || operation < 1 || operation > 21) return kInvalidCommand;
  if (int16_t status = ulink_bind()) return status;
  Call call{request, reply, mode, link_binding().functions(), ulink_window()};
  return run(call, operation);
}

}  // namespace ups
