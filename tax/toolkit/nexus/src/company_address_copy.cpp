// The verify commands of the four address sections, taking a chosen match over into a section,
// copying the company address into the sections that are the same as the company, and the
// question that offers it.
#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"
#include "nexus/section_controls.h"

namespace nexus {
namespace {

using shell::kCrLf;

// Runs a procedure's closing steps on every way out.
template <typename Closing>
class AtExit {
 public:
  // The closing steps run in the destructor, so they run after everything else in the scope,
  // including after an early return. Copying is deleted because a second copy would run the same
  // steps twice.
  explicit AtExit(Closing closing) : closing_(closing) {}
  ~AtExit() { closing_(); }
  AtExit(const AtExit&) = delete;
  AtExit& operator=(const AtExit&) = delete;

 private:
  Closing closing_;
};

// Compares the six address fields only. The service indicator and the place of business flag may
// differ and the two addresses still count as the same.
bool SameAddress(const AddressFields& a, const AddressFields& b) {
  return a.zip.View() == b.zip.View() && a.state.View() == b.state.View() && a.geo.View() == b.geo.View() &&
         a.county_code.View() == b.county_code.View() && a.city.View() == b.city.View() &&
         a.county_name.View() == b.county_name.View();
}

}  // namespace

// Puts one question for all sections whose toggle is on, and returns without a question when none
// is. The company must be marked verified and LoadingControls must be off before the call, because
// SameAsCompanyClicked refuses or ignores the click otherwise.
void NexusForm::AskSameAsCompany(bool shell_answer) {
  shell::ShellState& s = shell();
  const bool sf = controls_["tbtnSFSameAsCompany"].value == 1;
  const bool poo = controls_["tbtnPOOSameAsCompany"].value == 1;
  const bool poa = controls_["tbtnPOASameAsCompany"].value == 1;
  if (!sf && !poo && !poa) return;
  // Set only once a question is certain to appear. VerifyCompanyCommand clears it beforehand and
  // reads it afterwards so that the user is not asked twice.
  question_asked_ = true;
  std::string text = std::string("The address in the Company Profile Information has been changed.") + kCrLf +
                     "Do you wish to make same changes in the ";
  // A comma follows a name only if another name comes after it. With Ship From and POA on and POO
  // off, the text ends in "Ship From, POA section?".
  if (sf) text += poo || poa ? "Ship From, " : "Ship From ";
  if (poo) text += poa ? "POO, " : "POO ";
  if (poa) text += "POA ";
  text += "section?";
  s.ErrorMessage = text;
  const int answer = Box(text, kStyleYesNo);
  if (shell_answer) s.MessageAnswer = answer;
  for (const SectionControls* c : kAddressSections) {
    if (controls_[c->same_as_company].value != 1) continue;
    // On yes the handler is called directly: the toggle is already 1, so SetValue would see no
    // change and do nothing. On no, SetValue moves it from 1 to 0 and so reaches the same handler,
    // which clears the section.
    if (answer == platform::IDYES) {
      SameAsCompanyClicked(c->code, 1);
    } else {
      SetValue(c->same_as_company, 0);
    }
  }
}

// Expects giVerifySection to name this section already, as SameAsCompanyClicked arranges, because
// LoadCompanyAddress takes its target from there and has no parameter for it.
void NexusForm::SameAsCompanyOn(int16_t section) {
  shell::ShellState& s = shell();
  const SectionControls& c = *ControlsOf(section);
  SetToggle(c.same_as_company, true);
  // While this is set, the edit and list handlers that test it return before they touch the
  // record, so filling the boxes is not taken for the user's typing.
  s.LoadingControls = true;
  SetText(c.city, "");
  const shell::Status loaded = LoadCompanyAddress();
  SetScreenEnabled(true, section);
  s.LoadingControls = false;
  if (loaded == shell::kFailure) Box(s.ErrorMessage, iMsgStyle);
}

// Copies the company address into the section named by giVerifySection, both in the record and on
// the screen. It fails only when the company is unverified; with no matching section, or the
// company itself, it succeeds and changes nothing.
shell::Status NexusForm::LoadCompanyAddress() {
  shell::ShellState& s = shell();
  if (!s.gbCompVerified) {
    s.ErrorMessage = "Company address data must be verified before loading. ";
    iMsgStyle = kStyleStop;
    return shell::kFailure;
  }
  const SectionControls* c = ControlsOf(s.giVerifySection);
  if (!c || c->code == kSectionCompany) return shell::kSuccess;
  taxdata::merchant_profile& p = s.gCurrentProfile;
  // Both sets of fields refer to the current profile, so a Set on the section's fields changes the
  // record itself.
  const AddressFields company = SectionFields(p, kSectionCompany);
  const AddressFields section = SectionFields(p, c->code);

  const Control& company_service = controls_["cbxCompServInd"];
  Control& service = controls_[c->service];
  service.value = company_service.value;
  service.text = company_service.text;
  section.service.Set(std::string(1, p.service_flag));
  SetText(c->states_overlay, controls_["tbxcbxCompStates"].text);
  SetText(c->state_code, controls_["tbxCompStateCode"].text);
  for (auto [to, from] : {std::pair{section.state, company.state}, std::pair{section.city, company.city},
                          std::pair{section.zip, company.zip}, std::pair{section.geo, company.geo},
                          std::pair{section.county_code, company.county_code},
                          std::pair{section.county_name, company.county_name}})
    to.Set(from.View());

  // Tests the state just copied in. A Canadian address uses the fields differently: the city field
  // holds the province, and the postal code is split, with five characters in zip and the sixth
  // first in geo. "K1A0B" and "1" are shown as "K1A0B1".
  if (section.state.View() == kCanadaCode) {
    SetCountryCaptions(true, c->code);
    SetText(c->zip, std::string(Trimmed(section.zip.View())) + section.geo.data[0]);
    SetText(c->county_code, controls_["tbxCompCountyCode"].text);
    SetText(c->provinces_overlay, Trimmed(section.city.View()));
  } else {
    SetCountryCaptions(false, c->code);
    const std::string city(Trimmed(section.city.View()));
    section.city.Set(city);
    SetText(c->city, city);
    SetText(c->zip, Trimmed(section.zip.View()));
    controls_[c->geo].caption = std::string(section.geo.View());
    SetText(c->county_code, Trimmed(section.county_code.View()));
    controls_[c->county_name].caption = std::string(Trimmed(section.county_name.View()));
  }
  // The section takes over the company's verification, which was checked on entry, so it needs no
  // search of its own.
  SetVisible(c->verify, false);
  Verified(c->code) = true;
  return shell::kSuccess;
}

// Takes the chosen match in gZipSelection over into the section named by giVerifySection. For the
// company it goes on to offer the copy to the other sections; for another section it works out
// whether the toggle should be on.
void NexusForm::CopyCompanyAddress() {
  shell::ShellState& s = shell();
  s.LoadingControls = true;
  // Declared before the first return, so the loading flag is dropped and an open picker unloaded
  // even when the form is in another mode or no section matches.
  const AtExit closing([this, &s] {
    s.LoadingControls = false;
    gbRangeListed = false;
    for (const char* box : {"tbxSFStateCode", "tbxPOOStateCode", "tbxPOAStateCode"}) SetEnabled(box, true);
    if (gbPickerOpen) UnloadPicker();
  });
  const SectionControls* c = ControlsOf(s.giVerifySection);
  if (s.FormMode != shell::kModeNexus || !c) return;

  const AddressFields fields = SectionFields(s.gCurrentProfile, c->code);
  ZipMatch& m = gZipSelection;
  // Whether the address is Canadian is read from the visible province list, not from the match.
  // GeoCode has to be replaced before the loop below, which copies it into the record.
  const bool canadian = controls_[c->provinces].visible;
  // A Canadian postal code keeps its sixth character, which the match carries as its extension low.
  if (canadian) m.GeoCode = Padded(Trimmed(m.ExtLow).substr(0, 1), 2);
  for (auto [field, value] : {std::pair{fields.city, &m.City}, std::pair{fields.zip, &m.ZipCode},
                              std::pair{fields.geo, &m.GeoCode}, std::pair{fields.county_code, &m.CountyCode},
                              std::pair{fields.county_name, &m.CountyName}}) {
    // The match is rewritten with what the record field gives back, so the two agree afterwards.
    field.Set(Trimmed(*value));
    *value = std::string(field.View());
  }

  if (c->code == kSectionCompany) {
    if (canadian) {
      SetText(c->zip, std::string(fields.zip.View()) + fields.geo.data[0]);
      controls_[c->county_name].caption = std::string(fields.city.View());
    } else {
      SetText(c->city, fields.city.View());
      SetText(c->zip, fields.zip.View());
      SetText(c->county_code, fields.county_code.View());
      controls_[c->county_name].caption = std::string(fields.county_name.View());
    }
    controls_[c->geo].caption = std::string(fields.geo.View());
    // Must come before the question, since a yes is refused while the company is unverified.
    s.gbCompVerified = true;
    // The toggle handler returns at once while this flag is set, so with it left on a yes would
    // copy nothing and a no would not clear the section. The pointer c still means the company
    // afterwards, though the handler moves giVerifySection.
    s.LoadingControls = false;
    AskSameAsCompany(true);
    s.LoadingControls = true;
    SetVisible(c->verify, false);
    EnableSave(true);
    return;
  }

  if (canadian) {
    SetText(c->zip, std::string(Trimmed(fields.zip.View())) + fields.geo.data[0]);
    controls_[c->county_name].caption = std::string(Trimmed(fields.city.View()));
  } else {
    SetText(c->zip, Trimmed(fields.zip.View()));
    SetText(c->county_code, Trimmed(fields.county_code.View()));
    SetText(c->city, Trimmed(fields.city.View()));
    controls_[c->county_name].caption = std::string(Trimmed(fields.county_name.View()));
    controls_[c->geo].caption = std::string(Trimmed(fields.geo.View()));
  }
  if (c->code == kSectionAcceptance) controls_[c->geo].caption = std::string(Trimmed(fields.geo.View()));
  // The toggle follows from the comparison, so an address that was typed in and happens to equal
  // the company's turns it on too.
  SetToggle(c->same_as_company, SameAddress(fields, SectionFields(s.gCurrentProfile, kSectionCompany)));
  EnableSave(true);
  SetVisible(c->verify, false);
  Verified(c->code) = true;
}

// Validates the company address, then searches for it unless its state needs no search. Saving
// depends on gbCompVerified at the end, not on the result of VerifyAddress alone.
void NexusForm::VerifyCompanyCommand() {
  shell::ShellState& s = shell();
  platform::BusyMark busy(owner_);
  // Cleared first, so that the test at the end reflects this run and not an earlier one.
  s.gbCompVerified = false;
  s.giVerifySection = kSectionCompany;
  question_asked_ = false;
  taxdata::merchant_profile& p = s.gCurrentProfile;
  if (ValidateSection() == shell::kFailure) {
    Box(s.ErrorMessage, iMsgStyle);
  } else {
    for (const SectionControls* c : kAddressSections) SetEnabled(c->same_as_company, true);
    // An address with this state code is accepted as it stands, without a search.
    if (FieldOf(p.state).View() == kUnverifiedStateCode) {
      s.gbCompVerified = true;
    } else {
      FieldOf(gZipSearch.state).Set(FieldOf(p.state).View());
      FieldOf(gZipSearch.zip).Set(FieldOf(p.zip_code).View());
      FieldOf(gZipSearch.city).Set(FieldOf(p.city).View());
      if (VerifyAddress() != shell::kSuccess) {
        // The edits stay, and so does the window: the user may save them once the engine answers.
        Box(s.ErrorMessage, iMsgStyle);
      } else {
        for (const SectionControls* c : kAddressSections) SetEnabled(c->states, true);
      }
    }
  }
  if (s.gbCompVerified) {
    SetVisible("btnVerifyCompany", false);
    EnableSave(true);
    // Taking a single match over has asked already.
    if (!question_asked_) AskSameAsCompany(false);
    for (const SectionControls* c : kAddressSections) SetEnabled(c->state_code, true);
    focus_ = "tbtnPOOSameAsCompany";
  } else {
    EnableSave(false);
  }
}

// Verifies one of the sections other than the company. A successful search does not mark the
// section here; CopyCompanyAddress does that when a match is taken over.
void NexusForm::VerifySectionCommand(int16_t section) {
  shell::ShellState& s = shell();
  platform::BusyMark busy(owner_);
  const SectionControls& c = *ControlsOf(section);
  s.giVerifySection = section;
  if (ValidateSection() == shell::kFailure) {
    Box(s.ErrorMessage, iMsgStyle);
    Verified(section) = false;
    return;
  }
  const AddressFields fields = SectionFields(s.gCurrentProfile, section);
  if (NumericValue(fields.state.View()) == NumericValue(kUnverifiedStateCode)) {
    SetVisible(c.verify, false);
    EnableSave(true);
    Verified(section) = true;
    return;
  }
  FieldOf(gZipSearch.state).Set(fields.state.View());
  FieldOf(gZipSearch.zip).Set(fields.zip.View());
  FieldOf(gZipSearch.city).Set(fields.city.View());
  if (VerifyAddress() != shell::kSuccess) {
    Box(s.ErrorMessage, iMsgStyle);
  } else {
    for (const SectionControls* other : kAddressSections) SetEnabled(other->states, true);
  }
}

}  // namespace nexus
