// Saving the ranges on show: added ones become records, present ones are rewritten, marked ones
// deleted.
#include "messages.h"
#include "reports/prod_code_conv.h"

namespace reports {
namespace {

using shell::kFailure;
using shell::kSuccess;

constexpr int32_t kUpdate = 't';
constexpr int32_t kUniqueKey = 0;

}  // namespace

// The heading is stored before anything can fail, and failures append to it. It stays in
// ErrorMessage after a success too, so the text counts only together with kFailure.
shell::Status ProdCodeConv::WriteUserCodes() {
  state_.ErrorMessage = std::string("Error occured in function: WriteUserCodes ") + shell::kCrLf;
  state_.MessageStyle = shell::kStyleCritical;
  const ConversionCalls* calls = Calls();
  if (!calls) {
    state_.ErrorMessage += "53 File not found";
    return kFailure;
  }
  if (!Succeeded(calls->PCCOPEN(kUpdate))) {
    state_.ErrorMessage += LastNexbaseError(*calls);
    return kFailure;
  }

  bool failed = false;
  for (const RangeEntry& entry : RangeTable) {
    taxdata::prodconv_data record = RecordOfEntry(entry);
    uint8_t end = 0;
    const bool found = (calls->NIORPROD(&record, 0, 0, &end, kUniqueKey) & 0xFF) == 1;
    // A read that finds nothing and does not set the end mark is an error, not a missing record,
    // and stops the loop.
    if (!found && end == 0) {
      state_.ErrorMessage += LastNexbaseError(*calls);
      failed = true;
      break;
    }
    if (!found) {
      // Not in the file yet: a present range is new and gets added. A marked one has nothing to
      // delete, and the blank entry of an empty table is passed over. A failed add is noted, but
      // the loop goes on.
      if (entry.Status != kRangePresent) continue;
      if (Succeeded(calls->NIOAPRODALIGNED(&record))) {
        state_.ProdConvFilesUpdated = 1;
      } else {
        state_.ErrorMessage += LastNexbaseError(*calls);
        failed = true;
      }
      continue;
    }
    // The read copied the file's record over the entry's; write the entry's fields.
    record = RecordOfEntry(entry);
    end = 0;
    const uint16_t written = entry.Status == kRangeMarked ? calls->NIODPRODALIGNED(&record, &end)
                                                           : calls->NIOUPRODALIGNED(&record, &end);
    state_.ProdConvFilesUpdated = 1;
    if (!Succeeded(written) && end == 0) {
      state_.ErrorMessage += LastNexbaseError(*calls);
      failed = true;
      break;
    }
  }

  // Closes after a failed loop as well, adding its own error to the text.
  if (!Succeeded(calls->PCCCLOSE())) {
    state_.ErrorMessage += LastNexbaseError(*calls);
    failed = true;
  }
  if (failed) return kFailure;  // the ranges not written stay changed and can be saved again
  CodesChanged = false;
  c_.btnSave = false;
  c_.mnuSave = false;
  return kSuccess;
}

// Reading the file again drops the deleted ranges from the table. If that read fails the result is
// still true, because the save itself went through.
bool ProdCodeConv::btnSave_Click() {
  if (WriteUserCodes() == kFailure) {
    ShowError();
    return false;
  }
  CodesChanged = false;
  c_.tbxLowerCode.clear();
  c_.tbxUpperCode.clear();
  if (ReadUserCodes() == kFailure) {
    ShowError();
  } else {
    ShowRanges(0);
  }
  c_.mnuDelete = true;
  c_.btnDelete = true;
  return true;
}

}  // namespace reports
