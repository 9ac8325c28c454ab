// The trace file: records of socket sender calls (trace_record.h) appended to a file that several
// processes may share. The named mutex "TgxkitDebugFileMutex" keeps their records whole.
//
// Before its first record each process writes a version header:
//
//   VERSION INFO:
//
//       Product Name:       Quorvanta Payment Kit
//       Product Version:    2.1.0.7
//       ...
//
// (with two line breaks in front unless the file is empty). The file is created with mode 0600
// and written in text mode: every "\n" is stored as CR LF.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/module_identity.h"
#include "kit/result_codes.h"

namespace paykit {

constexpr const char* kTraceMutexName = "TgxkitDebugFileMutex";
constexpr std::uint32_t kTraceWriteWaitMs = 120000;

// Appends the record to the file at path, creating the file and its missing directories. 0;
// TGX_E_OUTOFMEMORY when the mutex cannot be made; TGX_E_TIMEOUT when it is not obtained in
// wait_ms (the record is then lost); TGX_E_BAD_FILE_PATH when a directory cannot be made;
// TGX_E_FILE_IO when the file cannot be opened or written.
[[nodiscard]] TgxResult WriteTraceFile(const std::string& path, const std::string& record, std::uint32_t wait_ms);

// The version header of a module, as written at the start of a file or after earlier content.
std::string TraceVersionHeader(const ModuleIdentity& identity, bool at_file_start);

// One labelled line of the header: a newline, four blanks, the label in 20 columns, then the
// value wrapped at column 77 without splitting words, continuation lines indented 24 blanks.
std::string TraceLabelledLine(std::string_view label, std::string_view value);

// The path with doubled separators made single, except in its first two characters.
std::string CleanTracePath(std::string_view path);

}  // namespace paykit
