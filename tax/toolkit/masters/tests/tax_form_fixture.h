// A tax master form over the test's cards, jobs and clock, with its boxes on a recording owner
// window and its job's lines on a recording results box.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "masters/tax_master/tax_master_form.h"
#include "masters_fixture.h"
#include "recording_printer.h"

namespace masters::testing {

class TaxFormTest : public MastersTest {
 protected:
  // The form in mode, loaded; the input files of the load and update jobs and a readable card of
  // the mode are there (parm025 empty).
  TaxMasterForm& Open(int16_t mode) {
    WriteFile(In("newmast"), "");
    if (mode == 108) StoreCard(job_kit::TaxCard::load, AllCard());
    if (mode == 109) StoreCard(job_kit::TaxCard::update, AllCard());
    if (mode == 110) StoreCard(job_kit::TaxCard::report, AllCard());
    if (mode == 113 && !std::filesystem::exists(In("parm025"))) WriteFile(In("parm025"), "");
    return OpenAsIs(mode);
  }
  TaxMasterForm& OpenAsIs(int16_t mode) {
    state_.FormMode = mode;
    form_.reset();
    form_.emplace(host_, TaxMasterServices{cards_, jobs_, clock_, &printer_}, &owner_, &results_);
    form_->Load();
    return *form_;
  }
  void StoreCard(job_kit::TaxCard card, const job_kit::TaxCardFields& fields) {
    const char* names[] = {"parm021", "taxupdt", "parm022"};
    WriteFile(In(names[static_cast<int>(card)]), "card\n");
    cards_.tax_cards[card] = fields;
  }
  static job_kit::TaxCardFields AllCard() {
    job_kit::TaxCardFields fields;
    fields.InclExclFlag = 'I';
    return fields;
  }
  // A card of the states given as two-character codes.
  static job_kit::TaxCardFields StatesCard(const std::string& codes, char flag) {
    job_kit::TaxCardFields fields;
    fields.StateCount = static_cast<int32_t>(codes.size() / 2);
    fields.StateCodeString = codes;
    fields.StateCodeString.resize(job_kit::kCardStatesBuffer, ' ');
    fields.InclExclFlag = flag;
    return fields;
  }
  std::vector<std::string> ChosenCodes() {
    std::vector<std::string> codes;
    if (form_->states().ChosenEmpty()) return codes;
    for (const shell::StateEntry& entry : form_->states().SelectedStates) codes.push_back(entry.AlphaCode.str());
    return codes;
  }
  const shell::FormControls& controls() const { return form_->controls(); }

  shell::testing::RecordingPrinter printer_;
  std::optional<TaxMasterForm> form_;
};

}  // namespace masters::testing
