// Reading the deployment's texts of the manifest.
#include "manifest_texts.h"

#include <cstdlib>
#include <fstream>

#include "formats/frame/frame_status.h"
#include "foundation/base/native_path.h"

namespace exproll {
namespace {

// Loads the manifest's texts into three line lists, one for each header in a table of sections. A
// header line selects a row of that table, and the row's member pointer, line limit and width
// govern the lines after it. Blank lines are held as a count and stored only once text follows
// them. The first line that fits no rule ends the reading with a status.
constexpr size_t kLineWidth = 132;
constexpr const char* kDefaultFile = "DHLTEXTS.TXT";

struct Section {
  const char* header;
  std::vector<std::string> ManifestTexts::*lines;
  size_t most_lines;
  size_t width;
};

constexpr Section kSections[] = {
    {"[REMITTANCE]", &ManifestTexts::remittance, kRemittanceLines, kRemittanceWidth},
    {"[REMIT NOTE]", &ManifestTexts::remit_note, kRemitNoteLines, kLineWidth},
    {"[TERMS]", &ManifestTexts::terms, kTermsLines, kLineWidth},
};

}  // namespace

int16_t read_manifest_texts(ManifestTexts& texts) {
  const char* setting = std::getenv("KESMOOR_DHL_TEXTS");
  const char* name = setting != nullptr && *setting != '\0' ? setting : kDefaultFile;
  std::ifstream file(foundation::native_path(name), std::ios::binary);
  if (!file) return fmtframe::kStatusOpenFailed;
  // Cleared only after the file opens, so a failed open leaves the caller's texts alone, while a
  // later refusal leaves what was read so far.
  texts = ManifestTexts{};
  const Section* section = nullptr;
  size_t held_blanks = 0;  // blank lines count only when a line of the section follows them
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == ';') continue;
    if (!line.empty() && line.front() == '[') {
      section = nullptr;
      held_blanks = 0;
      for (const Section& known : kSections)
        if (line == known.header) section = &known;
      if (section == nullptr) return fmtframe::kStatusUnexpectedContent;
      continue;
    }
    const bool blank = line.find_first_not_of(' ') == std::string::npos;
    if (section == nullptr) {
      if (blank) continue;
      return fmtframe::kStatusUnexpectedContent;
    }
    if (blank) {
      ++held_blanks;
      continue;
    }
    std::vector<std::string>& lines = texts.*(section->lines);
    // The held blanks take room too: with 98 of 100 lines stored, two blanks before the next line
    // refuse it.
    if (lines.size() + held_blanks >= section->most_lines) return fmtframe::kStatusUnexpectedContent;
    lines.insert(lines.end(), held_blanks, std::string());
    held_blanks = 0;
    lines.push_back(line.substr(0, section->width));
  }
  // The loop also ends on a read error, which bad() tells from the end of the file.
  if (file.bad()) return fmtframe::kStatusOpenFailed;
  return 0;
}

}  // namespace exproll
