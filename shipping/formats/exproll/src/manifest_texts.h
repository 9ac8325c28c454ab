// The deployment's texts of the manifest: the carrier's remittance address and phone (four lines
// beside the customer's address), the three lines that go on after "Please remit" and the terms
// block. They live in a text file of sections:
//
//   [REMITTANCE]   up to 4 lines of up to 42 characters
//   [REMIT NOTE]   up to 3 lines
//   [TERMS]        up to 100 lines
//
// Lines of up to 132 characters unless stated (longer ones are cut there); lines beginning with
// ';' are comments. The file is KESMOOR_DHL_TEXTS, else DHLTEXTS.TXT in the working directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace exproll {

inline constexpr size_t kRemittanceLines = 4;
inline constexpr size_t kRemittanceWidth = 42;
inline constexpr size_t kRemitNoteLines = 3;
inline constexpr size_t kTermsLines = 100;

struct ManifestTexts {
  std::vector<std::string> remittance;
  std::vector<std::string> remit_note;
  std::vector<std::string> terms;
};

// 0; 45 "Failed to open file" when the file cannot be read; 2 "Unexpected file content" for a line
// outside the sections, an unknown section or more lines than a section holds.
int16_t read_manifest_texts(ManifestTexts& texts);

}  // namespace exproll
