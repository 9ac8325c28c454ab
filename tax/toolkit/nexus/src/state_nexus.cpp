// The state nexus records of the company in hand: reading them into the grid's table, painting
// nine rows of it, rewriting them from it, resetting or deleting them with the local nexus that
// hangs on them, and the grid's clicks with the Add and Remove State Nexus commands.
#include <algorithm>
#include <cstring>
#include <optional>

#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"

namespace nexus {
namespace {

using shell::kCrLf;
using taxdata::merchant_profile;
using taxdata::stnexus;

constexpr int kStateKeyAll = 0;
constexpr int kStateKeyCompanyState = 2;
constexpr int kLocalKeyCompanyLocationState = 4;
constexpr int kGridRows = 9;
constexpr int kDescriptionBoxChars = 75;  // the description box of 7500 twips

// The result serves both as the key of a read and as a new record for AddStateNexus. Fields not
// set here, nexus_type among them, stay blank.
stnexus StateRecord(const merchant_profile& p, std::string_view state) {
  stnexus record;
  std::memset(&record, ' ', sizeof record);
  std::memcpy(record.company_id, p.company_id, sizeof record.company_id);
  FieldOf(record.state).Set(state);
  std::memcpy(record.business_location, p.business_location, sizeof record.business_location);
  return record;
}

// The key comes from the state record and not from the profile, so it names exactly the state
// being worked on.
taxdata::loclnexus LocalKey(const stnexus& state) {
  taxdata::loclnexus key;
  std::memset(&key, ' ', sizeof key);
  std::memcpy(key.company_id, state.company_id, sizeof key.company_id);
  std::memcpy(key.state, state.state, sizeof key.state);
  std::memcpy(key.business_location, state.business_location, sizeof key.business_location);
  return key;
}

// The comparison is byte for byte with the padding included, so both sides must be filled out with
// blanks.
bool SameLocalKey(const taxdata::loclnexus& a, const taxdata::loclnexus& b) {
  return std::memcmp(a.company_id, b.company_id, sizeof a.company_id) == 0 &&
         std::memcmp(a.state, b.state, sizeof a.state) == 0 &&
         std::memcmp(a.business_location, b.business_location, sizeof a.business_location) == 0;
}

// The description as the grid shows it at horizontal offset h: 1 puts the code's first character
// in front, 2 shows it plain, more starts at its h-th character.
std::string ShiftedDescription(const StateNexusEntry& row, int h) {
  if (h <= 0) return row.NexusDesc;
  // The 2 - h characters taken from the code are one at h = 1 and none at h = 2; at h = 3 the line
  // below hands ShiftText an offset of 2.
  if (h <= 2) return row.NexusCode.substr(0, static_cast<std::size_t>(2 - h)) + row.NexusDesc;
  return shell::PagedList::ShiftText(row.NexusDesc, h - 1);
}

}  // namespace

// With load set, the table gets one row for each entry of StateTable, in that order, whether or
// not a record is stored. Without it the table is left alone and the walk only finds out, through
// stored_nexus, whether the company has a nexus in some state.
shell::Status NexusForm::ReadStateNexus(bool load, bool* stored_nexus) {
  shell::ShellState& s = shell();
  iMsgStyle = kStyleStop;
  if (stored_nexus) *stored_nexus = false;
  if (NexbaseMissing()) return shell::kFailure;
  OpenDatabase database(store_, 'o');
  if (!database.opened()) {
    s.ErrorMessage = std::string("Error opening state nexus file:") + kCrLf + NexbaseText();
    return shell::kFailure;
  }
  // The old rows are dropped only once the database is open, so a failed opening leaves the grid's
  // table as it was.
  if (load) arrStateNexus.clear();
  const merchant_profile& p = s.gCurrentProfile;
  for (const shell::StateEntry& entry : s.StateTable) {
    stnexus record = StateRecord(p, entry.NumCode.view());
    bool end = false;
    const bool found = store_.ReadStateNexus(record, false, 0, end, kStateKeyCompanyState);
    // A false return with end set means that the state has no record, which is normal; false
    // without end is a read error.
    if (!found && !end) {
      s.ErrorMessage = std::string("Error reading state nexus file: ") + kCrLf + NexbaseText();
      CloseProfileFile(database);
      return shell::kFailure;
    }
    // An absent record gives a blank code. It stays blank in the row until RewriteStateNexus
    // stores it as "00".
    if (!found) std::memcpy(record.nexus_type, "  ", 2);
    const std::string code(record.nexus_type, 2);
    if (!load) {
      // Only a stored record with a nexus counts; a state without one has none to delete.
      if (found && code != "00") {
        if (stored_nexus) *stored_nexus = true;
        // One nexus answers the question, so the walk stops here; the database is still closed
        // below.
        break;
      }
      continue;
    }
    StateNexusEntry row;
    row.StateCode = entry.NumCode.str();
    row.StateAlpha = entry.AlphaCode.str();
    row.StateName = entry.Name.str();
    row.NexusCode = code;
    row.NexusDesc = LookupNexusDesc(code);
    arrStateNexus.push_back(std::move(row));
  }
  if (CloseProfileFile(database) == shell::kFailure) return shell::kFailure;
  if (!load) return shell::kSuccess;
  const int rows = static_cast<int>(arrStateNexus.size());
  vscrlStateNexus_ = {0, shell::PagedList::VerticalMaximum(rows, kGridRows), kGridRows};
  // The bar covers what does not fit in the box: a longest description of 100 characters gives a
  // maximum of 25, and one of 60 gives 0.
  hscrlStateNexus_ = {0, std::max(iMaxNexusDescLen - kDescriptionBoxChars, 0), kGridRows};
  return shell::kSuccess;
}

void NexusForm::DisplayStateNexus(int top) {
  const int h = hscrlStateNexus_.value;
  grdStateNexus_.Fill(
      static_cast<int>(arrStateNexus.size()),
      [&](int i) {
        const StateNexusEntry& row = arrStateNexus[static_cast<std::size_t>(i)];
        shell::PagedEntry shown;
        shown.text = row.StateName;
        shown.marked = row.Marked != 0;
        // The code "00" shows an empty description, whatever text the row holds.
        shown.detail = row.NexusCode == "00" ? std::string() : ShiftedDescription(row, h);
        return shown;
      },
      top);
}

// The database must already be open, and the caller closes it. Every row is written, not just the
// changed ones, and the walk stops at the first failure with its text in ErrorMessage; iMsgStyle
// is left to the caller.
shell::Status NexusForm::RewriteStateNexus() {
  shell::ShellState& s = shell();
  for (const StateNexusEntry& row : arrStateNexus) {
    stnexus record = StateRecord(s.gCurrentProfile, row.StateCode);
    bool end = false;
    // The stored record is read first so that the update carries its other fields along and
    // changes nexus_type alone.
    const bool found = store_.ReadStateNexus(record, false, 0, end, kStateKeyAll);
    if (!found && !end) {
      s.ErrorMessage = std::string("Unable to find state nexus record(s): ") + kCrLf + NexbaseText();
      return shell::kFailure;
    }
    // A blank code is no nexus.
    FieldOf(record.nexus_type).Set(BlankText(row.NexusCode) ? std::string_view("00") : std::string_view(row.NexusCode));
    if (!found) {
      // A state with no record yet gets one.
      if (!store_.AddStateNexus(record)) {
        s.ErrorMessage = std::string("Unable to add state nexus record(s): ") + kCrLf + NexbaseText();
        return shell::kFailure;
      }
    } else if (!store_.UpdateStateNexus(record, true, end)) {
      s.ErrorMessage = std::string("Unable to update state nexus record(s): ") + kCrLf + NexbaseText();
      return shell::kFailure;
    }
    s.NexusFilesUpdated = 1;
  }
  return shell::kSuccess;
}

// Scope 1 deletes each state record, and any other value keeps it with its type reset to "00"; the
// local nexus below it goes in both cases. files_open tells that the caller has the database open
// and will close it.
shell::Status NexusForm::DeleteStateNexus(int16_t scope, bool files_open) {
  shell::ShellState& s = shell();
  platform::BusyMark busy(owner_);
  // This text stands until a later step replaces it, so a return before the opening has something
  // to show.
  s.ErrorMessage = std::string("Error occured in function: DeleteStateNexus") + kCrLf;
  // The optional also records ownership: it holds a value only when this method opened the
  // database, and only then is it closed here.
  std::optional<OpenDatabase> database;
  if (!files_open) {
    if (NexbaseMissing()) return shell::kFailure;
    database.emplace(store_, 't');
    if (!database->opened()) {
      s.ErrorMessage = std::string("Unable to open company profile file:") + kCrLf + NexbaseText();
      return shell::kFailure;
    }
  }
  // The caller that holds the database open closes it on every way out.
  const auto fail = [&](const char* text) {
    // NexbaseText is asked before the close, so it speaks of the call that failed.
    s.ErrorMessage = std::string(text) + kCrLf + NexbaseText();
    iMsgStyle = kStyleStop;
    if (database) CloseProfileFile(*database);
    return shell::kFailure;
  };
  const merchant_profile& p = s.gCurrentProfile;
  // The walk follows StateTable and not the file, so only states listed in the table are reached.
  for (const shell::StateEntry& entry : s.StateTable) {
    stnexus record = StateRecord(p, entry.NumCode.view());
    bool end = false;
    if (!store_.ReadStateNexus(record, false, 0, end, kStateKeyAll)) {
      if (!end) return fail("Error reading state nexus file:");
      continue;  // no record for this state: nothing to reset or delete
    }
    // Local records are looked for only under a type that can carry them.
    if (CarriesLocalNexus(std::string_view(record.nexus_type, 2))) {
      const taxdata::loclnexus key = LocalKey(record);
      taxdata::loclnexus local = key;
      // Each round reads from the same key, and the deletion brings up the next record. The
      // comparison stops the loop at the first record of another state or location, which would
      // otherwise be deleted too.
      while (store_.ReadLocalNexus(local, false, 0, end, kLocalKeyCompanyLocationState) && !end &&
             SameLocalKey(local, key)) {
        if (!store_.DeleteLocalNexus(local, true, end) && !end)
          return fail(scope == 1 ? "Error deleteing local nexus record(s):" : "Error reading local nexus file:");
        s.NexusFilesUpdated = 1;
        local = key;
      }
      // The state's record is read again, so that the rewrite or delete below acts on it alone.
      if (!store_.ReadStateNexus(record, false, 0, end, kStateKeyAll)) {
        if (!end) return fail("Error reading state nexus file:");
        continue;
      }
    }
    // For example, a record of type "05" disappears under scope 1, but under scope 3 it stays with
    // type "00".
    if (scope == 1) {
      if (!store_.DeleteStateNexus(record, true, end) && !end) return fail("Error deleteing state nexus record(s):");
    } else {
      std::memcpy(record.nexus_type, "00", 2);
      if (!store_.UpdateStateNexus(record, true, end)) return fail("Error updating state nexus file:");
    }
    s.NexusFilesUpdated = 1;
  }
  // The screen follows the file whether or not a row is in hand, so that a later save or remove
  // never writes the old codes back.
  for (StateNexusEntry& row : arrStateNexus) {
    row.NexusCode = "00";
    row.NexusDesc.clear();
  }
  busy.release();
  iMsgStyle = kStyleInformation;
  s.ErrorMessage = std::string("State nexus records deleted.") + kCrLf;
  // In the caller's database nothing is closed, and DeleteProfile goes on adding its own lines to
  // the message set above.
  if (database && CloseProfileFile(*database) == shell::kFailure) {
    iMsgStyle = kStyleStop;
    return shell::kFailure;
  }
  return shell::kSuccess;
}

// The result is null when no state is in hand or the index lies past the table. The pointer goes
// into arrStateNexus, so it must not be kept across a reload of the table.
const StateNexusEntry* NexusForm::StateInHand() const {
  if (iSelStateIndex < 0 || iSelStateIndex >= static_cast<int>(arrStateNexus.size())) return nullptr;
  return &arrStateNexus[static_cast<std::size_t>(iSelStateIndex)];
}

// sLocalAdminCodes holds one digit for each numeric state code, counted from 1: state "05" reads
// the character at index 4. A code out of range or a character that is no digit gives 0.
int NexusForm::AdminCodeOf(const StateNexusEntry& entry) const {
  const int position = LeadingNumber(entry.StateCode);
  if (position < 1 || position > static_cast<int>(sLocalAdminCodes.size())) return 0;
  const char digit = sLocalAdminCodes[static_cast<std::size_t>(position - 1)];
  return digit >= '0' && digit <= '9' ? digit - '0' : 0;
}

void NexusForm::StateRowClicked(int row) {
  if (shell().LoadingControls) return;
  const int entry = grdStateNexus_.EntryAt(row);
  // A negative entry means a grid row with no state behind it, so the click only moves the focus
  // to the scroll bar.
  if (entry < 0) {
    focus_ = "vscrlStateNexus";
    return;
  }
  iSelStateIndex = static_cast<int16_t>(entry);
  StateNexusEntry& clicked = arrStateNexus[static_cast<std::size_t>(entry)];
  // A click turns the mark over, and the loop below then decides which state is in hand. With
  // entries 2 and 5 marked, a click on 2 unmarks it and leaves 5 in hand; with only 5 marked, a
  // click on 2 marks both and 5 is still in hand.
  if (clicked.Marked != 0) {
    clicked.Marked = 0;
    iSelStateIndex = -1;
  } else {
    clicked.Marked = 1;
  }
  // The panel is emptied first, so it stays empty when the click took away the last mark.
  ClearNexusDescPanel();
  // Several states may be marked; the last of them in the table is the one in hand.
  for (std::size_t i = 0; i < arrStateNexus.size(); ++i) {
    if (arrStateNexus[i].Marked == 0) continue;
    iSelStateIndex = static_cast<int16_t>(i);
    DisplayNexusDesc(AdminCodeOf(arrStateNexus[i]));
  }
  DisplayStateNexus(vscrlStateNexus_.value);
  FollowStateInHand();
}

// The buttons are all switched off first, so with no state in hand they stay off. A state with a
// nexus allows Add and Remove at once; one with a blank or "00" code allows only Add, and that
// only while a description is chosen.
void NexusForm::FollowStateInHand() {
  for (const char* name : {"btnAddNexus", "btnLocalNexus", "btnRemoveNexus"}) SetEnabled(name, false);
  const StateNexusEntry* state = StateInHand();
  if (!state) return;
  if (LeadingNumber(state->NexusCode) > 0) {
    SetEnabled("btnAddNexus", true);
    SetEnabled("btnRemoveNexus", true);
    SetEnabled("btnLocalNexus", CarriesLocalNexus(state->NexusCode));
  } else {
    SetEnabled("btnAddNexus", iSelNexusDescIndex >= 0);
  }
}

// The marks are cleared before the repaint, which reads them. With the description index at -1,
// AddNexusCommand refuses until the user chooses again.
void NexusForm::RepaintAfterNexusChange() {
  for (StateNexusEntry& row : arrStateNexus) row.Marked = 0;
  DisplayStateNexus(vscrlStateNexus_.value);
  ClearNexusDescPanel();
  // The panel is empty: no description is chosen any more.
  iSelNexusDescIndex = -1;
}

// The new codes go only into the table and reach the file with a later save, but local nexus
// records that the new code cannot carry are deleted at once, after a question.
void NexusForm::AddNexusCommand() {
  shell::ShellState& s = shell();
  if (iSelNexusDescIndex < 0 || iSelNexusDescIndex >= static_cast<int>(arrNexusDesc.size())) {
    Box("No Nexus description was selected.", kStyleExclamation);
    return;
  }
  // The index starts at -1 so that the same value after the loop proves that no row was marked.
  iSelStateIndex = -1;
  const std::string code = arrNexusDesc[static_cast<std::size_t>(iSelNexusDescIndex)].Code;
  for (std::size_t i = 0; i < arrStateNexus.size(); ++i) {
    StateNexusEntry& row = arrStateNexus[i];
    if (row.Marked != 1) continue;
    iSelStateIndex = static_cast<int16_t>(i);
    // The question comes only when the old code carries local nexus and the new one does not; a
    // change between two codes that both carry it keeps the local records.
    if (CarriesLocalNexus(row.NexusCode) && !CarriesLocalNexus(code)) {
      iMsgStyle = kStyleYesNoPlain;
      s.ErrorMessage = std::string("Changing to this nexus code will delete all local nexus records.") + kCrLf +
                       "Do you want to remove ALL local nexus records for " + std::string(Trimmed(row.StateName)) +
                       " ?";
      // Any answer but Yes ends the whole command, and the marked rows after this one keep their
      // codes.
      if (Box(s.ErrorMessage, iMsgStyle) != platform::IDYES) return DisplayStateNexus(vscrlStateNexus_.value);
      if (DeleteLocalNexus() == shell::kFailure) {
        Box(s.ErrorMessage, iMsgStyle);
        return DisplayStateNexus(vscrlStateNexus_.value);
      }
    }
    row.NexusCode = code;
    row.NexusDesc = LookupNexusDesc(code);
    SetEnabled("btnLocalNexus", CarriesLocalNexus(code));
  }
  if (iSelStateIndex == -1) {
    for (StateNexusEntry& row : arrStateNexus) row.Marked = 0;
    DisplayStateNexus(vscrlStateNexus_.value);
    Box("No state was selected.", kStyleExclamation);
    return;
  }
  RepaintAfterNexusChange();
  s.RecordChanged = true;
  // The repaint has taken away the marks, so no state may remain in hand and its buttons go off.
  iSelStateIndex = -1;
  for (const char* name : {"btnLocalNexus", "btnAddNexus", "btnRemoveNexus"}) SetEnabled(name, false);
  EnableSave(true);
}

// Unlike AddNexusCommand, this one writes to the file as it goes, one marked state at a time, so
// there is nothing to save afterwards.
void NexusForm::RemoveNexusCommand() {
  shell::ShellState& s = shell();
  for (std::size_t i = 0; i < arrStateNexus.size(); ++i) {
    if (arrStateNexus[i].Marked != 1) continue;
    iSelStateIndex = static_cast<int16_t>(i);
    if (CarriesLocalNexus(arrStateNexus[i].NexusCode)) {
      iMsgStyle = kStyleOkCancelQuestion;
      s.ErrorMessage = std::string("Removing this nexus will also delete ALL related local nexus records.") + kCrLf +
                       "Delete ALL local nexus records for " + std::string(Trimmed(arrStateNexus[i].StateName)) +
                       " ?";
      // This answer is not kept.
      if (platform::message_box(owner_, s.ErrorMessage, kFormTitle, iMsgStyle) == platform::IDCANCEL)
        return DisplayStateNexus(vscrlStateNexus_.value);
      // The local records go first, and the state keeps its code if they cannot be deleted.
      if (DeleteLocalNexus() == shell::kFailure) {
        Box(s.ErrorMessage, iMsgStyle);
        DisplayStateNexus(vscrlStateNexus_.value);
        return SetRemoveButtons();
      }
    }
    // The row is changed before the write because RewriteStateNexus takes its codes from the
    // table.
    arrStateNexus[i].NexusCode = "00";
    arrStateNexus[i].NexusDesc.clear();
    if (WriteStateNexus(kModeShown, false) == shell::kFailure) {
      platform::message_box(owner_, s.ErrorMessage, kFormTitle, iMsgStyle);
      DisplayStateNexus(vscrlStateNexus_.value);
      return SetRemoveButtons();
    }
    // The file now agrees with the table, so no unsaved change is left.
    s.RecordChanged = false;
    SetState(kPageStateNexus);
  }
  RepaintAfterNexusChange();
  SetRemoveButtons();
}

// After a removal that ran to its end, the state in hand has code "00" and no description is
// chosen, so Add, Local and Remove all end up disabled.
void NexusForm::SetRemoveButtons() {
  for (const char* name : {"FilesubmnuSave", "btnSave", "btnLocalNexus"}) SetEnabled(name, false);
  // This is a first setting from the last answer kept; the branches below override it for a code
  // of 0 or above 3. A code from 1 to 3 matches neither branch, so Remove keeps this setting,
  // Local stays off and Add is left as it was.
  SetEnabled("btnRemoveNexus", iMsgAnswer == platform::IDCANCEL);
  const StateNexusEntry* state = StateInHand();
  if (!state) {
    for (const char* name : {"btnAddNexus", "btnLocalNexus", "btnRemoveNexus"}) SetEnabled(name, false);
    return;
  }
  const int code = LeadingNumber(state->NexusCode);
  if (code == 0) {
    SetEnabled("btnAddNexus", iSelNexusDescIndex >= 0);
    SetEnabled("btnLocalNexus", false);
    SetEnabled("btnRemoveNexus", false);
  } else if (code > 3) {
    SetEnabled("btnAddNexus", false);
    SetEnabled("btnLocalNexus", CarriesLocalNexus(state->NexusCode));
    SetEnabled("btnRemoveNexus", true);
  }
}

}  // namespace nexus
