// The commissioning data file from its template.
#include "ups/pld/ups_link_cmsn_file.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/base/date.h"
#include "foundation/server/server_log.h"
#include "ups/pld/ups_pld_shipper.h"
#include "ups/data/ups_server_state.h"
#include "ups_pld_output.h"

namespace ups {

namespace {

// Turns a template into a data file with a fixed-width head line in front. ulink_build_cmsn_file()
// writes the head with a zero length, passes each template line through cmsn_expand_line(), and
// fills in the length once the size is known. Parameter names are resolved by position in one
// table, which the switch in cmsn_param_value() follows. The widths in head_line() and the offsets
// in ulink_build_cmsn_file() describe the same layout and must change together.
constexpr int16_t kInvalidCommand = 3;
constexpr int16_t kFailedToOpen = 45;
constexpr int16_t kRateDateResource = 121;
constexpr char kCtrlZ = 26;

// The position is the contract: entry i is case i + 1 in cmsn_param_value(), from PROCESSOR (1) to
// SHIPSTATE (17). An entry inserted in the middle shifts every later case.
constexpr const char* kParams[] = {"PROCESSOR",  "DISKSIZE",  "FLOPPY",      "MEMSIZE",     "OSVER",    "RATEUPDATE",
                                   "PROGVER",    "SHIPACCT",  "SHIPADDR1",   "SHIPADDR2",   "SHIPCITY", "SHIPCONTACT",
                                   "SHIPCOUNTRY", "SHIPCOMPANY", "SHIPPHONE", "SHIPPOSTAL", "SHIPSTATE"};

// Month and two-digit year of the date the rate charts carry.
std::string rate_update() {
  foundation::ResourceAccess* resources = ups_server().resources.get();
  // An empty text still counts as a known value, so a missing date leaves a gap in the line and
  // does not stop the build.
  if (resources == nullptr) return "";
  std::optional<std::vector<uint8_t>> bytes = resources->read(kRateDateResource);
  // The size is checked first because the copy below reads a full DateLong from the bytes.
  if (!bytes || bytes->size() < sizeof(foundation::DateLong)) return "";
  foundation::DateLong stored = 0;
  std::memcpy(&stored, bytes->data(), sizeof stored);
  foundation::DateRec date{};
  foundation::date_from_long(stored, &date);
  char text[16];
  // The month is not padded but the year is: March 2004 gives "3/04".
  std::snprintf(text, sizeof text, "%hd/%02hd", date.month, static_cast<int16_t>(date.year % 100));
  return text;
}

std::string head_line(const foundation::UpsShipperRecord& shipper, bool commissioned) {
  // Numbers the AddShipper heads within this process: the first gets 1, and a restart begins
  // again. It is atomic, so concurrent callers get different numbers.
  static std::atomic<long> counter{0};
  char line[128];
  if (commissioned) {
    // 5 + 10 + 8 characters make 23, with the length field at 15. The precision in %-10.10s cuts a
    // longer number, so the field cannot move.
    std::snprintf(line, sizeof line, "0000S%-10.10s00000000", pld_shipper_number(shipper).c_str());
  } else {
    foundation::DateRec today{};
    foundation::date_now(&today);
    char date[foundation::kDateTextSize];
    foundation::date_format(11, 0, &today, date, sizeof date);
    // 19 + 8 + 15 + 24 + 8 characters make 74, with the length field at 66. Date and mailbox are
    // both padded and cut to their widths.
    std::snprintf(line, sizeof line, "0000AddShipper     %-8.8s%015ld%-24.24s00000000", date, ++counter,
                  pld_field(shipper.pld_mailbox).c_str());
  }
  return std::string(line) + "\r\n";
}

}  // namespace

int ups_cmsn_param_index(const std::string& name) {
  for (size_t i = 0; i < std::size(kParams); ++i)
    if (name == kParams[i]) return static_cast<int>(i) + 1;
  return 0;
}

// An empty shipper field gives an empty text, which is a value. Only a name outside the table
// gives nothing, and that makes the caller stop.
std::optional<std::string> cmsn_param_value(const std::string& name, const foundation::UpsShipperRecord& shipper,
                                            const CmsnSystemValues& system) {
  const foundation::ShipperHead& head = shipper.head;
  switch (ups_cmsn_param_index(name)) {
    case 1: return system.processor;
    case 2: return std::to_string(system.disk_kb);
    case 3: return std::string("1423");
    case 4: return std::to_string(system.memory_kb);
    case 5: return system.os_version;
    case 6: return rate_update();
    case 7: return std::string("3.1");
    case 8: return pld_shipper_number(shipper);
    case 9: return pld_field(head.address1);
    case 10: return pld_field(head.address2);
    case 11: return pld_field(head.city);
    case 12: return pld_field(head.contact);
    case 13: return std::string("USA");
    case 14: return pld_field(head.company);
    case 15: return pld_field(head.phone);
    case 16: return pld_field(head.postal);
    case 17: return pld_field(head.state);
    default: return std::nullopt;
  }
}

// With state GA, "A|SHIPSTATE|B" becomes "AGAB". A bar without a partner on the same line is
// copied as it stands, while "||" is an empty name and therefore unknown. On false, out holds only
// the part before the bad name.
bool cmsn_expand_line(const std::string& line, const foundation::UpsShipperRecord& shipper,
                      const CmsnSystemValues& system, std::string& out, std::string& unknown) {
  out.clear();
  size_t at = 0;
  while (at < line.size()) {
    size_t open = line.find('|', at);
    // The test for npos matters: npos + 1 wraps to 0, and the search would start again at the
    // beginning of the line.
    size_t close = open == std::string::npos ? std::string::npos : line.find('|', open + 1);
    if (close == std::string::npos) {
      out.append(line, at, std::string::npos);
      break;
    }
    out.append(line, at, open - at);
    std::string name = line.substr(open + 1, close - open - 1);
    std::optional<std::string> value = cmsn_param_value(name, shipper, system);
    if (!value) {
      unknown = name;
      return false;
    }
    out += *value;
    // Scanning goes on behind the closing bar, so a bar inside an inserted value is never taken
    // for a parameter.
    at = close + 1;
  }
  return true;
}

int16_t ulink_build_cmsn_file(const foundation::UpsShipperRecord& shipper, bool commissioned, std::string& file_name) {
  const char* template_name = commissioned ? "CMSN.TPL" : "ADDSHIP.TPL";
  file_name = commissioned ? "CMSN.TMP" : "ADDSHIP.TMP";
  // Both numbers belong to the formats in head_line(). The head length leaves out the CR LF, which
  // therefore counts towards the length written into the head.
  const size_t head_length = commissioned ? 23 : 74;
  const off_t length_offset = commissioned ? 15 : 66;

  std::string text;
  // The template is read before the output is created, so a missing template does not touch the
  // data file.
  if (!pld_read_file(template_name, text)) {
    foundation::srv_logf(foundation::kLogError, "Can't open commissioning template file '%s'", template_name);
    return kFailedToOpen;
  }
  PldOutput out;
  if (!out.create(file_name)) {
    foundation::srv_logf(foundation::kLogError, "Can't create commissioning data file '%s'", file_name.c_str());
    return kFailedToOpen;
  }
  out.write(head_line(shipper, commissioned));
  const CmsnSystemValues system = cmsn_system_values();
  std::string expanded, unknown;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    // The newline stays part of the line, so the template's own line endings reach the output
    // unchanged.
    end = end == std::string::npos ? text.size() : end + 1;
    // A Ctrl-Z in the template is its end; the file gets one of its own.
    std::string line = text.substr(at, end - at);
    size_t stop = line.find(kCtrlZ);
    // Text before the Ctrl-Z on its line is still expanded and written; the loop ends only after
    // that.
    if (stop != std::string::npos) line.erase(stop);
    if (!cmsn_expand_line(line, shipper, system, expanded, unknown)) {
      foundation::srv_logf(foundation::kLogError, "Unknown commissioning parameter '%s'", unknown.c_str());
      return kInvalidCommand;  // the partial file goes with out
    }
    out.write(expanded);
    if (stop != std::string::npos) break;
    at = end;
  }
  out.write(&kCtrlZ, 1);
  char length[24];
  // For a commissioned file with 100 bytes of expanded text, 23 + 2 + 100 + 1 = 126 bytes are
  // written, and 126 - 23 gives "00000103". This has to follow the Ctrl-Z, which is counted too.
  std::snprintf(length, sizeof length, "%08ld", static_cast<long>(out.written()) - static_cast<long>(head_length));
  out.patch(length_offset, length, 8);
  // The results of the single writes are not looked at above, so success is reported only once
  // finish() has agreed.
  if (!out.finish()) {
    foundation::srv_logf(foundation::kLogError, "Can't create commissioning data file '%s'", file_name.c_str());
    return kFailedToOpen;
  }
  return 0;
}

}  // namespace ups
