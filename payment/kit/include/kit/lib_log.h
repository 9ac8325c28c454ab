// The kit's library log: diagnostic lines appended to one file.
//
// The file is "QVTgxLib.log" in the directory named by the TGXKIT_LOG_DIR environment variable
// ("/tmp" when unset). It is opened for every entry with O_APPEND and O_NOFOLLOW (never through a
// planted link), created with mode 0600, written in text mode ("\n" stored as CR LF) and closed.
// Entries are serialised by one process-wide lock. A file that cannot be opened, or that is not a
// regular file owned by the process's user and closed to writes by group and others, drops the
// entry silently and is left untouched: the log never reports a failure.
//
// Values of items whose names hold "cpi.", "card-" or "check-" are never written: item lines go
// through lib_log_item, which shows such values as "****".
#pragma once

namespace paykit {

constexpr const char* kLibLogFileName = "QVTgxLib.log";
constexpr const char* kLibLogDirectoryVariable = "TGXKIT_LOG_DIR";
constexpr const char* kLibLogDefaultDirectory = "/tmp";

// Appends one printf-style entry whenever the log level is not 0.
void lib_log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Appends the entry only when the log level is not 0 and at least the given level.
void lib_log_level(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Logs one item at the given level with a format taking the name and then the value ("%s: [[%s]]"),
// the value masked as "****" for card, check and payment-instruction names. A null value is shown
// as "<NULL>".
void lib_log_item(int level, const char* format, const char* name, const char* value);

// 1 when an item of this name must never have its value logged.
int log_masks_value(const char* name);

// The level entries are compared against: 1, so that level-2 item lines are not written. Tests
// raise it to see them.
int lib_log_current_level();
void lib_log_set_level(int level);

}  // namespace paykit
