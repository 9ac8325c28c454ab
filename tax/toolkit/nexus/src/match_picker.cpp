// The match picker frmPostivaResults without a display: its design, its load and unload (the
// nexus form is disabled while it is loaded), reading the chosen line back into the selection,
// and its Select and Cancel commands.
#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"
#include "nexus/section_controls.h"

namespace nexus {
namespace {

struct Caption {
  const char* name;
  std::string text;
};

// The column headers wrap at their blanks, each showing its first word above its second.
std::vector<Caption> DesignCaptions() {
  return {
      {"frmPostivaResults", "Postiva  Results"},
      {"lblPostivaResults", "Address Verification:"},
      {"lblDPostivaResults", " "},
      {"lblPostivaHdr1", "  ZIP" + std::string(10, ' ') + "Code"},
      {"lblPstvExt1", "  ZIP" + std::string(9, ' ') + "Ext"},
      {"lblPstvRange", "   ZIP" + std::string(6, ' ') + "Range"},
      {"lblPstvRangeExt", "   Range" + std::string(8, ' ') + "Ext"},
      {"lblPstvGeo", "  Geo Code"},
      {"lblPstvCity", std::string(80, ' ') + "City"},
      {"lblPstvCountyCode", "County Code"},
      {"lblPstvCountyName", std::string(71, ' ') + "County Name"},
      {"lblPstvOutside", std::string(6, ' ') + "Outside" + std::string(11, ' ') + "City Limits"},
      {"btnSelectPostiva", "&Select"},
      {"btnCancelPostiva", "&Cancel"},
  };
}

}  // namespace

FormControls PickerControls() {
  return {
      "btnCancelPostiva", "btnSelectPostiva", "cbxPostivaResults", "frmPostivaResults", "lblDPostivaResults",
      "lblPostivaHdr1", "lblPostivaResults", "lblPstvCity", "lblPstvCountyCode", "lblPstvCountyName",
      "lblPstvExt1", "lblPstvGeo", "lblPstvOutside", "lblPstvRange", "lblPstvRangeExt"};
}

void NexusForm::LoadPicker() {
  picker_ = PickerControls();
  for (const Caption& caption : DesignCaptions()) picker_[caption.name].caption = caption.text;
  Control& list = picker_["cbxPostivaResults"];
  list.value = -1;
  // Only a line of the list is taken, never typed text.
  list.read_only = true;
  SetEnabled("frmNexusMain", false);
  gbPickerOpen = true;
  picker_["lblDPostivaResults"].caption = shell().ErrorMessage;
}

Control& NexusForm::EmptiedPickerList() {
  if (!gbPickerOpen) LoadPicker();
  Control& list = picker_["cbxPostivaResults"];
  list.items.clear();
  list.text.clear();
  list.value = -1;
  return list;
}

void NexusForm::UnloadPicker() {
  gbPickerOpen = false;
  SetEnabled("frmNexusMain", true);
}

bool NexusForm::TakePickerToFront() {
  const bool front = picker_front_ && gbPickerOpen;
  picker_front_ = false;
  return front;
}

void NexusForm::GetZipSelection() {
  const SectionControls* section = ControlsOf(shell().giVerifySection);
  if (!section) return;
  const bool canadian = controls_[section->state_code].text == "CN";
  CutMatchLine(picker_["cbxPostivaResults"].text, canadian, gZipSelection);
}

void NexusForm::PickerChoose(int position) {
  Control& list = picker_["cbxPostivaResults"];
  const bool line = position >= 0 && position < static_cast<int>(list.items.size());
  list.value = line ? position : -1;
  list.text = line ? list.items[position] : std::string();
}

char NexusForm::PickerKeyPress(char key) {
  if (key != '\r') return key;
  PickerSelect();
  return 0;
}

void NexusForm::PickerClick(std::string_view name) {
  if (name == "btnSelectPostiva") return PickerSelect();
  if (name == "btnCancelPostiva") UnloadPicker();
}

void NexusForm::PickerClosed() {
  if (gbPickerOpen) UnloadPicker();
}

void NexusForm::PickerSelect() {
  shell::ShellState& s = shell();
  if (!gbPickerOpen) return;
  if (picker_["cbxPostivaResults"].text.empty()) {
    s.ErrorMessage = "No entry selected in Postiva results !";
    s.MessageStyle = kStyleInformation;
    PostivaBox(s.ErrorMessage, kStyleInformation);
    return;
  }
  GetZipSelection();
  if (NumericValue(gZipSelection.RangeEnd) != 0) return ShowZipRange();
  if (gbRangeListed) {
    FieldOf(gZipSearch.zip).Set(gZipSelection.ZipCode);
    FieldOf(gZipSearch.city).Set(gZipSelection.City);
    const shell::Status result = VerifyAddress();
    gbRangeListed = false;
    // The picker stays open with its list; the user learns why the search did not run.
    if (result != shell::kSuccess) PostivaBox(s.ErrorMessage, s.MessageStyle);
    return;
  }
  CopyCompanyAddress();
}

}  // namespace nexus
