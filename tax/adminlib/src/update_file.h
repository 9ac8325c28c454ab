// One update file: its name, its header line and the record lines, and the file operations the
// update-file exports share (create, close, append, remove, find the current and the next one).
//
// Failures of the file operations are recorded in the toolkit library's update-file record under
// the source "fcutils".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adminlib/update_reader.h"
#include "taxdata/directories.h"

namespace adminlib::detail {

inline constexpr int kLastVersion = 998;
inline constexpr char kOpenState = '0';
inline constexpr char kClosedState = '1';

// The company id without its trailing blanks, or nothing when it cannot name a file: empty, longer
// than 20 characters, or holding ".", "/" or a control character.
std::optional<std::string> file_company_id(std::string_view id);

// "%s.%.3s%c.%.3d"
std::string update_file_name(const std::string& id, std::string_view type, char state, int version);

// The name joined with QLTIN; false (recorded) when the directory is missing or the path too long.
bool update_path(const std::string& name, taxdata::PathBuffer& out);

// Local time "%.4d%.2d%.2d%.2d%.2d%.2d".
std::string time_stamp();

// The file check: name and header agree with the company and type and show the state.
bool check_update_file(const std::string& id, std::string_view type, const std::string& name, char state);

// The company's current file (the first open version, when it passes the check).
std::optional<std::string> current_update_file(const std::string& id, std::string_view type);

// The lowest version of which no file of either state exists, or nothing.
std::optional<std::string> next_update_file(const std::string& id, std::string_view type);

// Creates (or truncates) the file with its header: created now, state open.
bool create_update_file(const std::string& name);

// Stamps the closed time and state '1' into the header and renames the file to its closed name.
bool close_update_file(const std::string& name);

// Deletes every update file of the company and type that passes the check with the state of its
// own name: all of them, or only the base files (version 000).
bool remove_update_files(const std::string& id, std::string_view type, bool base_only);

// An update file opened for appending record lines.
class UpdateAppender {
 public:
  UpdateAppender() = default;
  ~UpdateAppender();
  UpdateAppender(const UpdateAppender&) = delete;
  UpdateAppender& operator=(const UpdateAppender&) = delete;

  bool open(const std::string& name);
  // action, kind, the record and CR LF, written through to the file.
  bool append(char action, char kind, const void* record, std::size_t length);
  bool close();
  bool is_open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  taxdata::PathBuffer path_ = {};
};

}  // namespace adminlib::detail
