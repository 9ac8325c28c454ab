// The code descriptions of taxjurcd, by kind (0 intra/inter state, 1 special county rules,
// 2 special city rules, 3 special transit rules, 4 taxing jurisdiction) and code.
//
// A line holds the kind in columns 0-1, the code in 2-3 and the text from column 4 to an at sign
// followed by a tilde, or to the line's end; in the text every at sign is a blank and every
// "[return]" a line break.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qltreprt {

inline constexpr int kCodeKinds = 5;

struct CodeDescription {
  int kind;
  int code;
  std::string text;
};

class JurisdictionCodes {
 public:
  // Reads taxjurcd from QLTIN; false with the last error set when it cannot be read or holds no
  // description. Lines whose kind or code is not a number of two digits are passed over.
  [[nodiscard]] bool load();

  // The description of a code among the entries of its kind (from the kind's first entry to the
  // first entry of a later kind, as the file lists the kinds in ascending order).
  const std::string* find(int kind, int code) const;

 private:
  std::vector<CodeDescription> entries_;
};

// The text of a description line after its kind and code.
std::string description_text(const std::string& line);

}  // namespace qltreprt
