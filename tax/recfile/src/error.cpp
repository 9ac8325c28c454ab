// The per-process last-error record and its text.
#include "recfile/error.h"

#include <cstdio>

namespace recfile {
namespace {

LastError g_last{0, 0, 0, SourceUnit::Isam};
char g_text[64];

const char* unit_name(SourceUnit unit) {
  switch (unit) {
    case SourceUnit::Isam: return "ISAMV3";
    case SourceUnit::Btree: return "BTREEV33";
    case SourceUnit::Flen: return "Flen3";
    case SourceUnit::Mu: return "MU";
    case SourceUnit::Lock: return "LOCK";
  }
  return "ISAMV3";
}

}  // namespace

int record_error(SourceUnit unit, int function, int code, int line) {
  // A zero code returns -1 but leaves the earlier record in place, so last_error() still reports
  // the failure noted first.
  if (code != 0) {
    // The casts keep the low 16 bits: a line of 70000 would be stored as 4464.
    g_last = LastError{static_cast<uint16_t>(code), static_cast<uint16_t>(line), static_cast<uint16_t>(function), unit};
  }
  return -1;
}

int record_note(SourceUnit unit, int function, int code, int line) {
  record_error(unit, function, code, line);
  return 0;
}

LastError last_error() { return g_last; }

void clear_last_error() { g_last = LastError{0, 0, 0, SourceUnit::Isam}; }

const char* isam_error_text() {
  // The text lives in one static buffer, so the next call overwrites what an earlier pointer
  // shows; snprintf cuts it at 63 characters.
  std::snprintf(g_text, sizeof g_text, "Error %4d (line %4d, %s)", g_last.code, g_last.line, unit_name(g_last.unit));
  return g_text;
}

}  // namespace recfile
