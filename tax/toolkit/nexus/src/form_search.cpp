// The company profile search: the result list of fixed columns, the Search, Select and Cancel
// commands, and reading the chosen line's record.
#include <cstring>

#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"
#include "nexus/state_conversion.h"

namespace nexus {
namespace {

using shell::kCrLf;
using taxdata::merchant_profile;

// Key numbers for the profile lookups: 0 fetches the one chosen record, 4 drives the walk over the
// file, and 5 finds a company's master record.
constexpr int kKeyAll = 0;
constexpr int kKeyCompanyLocation = 4;
constexpr int kKeyMasterCompany = 5;
// Where the search line's state column starts, and the gap and width of the city column at its end.
constexpr std::size_t kStateColumn = 42;
constexpr std::size_t kCityColumn = 2 + 26;

// substr throws when its start lies past the end, so a short line or an empty selection gives an
// empty column instead.
std::string Column(const std::string& line, std::size_t first, std::size_t count) {
  return first < line.size() ? line.substr(first, count) : std::string();
}

merchant_profile BlankProfile() {
  merchant_profile record;
  std::memset(&record, ' ', sizeof record);
  ClearProfile(record, kSectionAll);
  return record;
}

}  // namespace

// Answering No goes on to the search but leaves RecordChanged set; ReadProfile clears it once
// another record has replaced the edited one. CancelSearchCommand does not clear it, so the old
// edits still count as unsaved.
void NexusForm::SearchCommand() {
  shell::ShellState& s = shell();
  bSearchTyped = false;
  if (s.RecordChanged) {
    iMsgStyle = kStyleYesNoCancel;
    const int answer = Box(std::string("The current record has changed.") + kCrLf +
                               "Verify and save changes before loading a new record ?",
                           iMsgStyle);
    if (answer == platform::IDCANCEL) return;
    if (answer == platform::IDYES) {
      // Verifying is the Verify command's; an unverified company stops the search.
      if (!s.gbCompVerified) return;
      // A failed save keeps the record and its edits on the screen.
      if (!SaveCommand()) return;
      s.RecordChanged = false;
    }
  }
  platform::BusyMark busy(owner_);
  if (LoadcbxSearchDisplay() == shell::kFailure) {
    busy.release();
    SetState(kModeIdle);
    Box(s.ErrorMessage, iMsgStyle);
    return;
  }
  Control& list = controls_["cbxSearchDisplay"];
  // A single line leaves nothing to choose, so it is selected as if the user had done it. An empty
  // list never gets here, because LoadcbxSearchDisplay reports it as a failure.
  if (list.items.size() == 1) {
    Choose("cbxSearchDisplay", 0);
    SelectCommand();
    SetScreenEnabled(true, kSectionCompany);
    for (const auto& [code, box] : {std::pair{kSectionShipFrom, "tbxSFStateCode"},
                                    std::pair{kSectionOrigin, "tbxPOOStateCode"},
                                    std::pair{kSectionAcceptance, "tbxPOAStateCode"}}) {
      if (!Trimmed(controls_[box].text).empty()) SetScreenEnabled(true, code);
    }
  } else {
    SetState(kModeSearch);
    ShowFrame("fraDomicaSearch", true);
    SetEnabled("fraCompProfile", false);
  }
}

// Lists each company's master ahead of its other locations. Take locations A (N), B (Y) and C (N)
// read in that order: at A the master B is looked up and listed first, then A; B is skipped
// because master_listed is set; C follows, giving B, A, C. Without a typed id, lines are added to
// what the list already holds, which is why SelectCommand and CancelSearchCommand empty it.
shell::Status NexusForm::LoadcbxSearchDisplay() {
  shell::ShellState& s = shell();
  iMsgStyle = kStyleStop;
  if (NexbaseMissing()) return shell::kFailure;
  OpenDatabase database(store_, 'o');
  if (!database.opened()) {
    s.ErrorMessage = std::string("Unable to open company profile file:") + kCrLf + NexbaseText();
    return shell::kFailure;
  }
  shell::Status result = shell::kSuccess;
  merchant_profile sequence = BlankProfile();
  merchant_profile master = BlankProfile();
  std::string previous(20, ' ');
  bool master_listed = false;
  Control& list = controls_["cbxSearchDisplay"];
  std::string key;
  if (bSearchTyped) {
    key = std::string(Trimmed(controls_["tbxEnterCompID"].text.substr(0, 20)));
    list.items.clear();
    list.value = -1;
    list.text.clear();
  }
  while (true) {
    bool end = false;
    if (!store_.ReadProfile(sequence, true, 0, end, kKeyCompanyLocation) || end) break;
    const std::string id(sequence.company_id, sizeof sequence.company_id);
    // The typed text is compared as a prefix: AB takes AB12 but not AC01, and an empty entry takes
    // every company. The walk goes on past a mismatch.
    if (bSearchTyped && id.compare(0, key.size(), key) != 0) continue;
    if (id != previous) {
      previous = id;
      master_listed = false;
      if (sequence.master_flag == 'N') {
        master = sequence;
        master.master_flag = 'Y';
        bool master_end = false;
        // If no master is found, master_listed stays false and a Y record met later in the same
        // company is still listed.
        if (store_.ReadProfile(master, false, 0, master_end, kKeyMasterCompany) && !master_end) {
          AddSearchLine(master);
          master_listed = true;
        }
        // Back to the sequence record, so that the walk goes on after it.
        bool again_end = false;
        store_.ReadProfile(sequence, false, 0, again_end, kKeyCompanyLocation);
        AddSearchLine(sequence);
      } else {
        AddSearchLine(sequence);
        master_listed = true;
      }
    } else if (sequence.master_flag == 'Y' && !master_listed) {
      AddSearchLine(sequence);
      master_listed = true;
    } else if (sequence.master_flag == 'N') {
      AddSearchLine(sequence);
    }
  }
  if (bSearchTyped) controls_["btnSearchSelect"].caption = "&Select";
  if (list.items.empty()) {
    iMsgStyle = kStyleInformation;
    s.ErrorMessage =
        bSearchTyped ? "No records exist for this lower limit." : "No records exist in the company profile file.";
    result = shell::kFailure;
  }
  if (CloseProfileFile(database) == shell::kFailure) result = shell::kFailure;
  return result;
}

// ReadProfile cuts this text back into a key by position: flag at 0, company id at 5, business
// location at 27, state name at 42, with the city in the last 26 characters. Widths and separators
// must change in both methods together.
void NexusForm::AddSearchLine(const merchant_profile& record) {
  shell::ShellState& s = shell();
  std::string line = record.master_flag == 'Y' ? "Yes" : "No ";
  line += "  ";
  line.append(record.company_id, sizeof record.company_id);
  line += "  ";
  line.append(record.business_location, sizeof record.business_location);
  line += "  ";
  // The conversion's failure text is not this line's business.
  const std::string message = s.ErrorMessage;
  const int16_t style = s.MessageStyle;
  std::string code(record.state, sizeof record.state);
  ConvertStateCode(s, code, kNumericToAlpha);
  s.ErrorMessage = message;
  s.MessageStyle = style;
  const std::string name(Trimmed(GetStateName(s, code)));
  if (name.empty()) {
    line += "Unable to find state name. ";
  } else {
    line += name;
    // With MaxStateNameLength at 20, Texas gets 15 blanks, so the city column lines up; a longer
    // name is not cut.
    if (static_cast<int>(name.size()) < s.MaxStateNameLength) line.append(s.MaxStateNameLength - name.size(), ' ');
  }
  line += "  ";
  const bool canadian = std::string_view(record.state, 2) == kCanadaCode;
  bCanadian = canadian;
  // Exactly 26 characters go in, blanks included, since ReadProfile counts back from the end of
  // the line to find the state column.
  line.append(canadian ? record.county_name : record.city, 26);
  controls_["cbxSearchDisplay"].items.push_back(line);
}

// Serves two steps. After an id has been typed it only reloads the list with the matching
// companies and returns; the next call, with bSearchTyped false again, reads the chosen line.
void NexusForm::SelectCommand() {
  shell::ShellState& s = shell();
  Control& list = controls_["cbxSearchDisplay"];
  if (list.text.empty() && !bSearchTyped) {
    s.ErrorMessage = "No item selected !";
    iMsgStyle = kStyleStop;
    Box(s.ErrorMessage, iMsgStyle);
    return;
  }
  platform::BusyMark busy(owner_);
  if (bSearchTyped) {
    if (LoadcbxSearchDisplay() == shell::kFailure) {
      busy.release();
      Box(s.ErrorMessage, iMsgStyle);
      SetText("tbxEnterCompID", "");
      // Must be false before the reload, which then takes all companies again instead of repeating
      // the failed filter.
      bSearchTyped = false;
      platform::BusyMark again(owner_);
      LoadcbxSearchDisplay();
    }
    controls_["btnSearchSelect"].caption = "&Select";
    bSearchTyped = false;
    return;
  }
  // Stays set through the load and the screen changes; a return added before the reset below would
  // leave the form marked as loading.
  s.LoadingControls = true;
  if (ReadProfile() == shell::kFailure) {
    Box(s.ErrorMessage, iMsgStyle);
  } else {
    SetState(kModeShown);
    ShowFrame("fraDomicaSearch", false);
    SetEnabled("fraCompProfile", true);
    list.items.clear();
    list.value = -1;
    list.text.clear();
  }
  s.LoadingControls = false;
}

void NexusForm::CancelSearchCommand() {
  // A blank company id means no profile was loaded before the search; otherwise the form goes back
  // to the one still in gCurrentProfile.
  const bool none = FieldOf(shell().gCurrentProfile.company_id).Blank();
  iScreenMode = none ? kModeIdle : kModeShown;
  SetState(iScreenMode);
  ShowFrame("fraDomicaSearch", false);
  SetEnabled("fraCompProfile", true);
  Control& list = controls_["cbxSearchDisplay"];
  list.items.clear();
  list.value = -1;
  list.text.clear();
  SetText("tbxEnterCompID", "");
}

shell::Status NexusForm::ReadProfile() {
  shell::ShellState& s = shell();
  if (NexbaseMissing()) return shell::kFailure;
  OpenDatabase database(store_, 'o');
  if (!database.opened()) {
    s.ErrorMessage = std::string("Unable to open company profile file:") + kCrLf + NexbaseText();
    return shell::kFailure;
  }
  iMsgStyle = kStyleStop;
  // Emptied so that the close step below can tell whether an earlier failure has already left a
  // message to append to.
  s.ErrorMessage.clear();
  shell::Status result = shell::kSuccess;

  merchant_profile record = BlankProfile();
  const std::string line = controls_["cbxSearchDisplay"].text;
  record.master_flag = Column(line, 0, 2) == "No" ? 'N' : 'Y';
  FieldOf(record.company_id).Set(Column(line, 5, 20));
  FieldOf(record.business_location).Set(Column(line, 27, 13));
  // The state column lies between the business location and the city, as wide as the longest
  // name: a fixed 26 columns would take in the city after a shorter one.
  const std::size_t state_end = line.size() > kStateColumn + kCityColumn ? line.size() - kCityColumn : kStateColumn;
  // In a line of 90 characters the state column ends at 90 - 28 = 62, so the 20 characters from 42
  // on are taken and trimmed to the bare name to look for in the table.
  const std::string wanted(Trimmed(Column(line, kStateColumn, state_end - kStateColumn)));
  std::string code;
  for (const shell::StateEntry& entry : s.StateTable) {
    if (Trimmed(entry.Name.view()) == wanted) {
      code = entry.AlphaCode.str();
      break;
    }
  }
  if (ConvertStateCode(s, code, kAlphaToNumeric) != shell::kSuccess) {
    result = shell::kFailure;
  } else {
    FieldOf(record.state).Set(code);
    bool end = false;
    if (!store_.ReadProfile(record, false, 0, end, kKeyAll) || end) {
      s.ErrorMessage = "Unable to locate company record.";
      result = shell::kFailure;
    } else {
      DisplayProfile(record);
      ClearProfile(s.gCurrentProfile, kSectionAll);
      CopyProfile(record, s.gCurrentProfile);
      CopyProfile(s.gCurrentProfile, recProfile);
      // Cleared after DisplayProfile, so change marks set while the boxes are filled do not pass
      // for edits by the user.
      bCompanyChanged = bSFChanged = bPOOChanged = bPOAChanged = false;
      s.RecordChanged = false;
    }
  }
  if (!database.Close()) {
    const std::string failure = std::string("Unable to close company profile file.") + kCrLf + NexbaseText();
    s.ErrorMessage = s.ErrorMessage.empty() ? failure : s.ErrorMessage + failure;
    result = shell::kFailure;
  }
  return result;
}

}  // namespace nexus
