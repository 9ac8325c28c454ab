/*
 * Stands in for the report form and the nexus database, so the dialogs and commands can run
 * without either. The form side keeps what it is given in lists and returns results set by the
 * test, filling in the shared state's message on failure. The database side is a table of plain
 * functions over one static state, which outlives a test and so has to be reset between tests.
 * ReadNext keeps no position of its own: the record buffer says where to go on.
 */
#include "report_commands_fixture.h"

#include <cstring>

#include "shell/report_lock.h"

namespace reports::testing {

// Cuts as well as fills: the result has exactly the given width, as fixed-length fields need.
std::string Padded(const std::string& text, size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

void FakeReportForm::SetCompanyID(const std::string& text) { company_id = Padded(text, kCompanyIdWidth); }

void FakeReportForm::GetRptParms(std::string& rec2_out, std::string& rec3_out) {
  rec2_out = rec2;
  rec3_out = rec3;
}

void FakeReportForm::SetReptParm(const std::string& invoice_id, char reason_flag, const std::string& location,
                                 const std::string& user_prod_code, const std::string& tax_prod_code,
                                 const std::string& cust_id) {
  handed.push_back({invoice_id, location, user_prod_code, tax_prod_code, cust_id, reason_flag});
}

shell::Status FakeReportForm::WriteReportParms() {
  bool held = false;
  if (!lock_path.empty()) {
    shell::ReportLock probe;
    // The probe finds the lock taken only if it is held during this call, which lets a test check
    // that parameters are written under it.
    held = probe.TryTake(lock_path) == shell::ReportLock::Attempt::held_elsewhere;
  }
  writes_under_lock.push_back(held);
  if (write_result != shell::kSuccess && state != nullptr) {
    state->ErrorMessage = "Invalid year in from date.";
    state->MessageStyle = shell::kStyleInformation;
  }
  return write_result;
}

shell::Status FakeReportForm::PrintReportFile(const std::string& path) {
  printed.push_back(path);
  if (print_result != shell::kSuccess && state != nullptr) {
    state->ErrorMessage = "Report file " + path + " does not exist.";
    state->MessageStyle = shell::kStyleCritical;
  }
  return print_result;
}

FakeNexbaseState& Nexbase() {
  static FakeNexbaseState state;
  return state;
}

namespace {

uint16_t Open(int32_t mode) {
  ++Nexbase().opens;
  // Any mode but 'o' fails like a refused open, though it is still counted.
  return mode == 'o' && !Nexbase().open_fails ? 1 : 0;
}

uint16_t Close() {
  ++Nexbase().closes;
  return Nexbase().close_fails ? 0 : 1;
}

// Along the key: the record after the buffer's company ID (the first for a blank one).
uint16_t ReadNext(taxdata::merchant_profile* record, int32_t positioned, int32_t direction, uint8_t* end_of_file,
                  int32_t key) {
  ++Nexbase().reads;
  // A call with other arguments returns 0 with end_of_file untouched, which tells it apart from
  // the end of the table.
  if (positioned != 1 || direction != 0 || key != 5) return 0;
  const std::string after(record->company_id, sizeof record->company_id);
  const std::string after_flag(1, record->master_flag);
  bool first = after == std::string(sizeof record->company_id, ' ');
  for (const Profile& profile : Nexbase().profiles) {
    const std::string id = Padded(profile.company_id, sizeof record->company_id);
    // Skips up to and including the buffer's key, so of several records with the same flag and ID
    // only the first is returned.
    if (!first && std::string(1, profile.flag) + id <= after_flag + after) continue;
    std::memset(record, ' ', sizeof *record);
    record->master_flag = profile.flag;
    std::memcpy(record->company_id, id.data(), sizeof record->company_id);
    const std::string location = Padded(profile.location, sizeof record->business_location);
    std::memcpy(record->business_location, location.data(), sizeof record->business_location);
    return 1;
  }
  *end_of_file = 1;
  return 0;
}

int32_t IoError(char* text) {
  std::strcpy(text, "No I/O Error");
  return 0;
}

}  // namespace

const shell::NexbaseCalls* FakeNexbase(std::string* why) {
  (void)why;
  static const shell::NexbaseCalls calls{Open, Close, ReadNext, IoError};
  return &calls;
}

const shell::NexbaseCalls* MissingNexbase(std::string* why) {
  if (why) *why = "NEXBASE.so: cannot open shared object file";
  return nullptr;
}

}  // namespace reports::testing
