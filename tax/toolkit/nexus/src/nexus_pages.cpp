// The state nexus and local nexus pages: their controls, the moves between the three pages with
// their save prompts, Save on a nexus page, and the rows and scroll bars of their lists.
#include <algorithm>

#include "local_list.h"
#include "nexus/nexus_form.h"

namespace nexus {
namespace {

using shell::kCrLf;

struct Caption {
  const char* name;
  const char* text;
};
// The fixed texts of both nexus pages. LocalNexusCommand() replaces four of them for each state it
// shows, so they are only the starting values.
const Caption kPageCaptions[] = {
    {"lblSNCurCompID", "Company ID"},
    {"lblSNCurBusLocID", "Business Location"},
    {"lblgrdStateNexus", "State"},
    {"lblgrdNexusDesc", "Nexus Description"},
    {"lblNexusDesc", "Nexus Descriptions for Selected State"},
    {"btnAddNexus", "Add State Nexus"},
    {"btnStateCompanyProfiles", "<< Company Profile"},
    {"btnLocalNexus", "Local Nexus >>"},
    {"btnRemoveNexus", "Remove State Nexus"},
    {"lblCurCompID", "Company ID"},
    {"lblCurBusLocID", "Business Location"},
    {"lblCurState", "State for Nexus:"},
    {"lblCurNexus", "Nexus:"},
    {"lblLocalCounties", "Local Counties"},
    {"lblLocalCities", "Local Cities"},
    {"lblCountiesAvail", "Available Counties"},
    {"lblCountiesSelected", "Selected Counties"},
    {"lblCitiesAvailable", "Available Cities"},
    {"lblCitiesSelected", "Selected Cities"},
    {"btnAddCounties", "Add Counties >"},
    {"btnRemoveCounties", "< Remove Counties"},
    {"btnAddCities", "Add Cities >"},
    {"btnRemoveCities", "< Remove Cities"},
    {"btnLocalCompanyProfiles", "<< Company Profile"},
    {"btnStateNexus", "<< State Nexus"},
};

// These have no fixed text: NexusCommand() fills the first two and LocalNexusCommand() the other
// four when their page comes up.
const char* const kPageDisplays[] = {"lblSNDCurCompID", "lblSNDCurBusLocID", "lblDCurCompID", "lblDCurBusLocID",
                                     "lblDCurState", "lblDNexusDesc"};

}  // namespace

void NexusForm::InitNexusPages() {
  for (const Caption& caption : kPageCaptions) controls_[caption.name].caption = caption.text;
  for (const char* name : kPageDisplays) controls_[name];
  // The buttons start disabled because nothing is selected or marked yet.
  for (const char* name : {"btnAddNexus", "btnLocalNexus", "btnRemoveNexus", "btnAddCounties", "btnRemoveCounties",
                           "btnAddCities", "btnRemoveCities"})
    SetEnabled(name, false);
  controls_["fraCompProfile"];
  for (const char* page : {"fraStateNexus", "fraLocalNexus"}) ShowFrame(page, false);
}

// False means that the name belongs to none of these pages' commands, so the caller can look
// elsewhere. A button and its menu entry lead to the same command.
bool NexusForm::NexusPageClick(std::string_view name) {
  if (name == "btnDelete" || name == "FilesubmnuDelete") {
    DeleteCommand();
  } else if (name == "btnNexus" || name == "FilesubmnuNexus") {
    NexusCommand();
  } else if (name == "btnStateCompanyProfiles") {
    StateCompanyProfilesCommand();
  } else if (name == "btnStateNexus") {
    StateNexusCommand();
  } else if (name == "btnLocalNexus") {
    LocalNexusCommand();
  } else if (name == "btnLocalCompanyProfiles") {
    LocalCompanyProfilesCommand();
  } else if (name == "btnAddNexus") {
    AddNexusCommand();
  } else if (name == "btnRemoveNexus") {
    RemoveNexusCommand();
  } else if (name == "btnAddCounties" || name == "btnAddCities") {
    // The button's own name finds the list it acts on. The result is dereferenced untested, so a
    // name added to this condition needs its entry among the local lists.
    AddCommand(*ListNamed(name));
  } else if (name == "btnRemoveCounties" || name == "btnRemoveCities") {
    RemoveCommand(*ListNamed(name));
  } else {
    return false;
  }
  return true;
}

// Returns false only when a write failed; the edits and RecordChanged then stay as they are. On a
// page other than the two nexus pages there is nothing to write and the answer is true.
bool NexusForm::SaveNexusPage() {
  shell::ShellState& s = shell();
  if (iCurrentScreen == kPageStateNexus) {
    if (WriteStateNexus(kModeShown, false) == shell::kFailure) {
      Box(s.ErrorMessage, iMsgStyle);
      return false;
    }
    s.RecordChanged = false;
    SetState(kPageStateNexus);
    Box(std::string(kCrLf) + "State Nexus added.", kStyleInformation);
    return true;
  }
  if (iCurrentScreen == kPageLocalNexus) {
    if (WriteLocalNexus() == shell::kFailure) {
      Box(s.ErrorMessage, iMsgStyle);
      return false;
    }
    SetState(kPageLocalNexus);
    // The add and remove buttons go back to disabled once the lists have been written.
    for (const char* name : {"btnAddCounties", "btnRemoveCounties", "btnAddCities", "btnRemoveCities"})
      SetEnabled(name, false);
    s.RecordChanged = false;
    Box(std::string(kCrLf) + "Local Nexus added.", kStyleInformation);
    return true;
  }
  return true;
}

// Asks to save before a page is left: false when the page is to stay (Cancel, or a save that
// failed, which keeps the edits on the page).
bool NexusForm::AskToSavePage(const char* text, bool* cancelled) {
  shell::ShellState& s = shell();
  if (cancelled) *cancelled = false;
  // With no pending changes there is no question, and the page may be left.
  if (!s.RecordChanged) return true;
  s.ErrorMessage = text;
  iMsgStyle = kStyleYesNoCancel;
  const int answer = Box(s.ErrorMessage, iMsgStyle);
  // cancelled tells Cancel apart from a failed save, since both return false.
  if (answer == platform::IDCANCEL) {
    if (cancelled) *cancelled = true;
    return false;
  }
  // Yes makes the answer depend on the save. No falls through to true without saving, and the
  // callers then clear RecordChanged, which gives up the edits.
  if (answer == platform::IDYES) return SaveCommand();
  return true;
}

// Goes from the profile page to the state nexus page. Pending profile edits must be saved first,
// then the three tables are read, and only when all of them are in does the visible page change; a
// failed read leaves the profile page in front.
void NexusForm::NexusCommand() {
  shell::ShellState& s = shell();
  if (s.RecordChanged) {
    s.ErrorMessage = std::string("The current record has changed.") + kCrLf + "Save changes before loading nexus?";
    // OK and Cancel only: the user can save or stay, but cannot go on without saving.
    iMsgStyle = kStyleOkCancelInformation;
    if (Box(s.ErrorMessage, iMsgStyle) == platform::IDCANCEL) return;
    if (!SaveCommand()) return;
  }
  iHelpContext = 29;
  platform::BusyMark busy(owner_);
  // The chain stops at the first read that fails, so ErrorMessage and iMsgStyle are still those of
  // that read when the box is shown.
  const bool read = ReadLocalAdminCodes() == shell::kSuccess && ReadNexusDesc() == shell::kSuccess &&
                    ReadStateNexus(true) == shell::kSuccess;
  if (!read) {
    // Ends the busy mark before the message box waits for the user.
    busy.release();
    Box(s.ErrorMessage, iMsgStyle);
    return;
  }
  // A new visit starts with nothing in hand.
  iSelStateIndex = -1;
  iSelNexusDescIndex = -1;
  ClearNexusDescPanel();
  for (const char* name : {"btnAddNexus", "btnLocalNexus", "btnRemoveNexus"}) SetEnabled(name, false);
  DisplayStateNexus(0);
  SetState(kPageStateNexus);
  busy.release();
  iCurrentScreen = kPageStateNexus;
  SetState(kPageStateNexus);
  const taxdata::merchant_profile& p = s.gCurrentProfile;
  // The profile fields are fixed-width character arrays. Giving the size takes the full width,
  // padding included, and needs no NUL at the end.
  controls_["lblSNDCurCompID"].caption = std::string(p.company_id, sizeof p.company_id);
  controls_["lblSNDCurBusLocID"].caption = std::string(p.business_location, sizeof p.business_location);
  ShowFrame("fraCompProfile", false);
  ShowFrame("fraStateNexus", true);
  // Filling the page is not an edit, so the flag is cleared after the page is set up.
  s.RecordChanged = false;
}

void NexusForm::StateCompanyProfilesCommand() {
  shell::ShellState& s = shell();
  iHelpContext = 28;
  if (!AskToSavePage("StateNexus has changed. \r\nSave changes ?", nullptr)) return;
  iCurrentScreen = kPageProfile;
  // After a No the flag is still set; clearing it keeps the dropped edits from raising the
  // question again on the profile page.
  s.RecordChanged = false;
  SetState(kModeShown);
  ShowFrame("fraCompProfile", true);
  ShowFrame("fraStateNexus", false);
  // The rows can go, because NexusCommand() reads the state nexus again on the next visit.
  ClearStateNexusGrid();
}

// Goes back from the local page to the state page. The state grid was kept while the local page
// was in front, so it is shown again without a new read; only the local lists are emptied.
void NexusForm::StateNexusCommand() {
  shell::ShellState& s = shell();
  const bool go_on = AskToSavePage("Local nexus records have changed. \r\nSave changes ?", nullptr);
  iHelpContext = 29;
  if (!go_on) return;
  iCurrentScreen = kPageStateNexus;
  s.RecordChanged = false;
  SetState(kPageStateNexus);
  ShowFrame("fraStateNexus", true);
  ShowFrame("fraLocalNexus", false);
  ClearLocalNexusLists();
}

// Opens the counties and cities of one marked state. The order matters: find the state, save
// pending state edits, load its local nexus, and only then switch pages, so a failure at any step
// leaves the state page in front.
void NexusForm::LocalNexusCommand() {
  shell::ShellState& s = shell();
  iHelpContext = 30;
  int marked = 0;
  // Counts the marks and notes the index as it goes. With several marks the index ends on the last
  // one, but the command then stops below; with one mark it is that state.
  for (std::size_t i = 0; i < arrStateNexus.size(); ++i) {
    if (arrStateNexus[i].Marked != 1) continue;
    ++marked;
    iSelStateIndex = static_cast<int16_t>(i);
  }
  if (marked != 1) {
    // Exactly one state: the one whose counties and cities the page is to show.
    s.ErrorMessage = marked > 1 ? "Local nexus can be set only one state at a time." : "No state was selected.";
    Box(s.ErrorMessage, kStyleExclamation);
    return;
  }
  if (s.RecordChanged) {
    s.ErrorMessage = std::string("StateNexus has changed. ") + kCrLf + "Save changes ?";
    // No answer goes on without saving: OK writes the state nexus and Cancel stays on the page.
    iMsgStyle = kStyleOkCancelQuestion;
    if (Box(s.ErrorMessage, iMsgStyle) == platform::IDCANCEL) return;
    if (WriteStateNexus(kModeShown, false) == shell::kFailure) {
      Box(s.ErrorMessage, iMsgStyle);
      return;
    }
    s.RecordChanged = false;
  }
  s.RecordChanged = false;
  if (LoadLocalNexus() == shell::kFailure) {
    Box(s.ErrorMessage, iMsgStyle);
    // The state nexus page stays in front, and with it its page code.
    iCurrentScreen = kPageStateNexus;
    return;
  }
  iCurrentScreen = kPageLocalNexus;
  SetState(kPageLocalNexus);
  const taxdata::merchant_profile& p = s.gCurrentProfile;
  // Uses the index set by the scan above, which passed only with exactly one marked state.
  const StateNexusEntry& state = arrStateNexus[static_cast<std::size_t>(iSelStateIndex)];
  controls_["lblDCurCompID"].caption = std::string(p.company_id, sizeof p.company_id);
  controls_["lblDCurBusLocID"].caption = std::string(p.business_location, sizeof p.business_location);
  controls_["lblDCurState"].caption = state.StateName;
  controls_["lblDNexusDesc"].caption = state.NexusDesc;
  // For "CN" the city lists carry provinces and the county headings are hidden. Both cases are
  // written each time, so that a visit to another state afterwards gets the usual words back.
  const bool canada = state.StateAlpha == "CN";
  controls_["lblLocalCities"].caption = canada ? "Local Provinces" : "Local Cities";
  controls_["lblCurState"].caption = canada ? "Country for Nexus:" : "State for Nexus:";
  controls_["lblCitiesAvailable"].caption = canada ? "Available Provinces" : "Available Cities";
  controls_["lblCitiesSelected"].caption = canada ? "Selected Provinces" : "Selected Cities";
  for (const char* name : {"lblLocalCounties", "lblCountiesAvail", "lblCountiesSelected"}) SetVisible(name, !canada);
  for (const char* name : {"btnAddCounties", "btnRemoveCounties", "btnAddCities", "btnRemoveCities"})
    SetEnabled(name, false);
  SetEnabled("fraLocalNexus", true);
  // Just one of the three frames is left visible.
  SetVisible("fraStateNexus", false);
  SetVisible("fraCompProfile", false);
  SetVisible("fraLocalNexus", true);
}

void NexusForm::LocalCompanyProfilesCommand() {
  shell::ShellState& s = shell();
  if (!AskToSavePage("Local nexus records have changed. \r\nSave changes ?", nullptr)) return;
  // The help context changes only after the user has agreed to leave, so a Cancel keeps the local
  // page's help.
  iHelpContext = 28;
  iCurrentScreen = kPageProfile;
  s.RecordChanged = false;
  SetState(kModeShown);
  ShowFrame("fraCompProfile", true);
  // Both nexus pages are hidden, since this command skips the state page on its way back.
  for (const char* page : {"fraStateNexus", "fraLocalNexus"}) ShowFrame(page, false);
  ClearLocalNexusLists();
}

// Several control names stand for the columns of one grid and share its rows. The local lists are
// reached through a pointer to member held in their LocalList entry; an unknown name gives null.
const shell::PagedList* NexusForm::Rows(std::string_view list) const {
  if (list == "grdStateNexus" || list == "lblDStates" || list == "tbxDNexDesc") return &grdStateNexus_;
  if (list == "lblDNexDesc") return &lstNexDesc_;
  if (const LocalList* local = ListNamed(list)) return &(this->*local->paged);
  return nullptr;
}

const ListBar* NexusForm::Bar(std::string_view bar) const {
  if (bar == "vscrlStateNexus") return &vscrlStateNexus_;
  if (bar == "hscrlStateNexus") return &hscrlStateNexus_;
  if (bar == "vscrlNexDesc") return &vscrlNexDesc_;
  if (const LocalList* local = ListNamed(bar)) return &(this->*local->scroll);
  return nullptr;
}

void NexusForm::Scroll(std::string_view bar, int value) {
  // Bar() is const so that it can serve plain reads as well. Taking the const away is allowed
  // here, because Scroll() runs on a non-const form and the bar is one of its own members.
  ListBar* moved = const_cast<ListBar*>(Bar(bar));
  if (!moved) return;
  // A value outside the range is brought to the nearest end: with a maximum of 12, 40 becomes 12
  // and -3 becomes 0. The maximum must not be negative.
  moved->value = std::clamp(value, 0, moved->maximum);
  // Either bar redraws the grid from the vertical position, so a move sideways keeps the first
  // row.
  if (bar == "vscrlStateNexus" || bar == "hscrlStateNexus") return DisplayStateNexus(vscrlStateNexus_.value);
  if (bar == "vscrlNexDesc") return ShowNexusDesc(vscrlNexDesc_.value);
  // The fixed bars have been dealt with, so Bar() found this one through ListNamed() and the
  // result is not null.
  ShowList(*ListNamed(bar), moved->value);
}

// Sends a click to the handler of its list; a name that is no list is ignored.
void NexusForm::ClickRow(std::string_view list, int row) {
  if (list == "grdStateNexus" || list == "lblDStates" || list == "tbxDNexDesc") return StateRowClicked(row);
  if (list == "lblDNexDesc") return NexusDescClicked(row);
  if (const LocalList* local = ListNamed(list)) LocalRowClicked(*local, row);
}

// Only the local lists answer a double-click; for the state grid and the descriptions it does
// nothing.
void NexusForm::DoubleClickRow(std::string_view list, int row) {
  const LocalList* local = ListNamed(list);
  if (!local) return;
  // The double-clicked row goes with the others marked, whatever the clicks of the double-click
  // left of its mark; then the list's button acts.
  if (!RowMarked(*local, row)) LocalRowClicked(*local, row);
  // Goes through Click() as a press of the button would, and a disabled button stays without
  // effect.
  if (controls_[local->button].enabled) Click(local->button);
}

void NexusForm::KeyRow(std::string_view list, int row, char key) {
  // The description boxes take no input; Enter marks the state as a click does.
  if ((list == "grdStateNexus" || list == "tbxDNexDesc") && key == '\r') StateRowClicked(row);
}

}  // namespace nexus
