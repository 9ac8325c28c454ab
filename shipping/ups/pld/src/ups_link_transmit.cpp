// TRANSMIT: a day's PLD file uploaded through the link library (or offloaded to a disk), then
// marked as transmitted by its name.
#include <string>

#include "foundation/base/file_checks.h"
#include "foundation/server/server_log.h"
#include "platform/os.h"
#include "ups/pld/ups_link_library.h"
#include "ups/pld/ups_link_requests.h"
#include "ups/pld/ups_offload.h"
#include "ups/pld/ups_pld_names.h"
#include "ups/rating/ups_account_options.h"
#include "ups/pld/ups_pld_shipper.h"
#include "ups_link_tokens.h"

namespace ups {

namespace {

constexpr int16_t kFileDoesNotExist = 12;
constexpr int16_t kFileNotIdentified = 27;
constexpr int16_t kUnableToTransmit = 49;
constexpr int16_t kNoData = 108;
constexpr int16_t kUnableToFlag = 126;
constexpr int16_t kInvalidEdiFormat = 303;

}  // namespace

int16_t ulink_transmit(TokenList* request, TokenList*) {
  UpsServer& server = ups_server();
  size_t index = 0;
  if (int16_t status = pld_find_shipper(request, server.shippers, true, index)) return status;
  const foundation::UpsShipperRecord shipper = pld_shipper_at(server.shippers, index);
  if (!ups_shipper_pld(shipper)) return kInvalidEdiFormat;
  const char* given = link_tokens::text(request, link_tokens::kId);
  if (given == nullptr) return kNoData;
  std::string path;
  if (!pld_checked_pld_file(given, path) || !foundation::fio_exists(path.c_str())) return kFileDoesNotExist;
  // A drive in the request sends the file to the offload and returns here, before the name's
  // seventh character is checked and without loading the link library.
  if (const char* drive = link_tokens::text(request, link_tokens::kFileName)) return ulink_offload(shipper, path, drive);
  const char seventh = pld_seventh(path);
  // A file already marked as sent is accepted, so a day can be uploaded again; its name then stays
  // as it is.
  if (seventh != kPldUnsent && seventh != kPldSent) return kFileNotIdentified;
  if (int16_t status = ulink_bind()) return status;

  const LinkFunctions& link = link_binding().functions();
  char message[kLinkTextSize] = {};
  int32_t error = link.upload_pld(ulink_window(), path.c_str(), message, 1);
  message[kLinkTextSize - 1] = '\0';
  if (message[0] != '\0') foundation::srv_log(message, foundation::kLogPlain);
  if (error != 0) return ulink_report_error(error, "transmission", true, true, kUnableToTransmit);
  // The failure path above disconnects through ulink_report_error, so this call serves the
  // successful upload only.
  link.disconnect(ulink_window());
  if (seventh == kPldUnsent) {
    const std::string sent = pld_renamed(path, kPldSent, "PLD");
    // The rename comes last, so a failed upload keeps its unsent name and can be tried again.
    // Status 126 means the upload succeeded but the name still marks the file as unsent.
    if (!platform::rename_durably(path.c_str(), sent.c_str())) return kUnableToFlag;
  }
  return 0;
}

}  // namespace ups
