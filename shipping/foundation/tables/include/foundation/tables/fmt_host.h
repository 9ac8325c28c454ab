// The format-module host: the process's table of linked formats and the print requests on it
// (PRINT with its output batches, LIST PRINT, QUERY PRINT, ENUM DOCUMENT, ENUM STOCK,
// ENUM FORMAT).
//
// Modules are linked once at start-up from one directory: the program's own, or the one the
// setting KESMOOR_FORMAT_DIR names. A file that is writable by its group or by others is refused,
// as is one without the carrier's resource 100. The table is written only then and read by every
// worker without a lock. Libraries stay loaded until the process ends.
//
// A connection holds at most one current document, from PRINT to its last output batch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/tables/fmt_contract.h"

struct TokenList;

namespace foundation {

inline constexpr size_t kFormatNameSize = 18;

struct FormatEntry {
  int16_t document;  // 0 ends the table
  char name[kFormatNameSize];  // "%s.%d": module file name without extension, ordinal
  FormatModuleProc* procedure;
  int16_t type;
};

// What PRINT keeps for a connection until the document ends.
struct FormatDocument {
  TokenList* request = nullptr;  // copy of the PRINT request, owned
  void* slot = nullptr;          // the module's document
  std::vector<uint8_t> host_data;
  FormatModuleProc* procedure = nullptr;

  FormatDocument() = default;
  ~FormatDocument();
  FormatDocument(const FormatDocument&) = delete;
  FormatDocument& operator=(const FormatDocument&) = delete;
};

// The directory modules are linked from.
std::string fmt_module_directory();

// Links every NAME.FMT of the module directory that carries carrier's code, with a line per
// format in the server log. Each module's first export gets message 9 with the process's
// ResourceBinding (null while no resource instance is open). The table ends with an entry whose
// document number is 0; it replaces a table linked before.
const FormatEntry* fmt_link_modules(int16_t carrier);
// Empties the table; the libraries stay loaded.
void fmt_free_modules();
// The linked table (an empty one before linking).
const FormatEntry* fmt_table();

// The format named by the request's 151 FORMAT (ASCII case ignored); 59 when none.
[[nodiscard]] int16_t fmt_find(TokenList* request, FormatModuleProc** procedure, int16_t* type);
// PRINT: ends the current document, validates, builds and answers the first batch. Before a long
// build the worker hands its place in the pool to a replacement. On a non-zero status after the
// document was made, it stays for the caller to end.
[[nodiscard]] int16_t fmt_print(FormatDocument** current, TokenList* request, TokenList* reply, const void* host_data,
                  size_t host_data_size);
// MORE: the next batch; the document ends unless the reply carries 9 MORE = True. 3 without one.
[[nodiscard]] int16_t fmt_output(FormatDocument** current, TokenList* reply);
// Sends message 5 and releases the document; none is no effect.
void fmt_free_document(FormatDocument** current);
// Sets none (a connection's start).
void fmt_clear_document(FormatDocument** current);

[[nodiscard]] int16_t fmt_list_print(TokenList* request, TokenList* reply, void* host_data);
// 166 VALUE = True when the format can print the request, else False; 0, or 59.
[[nodiscard]] int16_t fmt_query_print(TokenList* request, TokenList* reply);

// Each document number once, described by its first format.
[[nodiscard]] int16_t fmt_enum_documents(TokenList* reply);
[[nodiscard]] int16_t fmt_enum_stocks(TokenList* reply);
// The formats of 186 DOCUMENT with their variant names; 144 when none prints it.
[[nodiscard]] int16_t fmt_enum_formats(TokenList* request, TokenList* reply);
// 1 when the list already holds a 118 ID item of that value.
int fmt_id_listed(int16_t value, TokenList* list);

}  // namespace foundation
