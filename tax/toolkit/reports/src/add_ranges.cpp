// Adding a range of user codes after its checks: a lower limit, lower below upper, and no clash
// with the ranges of the product code on show nor with the company's and location's records.
#include <cctype>
#include <cstring>

#include "messages.h"
#include "reports/prod_code_conv.h"

namespace reports {
namespace {

using shell::kCrLf;
using shell::kFailure;
using shell::kSuccess;

constexpr int32_t kReadOnly = 'o';
// Key numbers for NIORPROD: they say by which key of the conversion file a record is looked up.
constexpr int32_t kLocationKey = 2;
constexpr int32_t kLowerLimitKey = 3;
constexpr int16_t kStylePlain = 0;

const char* const kAssignedHere = "This code has already been assigned to the current Levrant product code \r\n";
const char* const kOnlyOne = "Only one Levrant product code can be mapped to a particular user code.";

std::string LeftTrimmed(std::string_view text) {
  // Only leading blanks go; a text of nothing but blanks gives an empty string.
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

// Two ranges overlap (either may be a single code, its upper limit empty).
bool RangesMeet(const std::string& nl, const std::string& nu, const std::string& el, const std::string& eu) {
  // Limits compare as text, so 10 to 20 takes in 15 and also 100. A single existing code meets the
  // new range when it lies within it. With both upper limits empty the result is false, so the
  // callers look for an equal lower limit before they come here.
  if (eu.empty()) return nl <= el && el <= nu;
  if (nu.empty()) return el <= nl && nl <= eu;
  // In turn: the new range lies inside the old one, encloses it, holds its lower limit, or starts
  // within it. With 10 to 20 present and 15 to 25 new, the last test applies.
  return (el <= nl && nu <= eu) || (el >= nl && nu >= eu) || (nl <= el && el <= nu) || (el <= nl && nl <= eu);
}

// A text that is the start of the other sorts first: AB against abc gives -1. The casts to
// unsigned char are needed because toupper is undefined for negative values.
int CompareIgnoringCase(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const int x = std::toupper(static_cast<unsigned char>(a[i]));
    const int y = std::toupper(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <std::size_t N>
std::string Trimmed(const char (&field)[N]) {
  // Record fields are blank-filled and carry no closing zero, so the length comes from the array's
  // type.
  return std::string(shell::trim_blanks(std::string_view(field, N)));
}

}  // namespace

int ProdCodeConv::UpperCaseKey(int key_ascii) { return key_ascii >= 'a' && key_ascii <= 'z' ? key_ascii - 32 : key_ascii; }

// Longer text is cut to 25 characters, the width at which codes are compared and stored.
void ProdCodeConv::EditLowerCode(std::string_view text) { c_.tbxLowerCode = std::string(text.substr(0, 25)); }
void ProdCodeConv::EditUpperCode(std::string_view text) { c_.tbxUpperCode = std::string(text.substr(0, 25)); }

// A refused range changes neither the flag nor the buttons; ShowError shows the text the checks
// left in state_. After an addition deleting stays off until the codes are saved, because a
// deletion works on the file and not on the unsaved table.
void ProdCodeConv::btnAddUserCodes_Click() {
  if (AddUserCodeRange() == kFailure) {
    ShowError();
    return;
  }
  CodesChanged = true;
  c_.mnuDelete = false;
  c_.btnDelete = false;
  c_.btnSave = true;
  c_.mnuSave = true;
}

// The checks come before the first change to the table, so a failure leaves the ranges and the
// typed text as they were.
shell::Status ProdCodeConv::AddUserCodeRange() {
  if (CheckNewRange() == kFailure) return kFailure;
  // The last entry is filled in place unless its company passes this test, in which case a new one
  // is appended. RangeTable must hold at least one entry, since back() on an empty vector is
  // undefined.
  if (RangeTable.back().CompanyID.after_blanks()) RangeTable.emplace_back();
  RangeEntry& entry = RangeTable.back();
  entry.Status = kRangePresent;
  entry.CompanyID = c_.cbxCompIDs.text;
  entry.BusLocID = c_.cbxBusLocIDs.text;
  // Leading blanks would make a record that no code matches.
  entry.LowerCode = LeftTrimmed(c_.tbxLowerCode);
  entry.UpperCode = LeftTrimmed(c_.tbxUpperCode);
  entry.ProdCode = c_.lblDCurProd;
  // Sorting moves the entries, so the reference entry must not be used after this call. The upper
  // bound is the index of the last element, not the size.
  SortRanges(RangeTable, 0, static_cast<int>(RangeTable.size()) - 1);
  SetRangeScrollBar();
  ShowRanges(0);
  c_.tbxLowerCode.clear();
  c_.tbxUpperCode.clear();
  c_.focus = Focus::lower_code;
  return kSuccess;
}

// The tests run from the cheapest to the dearest and stop at the first failure; the conversion
// file is opened only for a range that has passed the others.
shell::Status ProdCodeConv::CheckNewRange() {
  state_.MessageStyle = shell::kStyleInformation;
  const std::string nl(shell::trim_blanks(c_.tbxLowerCode));
  const std::string nu(shell::trim_blanks(c_.tbxUpperCode));
  if (nl.empty()) {
    state_.ErrorMessage = "At least a lower limit product code is required.";
    return kFailure;
  }
  if (!c_.tbxUpperCode.empty()) {
    double lower = 0;
    double upper = 0;
    bool refused = false;
    // Two numbers are compared by value, which refuses 100 to 20 although the text 100 sorts
    // before 20. Anything else is compared as text without regard to case. The text test below
    // must hold as well, so 09 to 10 passes both.
    if (ReadsAsNumber(c_.tbxLowerCode, &lower) && ReadsAsNumber(c_.tbxUpperCode, &upper)) {
      refused = upper <= lower;
    } else {
      refused = CompareIgnoringCase(c_.tbxLowerCode, c_.tbxUpperCode) >= 0;
    }
    // The engine matches a code by the 25-character texts: 9 to 10 would never match.
    refused = refused || !(shell::FixedText<25>(nl) < shell::FixedText<25>(nu));
    if (refused) {
      state_.ErrorMessage = "Lower limit product code must be less than upper limit.";
      return kFailure;
    }
  }
  if (ClashesInMemory(nl, nu)) return kFailure;
  return ClashesInFile(nl, nu);
}

bool ProdCodeConv::ClashesInMemory(const std::string& nl, const std::string& nu) {
  for (const RangeEntry& entry : RangeTable) {
    // Entries with another status, such as ranges marked for deletion, do not count as clashes.
    if (entry.Status != kRangePresent) continue;
    const std::string el(shell::trim_blanks(entry.LowerCode.view()));
    const std::string eu(shell::trim_blanks(entry.UpperCode.view()));
    // nl is not empty here, so an entry without an upper limit cannot match by its empty eu.
    if (nl == el || nl == eu) {
      state_.ErrorMessage = kAssignedHere;
      return true;
    }
    if (RangesMeet(nl, nu, el, eu)) {
      state_.ErrorMessage = std::string(kAssignedHere) + "for product codes: " + el + " - " + eu;
      return true;
    }
  }
  return false;
}

// Two searches: first for a record with the same lower limit, then through the records of the
// company and location for an overlapping range. A clash is only noted on the way, so the file is
// closed on that path too.
shell::Status ProdCodeConv::ClashesInFile(const std::string& nl, const std::string& nu) {
  const ConversionCalls* calls = Calls();
  if (!calls) {
    state_.ErrorMessage = "53  File not found";
    state_.MessageStyle = shell::kStyleCritical;
    return kFailure;
  }
  if (!Succeeded(calls->PCCOPEN(kReadOnly))) {
    state_.ErrorMessage = "Unable to open product code conversion file !" + std::string(kCrLf) + LastNexbaseError(*calls);
    return kFailure;
  }

  bool refused = false;
  // Noting a clash does not leave the function. A later clash replaces the text of an earlier one,
  // and the focus goes back to the lower code with its text selected.
  const auto refuse = [&](const std::string& text) {
    state_.ErrorMessage = text;
    state_.MessageStyle = kStylePlain;
    refused = true;
    c_.lower_selection_length = static_cast<int>(c_.tbxLowerCode.size());
    c_.focus = Focus::lower_code;
  };

  taxdata::prodconv_data key = CurrentKey();
  // The product code is blanked because a clash with any product code counts, not just with the
  // one on show.
  std::memset(key.tax_product_code, ' ', sizeof key.tax_product_code);
  const shell::FixedText<25> lower(nl);
  std::memcpy(key.first_code, lower.data(), sizeof key.first_code);
  taxdata::prodconv_data record = key;
  uint8_t end = 0;
  // The low byte of the result is the status, and 1 means a record was found. The read overwrites
  // record, which is why key is kept apart.
  if ((calls->NIORPROD(&record, 0, 0, &end, kLowerLimitKey) & 0xFF) == 1) {
    refuse("This code has already been assigned to Levrant product code " +
           std::string(record.tax_product_code, sizeof record.tax_product_code) + kCrLf + kOnlyOne);
  }

  const std::string company(shell::trim_blanks(c_.cbxCompIDs.text));
  const std::string location(shell::trim_blanks(std::string_view(key.business_location, sizeof key.business_location)));
  record = key;
  end = 0;
  uint16_t read = calls->NIORPROD(&record, 0, 0, &end, kLocationKey);
  // The walk ends at the first record of another company or location, at the end of the file or at
  // a failed read.
  while ((read & 0xFF) == 1 && end == 0 && Trimmed(record.company_id) == company &&
         Trimmed(record.business_location) == location) {
    const std::string fl = Trimmed(record.first_code);
    const std::string fu = Trimmed(record.last_code);
    const std::string code(record.tax_product_code, sizeof record.tax_product_code);
    if (RangesMeet(nl, nu, fl, fu)) {
      if (!fu.empty() && !nu.empty()) {
        refuse("This code has already been assigned to Levrant product code " + code + kCrLf + "user codes: " + fl +
               " - " + fu + kCrLf + kOnlyOne);
      } else {
        refuse("This code has already been assigned to Levrant product code " + code + kCrLf + kOnlyOne);
      }
      // One clash is enough to refuse the range.
      break;
    }
    end = 0;
    read = calls->NIORPROD(&record, 1, 0, &end, kLowerLimitKey);
  }

  // A failed close replaces the text of a clash found before it; the result is a failure either
  // way.
  if (!Succeeded(calls->PCCCLOSE())) {
    state_.ErrorMessage = "Error closing product code conversion file:" + std::string(kCrLf) + LastNexbaseError(*calls);
    return kFailure;
  }
  return refused ? kFailure : kSuccess;
}

}  // namespace reports
