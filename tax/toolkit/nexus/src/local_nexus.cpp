// The local nexus of the company, location and state in hand: the counties and cities of
// txnexadm, the ones stored in the local nexus file, the four lists of the page with their marks,
// Add and Remove, and writing and deleting the records.
#include <algorithm>
#include <cstring>

#include "local_list.h"
#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"

namespace nexus {
namespace {

using shell::kCrLf;
using taxdata::loclnexus;

constexpr int kLocalKeyAll = 0;
constexpr int kLocalKeyCompanyLocationState = 4;
constexpr int kListRows = 9;
// One less than the rows in view, so paging keeps a row: rows 0 to 8 are followed by 8 to 16.
constexpr int kPageStep = 8;

// The key of the local nexus records of the profile's company and location in the state.
loclnexus LocalKey(const taxdata::merchant_profile& p, const std::string& state_code) {
  loclnexus key;
  // Level and name stay blank, because the walk selects by the other three fields only. The copies
  // use the key's field sizes, so the profile's fields must be at least as wide.
  std::memset(&key, ' ', sizeof key);
  std::memcpy(key.company_id, p.company_id, sizeof key.company_id);
  std::memcpy(key.business_location, p.business_location, sizeof key.business_location);
  FieldOf(key.state).Set(state_code);
  return key;
}

// Company, location and state of the key record.
bool SameKey(const loclnexus& a, const loclnexus& b) {
  // Whole fields are compared, padding included, so both sides must be blank-filled the same way.
  // Level and name do not count: counties and cities of one state compare equal.
  return std::memcmp(a.company_id, b.company_id, sizeof a.company_id) == 0 &&
         std::memcmp(a.business_location, b.business_location, sizeof a.business_location) == 0 &&
         std::memcmp(a.state, b.state, sizeof a.state) == 0;
}

// An array that holds nothing keeps one empty element, which the next entry takes.
template <typename Entry>
Entry& Appended(std::vector<Entry>& entries, bool last_is_empty) {
  // Callers read back() before calling, so the vector must already hold its placeholder. The first
  // county takes that element and the size stays 1; the second makes it 2. The returned reference
  // lasts only until the next append.
  if (entries.empty() || !last_is_empty) entries.emplace_back();
  return entries.back();
}

bool NameBlank(const SelectedLocalEntry& entry) { return BlankText(entry.Name()); }

}  // namespace

// The values must follow the order of LocalList's members. An available list points to the vector
// its Add fills; a chosen one has a null available pointer, and partner names the other list of
// the pair. The table is static, so pointers into it stay valid.
const NexusForm::LocalList* NexusForm::LocalList::All(std::size_t* size) {
  static const LocalList lists[] = {
      {"lblSelectCounties", "vscrlSelectCounties", "btnAddCounties", kCountyKind, &NexusForm::arrAvailCounties,
       &NexusForm::arrSelCounties, &NexusForm::lstSelectCounties_, &NexusForm::vscrlSelectCounties_,
       &NexusForm::iMarkedAvailCounties, "lblSelectedCounties"},
      {"lblSelectedCounties", "vscrlSelectedCounties", "btnRemoveCounties", kCountyKind, nullptr,
       &NexusForm::arrSelCounties, &NexusForm::lstSelectedCounties_, &NexusForm::vscrlSelectedCounties_,
       &NexusForm::iMarkedSelCounties, "lblSelectCounties"},
      {"lblSelectCities", "vscrlSelectCities", "btnAddCities", kCityKind, &NexusForm::arrAvailCities,
       &NexusForm::arrSelCities, &NexusForm::lstSelectCities_, &NexusForm::vscrlSelectCities_,
       &NexusForm::iMarkedAvailCities, "lblSelectedCities"},
      {"lblSelectedCities", "vscrlSelectedCities", "btnRemoveCities", kCityKind, nullptr, &NexusForm::arrSelCities,
       &NexusForm::lstSelectedCities_, &NexusForm::vscrlSelectedCities_, &NexusForm::iMarkedSelCities,
       "lblSelectCities"},
  };
  *size = std::size(lists);
  return lists;
}

// The names of rows, bar and button all lead to the same table entry, and an unknown name gives
// null. Callers that pass a literal dereference the result directly, so those literals must match
// the table.
const NexusForm::LocalList* NexusForm::ListNamed(std::string_view name) {
  std::size_t size = 0;
  const LocalList* lists = LocalList::All(&size);
  for (std::size_t i = 0; i < size; ++i) {
    if (name == lists[i].rows || name == lists[i].bar || name == lists[i].button) return &lists[i];
  }
  return nullptr;
}

// The callback gets an entry's index in the vector. Hidden entries keep their index, which is why
// a screen row must be turned into an entry with EntryAt and never used as an index itself.
void NexusForm::ShowList(const LocalList& list, int first) {
  shell::PagedList& rows = this->*list.paged;
  if (list.chosen()) {
    const std::vector<SelectedLocalEntry>& entries = this->*list.selected;
    rows.Fill(
        static_cast<int>(entries.size()),
        [&](int i) {
          const SelectedLocalEntry& e = entries[static_cast<std::size_t>(i)];
          // Removed entries wait for the save and take no row.
          return shell::PagedEntry{std::string(e.Name()), e.Marked != 0, e.Present == 1 && !NameBlank(e), {}};
        },
        first);
  } else {
    const std::vector<AvailableLocalEntry>& entries = this->*list.available;
    rows.Fill(
        static_cast<int>(entries.size()),
        [&](int i) {
          const AvailableLocalEntry& e = entries[static_cast<std::size_t>(i)];
          return shell::PagedEntry{e.Name, e.Marked != 0, true, {}};
        },
        first);
  }
}

// Needed whenever entries are added or removed. In a chosen list only present, named entries
// count, so those waiting for deletion add no scroll range.
void NexusForm::SetListBar(const LocalList& list) {
  ListBar& bar = this->*list.scroll;
  const shell::PagedList& rows = this->*list.paged;
  if (list.chosen()) {
    const std::vector<SelectedLocalEntry>& entries = this->*list.selected;
    const bool any = std::any_of(entries.begin(), entries.end(),
                                 [](const SelectedLocalEntry& e) { return e.Present == 1 && !NameBlank(e); });
    bar.large_change = any ? kPageStep : 1;
    bar.maximum = rows.VerticalMaximum(static_cast<int>(entries.size()), [&](int i) {
      const SelectedLocalEntry& e = entries[static_cast<std::size_t>(i)];
      return shell::PagedEntry{{}, false, e.Present == 1 && !NameBlank(e), {}};
    });
  } else {
    const std::vector<AvailableLocalEntry>& entries = this->*list.available;
    const bool any = !entries.empty() && !BlankText(entries.front().Name);
    bar.large_change = any ? kPageStep : 1;
    bar.maximum = any ? shell::PagedList::VerticalMaximum(static_cast<int>(entries.size()), kListRows) : 0;
  }
  // A shrunken list must not leave the bar beyond its new end: value 12 with maximum 5 becomes 5.
  bar.value = std::min(bar.value, bar.maximum);
}

void NexusForm::ShowAvailableCounties(int first) { ShowList(*ListNamed("lblSelectCounties"), first); }
void NexusForm::ShowAvailableCities(int first) { ShowList(*ListNamed("lblSelectCities"), first); }
void NexusForm::ShowSelectedCounties(int first) { ShowList(*ListNamed("lblSelectedCounties"), first); }
void NexusForm::ShowSelectedCities(int first) { ShowList(*ListNamed("lblSelectedCities"), first); }

void NexusForm::ClearLocalNexusLists() {
  // One empty element each, not none: Appended's callers and SetLocalPageCommands call back() on
  // these vectors.
  arrAvailCounties.assign(1, AvailableLocalEntry{});
  arrAvailCities.assign(1, AvailableLocalEntry{});
  arrSelCounties.assign(1, SelectedLocalEntry{});
  arrSelCities.assign(1, SelectedLocalEntry{});
  std::size_t size = 0;
  const LocalList* lists = LocalList::All(&size);
  for (std::size_t i = 0; i < size; ++i) {
    (this->*lists[i].paged).Clear();
    this->*lists[i].scroll = ListBar{};
  }
}

// Fills the page in two halves: the names available in the state from the txnexadm table, then the
// records already on file for the company and location. The available lists are drawn before the
// file is opened, so they show even if the second half fails.
shell::Status NexusForm::LoadLocalNexus() {
  shell::ShellState& s = shell();
  iMsgStyle = kStyleStop;
  std::string path;
  if (ExistingTablePath(s, "txnexadm", "Local admin description", path) != shell::kSuccess) return shell::kFailure;
  const StateNexusEntry* state = StateInHand();
  if (!state) {
    s.ErrorMessage = "No state was selected.";
    return shell::kFailure;
  }
  platform::BusyMark busy(owner_);
  iMarkedAvailCounties = iMarkedAvailCities = iMarkedSelCounties = iMarkedSelCities = 0;
  arrAvailCounties.assign(1, AvailableLocalEntry{});
  arrAvailCities.assign(1, AvailableLocalEntry{});
  std::vector<std::string> lines;
  if (!ReadTableLines(s, path, lines)) return shell::kFailure;
  for (const std::string& line : lines) {
    // Characters 2 and 3 hold the state code, 4 the kind and the rest the name, so a line of 12
    // characters has a name of 7. The length test comes first because line[4] and substr(5) depend
    // on it.
    if (line.size() < 5 || line.compare(2, 2, state->StateCode) != 0) continue;
    std::vector<AvailableLocalEntry>* to =
        line[4] == kCountyKind ? &arrAvailCounties : line[4] == kCityKind ? &arrAvailCities : nullptr;
    if (!to) continue;
    AvailableLocalEntry& entry = Appended(*to, BlankText(to->back().Name));
    entry = AvailableLocalEntry{0, line.substr(5)};
  }
  for (const char* name : {"lblSelectCounties", "lblSelectCities"}) {
    const LocalList& list = *ListNamed(name);
    (this->*list.scroll).value = 0;
    SetListBar(list);
    ShowList(list, 0);
  }

  if (NexbaseMissing()) return shell::kFailure;
  OpenDatabase database(store_, 'o');
  if (!database.opened()) {
    s.ErrorMessage = std::string("Error opening local nexus file:") + kCrLf + NexbaseText();
    return shell::kFailure;
  }
  const taxdata::merchant_profile& p = s.gCurrentProfile;
  const loclnexus key = LocalKey(p, state->StateCode);
  arrSelCounties.assign(1, SelectedLocalEntry{});
  arrSelCities.assign(1, SelectedLocalEntry{});
  loclnexus record = key;
  bool end = false;
  bool read = store_.ReadLocalNexus(record, false, 0, end, kLocalKeyCompanyLocationState);
  // Key 4 keeps a location's records of one state together: the first other one ends them.
  while (read && !end && SameKey(record, key)) {
    std::vector<SelectedLocalEntry>* to =
        record.level == kCountyKind ? &arrSelCounties : record.level == kCityKind ? &arrSelCities : nullptr;
    if (to) {
      SelectedLocalEntry& entry = Appended(*to, NameBlank(to->back()));
      // The entry came from the file, so OnFile is -1; WriteLocalNexus needs that to delete the
      // record if the entry is later removed.
      entry = SelectedLocalEntry{-1, 1, 0, record};
    }
    std::memcpy(record.company_id, key.company_id, sizeof key.company_id);
    std::memcpy(record.state, key.state, sizeof key.state);
    std::memcpy(record.business_location, key.business_location, sizeof key.business_location);
    read = store_.ReadLocalNexus(record, true, 0, end, kLocalKeyCompanyLocationState);
  }
  // Running out of records sets end and is the normal finish; a failed read without it is a real
  // error. The text is built before the close so that it describes the read.
  if (!read && !end) {
    s.ErrorMessage = std::string("Error reading local nexus file:") + kCrLf + NexbaseText();
    CloseProfileFile(database);
    return shell::kFailure;
  }
  if (CloseProfileFile(database) == shell::kFailure) return shell::kFailure;
  for (const char* name : {"lblSelectedCounties", "lblSelectedCities"}) {
    const LocalList& list = *ListNamed(name);
    (this->*list.scroll).value = 0;
    SetListBar(list);
    ShowList(list, 0);
  }
  SetEnabled("btnDelete", true);
  SetEnabled("FilesubmnuDelete", true);
  return shell::kSuccess;
}

// Brings the file in line with the chosen lists by looking each entry up first. Not on file and
// Present: added. On file, removed and OnFile set: deleted. The rest is left alone, for example a
// county added and removed again before the save, which is neither on file nor Present.
shell::Status NexusForm::WriteLocalNexus() {
  shell::ShellState& s = shell();
  s.ErrorMessage = std::string("Error occured in function: WriteLocalNexus ") + kCrLf;
  iMsgStyle = kStyleStop;
  platform::BusyMark busy(owner_);
  if (NexbaseMissing()) return shell::kFailure;
  OpenDatabase database(store_, 't');
  if (!database.opened()) {
    s.ErrorMessage = std::string("Unable to open Domica data files:") + kCrLf + NexbaseText();
    return shell::kFailure;
  }
  const auto fail = [&](const char* text) {
    s.ErrorMessage = std::string(text) + kCrLf + NexbaseText();
    CloseProfileFile(database);
    return shell::kFailure;
  };
  for (std::vector<SelectedLocalEntry>* entries : {&arrSelCounties, &arrSelCities}) {
    for (const SelectedLocalEntry& entry : *entries) {
      if (NameBlank(entry)) continue;  // the empty list's placeholder
      loclnexus record = entry.Record;
      bool end = false;
      const bool found = store_.ReadLocalNexus(record, false, 0, end, kLocalKeyAll);
      if (!found && !end) return fail("Error reading local nexus file:");
      if (!found) {
        if (entry.Present != 1) continue;
        if (!store_.AddLocalNexus(entry.Record)) return fail("Error adding local nexus record:");
        s.NexusFilesUpdated = 1;
      } else if (entry.Present == 0 && entry.OnFile != 0) {
        // The OnFile test matters after a save, when a removed entry stays in the vector with
        // OnFile 0. If the same name is then added again and saved, a new record is on file, and
        // the old entry must not delete it.
        if (!store_.DeleteLocalNexus(record, true, end) && !end) return fail("Error deleting local nexus record:");
        s.NexusFilesUpdated = 1;
      }
    }
  }
  if (CloseProfileFile(database) == shell::kFailure) return shell::kFailure;
  // What the file now holds: entries added here are on it, removed ones are gone.
  for (std::vector<SelectedLocalEntry>* entries : {&arrSelCounties, &arrSelCities}) {
    for (SelectedLocalEntry& entry : *entries) entry.OnFile = entry.Present == 1 && !NameBlank(entry) ? -1 : 0;
  }
  return shell::kSuccess;
}

// Removes the state's records by looking the first one up again after each deletion. With three on
// file it reads four times: three hits, then a record of another key or none. The vectors behind
// the lists are not changed here.
shell::Status NexusForm::DeleteLocalNexus() {
  shell::ShellState& s = shell();
  s.ErrorMessage = std::string("Error occured in function: DeleteLocalNexus") + kCrLf;
  platform::BusyMark busy(owner_);
  if (NexbaseMissing()) return shell::kFailure;
  const StateNexusEntry* state = StateInHand();
  if (!state) {
    s.ErrorMessage = "No state was selected.";
    iMsgStyle = kStyleStop;
    return shell::kFailure;
  }
  OpenDatabase database(store_, 't');
  if (!database.opened()) {
    s.ErrorMessage = std::string("Unable to open local nexus file:") + kCrLf + NexbaseText();
    return shell::kFailure;
  }
  iMsgStyle = kStyleStop;
  const taxdata::merchant_profile& p = s.gCurrentProfile;
  const loclnexus key = LocalKey(p, state->StateCode);
  loclnexus record = key;
  bool end = false;
  while (store_.ReadLocalNexus(record, false, 0, end, kLocalKeyCompanyLocationState) && !end &&
         SameKey(record, key)) {
    if (!store_.DeleteLocalNexus(record, true, end) && !end) {
      s.ErrorMessage = std::string("Error deleting local nexus record(s): ") + kCrLf + NexbaseText();
      CloseProfileFile(database);
      return shell::kFailure;
    }
    s.NexusFilesUpdated = 1;
    // The read filled record with a complete one; from the bare key the next lookup finds the
    // first remaining record.
    record = key;
  }
  s.ErrorMessage.clear();
  return CloseProfileFile(database);
}

// Removed entries do not count, so a name can be taken out and added again before saving. Both
// sides are trimmed because the record's name is blank-filled to a fixed width.
bool NexusForm::IsCountySelected(std::string_view name) const {
  return std::any_of(arrSelCounties.begin(), arrSelCounties.end(), [&](const SelectedLocalEntry& e) {
    return e.Present == 1 && Trimmed(e.Name()) == Trimmed(name);
  });
}

bool NexusForm::IsCitySelected(std::string_view name) const {
  return std::any_of(arrSelCities.begin(), arrSelCities.end(), [&](const SelectedLocalEntry& e) {
    return e.Present == 1 && Trimmed(e.Name()) == Trimmed(name);
  });
}

// Turns each marked name into a chosen entry for the company, location and state in hand. The
// available entry stays in its list and loses its mark even when it was a duplicate. Nothing
// reaches the file until WriteLocalNexus.
shell::Status NexusForm::AddSelected(const LocalList& available) {
  shell::ShellState& s = shell();
  const StateNexusEntry* state = StateInHand();
  if (!state) {
    s.ErrorMessage = "No state was selected.";
    iMsgStyle = kStyleStop;
    return shell::kFailure;
  }
  std::vector<SelectedLocalEntry>& to = this->*available.selected;
  const taxdata::merchant_profile& p = s.gCurrentProfile;
  for (AvailableLocalEntry& entry : this->*available.available) {
    if (entry.Marked != 1) continue;
    const bool already = available.kind == kCountyKind ? IsCountySelected(entry.Name) : IsCitySelected(entry.Name);
    if (already) {
      Box(std::string(Trimmed(entry.Name)) + " has already been added.", kStyleInformation);
    } else {
      SelectedLocalEntry& added = Appended(to, NameBlank(to.back()));
      added = SelectedLocalEntry{};
      added.Present = 1;
      std::memset(&added.Record, ' ', sizeof added.Record);
      // The same three fields that LocalKey fills, so that LoadLocalNexus finds the record again
      // after the save.
      std::memcpy(added.Record.company_id, p.company_id, sizeof added.Record.company_id);
      std::memcpy(added.Record.business_location, p.business_location, sizeof added.Record.business_location);
      FieldOf(added.Record.state).Set(state->StateCode);
      added.Record.level = available.kind;
      FieldOf(added.Record.name).Set(entry.Name);
    }
    entry.Marked = 0;
  }
  // By the 26-character name, character codes compared; equal names keep their order.
  std::stable_sort(to.begin(), to.end(), [](const SelectedLocalEntry& a, const SelectedLocalEntry& b) {
    // The stable order matters to the save: a name removed and added again has two entries, the
    // removed one first. WriteLocalNexus then deletes the old record and adds the new one; in the
    // other order the new entry would find the record on file, and the old one would then delete
    // it.
    return std::memcmp(a.Record.name, b.Record.name, sizeof a.Record.name) < 0;
  });
  const LocalList& chosen = *ListNamed(available.partner);
  SetListBar(chosen);
  ShowList(available, 0);
  ShowList(chosen, 0);
  return shell::kSuccess;
}

// Only flags the entries; they must stay in the vector so that WriteLocalNexus can find and delete
// their records. Drawing the list again is left to RemoveCommand.
shell::Status NexusForm::RemoveMarked(const LocalList& selected) {
  for (SelectedLocalEntry& entry : this->*selected.selected) {
    if (entry.Marked != 1) continue;
    entry.Present = 0;
    entry.Marked = 0;
  }
  SetListBar(selected);
  return shell::kSuccess;
}

shell::Status NexusForm::AddSelectedCounties() { return AddSelected(*ListNamed("lblSelectCounties")); }
shell::Status NexusForm::AddSelectedCities() { return AddSelected(*ListNamed("lblSelectCities")); }
shell::Status NexusForm::RemoveMarkedCounties() { return RemoveMarked(*ListNamed("lblSelectedCounties")); }
shell::Status NexusForm::RemoveMarkedCities() { return RemoveMarked(*ListNamed("lblSelectedCities")); }

// AddSelected has cleared the marks and drawn both lists from the top, so the count, the button
// and both bars are brought to match. A failure returns before this and keeps marks and count.
void NexusForm::AddCommand(const LocalList& available) {
  shell::ShellState& s = shell();
  if (AddSelected(available) == shell::kFailure) {
    Box(s.ErrorMessage, iMsgStyle);
    return;
  }
  SetEnabled(available.button, false);
  (this->*available.scroll).value = 0;
  (this->*ListNamed(available.partner)->scroll).value = 0;
  s.RecordChanged = true;
  EnableSave(true);
  this->*available.count = 0;
}

void NexusForm::RemoveCommand(const LocalList& selected) {
  shell::ShellState& s = shell();
  RemoveMarked(selected);
  SetEnabled(selected.button, false);
  (this->*selected.scroll).value = 0;
  s.RecordChanged = true;
  EnableSave(true);
  ShowList(selected, 0);
  this->*selected.count = 0;
}

// Mark, counter and button move together: with two marks, unmarking one gives 1 and the button
// stays on, unmarking the other gives 0 and turns it off. Rows without an entry and the
// placeholder are ignored, so the counter covers only real names.
void NexusForm::LocalRowClicked(const LocalList& list, int row) {
  const int entry = (this->*list.paged).EntryAt(row);
  if (entry < 0) return;
  int16_t* mark = nullptr;
  if (list.chosen()) {
    SelectedLocalEntry& e = (this->*list.selected)[static_cast<std::size_t>(entry)];
    if (NameBlank(e)) return;
    mark = &e.Marked;
  } else {
    AvailableLocalEntry& e = (this->*list.available)[static_cast<std::size_t>(entry)];
    if (e.Name.empty()) return;
    mark = &e.Marked;
  }
  *mark = *mark == 1 ? 0 : 1;
  int16_t& count = this->*list.count;
  count = static_cast<int16_t>(count + (*mark == 1 ? 1 : -1));
  SetEnabled(list.button, count > 0);
  ShowList(list, (this->*list.scroll).value);
}

bool NexusForm::RowMarked(const LocalList& list, int row) const {
  const int entry = (this->*list.paged).EntryAt(row);
  if (entry < 0) return false;
  const std::size_t i = static_cast<std::size_t>(entry);
  return list.chosen() ? (this->*list.selected)[i].Marked == 1 : (this->*list.available)[i].Marked == 1;
}

void NexusForm::SetLocalPageCommands() {
  // A blank last name means the vector holds just its placeholder. Present is not looked at:
  // entries removed but not yet saved may still have records on file, so Delete stays available.
  const bool any = !NameBlank(arrSelCounties.back()) || !NameBlank(arrSelCities.back());
  SetEnabled("btnDelete", any);
  SetEnabled("FilesubmnuDelete", any);
  std::size_t size = 0;
  const LocalList* lists = LocalList::All(&size);
  for (std::size_t i = 0; i < size; ++i) {
    ListBar& bar = this->*lists[i].scroll;
    if (bar.value == 0) continue;
    bar.value = 0;
    ShowList(lists[i], 0);
  }
}

}  // namespace nexus
