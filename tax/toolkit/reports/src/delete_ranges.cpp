// Deleting conversion records: the whole company, location or product code, or the marked ranges,
// chosen in the delete dialog.
#include <cstring>

#include "messages.h"
#include "reports/prod_code_conv.h"

namespace reports {
namespace {

using shell::kCrLf;
using shell::kFailure;
using shell::kSuccess;

constexpr int32_t kReadOnly = 'o';
constexpr int32_t kUpdate = 't';
constexpr int32_t kUniqueKey = 0;
constexpr int32_t kCompanyKey = 1;
constexpr int32_t kLocationKey = 2;
constexpr int32_t kProductKey = 4;

// The marked scope leaves the switch and takes the final return, which also gives a value outside
// the enumeration a text.
const char* ConfirmText(DeleteScope scope) {
  switch (scope) {
    case DeleteScope::company:
      return "This will delete ALL of the product codes for the current company.";
    case DeleteScope::location:
      return "This will delete ALL of the product codes for the current business location.";
    case DeleteScope::product:
      return "This will delete ALL of the product codes mapped to the current Levrant's product code.";
    case DeleteScope::marked:
      break;
  }
  return "This will delete ALL of the product codes currently marked for deletion.";
}

bool SameRecord(const taxdata::prodconv_data& a, const taxdata::prodconv_data& b) {
  // Compares the raw bytes of the whole record, blanks included.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// Deletion works on the file, so unsaved codes must be saved first. The file is then opened just
// to see whether the company has a record at all, and closed again before the dialog opens.
void ProdCodeConv::btnDelete_Click() {
  if (CodesChanged) {
    Show(std::string("The current set of product codes have changed. ") + kCrLf + "Save changes before deleting.",
         shell::kStyleInformation);
    return;
  }
  const ConversionCalls* calls = Calls();
  if (!calls) {
    Show(MissingLibraryText(false), shell::kStyleCritical);
    return;
  }
  if (!Succeeded(calls->PCCOPEN(kReadOnly))) {
    Show("Unable to open product code conversion file !" + std::string(kCrLf) + LastNexbaseError(*calls),
         shell::kStyleCritical);
    return;
  }
  // The read takes its key from record and writes its result over it, so a copy of the current key
  // is passed.
  taxdata::prodconv_data record = CurrentKey();
  uint8_t end = 0;
  const bool found = (calls->NIORPROD(&record, 0, 0, &end, kCompanyKey) & 0xFF) == 1;
  if (!Succeeded(calls->PCCCLOSE())) {
    Show("Unable to close product code conversion file !" + std::string(kCrLf) + LastNexbaseError(*calls),
         shell::kStyleCritical);
    return;
  }
  if (found) {
    ShowDeleteDialog(true);
  } else {
    Show("No user codes exist for the current company.", shell::kStyleInformation);
  }
}

// Called with true it opens the dialog and, once that has closed, turns the window's controls on;
// called with false, by the dialog's own buttons, it only turns them off.
void ProdCodeConv::ShowDeleteDialog(bool show) {
  if (show) {
    // The marked ranges can be chosen only if there is at least one. The choice starts at the
    // whole company each time the dialog opens.
    dialog_.selected_enabled = MarkedCount >= 1;
    dialog_.choose(DeleteScope::company);
    DeleteDialogOpen = true;
    // Nothing may change the key of the deletion while the dialog is open.
    c_.cbxCompIDs.enabled = false;
    c_.cbxBusLocIDs.enabled = false;
    if (show_delete_dialog_) show_delete_dialog_(dialog_);
    // Closing the dialog by its frame calls back neither procedure.
    DeleteDialogOpen = false;
  }
  // With true this is reached after the dialog's callback has returned, so it turns on again what
  // a nested call with false, from OK or Cancel, has just turned off.
  c_.btnDelete = show;
  c_.mnuDelete = show;
  c_.btnAddUserCodes = show;
  c_.cbxCompIDs.enabled = show;
  c_.cbxBusLocIDs.enabled = show;
}

void ProdCodeConv::btnDeleteOK_Click() {
  // The scope is taken once, so the question and the clean-up after the deletion speak of the same
  // choice.
  const DeleteScope scope = dialog_.scope();
  const std::string question = std::string(ConfirmText(scope)) + kCrLf + "Are you sure you want to do this ?";
  if (Show(question, shell::kStyleYesNoQuestion) == platform::IDYES) {
    if (DeleteUserCodes() == kSuccess) {
      ReadUserCodes();
      // Deleting marked ranges leaves the other ranges on show, so only their count is reset; the
      // wider scopes empty the table.
      if (scope == DeleteScope::marked) {
        MarkedCount = 0;
      } else {
        ClearRanges();
      }
      // DeleteUserCodes starts by storing an error heading and leaves it there on success, so the
      // text must be replaced before ShowError.
      state_.ErrorMessage = "Record(s) deleted.";
      state_.MessageStyle = shell::kStyleInformation;
    }
    ShowError();
  }
  ShowDeleteDialog(false);
  DeleteDialogOpen = false;
}

void ProdCodeConv::btnCancel_Click() {
  ShowDeleteDialog(false);
  DeleteDialogOpen = false;
}

// The text is appended, because DeleteUserCodes has already stored a heading in ErrorMessage. The
// caller's flag is set here so that the scan can still close the file before it returns the
// failure.
void ProdCodeConv::ReportScanFailure(bool& failed, const std::string& text) {
  state_.ErrorMessage += "ERROR: deleting product code conversion record due to " + std::string(kCrLf) + text;
  state_.MessageStyle = shell::kStyleCritical;
  failed = true;
}

// Marked ranges are looked up one by one by their lower code. The other scopes read by the key of
// the scope, delete what was found and read again until nothing in scope is left. Records deleted
// before a failure stay deleted.
shell::Status ProdCodeConv::DeleteUserCodes() {
  state_.ErrorMessage = std::string("Error occured in function: DeleteUserCodes ") + kCrLf;
  state_.MessageStyle = shell::kStyleCritical;
  const ConversionCalls* calls = Calls();
  if (!calls) {
    state_.ErrorMessage += "ERROR: 53 File not found";
    return kFailure;
  }
  if (!Succeeded(calls->PCCOPEN(kUpdate))) {
    state_.ErrorMessage += "Error opening product code conversion file:" + std::string(kCrLf) + LastNexbaseError(*calls);
    return kFailure;
  }

  const DeleteScope scope = dialog_.scope();
  // Kept unchanged for the whole scan: the reads write into copies of it.
  const taxdata::prodconv_data key = CurrentKey();
  bool failed = false;
  // Deletes the record just read; any status 0 is a failed deletion.
  const auto remove = [&](taxdata::prodconv_data& record) {
    uint8_t end = 0;
    if (!Succeeded(calls->NIODPRODALIGNED(&record, &end))) {
      ReportScanFailure(failed, LastNexbaseError(*calls));
      return false;
    }
    return true;
  };

  if (scope == DeleteScope::marked) {
    for (const RangeEntry& entry : RangeTable) {
      if (entry.Status != kRangeMarked) continue;
      // Starts afresh from the key for each range, since the read before it has overwritten the
      // last copy.
      taxdata::prodconv_data record = key;
      std::memcpy(record.first_code, entry.LowerCode.data(), sizeof record.first_code);
      uint8_t end = 0;
      // A range without a record on file is passed over; a deletion that fails ends the loop.
      if ((calls->NIORPROD(&record, 0, 0, &end, kUniqueKey) & 0xFF) == 1 && end == 0 && !remove(record)) break;
    }
  } else {
    // The key number follows the scope, so that the first record found is one of the scope if
    // there is any.
    const int32_t scope_key = scope == DeleteScope::company ? kCompanyKey
                              : scope == DeleteScope::location ? kLocationKey
                                                              : kProductKey;
    // The scopes nest: company alone, company and location, or both with the product code. The
    // fields are compared byte by byte, blanks included.
    const auto in_scope = [&](const taxdata::prodconv_data& record) {
      if (std::memcmp(record.company_id, key.company_id, sizeof key.company_id) != 0) return false;
      if (scope == DeleteScope::company) return true;
      if (std::memcmp(record.business_location, key.business_location, sizeof key.business_location) != 0) return false;
      return scope == DeleteScope::location ||
             std::memcmp(record.tax_product_code, key.tax_product_code, sizeof key.tax_product_code) == 0;
    };
    taxdata::prodconv_data previous = BlankRecord();
    bool any = false;
    while (true) {
      // Every turn searches from the same key, because the record found before is gone. With two
      // records A and B the turns find A, then B, then nothing, and the loop ends.
      taxdata::prodconv_data record = key;
      uint8_t end = 0;
      if ((calls->NIORPROD(&record, 0, 0, &end, scope_key) & 0xFF) != 1 || end != 0) break;
      // A record that is found again was not deleted: scanning on would never end.
      if (any && SameRecord(record, previous)) {
        ReportScanFailure(failed, LastNexbaseError(*calls));
        break;
      }
      previous = record;
      any = true;
      // The search may come up with a record beyond the scope; that one must be kept, and it means
      // the work is done.
      if (!in_scope(record)) break;
      if (!remove(record)) break;
      // Set at each deletion, so that a scan which fails later still counts as having changed the
      // file.
      state_.ProdConvFilesUpdated = 1;
    }
  }

  // Taken before the close, so the result speaks of the deletions alone.
  const shell::Status result = failed ? kFailure : kSuccess;
  if (!failed) state_.ProdConvFilesUpdated = 1;
  if (!Succeeded(calls->PCCCLOSE())) {
    state_.MessageStyle = shell::kStyleCritical;
    if (failed) {
      state_.ErrorMessage += std::string(kCrLf) + "Unable to close product code conversion file !" + kCrLf +
                             LastNexbaseError(*calls);
    }
  }
  return result;
}

}  // namespace reports
