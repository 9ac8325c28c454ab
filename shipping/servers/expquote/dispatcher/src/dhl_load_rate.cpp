// LOAD RATE: a shipper's own rates from the carrier's files. A non-empty FILENAME names a drive
// ("A", "A:" or "A:\"), which only the drive setting can map to a directory; an empty one means the
// import directory. The files have fixed names, so a client never chooses a path.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dhl_request_handlers.h"
#include "expquote/rating/dhl_custom_rates.h"
#include "expquote/rating/dhl_rate_files.h"
#include "expquote/tables/dhl_drives.h"
#include "expquote/tables/dhl_shippers.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/server/server_log.h"
#include "foundation/tables/commitment_table.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "kmrtoken/token_ids.h"

namespace dhl {
namespace {

constexpr int16_t kStatusFileNotIdentified = 27;
constexpr int16_t kStatusSeeServerWindow = 342;
constexpr int16_t kStatusStoreFailed = 999;
constexpr char kIdFile[] = "DHLRATE.ID";
constexpr char kRateFile[] = "RATE.DLM";
constexpr char kDirectoryFile[] = "DIRECT.DLM";
constexpr char kSpecialFile[] = "SPECIAL.DLM";

void log_plain(const std::string& text) { foundation::srv_log(text.c_str(), foundation::kLogPlain); }
void log_error(const std::string& text) { foundation::srv_log(text.c_str(), foundation::kLogError); }

// The drive letter of "A", "A:" or "A:\" (or "A:/"); 0 for anything else.
char drive_letter(const std::string& name) {
  // "a:\" gives 'A'. "AB" fails for want of a colon and "A:\RATES" for its length, so no directory
  // can be passed in along with the drive.
  if (name.empty() || !std::isalpha(static_cast<unsigned char>(name[0])) || name.size() > 3) return 0;
  if (name.size() >= 2 && name[1] != ':') return 0;
  if (name.size() == 3 && name[2] != '\\' && name[2] != '/') return 0;
  return static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
}

// Where the files are: the directory (nothing for a drive no setting maps) and how the log names
// them ("A:\\" on a drive, nothing in the import directory).
struct RateSource {
  std::optional<std::string> directory;
  std::string shown_prefix;
  // For the log only: "A:\RATE.DLM" for a drive, plain "RATE.DLM" for the import directory. The
  // mapped directory itself is not shown.
  std::string shown(const char* file) const { return shown_prefix + file; }
};

bool read_lines(const std::filesystem::path& path, std::vector<std::string>* lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  for (std::string line; std::getline(in, line);) {
    // The stream is binary, so the carriage return of a CR LF line end is still there and would
    // otherwise become part of the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines are kept, as read_disk finds the account number by its line position.
    lines->push_back(line);
  }
  // Reaching the end of the file also stops getline; only bad() tells a read error from that.
  return !in.bad();
}

struct DiskFiles {
  std::vector<std::string> id, rates, directory, specials;
};

// Reads all four files before comparing the account, and stops at the first that is missing. The
// reason goes to the log and the client gets kStatusSeeServerWindow.
int16_t read_disk(const RateSource& source, const std::string& account, DiskFiles* disk) {
  const std::pair<const char*, std::vector<std::string>*> files[] = {
      {kIdFile, &disk->id}, {kRateFile, &disk->rates}, {kDirectoryFile, &disk->directory}, {kSpecialFile, &disk->specials}};
  for (const auto& [name, lines] : files) {
    std::error_code error;
    const std::filesystem::path path =
        source.directory ? std::filesystem::path(*source.directory) / name : std::filesystem::path();
    // A drive without a setting is reported as a missing file: for drive Q the log names
    // "Q:\DHLRATE.ID", the first of the four.
    if (!source.directory || !std::filesystem::is_regular_file(path, error) || !read_lines(path, lines)) {
      log_error("Unable to find file \"" + source.shown(name) + "\"");
      return kStatusSeeServerWindow;
    }
  }
  log_plain("Verifying account number...");
  // The account is the second line of the ID file; a shorter file gives an empty text.
  std::string on_disk = disk->id.size() >= 2 ? disk->id[1] : "";
  // Trims both ends. On a line of blanks find_last_not_of returns npos, and npos + 1 wraps to 0,
  // so the whole text is erased.
  on_disk.erase(on_disk.find_last_not_of(" \t") + 1);
  on_disk.erase(0, on_disk.find_first_not_of(" \t"));
  if (on_disk != account) {
    char text[160];
    // The number from disk is cut to 40 characters, which keeps an overlong line from crowding the
    // rest of the message out of the buffer.
    std::snprintf(text, sizeof text, "Account number '%s' does not match '%s' on disk", account.c_str(),
                  on_disk.substr(0, 40).c_str());
    log_error(text);
    return kStatusSeeServerWindow;
  }
  return 0;
}

// Checks and parses the three data files one after another and fills rates only when all have
// succeeded, so a failure leaves it untouched. Each file's fields are scanned before its lines are
// read; both steps get log_error to report what they find.
int16_t read_rates(const RateSource& source, const DiskFiles& disk, CustomRates* rates) {
  const std::string rate_file = source.shown(kRateFile);
  const std::string directory_file = source.shown(kDirectoryFile);
  const std::string special_file = source.shown(kSpecialFile);
  log_plain("Scanning rate file...");
  if (!dhl_scan_fields(rate_file, disk.rates, kRateFileFields, log_error)) return kStatusSeeServerWindow;
  log_plain("Reading rate file...");
  auto rows = dhl_read_rate_lines(rate_file, disk.rates, log_error);
  if (!rows) return kStatusSeeServerWindow;
  if (!dhl_scan_fields(directory_file, disk.directory, kDirectoryFileFields, log_error)) return kStatusSeeServerWindow;
  auto directory = dhl_read_directory_lines(directory_file, disk.directory, log_error);
  if (!directory) return kStatusSeeServerWindow;
  if (!dhl_scan_fields(special_file, disk.specials, kSpecialFileFields, log_error)) return kStatusSeeServerWindow;
  auto specials = dhl_read_special_lines(special_file, disk.specials, log_error);
  if (!specials) return kStatusSeeServerWindow;
  log_plain("Getting rating series...");
  // The series is taken from the special rates, so these must be parsed first, and without a
  // series the load fails.
  const std::optional<char> series = dhl_rating_series(*specials);
  if (!series) {
    log_error("No special rate series found");
    return kStatusSeeServerWindow;
  }
  rates->series = *series;
  rates->rates = std::move(*rows);
  rates->directory = std::move(*directory);
  rates->specials = std::move(*specials);
  return 0;
}

}  // namespace

// Everything is read, matched to the account and parsed before the first write, so a bad file
// leaves the shipper's present rates alone. The dispatch table runs this behind the gate, which
// matters because the index found here is used again to write the row back at the end.
int16_t dhl_load_rate(TokenList* request, TokenList*, DhlConnectionContext&) {
  DhlServer& server = dhl_server();
  size_t index = 0;
  if (int16_t status = foundation::shp_find_shipper(request, 0, 0, &server.shippers, &index, 0); status != 0) {
    return status;
  }
  const char* name = nullptr;
  // A missing FILENAME is refused, unlike an empty one, which selects the import directory.
  if (foundation::tok_get_string(request, TOKEN_FILENAME, 0, &name) == 0 || name == nullptr) {
    return kStatusFileNotIdentified;
  }
  RateSource source;
  if (*name == '\0') {
    source.directory = foundation::cmt_import_directory();
  } else {
    const char drive = drive_letter(name);
    if (drive == 0) return kStatusFileNotIdentified;
    source.directory = dhl_drive_directory(drive);
    source.shown_prefix = std::string(1, drive) + ":\\";
  }
  // A working copy: the table's row stays as it is until the new rates have been written.
  foundation::DhlShipperRecord shipper = dhl_shipper_at(index);
  const std::string account(shipper.account, strnlen(shipper.account, sizeof shipper.account));

  DiskFiles disk;
  if (int16_t status = read_disk(source, account, &disk); status != 0) return status;
  CustomRates rates;
  if (int16_t status = read_rates(source, disk, &rates); status != 0) return status;

  log_plain("Saving rates...");
  // The current header number goes in and the resulting one comes back through the same variable.
  // It reaches the shipper only if the write succeeded.
  int16_t header = shipper.custom_rates;
  if (!dhl_write_custom_rates(*server.resources, &header, rates)) return kStatusStoreFailed;
  shipper.custom_rates = header;
  shipper.flags = static_cast<uint16_t>(shipper.flags | foundation::kDhlCustomRates);
  // shp_save_table writes the table held in memory, so the changed row has to be copied into it
  // first.
  std::memcpy(server.shippers.record(index), &shipper, sizeof shipper);
  if (!foundation::shp_save_table(*server.resources, server.shippers)) return kStatusStoreFailed;
  log_plain("Loading rates: Done");
  return 0;
}

}  // namespace dhl
