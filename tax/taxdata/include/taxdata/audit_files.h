// The audit files: "taxaudit" in QLTAUDIT (or the merchant's own name) where the engine appends a
// record per calculated line, the star audit "staraud" and the converted "taxaudit" in QLTSTAR,
// and the audit files of the earlier layout, read by the conversion.
//
// Records are text lines of fixed length whose last byte is a line feed, written as CR LF; readers
// take CR LF and LF alike.
#pragma once

#include <cstddef>

namespace taxdata {

inline constexpr std::size_t kAuditRecordSize = 1368;
inline constexpr std::size_t kOldAuditShortSize = 413;
inline constexpr std::size_t kOldAuditLongSize = 493;
inline constexpr std::size_t kAuditNameSize = 20;

// The base name of the audit file, "taxaudit" until a merchant's profile names its own. Only a
// plain file name is taken (letters, digits, '_', '-', '.'; no ".."): anything else, or a blank
// name, gives "taxaudit" and, for a name that is not blank, the error "Invalid data". The name
// ends at its first blank or after 20 characters.
[[nodiscard]] bool taxiodb_set_audit_name(const char* name, std::size_t length);
const char* taxiodb_audit_name();

// 'a' appends (creating the file), 'r' reads; any other mode gives false and records nothing.
[[nodiscard]] bool taxiodb_open_audit_file(char mode);
[[nodiscard]] bool taxiodb_read_audit(char (&record)[kAuditRecordSize], bool& end);
[[nodiscard]] bool taxiodb_write_audit(const char (&record)[kAuditRecordSize]);
bool taxiodb_close_audit_file();
// Opens the audit file for appending as mode 'a' does, unless this call opened it before and it is
// still open under the current name, and that name still leads to the same file (one that was
// renamed or removed since is opened anew): an engine appends a record a line, and the handle it
// keeps spares the opens and the close of each line. taxiodb_close_audit_file lets it go.
[[nodiscard]] bool taxiodb_hold_audit_file();

// Only 'a' opens: a new, empty "staraud".
[[nodiscard]] bool taxiodb_open_star_audit(char mode);
[[nodiscard]] bool taxiodb_write_star_audit(const char (&record)[kAuditRecordSize]);
bool taxiodb_close_star_audit();

// Mode 'r'; kind 'L' opens "taxaulpf" (records of 493 bytes), any other "taxauspf" (413).
[[nodiscard]] bool taxiodb_open_old_audit(char mode, char kind);
// record holds at least the kind's record size; the rest of a short record is blank.
[[nodiscard]] bool taxiodb_read_old_audit(char* record, bool& end, char kind);
bool taxiodb_close_old_audit();

// "taxaudit" in QLTSTAR: 'w' new, 'a' append.
[[nodiscard]] bool taxiodb_open_new_audit(char mode);
[[nodiscard]] bool taxiodb_write_new_audit(const char (&record)[kAuditRecordSize]);
bool taxiodb_close_new_audit();

}  // namespace taxdata
