// The file table while the tax data files library is not part of the build: every file call
// fails, so that an open request reports its failure instead of calculating without data.
#include <cstring>

#include "tax_files.h"

namespace taxengine {
namespace {

// Fills the engine's table of file calls with functions that touch no file. Those returning bool,
// apart from set_audit, go through fail(), which leaves kNoFiles as the error text and gives
// false, so a caller can read the reason through error_text().
constexpr const char* kNoFiles = "The tax data files are not part of this build.";
char g_text[256] = "No I/O Error";
char g_audit[21] = "taxaudit";

void clear_errors() { std::strcpy(g_text, "No I/O Error"); }
void set_message(const char* text, std::uint32_t) {
  std::strncpy(g_text, text, sizeof g_text - 1);
  g_text[sizeof g_text - 1] = '\0';
}
const char* error_text() { return g_text; }
bool fail() {
  set_message(kNoFiles, 13);
  return false;
}
bool fail_mode(char) { return fail(); }
bool find_merchant(const char (&)[20], const char (&)[13], char (&)[20], char (&)[10], char (&)[21], bool&) {
  return fail();
}
bool check_nexus(const taxdata::NexusRequest&, taxdata::NexusDecision&) { return fail(); }
// 70 is the table's code for a file that is not open; out and the error text stay as they were.
int convert(const char (&)[20], const char (&)[13], const char (&)[25], char (&)[25]) { return 70; }
bool load_states(taxdata::StateTable&) { return fail(); }
bool load_types(taxdata::CustomerTypeTable&) { return fail(); }
void free_states(taxdata::StateTable&) {}
// The end flag is not set, so a reading loop has to stop on the false result.
bool read_master(taxdata::TSTaxMst&, bool, bool&) { return fail(); }
void report_bad(int) { fail(); }
bool write_calc(const char (&)[kCalcErrorRecordSize]) { return fail(); }
bool write_jur(const char (&)[kJurErrorRecordSize]) { return fail(); }
bool set_audit(const char*, std::size_t) { return true; }
const char* audit() { return g_audit; }

}  // namespace

TaxFileCalls& tax_files() {
  // One table for the process, returned by reference, so an entry replaced through it holds for
  // every later caller.
  static TaxFileCalls calls = {clear_errors, set_message, error_text, fail_mode, fail, find_merchant, check_nexus,
                               fail, fail, convert, load_states, load_types, free_states, fail_mode, fail,
                               fail_mode, fail, read_master, report_bad, fail, write_calc, fail, fail, write_jur,
                               fail, set_audit, audit};
  return calls;
}

}  // namespace taxengine
