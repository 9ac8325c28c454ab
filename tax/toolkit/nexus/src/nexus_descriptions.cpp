// The nexus code descriptions of nexdesc and the local administration codes of txlocadm: read
// from QLTIN, looked up by code for the grid, and offered in the description panel by the state's
// administration code, with the panel's clicks.
#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"

namespace nexus {

// Only the first line of the table is kept. A file whose first line is blank therefore counts as
// empty, even if more lines follow.
shell::Status NexusForm::ReadLocalAdminCodes() {
  shell::ShellState& s = shell();
  // Set before the first step that can fail, because the caller shows ErrorMessage in a box with
  // this style.
  iMsgStyle = kStyleStop;
  std::string path;
  if (ExistingTablePath(s, "txlocadm", "Local admin code", path) != shell::kSuccess) return shell::kFailure;
  std::vector<std::string> lines;
  if (!ReadTableLines(s, path, lines)) return shell::kFailure;
  sLocalAdminCodes = lines.empty() ? std::string() : lines.front();
  if (sLocalAdminCodes.empty()) {
    s.ErrorMessage = "Local admin codes file was opened but found to be empty.";
    return shell::kFailure;
  }
  return shell::kSuccess;
}

shell::Status NexusForm::ReadNexusDesc() {
  shell::ShellState& s = shell();
  iMsgStyle = kStyleStop;
  std::string path;
  if (ExistingTablePath(s, "nexdesc", "Nexus code description", path) != shell::kSuccess) return shell::kFailure;
  // The old table is dropped only once the file has been found; a missing file leaves the earlier
  // entries in place.
  iMaxNexusDescLen = 0;
  arrNexusDesc.clear();
  std::vector<std::string> lines;
  if (!ReadTableLines(s, path, lines)) return shell::kFailure;
  // Codes of 6 and above are left out: "05Text" is kept, "07Text" is skipped. A line that does not
  // start with a number reads as 0 and is kept.
  for (const std::string& line : lines) {
    // An empty line holds no code.
    if (line.empty() || LeadingNumber(line.substr(0, 2)) >= 6) continue;
    NexusDescEntry entry;
    entry.Code = line.substr(0, 2);
    // A one-character line such as "4" becomes the code "4 " with an empty description, so every
    // code is two characters wide.
    entry.Code.resize(2, ' ');
    entry.Desc = line.size() > 2 ? line.substr(2) : std::string();
    if (static_cast<int>(entry.Desc.size()) > iMaxNexusDescLen)
      iMaxNexusDescLen = static_cast<int16_t>(std::min<std::size_t>(entry.Desc.size(), INT16_MAX));
    arrNexusDesc.push_back(std::move(entry));
  }
  if (arrNexusDesc.empty()) {
    s.ErrorMessage = "Nexus description file was opened but found to be empty.";
    iMsgStyle = 1;  // OK and Cancel
    return shell::kFailure;
  }
  return shell::kSuccess;
}

// The codes are compared as text, so "4 " does not find "04". An unknown code gives an empty
// string.
std::string NexusForm::LookupNexusDesc(const std::string& code) const {
  std::string description;
  // Of several entries with the code the last one wins.
  for (const NexusDescEntry& entry : arrNexusDesc) {
    if (entry.Code == code) description = entry.Desc;
  }
  return description;
}

// An admin_code of 1 offers codes 0 to 5, 0 offers codes 0 to 2, and any other value offers none.
// Earlier marks are dropped along with the selection.
void NexusForm::DisplayNexusDesc(int admin_code) {
  for (NexusDescEntry& entry : arrNexusDesc) {
    const int code = LeadingNumber(entry.Code);
    entry.Marked = 0;
    entry.Offered = (admin_code == 1 && code < 6) || (admin_code == 0 && code < 3);
  }
  iSelNexusDescIndex = -1;
  SetEnabled("btnAddNexus", false);
  const int count = static_cast<int>(arrNexusDesc.size());
  vscrlNexDesc_ = {0, lstNexDesc_.VerticalMaximum(count, [&](int i) {
                     shell::PagedEntry shown;
                     shown.shown = arrNexusDesc[static_cast<std::size_t>(i)].Offered;
                     return shown;
                   }),
                   lstNexDesc_.row_count()};
  ShowNexusDesc(0);
}

void NexusForm::ShowNexusDesc(int first) {
  // Descriptions not offered for the state take no row.
  lstNexDesc_.Fill(
      static_cast<int>(arrNexusDesc.size()),
      [&](int i) {
        const NexusDescEntry& entry = arrNexusDesc[static_cast<std::size_t>(i)];
        return shell::PagedEntry{entry.Desc, entry.Marked != 0, entry.Offered, {}};
      },
      first);
}

void NexusForm::ClearNexusDescPanel() {
  for (NexusDescEntry& entry : arrNexusDesc) {
    entry.Marked = 0;
    entry.Offered = false;
  }
  lstNexDesc_.Clear();
  vscrlNexDesc_ = ListBar{};
}

// Keeps at most one description marked. With entry 2 marked, a click on 4 moves the mark to 4, and
// a second click on 4 takes it back and leaves the index at -1.
void NexusForm::NexusDescClicked(int row) {
  const int entry = lstNexDesc_.EntryAt(row);
  if (entry < 0 || lstNexDesc_.row(row).text.empty()) return;
  bool taken_back = false;
  // The bounds are tested because the index is kept apart from the table.
  if (iSelNexusDescIndex >= 0 && iSelNexusDescIndex < static_cast<int>(arrNexusDesc.size()) &&
      arrNexusDesc[static_cast<std::size_t>(iSelNexusDescIndex)].Marked != 0) {
    arrNexusDesc[static_cast<std::size_t>(iSelNexusDescIndex)].Marked = 0;
    if (iSelNexusDescIndex == entry) {
      iSelNexusDescIndex = -1;
      taken_back = true;
    }
  }
  if (!taken_back) {
    iSelNexusDescIndex = static_cast<int16_t>(entry);
    arrNexusDesc[static_cast<std::size_t>(entry)].Marked = 1;
  }
  // Redraws from the current scroll position, so the clicked row does not jump.
  ShowNexusDesc(vscrlNexDesc_.value);
  FollowStateInHand();
}

void NexusForm::ClearStateNexusGrid() {
  grdStateNexus_.Clear();
  arrStateNexus.clear();
}

}  // namespace nexus
