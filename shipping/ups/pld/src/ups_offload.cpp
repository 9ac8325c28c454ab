// The alternate offload to a configured disk directory.
#include "ups/pld/ups_offload.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "foundation/base/date.h"
#include "foundation/server/server_log.h"
#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_file_names.h"
#include "ups/data/ups_package_items.h"
#include "ups/pld/ups_pld_names.h"
#include "ups/pld/ups_pld_page.h"
#include "ups/pld/ups_pld_shipper.h"
#include "ups_pld_output.h"

// Stages an offload in the working directory and hands it to a script found there. ulink_offload
// turns the drive letter into a configured directory, writes CONTROL.UPS from the shipper and the
// close-out, copies the PLD file to PLD.MSG, runs OFFLOAD.CMD with the letter and then looks for
// PLD.ZIP in the directory. The staged names are fixed and relative, so offloads sharing a working
// directory must run one at a time. Failures come back as the status numbers below, with 0 for
// success.
extern char** environ;

namespace ups {

namespace {

constexpr int16_t kUnexpectedContent = 2;
constexpr int16_t kFileDoesNotExist = 12;
constexpr int16_t kFailedToOpen = 45;
constexpr int16_t kFileWriteFailure = 50;
constexpr int16_t kInvalidPath = 130;
constexpr int16_t kSeeServerWindow = 342;
constexpr int16_t kDiskNotBlank = 389;
constexpr char kControlFile[] = "CONTROL.UPS";
constexpr char kMessageFile[] = "PLD.MSG";
constexpr char kScript[] = "OFFLOAD.CMD";
constexpr char kDrivesSetting[] = "KESMOOR_OFFLOAD_DRIVES";

struct CloseOutInfo {
  foundation::DateRec date{};
  PldTagInfo pld{};
};

// The close-out file that the PLD file was written from gives its date and PLD numbers.
int16_t read_close_out(const std::string& pld_file, CloseOutInfo& info) {
  // The PLD file's name differs from its close-out's just in the seventh character and the
  // extension, so the name alone leads back to it.
  const std::string close_out = pld_renamed(pld_file, kCloseOutMark, "SHP");
  TransactionFile file;
  uint16_t status = 0;
  if (!trn_open(close_out.c_str(), kTrnCloseOutFile, ups_item_types(), file, status, false, {})) {
    if (foundation::srv_log_level() >= 4) foundation::srv_logf(foundation::kLogError, "Can't open '%s'", close_out.c_str());
    // An open that fails with status still 0 must not look like success to the caller, so 2 is
    // returned in its place.
    return status != 0 ? static_cast<int16_t>(status) : kUnexpectedContent;
  }
  TrnFileNameParts parts{};
  if (!pld_read_tag_info(file, info.pld) || trn_parse_file_name(close_out.c_str(), parts) == 0) {
    if (foundation::srv_log_level() >= 4)
      foundation::srv_logf(foundation::kLogError, "Can't get PLD info from '%s'", close_out.c_str());
    return kUnexpectedContent;
  }
  foundation::date_from_long(parts.ship_date, &info.date);
  return 0;
}

// A directory that can't be opened counts as not empty, so the caller stops with 389 instead of
// running the script against it.
bool directory_is_empty(const std::string& directory) {
  std::error_code error;
  std::filesystem::directory_iterator it(directory, error);
  return !error && it == std::filesystem::directory_iterator();
}

std::string control_head(const foundation::UpsShipperRecord& shipper) {
  foundation::DateRec now{};
  foundation::date_now(&now);
  char line[512];
  // The precision in each text field cuts long values and the width pads short ones, which keeps
  // the line at a fixed 200 bytes: 4 + 14 for the time + 20 + 20 + 10 + 35 + 35 + 14 + 46 + 2 for
  // the line end.
  std::snprintf(line, sizeof line,
                "0000%04hd%02hd%02hd%02hd%02hd%02hd%-20.20s%-20.20s%-10.10s%-35.35s%-35.35s%-14.14s%-46.46s\r\n", now.year,
                now.month, now.day, now.hour, now.minute, now.second, "Kesmoor", "Dravenport", "3.1.93",
                pld_field(shipper.head.company).c_str(), pld_field(shipper.head.contact).c_str(),
                pld_field(shipper.head.phone).c_str(), "");
  return line;
}

std::string control_message(const foundation::UpsShipperRecord& shipper, const CloseOutInfo& info) {
  char line[512];
  // Also 200 bytes: 2 + 12 + 24 + 8 for the date + 15 for the sequence + 1 + 8 + 8 + 120 + 2. A
  // change to one width must be made up in another to keep both lines equal.
  std::snprintf(line, sizeof line, "40%-12.12s%-24.24s%04hd%02hd%02hd%015ld1%08ld%08ld%-120.120s\r\n", kMessageFile,
                pld_field(shipper.pld_mailbox).c_str(), info.date.year, info.date.month, info.date.day,
                static_cast<long>(info.pld.sequence), 0L, 0L, "");
  return line;
}

bool copy_file(const std::string& from, const char* to) {
  std::string bytes;
  // When a later step fails, the destructor of out removes the temporary file and an earlier copy
  // under the target name stays as it was.
  PldOutput out;
  return pld_read_file(from, bytes) && out.create(to) && out.write(bytes) && out.finish();
}

// Runs the script with its path and the letter, no shell; its output goes to the log line by
// line. 0 with the exit code, or 342 after logging why it could not run.
int16_t run_script(const std::string& script, char letter, long& exit_code) {
  int pipe_ends[2];
  // Close-on-exec keeps the pipe's own descriptors out of the script; the duplicates made on
  // stdout and stderr below don't inherit the flag and stay open there.
  if (pipe2(pipe_ends, O_CLOEXEC) != 0) {
    foundation::srv_logf(foundation::kLogError, "CreateProcess() error: %d", errno);
    return kSeeServerWindow;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string drive(1, letter);
  // argv points into script and drive, so both must live until posix_spawn returns.
  std::vector<char*> argv = {const_cast<char*>(script.c_str()), const_cast<char*>(drive.c_str()), nullptr};
  pid_t child = 0;
  int spawned = posix_spawn(&child, script.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to give up its write end, or the read loop below would never see end of file.
  close(pipe_ends[1]);
  if (spawned != 0) {
    close(pipe_ends[0]);
    foundation::srv_logf(foundation::kLogError, "CreateProcess() error: %d", spawned);
    return kSeeServerWindow;
  }
  foundation::srv_log("UPS Alternate PLD Offload", foundation::kLogStartup);
  std::string pending;
  char buffer[1024];
  // The output is drained before waitpid: a script that fills the pipe would otherwise block on
  // writing while this side waits for it to exit.
  for (;;) {
    ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    pending.append(buffer, static_cast<size_t>(got));
    // A read can end in mid-line, so the tail stays in pending until its newline arrives.
    // "ab\r\ncd" logs "ab" and keeps "cd".
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      std::string line = pending.substr(0, end);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      foundation::srv_log(line.c_str(), foundation::kLogPlain);
    }
  }
  // A last line without a newline is still logged.
  if (!pending.empty()) foundation::srv_log(pending.c_str(), foundation::kLogPlain);
  close(pipe_ends[0]);
  int wait_status = 0;
  pid_t waited;
  while ((waited = waitpid(child, &wait_status, 0)) < 0 && errno == EINTR) {
  }
  if (waited < 0) {
    foundation::srv_logf(foundation::kLogError, "GetExitCodeProcess() error: %d", errno);
    return kSeeServerWindow;
  }
  // A script ended by a signal gets a nonzero code in the shell's manner: signal 9 gives 137.
  exit_code = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  return 0;
}

}  // namespace

// Reads the setting as letter=directory pairs split by semicolons, and the first match wins. With
// "A=/mnt/a;B=/mnt/b", 'b' is raised to 'B', the first pair is passed over, start moves from 0 to
// 9 and "/mnt/b" is returned. Pairs with no directory or without '=' in second place are skipped.
std::optional<std::string> offload_drive_directory(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  const char* setting = std::getenv(kDrivesSetting);
  if (setting == nullptr) return std::nullopt;
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string all(setting);
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    std::string pair = all.substr(start, end - start);
    start = end + 1;
    if (pair.size() < 3 || pair[1] != '=') continue;
    if (std::toupper(static_cast<unsigned char>(pair[0])) == wanted) return pair.substr(2);
  }
  return std::nullopt;
}

int16_t ulink_offload(const foundation::UpsShipperRecord& shipper, const std::string& pld_file, const char* drive) {
  // Only a letter, alone or as "A:" or "A:\", that the setting maps to an existing directory.
  const std::string given = drive != nullptr ? drive : "";
  const bool letter_only = given.size() == 1 || given == std::string(1, given[0]) + ":" ||
                           given == std::string(1, given[0]) + ":\\";
  std::optional<std::string> directory = given.empty() || !letter_only ? std::nullopt : offload_drive_directory(given[0]);
  std::error_code error;
  if (!directory || !std::filesystem::is_directory(*directory, error)) return kInvalidPath;
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(given[0])));

  PldOutput control;
  if (!control.create(kControlFile) || !control.write(control_head(shipper))) return kFailedToOpen;
  CloseOutInfo info;
  // Leaving here, before control.finish(), discards the partial control file through its
  // destructor.
  if (int16_t status = read_close_out(pld_file, info)) return status;
  if (!control.write(control_message(shipper, info)) || !control.finish()) return kFileWriteFailure;

  foundation::srv_logf(foundation::kLogPlain, "Copying '%s' to '%s'...", pld_file.c_str(), kMessageFile);
  if (!copy_file(pld_file, kMessageFile)) return kFileWriteFailure;
  // Checked after CONTROL.UPS and PLD.MSG are in place, so a 389 leaves both in the working
  // directory; the next attempt replaces them.
  if (!directory_is_empty(*directory)) return kDiskNotBlank;

  char here[4096];
  if (getcwd(here, sizeof here) == nullptr) return kFileDoesNotExist;
  // posix_spawn does not search PATH, and the absolute path also gives the script its own location
  // as its first argument.
  const std::string script = std::string(here) + "/" + kScript;
  struct stat info_script {};
  if (stat(script.c_str(), &info_script) != 0 || !S_ISREG(info_script.st_mode)) return kFileDoesNotExist;
  long exit_code = 0;
  if (int16_t status = run_script(script, letter, exit_code)) return status;
  foundation::srv_logf(foundation::kLogPlain, "Transmission process exit code: %ld", exit_code);
  if (exit_code != 0) return kSeeServerWindow;
  struct stat zip {};
  // An exit code of 0 is not enough: without PLD.ZIP in the directory the offload still fails with
  // 50.
  return stat((*directory + "/PLD.ZIP").c_str(), &zip) == 0 ? 0 : kFileWriteFailure;
}

}  // namespace ups
