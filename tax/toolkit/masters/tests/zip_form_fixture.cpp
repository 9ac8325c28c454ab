/*
 * Keeps zip cards in memory and puts up a zip job window over them for the tests. The constructor
 * moves into a directory of the test's own and writes a state file; a test may then store cards or
 * replace the states before it opens a window. Opening sets the kind and loads at once, so
 * whatever the window is to read must be in place by then. Afterwards states are marked, added and
 * read back through the window's own lists, and its saves arrive in the card store.
 */
#include "zip_form_fixture.h"

#include <filesystem>

namespace masters::testing {

// No value means that the library could not be bound, false that the card was refused or is not
// there. On either, the fields are left as they came.
std::optional<bool> FakeZipCards::GetZipCard(ZipCard card, ZipCardFields& fields) {
  if (unbound) return std::nullopt;
  const auto found = cards.find(card);
  if (refuse_reads || found == cards.end()) return false;
  fields = found->second;
  // Pads the codes with blanks to the fixed buffer width, so the window has to cope with trailing
  // blanks.
  fields.StateCodesText.resize(kZipStatesBuffer, ' ');
  return true;
}

std::optional<bool> FakeZipCards::SetZipCard(ZipCard card, ZipCardFields& fields) {
  if (unbound) return std::nullopt;
  // Recorded before the refusal, so a refused write still counts as an attempt; only an accepted
  // one changes the stored card.
  writes.emplace_back(card, fields);
  if (refuse_writes) return false;
  ZipCardFields stored = fields;
  // The library hands back an exclusion of nothing as an inclusion.
  if (stored.StateCount == 0 && stored.InclExclCode == 'E') stored.InclExclCode = 'I';
  cards[card] = stored;
  return true;
}

// The old directory is saved in the initializer, before the body changes it.
ZipFormTest::ZipFormTest() : previous_directory_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(MakeDir("program"));
  WriteZipStates({"06CACALIFORNIA", "34NJNEW JERSEY", "36NYNEW YORK", "52CNCANADA", "53ITITALY"});
}

ZipFormTest::~ZipFormTest() {
  std::error_code ignored;
  // The error_code form does not throw on a failed change of directory, which matters in a
  // destructor.
  std::filesystem::current_path(previous_directory_, ignored);
}

void ZipFormTest::WriteZipStates(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  WriteFile(Zip("zipstapd"), text);
}

ZipJobForm& ZipFormTest::Open(int16_t kind) {
  for (const char* input : {"zipseq", "zipupdt", "cntyseq"}) WriteFile(Zip(input), "");
  return OpenAsIs(kind);
}

ZipJobForm& ZipFormTest::OpenAsIs(int16_t kind) {
  // The window takes its kind from the shared state, so this has to be set before Load.
  state_.FormMode = kind;
  form_.reset();
  form_.emplace(host_, ZipJobServices{zip_cards_, jobs_, clock_, &printer_}, &owner_, &results_);
  form_->Load();
  return *form_;
}

void ZipFormTest::StoreCard(ZipCard card, const std::string& codes, int32_t count, char letter, char sequence,
                            char part_city) {
  // In the order of the ZipCard values, since the card is used as the index.
  const char* names[] = {"parmz010", "parmz040", "parmz050", "parmz055"};
  WriteFile(Zip(names[static_cast<int>(card)]), "card\n");
  ZipCardFields fields;
  fields.StateCodesText = codes;
  fields.StateCodesText.resize(kZipStatesBuffer, ' ');
  fields.StateCount = count;
  fields.InclExclCode = letter;
  fields.ReportSeqCode = sequence;
  fields.PrintOptionCode = part_city;
  zip_cards_.cards[card] = fields;
}

std::vector<std::string> ZipFormTest::Chosen() {
  std::vector<std::string> codes;
  for (const shell::StateEntry& entry : form_->states().SelectedStates) codes.push_back(entry.AlphaCode.str());
  return codes;
}

void ZipFormTest::AddStates(const std::vector<std::string>& codes) {
  job_kit::SelectionLists& lists = form_->states();
  for (const std::string& code : codes) {
    for (int row = 0; row < lists.rows(); ++row) {
      // The blank after the code keeps the match to the whole code at the start of the row.
      if (lists.available_rows().row(row).text.rfind(code + " ", 0) == 0) lists.ClickAvailable(row);
    }
  }
  form_->Click("btnAddStates");
}

}  // namespace masters::testing
