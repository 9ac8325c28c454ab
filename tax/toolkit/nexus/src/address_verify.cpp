// Address verification through the zip engine: one search per verification, its completion code
// turned into a message, and its matches taken over, listed in the picker, or expanded into the
// ZIP codes of a range.
#include <cstring>

#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"
#include "nexus/section_controls.h"
#include "shell/env_variable.h"
#include "shell/text_file.h"

namespace nexus {
namespace {

using shell::kCrLf;

// With either of these VerifyAddress leaves the reason in ErrorMessage and shows no box itself.
constexpr shell::Status kRefused = 52;
constexpr shell::Status kNotOpened = 54;
constexpr int16_t kLookupReadFailed = 2;

// Takes 10001 but neither 1000 nor a blank-padded "1000 ", so an empty range end fails too.
bool FiveDigits(std::string_view text) {
  if (text.size() != 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The engine's text as the 256-character buffer holds it.
std::string EngineText(ZipEngine& engine) { return Padded(engine.LastError(), 256); }

}  // namespace

// An engine given to the form comes first. Otherwise the library engine is made at the first use
// and kept for later calls.
ZipEngine& NexusForm::zip_engine() {
  if (zip_engine_) return *zip_engine_;
  if (!library_zip_engine_) library_zip_engine_ = LibraryZipEngine();
  return *library_zip_engine_;
}

// Keeps the answer in the shell state as well as returning it.
int NexusForm::PostivaBox(const std::string& text, int16_t style) {
  const int answer = platform::message_box(owner_, text, shell::kZipProductName, static_cast<unsigned>(style));
  shell().MessageAnswer = answer;
  return answer;
}

// Runs one verification of the section in giVerifySection. Success means that the outcome has been
// dealt with, by a copied address, an open picker or the box for no matches; it does not mean that
// a match was found.
shell::Status NexusForm::VerifyAddress() {
  shell::ShellState& s = shell();
  ZipEngine& engine = zip_engine();
  std::string why;
  if (!engine.Bound(&why)) {
    s.ErrorMessage = "ERROR:  " + why + kCrLf + "The DLL Qltzip is not accessable.";
    s.MessageStyle = kStyleOk;
    return kRefused;
  }
  const SectionControls* section = ControlsOf(s.giVerifySection);
  const bool canadian = section && controls_[section->state_code].text == "CN";
  {
    // The engine is open only within this block, so it is closed again before a picker or a
    // message waits for the user.
    OpenZipEngine open(engine);
    if (open.status() != 0) {
      s.ErrorMessage = std::string("Unable to verify address information and save changes.") + kCrLf +
                       "File not found:" + kCrLf;
      s.MessageStyle = kStyleStop;
      // Above 3 the input tables are looked at: the first one missing under ZIPIN is named after
      // "File not found:", and an unset ZIPIN gets advice instead. Lower codes take the engine's
      // text, but only if ZIPOUT is set.
      if (open.status() > 3) {
        std::string zipin;
        if (shell::GetEnvVariable(s, "qltzip", "ZIPIN", zipin, "QLTZIP.INI") != shell::kSuccess) {
          s.ErrorMessage += std::string(kCrLf) + "Exit Domica, select the Environment option and assign paths " +
                            kCrLf + "to the Postiva environment variables.";
          return kNotOpened;
        }
        for (const char* table : {"zipstapd", "zipvalzp", "zpexseq"}) {
          const std::string path = zipin + "/" + table;
          if (!shell::IsRegularFile(path)) {
            s.ErrorMessage += path;
            return kNotOpened;
          }
        }
        // The tables are there but did not load: the engine says why, and nothing is looked up.
        s.ErrorMessage = EngineText(engine);
        return kNotOpened;
      }
      std::string zipout;
      if (shell::GetEnvVariable(s, "qltzip", "ZIPOUT", zipout, "QLTZIP.INI") != shell::kSuccess) return kNotOpened;
      s.ErrorMessage = EngineText(engine);
      return kNotOpened;
    }

    // The loop below stops at a blank city, so the buffer is blanked first; otherwise entries left
    // from the last lookup would be read as matches.
    gsZipResults.fill(' ');
    gZipMatches.clear();
    int32_t completion = 0;
    engine.Lookup(gZipSearch, completion, gsZipResults);
    const auto code = static_cast<int16_t>(completion);
    bool error = false;
    s.ErrorMessage = CompletionMessage(code, error);
    if (error) {
      // For this code the engine's own text replaces the general message.
      if (code == kLookupReadFailed) s.ErrorMessage = EngineText(engine);
      s.MessageStyle = kStyleStop;
      return kRefused;
    }
    for (int i = 0; i < kZipMaxMatches; ++i) {
      ZipAnswerEntry entry;
      // Entries lie one after another in a character buffer; copying each one out avoids reading
      // it through a pointer that may not be aligned.
      std::memcpy(&entry, gsZipResults.data() + i * sizeof entry, sizeof entry);
      if (std::string_view(entry.city, sizeof entry.city) == std::string(sizeof entry.city, ' ')) break;
      gZipMatches.push_back(MatchFromAnswer(entry, canadian));
    }
  }

  if (gZipMatches.empty()) {
    s.ErrorMessage = "No Postiva records were found.";
    s.MessageStyle = kStyleStop;
    // The user is told here, which is why the return is a success.
    PostivaBox(s.ErrorMessage, kStyleStop);
    return shell::kSuccess;
  }
  if (gZipMatches.size() == 1) {
    gZipSelection = gZipMatches.front();
    // A range end of zero means a single ZIP code, whose address is taken over without asking.
    if (NumericValue(gZipSelection.RangeEnd) == 0) {
      CopyCompanyAddress();
    } else {
      ShowZipRange();
    }
    return shell::kSuccess;
  }
  ShowZipMatches();
  return shell::kSuccess;
}

void NexusForm::ShowZipMatches() {
  shell::ShellState& s = shell();
  Control& list = EmptiedPickerList();
  for (const ZipMatch& match : gZipMatches) list.items.push_back(MatchLine(match));
  if (const SectionControls* section = ControlsOf(s.giVerifySection)) {
    // The record's state code decides here, while VerifyAddress goes by the CN in the box on
    // screen.
    const bool canada = SectionFields(s.gCurrentProfile, section->code).state.View() == kCanadaCode;
    for (const char* header :
         {"lblPstvExt1", "lblPstvRangeExt", "lblPstvGeo", "lblPstvCountyCode", "lblPstvCountyName", "lblPstvOutside"})
      picker_[header].visible = !canada;
    // Captions and visibility are set for both cases, so nothing carries over from an earlier
    // listing.
    picker_["lblPstvCity"].caption = canada ? std::string(kCrLf) + "Province Name" : "City";
    if (section->code == kSectionCompany) {
      picker_["lblPostivaHdr1"].caption = canada ? "Postal Code" : "ZIP   Code";
      picker_["lblPstvRange"].caption = canada ? "Postal Range" : "ZIP   Range";
    }
  }
  // From here on the matches remain only as lines of the picker's list.
  gZipMatches.clear();
  picker_front_ = true;
}

void NexusForm::ShowZipRange() {
  Control& list = EmptiedPickerList();
  FieldOf(gZipSearch.city).Set(gZipSelection.City);
  // Only five-digit ends make a range; anything else from the answer lists nothing.
  if (FiveDigits(gZipSelection.ZipCode) && FiveDigits(gZipSelection.RangeEnd)) {
    picker_["lblDPostivaResults"].caption = "ZIPCode range selected.";
    const long low = NumericValue(gZipSelection.ZipCode);
    const long high = NumericValue(gZipSelection.RangeEnd);
    // Both ends are included: 10001 to 10003 gives three lines. If the low end is above the high
    // one, the list stays empty under the same caption.
    for (long zip = low; zip <= high; ++zip) list.items.push_back(RangeLine(zip, gZipSelection));
  } else {
    picker_["lblDPostivaResults"].caption = "Invalid ZIPCode range selected.";
  }
  // Tells a list of ZIP codes from one match apart from a list of matches.
  gbRangeListed = true;
  picker_front_ = true;
}

}  // namespace nexus
