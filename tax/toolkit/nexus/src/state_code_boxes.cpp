// The state code boxes and the county code boxes of the address sections: typed two-letter state
// codes and Canadian province codes, checked as the user leaves the box.
#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"
#include "nexus/section_controls.h"

namespace nexus {
namespace {

bool IsCodeBox(std::string_view name) {
  for (const SectionControls* c : kAllSections) {
    if (name == c->state_code || name == c->county_code) return true;
  }
  return false;
}

// Only a to z change, so digits and control keys such as Enter pass through as they are.
char Capital(char key) { return key >= 'a' && key <= 'z' ? static_cast<char>(key - 32) : key; }

}  // namespace

void NexusForm::NoteEvent(std::string_view name) {
  // Any edit but typing into a code box ends what the code boxes check on leaving.
  if (!IsCodeBox(name)) bCodeTyped = false;
}

// The return value is the key in capitals, or 0 for Enter, which runs the check for leaving the
// box instead.
char NexusForm::StateCodeKeyPress(int16_t section, char key) {
  Control& box = controls_[ControlsOf(section)->state_code];
  key = Capital(key);
  shell().RecordChanged = true;
  bCodeTyped = true;
  // A third key starts a new code.
  if (box.text.size() >= 2) box.text.clear();
  if (key == '\r') {
    StateCodeLostFocus(section);
    return 0;
  }
  return key;
}

void NexusForm::StateCodeLostFocus(int16_t section) {
  shell::ShellState& s = shell();
  const SectionControls& c = *ControlsOf(section);
  Control& box = controls_[c.state_code];
  // The check runs only on a code that was typed and not followed by another edit, since NoteEvent
  // clears bCodeTyped for events of other controls.
  if (box.text.empty() || !s.RecordChanged || !bCodeTyped) return;
  int position = -1;
  for (std::size_t i = 0; i < s.StateTable.size(); ++i) {
    if (s.StateTable[i].AlphaCode.view() == box.text) {
      position = static_cast<int>(i);
      break;
    }
  }
  if (position < 0) {
    Box("Invalid state code.", kStyleStop);
    box.text.clear();
    focus_ = c.states;
    return;
  }
  // The flag is cleared once the code is accepted, so leaving the box again without typing does
  // not choose the state a second time.
  bCodeTyped = false;
  if (section == kSectionCompany) {
    ChooseState(section, position);
    // The box holds the letters, but the profile stores the numeric code of the same table entry.
    FieldOf(s.gCurrentProfile.state).Set(s.StateTable[position].NumCode.view());
    return;
  }
  SetScreenEnabled(true, section);
  ChooseState(section, position);
}

char NexusForm::CountyCodeKeyPress(int16_t section, char key) {
  Control& box = controls_[ControlsOf(section)->county_code];
  // Blanks are not counted, so a third key starts a new code even when the two characters are
  // padded.
  if (Trimmed(box.text).size() == 2) box.text.clear();
  shell().RecordChanged = true;
  bCodeTyped = true;
  return Capital(key);
}

void NexusForm::CountyCodeClicked(int16_t section) {
  const SectionControls& c = *ControlsOf(section);
  // Only a read-only box passes the focus on; one that can be edited keeps it. Outside the company
  // section the focus goes to the verify button if it is visible, else to the zip box.
  if (!controls_[c.county_code].read_only) return;
  if (section == kSectionCompany) {
    focus_ = controls_["tbtnCompMaster"].value == 1 ? "tbtnTaxAllStates" : "tbtnUseJuris";
  } else {
    focus_ = controls_[c.verify].visible ? c.verify : c.zip;
  }
}

void NexusForm::CountyCodeLostFocus(int16_t section) {
  shell::ShellState& s = shell();
  const SectionControls& c = *ControlsOf(section);
  Control& box = controls_[c.county_code];
  if (s.LoadingControls || box.read_only || box.text.empty()) return;
  const bool typed = s.RecordChanged && bCodeTyped;
  // The company section checks only a typed code of exactly two characters, and Ship From any
  // typed text; the other sections check whatever an editable box holds.
  if (section == kSectionCompany && (!typed || box.text.size() != 2)) return;
  if (section == kSectionShipFrom && !typed) return;
  const ProvinceEntry* found = nullptr;
  for (const ProvinceEntry& province : arrProvinces) {
    if (province.Code == box.text) {
      found = &province;
      break;
    }
  }
  if (!found) {
    Box("Invalid province code.", kStyleStop);
    box.text.clear();
    if (section != kSectionAcceptance) focus_ = c.provinces;
    return;
  }
  // The list is searched by name because positions can differ from arrProvinces: ProvinceNames,
  // for one, leaves out repeated names.
  const std::vector<std::string>& items = controls_[c.provinces].items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == found->Name) {
      Choose(c.provinces, static_cast<int>(i));
      break;
    }
  }
  if (section != kSectionCompany) {
    // A province entered here parts the section from the company's address, so the same-as-company
    // box is unticked. LoadingControls marks that change as the program's own.
    s.LoadingControls = true;
    controls_[c.same_as_company].value = 0;
    s.LoadingControls = false;
  }
}

}  // namespace nexus
