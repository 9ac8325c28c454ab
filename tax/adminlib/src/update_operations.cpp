// The five update-file operations over the update files, the log and the indexed files.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "adminlib/nexus_database.h"
#include "adminlib/toolkit_errors.h"
#include "adminlib/toolkit_nexus.h"
#include "adminlib/update_files.h"
#include "platform/os.h"
#include "record_walk.h"
#include "update_file.h"
#include "update_log.h"
#include "update_merge.h"

namespace adminlib {
namespace {

using namespace detail;

// Runs the update-file operations as batches: open the log, open the indexed files, handle the
// companies or files one by one, then close both. Within a batch, a company or file that fails is
// skipped and the rest go on, so the result speaks for the log and the database and not for each
// company. Creating drains marked conversion records into a new version, a base run copies whole
// companies into version 000, and merging applies such files on the receiving side. A company's
// current file is closed before a newer one takes its place.
constexpr const char kCloseCurrentFailed[] = "Error (CloseCurrentUpdate): Unable to close current update file.";
constexpr const char kNoFreeVersion[] = "Error (GetNextName): Maximum version number reached.";
constexpr const char kCreateNextFailed[] = "Error (CreateNextUpdate): Unable to create next update file.";
constexpr const char kCreateBaseFailed[] = "Error (CreateNextUpdate): Unable to create base update file.";
constexpr const char kNoCurrentFile[] = "Error (GetCurrentName): Unable to find the current update file.";
constexpr const char kRemoveFailed[] = "Error (RemoveUpdates): Unable to remove update files.";
constexpr const char kRemoveBaseFailed[] = "Error (RemoveUpdates): Unable to remove base update file.";
// Offset of the last byte of the 92-byte conversion record; append_marked looks for '*' there.
constexpr std::size_t kChangeMark = 91;
// 64 times 1,048,576, or 67,108,864 bytes; a file of exactly this size is still accepted.
constexpr std::size_t kMaxUpdateFile = 64 << 20;

enum class Database { nexus, conversion, none };

// The first three characters decide, so a longer type with the same start picks the same database.
Database database_of(const char* type) {
  if (std::strncmp(type, "nex", 3) == 0) return Database::nexus;
  if (std::strncmp(type, "prd", 3) == 0) return Database::conversion;
  return Database::none;
}

// Any value but nexus takes the conversion path, so callers rule out Database::none beforehand.
// Operations that rewrite records pass mode 't', those that just read them pass 'o'.
bool open_database(Database db, char mode) {
  if (db == Database::nexus) return toolkit_open_nexus(mode);
  if (pcc_open(mode)) return true;
  toolkit_take_nexus_error();
  return false;
}

bool close_database(Database db) {
  if (db == Database::nexus) return toolkit_close_nexus();
  if (pcc_close()) return true;
  toolkit_take_nexus_error();
  return false;
}

// The id as a file name takes it, or nothing, with the refusal recorded.
std::optional<std::string> usable_id(const std::string& id) {
  auto usable = file_company_id(id);
  if (!usable)
    toolkit_set_error(taxdata::io_kind::data, taxdata::IoOp::opening, __LINE__, "fcutils", id.c_str(),
                      taxdata::data_detail::invalid_data);
  return usable;
}

// Gives the form of the company_id field in the records: "ACME" becomes four letters and 16
// blanks, and a longer id is cut to 20. Comparing an unpadded id with the field would miss.
std::string padded_id(const std::string& id) {
  std::string padded = id.substr(0, 20);
  padded.resize(20, ' ');
  return padded;
}

// Having no current file counts as success, as a company's first run has nothing to close.
bool close_current(UpdateLog& log, const std::string& id, const char* type) {
  const auto current = current_update_file(id, type);
  if (!current || close_update_file(*current)) return true;
  log.line(kCloseCurrentFailed);
  return false;
}

// Appends each marked conversion record of the company as a change, then clears its mark: a
// record is unmarked only once its line is in the file.
bool append_marked(UpdateAppender& file, const std::string& id) {
  prodconv_data r;
  std::memset(&r, ' ', sizeof r);
  std::memcpy(r.company_id, padded_id(id).data(), sizeof r.company_id);
  std::uint8_t end = 0;
  bool found = nio_read_along(r, false, kForward, end, 1);
  while (found) {
    char* record = reinterpret_cast<char*>(&r);
    if (record[kChangeMark] == '*') {
      // Cleared in the buffer first, so that the line in the file and the rewritten record both
      // carry a blank here and the receiver does not store a marked record.
      record[kChangeMark] = ' ';
      // The append comes first: if it fails, the stored record keeps its mark for a later run. If
      // the rewrite fails, the line may go out twice, which the merge tolerates because 'M'
      // rewrites a record it already holds. 'M' also serves for new records, since the merge adds
      // one it cannot find.
      if (!file.append('M', 'P', &r, sizeof r) || !rewrite_current(r)) return false;
    }
    found = nio_read_along(r, true, kForward, end, 1) &&
            std::memcmp(r.company_id, padded_id(id).data(), sizeof r.company_id) == 0;
  }
  return end == 1 || !found;
}

}  // namespace

bool current_update_name(const std::string& id, const char* type, taxdata::PathBuffer& out) {
  const auto usable = usable_id(id);
  if (!usable) return false;
  const auto current = current_update_file(*usable, type);
  return current && update_path(*current, out);
}

bool create_update_files(const std::vector<std::string>& ids, std::int32_t count, const char* type, char log_mode) {
  UpdateLog log;
  if (!log.open("CreateUpdateFile", ids, count, type, log_mode)) return false;
  log.line("Update File(s) Created:");
  if (!open_database(Database::conversion, 't')) {
    log.line("Error (CreateUpdateFile): Unable to open indexed data.");
    log.close();
    return false;
  }
  for (const std::string& given : ids) {
    log.company(given);
    const auto id = usable_id(given);
    if (!id) {
      log.line(kCreateNextFailed);
      continue;
    }
    // The current file is the first open version, so an older file left open would go on being the
    // current one in place of the new file. With 000 closed and 001 open, 001 is closed here and
    // the next version is 002.
    if (!close_current(log, *id, type)) continue;
    const auto next = next_update_file(*id, type);
    if (!next) {
      log.line(kNoFreeVersion);
      continue;
    }
    UpdateAppender file;
    if (!create_update_file(*next) || !file.open(*next)) {
      log.line(kCreateNextFailed);
      continue;
    }
    if (!append_marked(file, *id) || !file.close()) log.line(kCreateNextFailed);
  }
  const bool closed = close_database(Database::conversion);
  // The log is closed first in the expression so that it is closed even when the database close
  // failed.
  return log.close() && closed;
}

bool close_update_files(const std::vector<std::string>& ids, std::int32_t count, const char* type, char log_mode) {
  UpdateLog log;
  if (!log.open("CloseUpdateFile", ids, count, type, log_mode)) return false;
  if (!toolkit_open_nexus('o')) {
    log.line("Error (CloseUpdateFile): Unable to open indexed data.");
    log.close();
    return false;
  }
  log.line("Update File(s) Closed:");
  walk_records<merchant_profile>(0, [&](const merchant_profile& p) {
    const std::string id(p.company_id, sizeof p.company_id);
    // The profile's id is blank-padded, so the given ids are padded before comparing. A count of 0
    // selects all companies without looking at the ids.
    const bool chosen = count == 0 || std::any_of(ids.begin(), ids.end(), [&](const std::string& given) {
                          return padded_id(given) == id;
                        });
    if (p.master_flag != 'Y' || !chosen) return true;
    log.company(id);
    const auto usable = usable_id(id);
    // An id that cannot name a file ends up with the same log line as a company without an open
    // file.
    const auto current = usable ? current_update_file(*usable, type) : std::nullopt;
    if (!current)
      log.line(kNoCurrentFile);
    else if (!close_update_file(*current))
      log.line(kCloseCurrentFailed);
    return true;
  });
  bool ok = true;
  if (!toolkit_close_nexus()) {
    log.line("Error (CreateUpdateFile): Unable to close indexed data.");
    ok = false;
  }
  return log.close() && ok;
}

namespace {

// The base files being written: one per company, the one of the record read last open.
class BaseFiles {
 public:
  BaseFiles(UpdateLog& log, const char* type) : log_(log), type_(type) {}

  // Keyed by the padded id, so a record's field finds its file directly; an id given twice shares
  // one entry.
  void add_company(const std::string& id) { names_[padded_id(id)] = update_file_name(id, type_, kOpenState, 0); }

  template <typename Record>
  void write(char kind, const Record& r, const char* company_id) {
    // The field has no terminating zero, so the length is given.
    const std::string id(company_id, 20);
    const auto it = names_.find(id);
    // Records of companies that were not asked for, or whose base file could not be created, are
    // passed over.
    if (it == names_.end()) return;
    if (id != current_) {
      file_.close();
      // Set before the open is tried, so a failed open is logged once and not again for every
      // further record of the same company.
      current_ = id;
      log_.company(id);
      if (!file_.open(it->second)) log_.line(kCreateBaseFailed);
    }
    // After a failed append the file stays closed, and the company's following records are dropped
    // until another company's record has come between.
    if (file_.is_open() && !file_.append('A', kind, &r, sizeof r)) {
      log_.line(kCreateBaseFailed);
      file_.close();
    }
  }

  // The last company has no successor whose first record would close its file.
  void finish() { file_.close(); }

 private:
  // The log and the type text are borrowed and must outlive this object.
  UpdateLog& log_;
  const char* type_;
  std::map<std::string, std::string> names_;  // padded id: base file name
  // Starts empty and so differs from any 20-character id, which makes the first matching record
  // open its file.
  std::string current_;
  UpdateAppender file_;
};

}  // namespace

bool create_base_updates(const std::vector<std::string>& ids, std::int32_t count, const char* type, char log_mode,
                         char remove) {
  // Unlike closing, a base run has no meaning for "all companies", so a count of 0 is refused
  // before the log is touched.
  if (count < 1) return false;
  UpdateLog log;
  if (!log.open("CreateBaseFile", ids, count, type, log_mode, remove)) return false;
  const Database db = database_of(type);
  if (db == Database::none) {
    log.close();
    return false;
  }
  if (!open_database(db, 'o')) {
    log.line("Error (CreateBaseUpdate): Unable to open indexed data.");
    log.close();
    return false;
  }
  log.line("Base Update File(s) Created:");
  BaseFiles files(log, type);
  for (const std::string& given : ids) {
    const auto id = usable_id(given);
    if (!id) {
      log.line(kCreateBaseFailed);
      continue;
    }
    // 'R' deletes all versions, so nothing needs closing. Otherwise the current file is closed
    // first and then just version 000 goes. If 000 was itself the open one, it has its closed name
    // by then and is still removed, as both states are covered.
    if (remove == 'R') {
      if (!remove_update_files(*id, type, false)) {
        log.line(kRemoveFailed);
        continue;
      }
    } else if (!close_current(log, *id, type)) {
      continue;
    } else if (!remove_update_files(*id, type, true)) {
      log.line(kRemoveBaseFailed);
      continue;
    }
    if (!create_update_file(update_file_name(*id, type, kOpenState, 0))) {
      log.line(kCreateBaseFailed);
      continue;
    }
    // Reached only when the file exists with its header, so write() appends to files made in this
    // run. A company without records keeps a file holding the header alone.
    files.add_company(*id);
  }
  if (db == Database::nexus) {
    // write() returns nothing; the comma makes the callback return true. The three walks append to
    // the same files, so a file holds its 'M' lines first, then 'S', then 'L'.
    walk_records<merchant_profile>(5, [&](const merchant_profile& r) { return files.write('M', r, r.company_id), true; });
    walk_records<stnexus>(2, [&](const stnexus& r) { return files.write('S', r, r.company_id), true; });
    walk_records<loclnexus>(4, [&](const loclnexus& r) { return files.write('L', r, r.company_id), true; });
  } else {
    walk_records<prodconv_data>(4, [&](const prodconv_data& r) { return files.write('P', r, r.company_id), true; });
  }
  files.finish();
  bool ok = true;
  if (!close_database(db)) {
    log.line("Error (CreateBaseUpdate): Unable to close indexed data.");
    ok = false;
  }
  return log.close() && ok;
}

namespace {

// The whole of an update file of QLTIN, or nothing (recorded).
std::optional<std::string> read_update_file(const std::string& name) {
  taxdata::PathBuffer path;
  if (!update_path(name, path)) return std::nullopt;
  const int fd = platform::os().open(path, O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) {
    toolkit_set_error(taxdata::io_kind::file, taxdata::IoOp::opening, __LINE__, "fcutils", path, 0);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[8192];
  ssize_t got = 0;
  // The size is tested after a read, so the text can pass the limit by up to one chunk before the
  // loop stops; the test below then refuses it.
  while ((got = platform::os().read(fd, chunk, sizeof chunk)) > 0 && bytes.size() <= kMaxUpdateFile)
    bytes.append(chunk, static_cast<std::size_t>(got));
  platform::os().close(fd);
  if (got < 0 || bytes.size() > kMaxUpdateFile) {
    toolkit_set_error(taxdata::io_kind::file, taxdata::IoOp::reading, __LINE__, "fcutils", path, 0);
    return std::nullopt;
  }
  return bytes;
}

// A merge name: an open update file of the type, in the form the update files are named.
std::optional<std::string> merge_id(const std::string& name, const char* type) {
  const std::size_t dot = name.find('.');
  const auto id = usable_id(name.substr(0, dot));
  // The size test comes before the version is read, so the offset below stays inside the name. For
  // "ACME.nex0.007" the dot is at 4, the size is 13 and the version text starts at 10.
  if (!id || dot == std::string::npos || name.size() != dot + 9) return std::nullopt;
  const int version = std::atoi(name.c_str() + dot + 6);
  // Rebuilding the name and comparing it whole rejects a wrong type, a closed state and a version
  // that is not three digits, which atoi alone would let through.
  if (name != update_file_name(*id, type, kOpenState, version)) return std::nullopt;
  return id;
}

}  // namespace

bool merge_update_files(const std::vector<std::string>& names, std::int32_t count, const char* type, char log_mode) {
  if (count < 1) return false;
  std::vector<std::string> ids;
  // These ids serve the log heading only; the id used for merging comes from merge_id.
  for (const std::string& name : names) ids.push_back(name.substr(0, name.find('.')));
  UpdateLog log;
  if (!log.open("MergeUpdateFiles", ids, count, type, log_mode)) return false;
  const Database db = database_of(type);
  if (db == Database::none) {
    log.close();
    return false;
  }
  if (!open_database(db, 't')) {
    log.line("Error (MergeUpdateFiles): Cannot open indexed data.");
    log.close();
    return false;
  }
  log.line("Update File(s) Merged:");
  for (const std::string& name : names) {
    const auto id = merge_id(name, type);
    if (!id || !check_update_file(*id, type, name, kOpenState)) continue;
    const auto bytes = read_update_file(name);
    if (!bytes) continue;
    log.company(*id);
    // A closed name no longer passes merge_id, so a file that went in whole is not applied twice.
    // One that failed keeps its open name and can be offered again.
    if (apply_update_lines(*bytes)) close_update_file(name);
  }
  bool ok = true;
  if (!close_database(db)) {
    log.line("Error (MergeUpdateFiles): Unable to close indexed data.");
    ok = false;
  }
  return log.close() && ok;
}

}  // namespace adminlib
