// TRANSMIT: a closed band becomes the carrier's manifest file, written to a mapped drive or sent
// by FTP through the site's TRANSMIT.CMD.
#include "expquote/transmit/dhl_transmit.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "dhl_manifest_file.h"
#include "expquote/tables/dhl_drives.h"
#include "expquote/tables/dhl_shippers.h"
#include "expquote/tables/dhl_transactions.h"
#include "foundation/base/package_list.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/server/server_log.h"
#include "foundation/tables/dhl_package_list.h"
#include "foundation/tm/tm_records.h"
#include "foundation/tm/tm_request_listings.h"
#include "foundation/tm/tm_tags.h"
#include "kmrtoken/token_ids.h"

extern char** environ;

namespace dhl {
namespace {

constexpr int16_t kStatusCannotOpen = 2;
constexpr int16_t kStatusFailedToOpen = 45;
constexpr int16_t kStatusNotTransmitted = 49;
constexpr int16_t kStatusWriteFailed = 50;
constexpr int16_t kShipmentIdField = 4;
constexpr int kLogTransmit = 12;
constexpr char kScriptFile[] = "SCRIPT.FTP";
constexpr char kCommandFile[] = "TRANSMIT.CMD";

std::string setting(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : fallback;
}

std::vector<CommodityLineData> contents_of(const TransactionItem& package) {
  std::vector<CommodityLineData> lines;
  for (const TransactionItemPtr& child : package.children()) {
    if (child->type() != kItemTypeCommodityLine || child->bytes().size() < sizeof(ItemHeader) + sizeof(CommodityLineData)) {
      continue;
    }
    CommodityLineData line{};
    std::memcpy(&line, child->bytes().data() + sizeof(ItemHeader), sizeof line);
    lines.push_back(line);
  }
  return lines;
}

// What the transmission opened, closed and removed on every way out.
struct Transmission {
  TransactionFile band;
  bool band_open = false;
  std::string list_name = foundation::kPackageListName;
  std::string manifest_path;
  FILE* manifest = nullptr;
  bool manifest_done = false;

  ~Transmission() {
    std::error_code error;
    std::filesystem::remove(list_name, error);
    if (manifest != nullptr) std::fclose(manifest);
    if (!manifest_done && !manifest_path.empty()) std::filesystem::remove(manifest_path, error);
    if (band_open) trn_close(band);
  }
};

int16_t write_manifest(Transmission& t, const foundation::DhlShipperRecord& shipper, const std::string& id, bool ftp) {
  const std::string count_line = std::string(9, ftp ? '.' : '\0') + "\n";
  if (std::fwrite(count_line.data(), 1, count_line.size(), t.manifest) != count_line.size()) return kStatusWriteFailed;
  FILE* list = std::fopen(t.list_name.c_str(), "rb");
  if (list == nullptr) return kStatusFailedToOpen;
  ManifestTotals totals;
  ManifestShipment shipment;
  std::string key;
  int16_t status = 0;
  auto flush = [&]() -> int16_t {
    if (shipment.packages.empty()) return 0;
    const std::string line = dhl_record_line(shipper, id, shipment, ftp);
    totals.add(shipment);
    shipment = ManifestShipment{};
    return std::fwrite(line.data(), 1, line.size(), t.manifest) == line.size() ? 0 : kStatusWriteFailed;
  };
  foundation::PackageListRecord record{};
  while (status == 0 && std::fread(&record, sizeof record, 1, list) == 1) {
    const std::string this_key(record.key, strnlen(record.key, sizeof record.key));
    if (this_key != key) status = flush();
    key = this_key;
    TransactionItemPtr tree;
    if (status == 0 && trn_read_at_converted(t.band, foundation::package_list_position(record), tree) != 1) {
      status = kStatusCannotOpen;
    }
    if (status == 0) shipment.packages.push_back({dhl_package_of(*tree), contents_of(*tree)});
  }
  std::fclose(list);
  if (status == 0) status = flush();
  if (status != 0) return status;
  if (ftp) {
    const std::string trailer = dhl_trailer_lines(id, totals);
    if (std::fwrite(trailer.data(), 1, trailer.size(), t.manifest) != trailer.size()) return kStatusWriteFailed;
  }
  char count[16];
  std::snprintf(count, sizeof count, "%8ld", totals.shipments);
  if (std::fseek(t.manifest, 0, SEEK_SET) != 0 || std::fwrite(count, 1, 8, t.manifest) != 8) return kStatusWriteFailed;
  const bool closed = std::fclose(t.manifest) == 0;
  t.manifest = nullptr;
  if (!closed) return kStatusWriteFailed;
  t.manifest_done = true;
  return 0;
}

std::string script_text(const foundation::DhlShipperRecord& shipper, const std::string& manifest) {
  const std::string system_number(shipper.system_number, strnlen(shipper.system_number, sizeof shipper.system_number));
  std::string text = "debug\nverbose\nopen " + setting("KESMOOR_DHL_FTP_HOST", "sps-transfer") + "\n";
  if (shipper.flags & foundation::kDhlTestTransmission) {
    text += "user " + setting("KESMOOR_DHL_TEST_USER", "kqz4173") + " " +
            setting("KESMOOR_DHL_TEST_PASSWORD", "kqz4173") + "\n";
    text += "get 'RNBCS.XFEROUT.TPARTY.JCLFILE.SP4173' jcl.txt\n";
    text += "put " + manifest + " 'RNBCS.XFERIN.TPARTY.SP4173'\n";
  } else {
    const std::string login = setting("KESMOOR_DHL_LOGIN_PREFIX", "SPS") + system_number;
    text += "user " + login + " " + login + "\n";
    text += "get 'NBCS.XFEROUT.TPARTY.JCLFILE.SP" + system_number + "' jcl.txt\n";
    text += "put " + manifest + " 'NBCS.XFERIN.TPARTY.SP" + system_number + "'\n";
  }
  return text + "quote site submit\nput jcl.txt\nclose\nbye\n";
}

// The script holds a log-in: only its owner may read it, and it goes once the command is done.
bool write_script(const std::string& text) {
  const int fd = ::open(kScriptFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  return ::close(fd) == 0 && written;
}

// Runs the site's command without a shell, its output in the log: 0 or 49.
int16_t run_command() {
  char here[4096];
  if (::getcwd(here, sizeof here) == nullptr) return kStatusNotTransmitted;
  const std::string command = std::string(here) + "/" + kCommandFile;
  struct stat info {};
  if (::stat(command.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    foundation::srv_logf(foundation::kLogError, "File '%s' does not exist", kCommandFile);
    return kStatusNotTransmitted;
  }
  if (info.st_mode & (S_IWGRP | S_IWOTH)) {
    foundation::srv_logf(foundation::kLogError, "File '%s' may be changed by others: not run", kCommandFile);
    return kStatusNotTransmitted;
  }
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) {
    foundation::srv_logf(foundation::kLogError, "CreateProcess() error: %d", errno);
    return kStatusNotTransmitted;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  char* argv[] = {const_cast<char*>(command.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, command.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  if (spawned != 0) {
    ::close(pipe_ends[0]);
    foundation::srv_logf(foundation::kLogError, "CreateProcess() error: %d", spawned);
    return kStatusNotTransmitted;
  }
  foundation::srv_log("DHL Transmit", foundation::kLogStartup);
  std::string pending;
  char buffer[1024];
  for (;;) {
    const ssize_t got = ::read(pipe_ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    pending.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      foundation::srv_log(pending.substr(0, end).c_str(), foundation::kLogPlain);
    }
  }
  if (!pending.empty()) foundation::srv_log(pending.c_str(), foundation::kLogPlain);
  ::close(pipe_ends[0]);
  int wait_status = 0;
  pid_t waited;
  while ((waited = ::waitpid(child, &wait_status, 0)) < 0 && errno == EINTR) {
  }
  if (waited < 0) {
    foundation::srv_logf(foundation::kLogError, "GetExitCodeProcess() error: %d", errno);
    return kStatusNotTransmitted;
  }
  const long exit_code = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  if (foundation::srv_log_level() >= kLogTransmit) {
    foundation::srv_logf(foundation::kLogPlain, "Transmission process exit code: %ld", exit_code);
  }
  return exit_code == 0 ? 0 : kStatusNotTransmitted;
}

}  // namespace

int16_t dhl_transmit_request(TokenList* request, TokenList*, DhlConnectionContext&) {
  DhlServer& server = dhl_server();
  size_t index = 0;
  if (int16_t status = foundation::shp_get_shipper(request, 0, 0, &server.shippers, &index); status != 0) return status;
  const foundation::DhlShipperRecord shipper = dhl_shipper_at(index);
  const char* drive = nullptr;
  const char* band_name = nullptr;
  if (foundation::tok_get_string(request, TOKEN_FILENAME, 0, &drive) == 0 || drive == nullptr) return kStatusInvalidCommand;
  if (foundation::tok_get_string(request, TOKEN_ID, 0, &band_name) == 0 || band_name == nullptr) return kStatusInvalidCommand;
  const bool ftp = *drive == '\0';
  std::optional<std::string> directory;
  if (!ftp) {
    directory = dhl_drive_directory(drive[0]);
    std::error_code error;
    if (!directory || !std::filesystem::is_directory(*directory, error)) return kStatusFailedToOpen;
  }
  std::string path;
  if (!trn_checked_close_out_path(band_name, dhl_transactions_place().directory, false, path)) return kStatusCannotOpen;

  Transmission t;
  uint16_t opened = 0;
  if (trn_open(path.c_str(), kTrnCloseOutFile, foundation::dhl_item_types(), t.band, opened, false, dhl_field_rows()) != 1) {
    return kStatusCannotOpen;
  }
  t.band_open = true;
  std::span<const uint8_t> tagged;
  if (trn_find_tagged_field(t.band, kShipmentIdField, tagged) != 1) return kStatusCannotOpen;
  const std::string id(reinterpret_cast<const char*>(tagged.data()),
                       strnlen(reinterpret_cast<const char*>(tagged.data()), tagged.size()));
  if (id.size() < 2 || id[0] != 'S') return kStatusCannotOpen;
  if (int16_t status = foundation::ship_write_package_list(t.band, t.list_name.c_str()); status != 0) return status;
  const std::string file_name = id.substr(1) + ".SPS";
  t.manifest_path = ftp ? file_name : (std::filesystem::path(*directory) / file_name).string();
  t.manifest = std::fopen(t.manifest_path.c_str(), "w+b");
  if (t.manifest == nullptr) return kStatusFailedToOpen;
  if (int16_t status = write_manifest(t, shipper, id, ftp); status != 0) return status;
  if (!ftp) return 0;

  // FTP: the manifest goes with the script and is not kept either way.
  t.manifest_done = false;
  if (!write_script(script_text(shipper, file_name))) {
    std::error_code error;
    std::filesystem::remove(kScriptFile, error);
    return kStatusWriteFailed;
  }
  const int16_t status = run_command();
  std::error_code error;
  std::filesystem::remove(kScriptFile, error);
  return status;
}

}  // namespace dhl
