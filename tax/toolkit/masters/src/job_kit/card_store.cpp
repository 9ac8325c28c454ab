/*
 * Reads and writes the job cards by calling functions found by name in the toolkit library. A
 * result has three states: empty when the function isn't found, otherwise true or false as the
 * function answered. Text fields travel in blank-filled buffers of fixed length and are copied
 * back where the function may change them. Each lookup is given why_, so after an empty result the
 * reason is there, and LastIoError falls back on it when its own lookup fails.
 */
#include "masters/job_kit/card_store.h"

#include <cstring>

#include "shell/bound_export.h"

namespace job_kit {
namespace {

constexpr const char* kToolkitLibrary = "toolkit";

using GetProduct = uint8_t(char*, char*, int32_t*, char*, int32_t*, char*, char*);
using SetProduct = uint8_t(char, char, int32_t, const char*, int32_t, char*, char);
using ErrorText = char*(char*);
using GetTaxStates = uint8_t(int32_t*, char*, char*);
using SetTaxStates = uint8_t(int32_t, char*, char);
using GetTaxReport = uint8_t(int32_t*, char*, char*, char*, char*);
using SetTaxReport = uint8_t(int32_t, char*, char, char, char);
using SetAdminEntries = uint8_t(const char*, int32_t);

const char* GetName(ProductCard card) {
  switch (card) {
    case ProductCard::load: return "GETPRDLOADPARMS";
    case ProductCard::update: return "GETPRDUPDTPARMS";
    // Leaves the switch for the return below, so a value outside the enumeration also gets the
    // report's name.
    case ProductCard::report: break;
  }
  return "GETPRDRPTPARMS";
}

const char* SetName(ProductCard card) {
  switch (card) {
    case ProductCard::load: return "SETPRDLOADPARMS";
    case ProductCard::update: return "SETPRDUPDTPARMS";
    case ProductCard::report: break;
  }
  return "SETPRDRPTPARMS";
}

// A field's buffer of its full length with one more byte that keeps it ended.
std::string Buffer(const std::string& field, size_t length) {
  // A longer field is cut and a shorter one filled: "CANY" at length 6 becomes "CANY", two blanks
  // and the null.
  std::string buffer = field;
  buffer.resize(length, ' ');
  buffer.push_back('\0');
  return buffer;
}

// Takes exactly length characters and leaves the closing null behind. The field comes back at full
// length with its blanks, and the buffer must hold at least that many.
void TakeBack(std::string& field, const std::string& buffer, size_t length) { field.assign(buffer.data(), length); }

}  // namespace

std::optional<bool> ToolkitCardStore::GetTaxCard(TaxCard card, TaxCardFields& fields) {
  std::string states = Buffer(fields.StateCodeString, kCardStatesBuffer);
  bool read = false;
  if (card == TaxCard::report) {
    auto* get = shell::BoundFunction<GetTaxReport>(kToolkitLibrary, "GETTAXRPTPARMS", why_);
    // Returns before anything is copied, so a missing function leaves the fields as they were.
    if (get == nullptr) return std::nullopt;
    read = get(&fields.StateCount, states.data(), &fields.DupsFlag, &fields.PrintSequence, &fields.InclExclFlag) != 0;
  } else {
    auto* get = shell::BoundFunction<GetTaxStates>(
        kToolkitLibrary, card == TaxCard::load ? "GETTAXLOADPARMS" : "GETTAXUPDTPARMS", why_);
    if (get == nullptr) return std::nullopt;
    read = get(&fields.StateCount, states.data(), &fields.InclExclFlag) != 0;
  }
  // Copied back even when the read failed; the count and flags are passed by address, so they too
  // may have changed.
  TakeBack(fields.StateCodeString, states, kCardStatesBuffer);
  return read;
}

std::optional<bool> ToolkitCardStore::SetTaxCard(TaxCard card, TaxCardFields& fields) {
  std::string states = Buffer(fields.StateCodeString, kCardStatesBuffer);
  bool written = false;
  if (card == TaxCard::report) {
    auto* set = shell::BoundFunction<SetTaxReport>(kToolkitLibrary, "SETTAXRPTPARMS", why_);
    if (set == nullptr) return std::nullopt;
    written = set(fields.StateCount, states.data(), fields.DupsFlag, fields.PrintSequence, fields.InclExclFlag) != 0;
  } else {
    auto* set = shell::BoundFunction<SetTaxStates>(
        kToolkitLibrary, card == TaxCard::load ? "SETTAXLOADPARMS" : "SETTAXUPDTPARMS", why_);
    if (set == nullptr) return std::nullopt;
    written = set(fields.StateCount, states.data(), fields.InclExclFlag) != 0;
  }
  // The function takes the states as writable text, so what it leaves there goes back to the
  // caller.
  TakeBack(fields.StateCodeString, states, kCardStatesBuffer);
  return written;
}

std::optional<bool> ToolkitCardStore::SetAdminCodes(const std::vector<std::string>& entries) {
  auto* set = shell::BoundFunction<SetAdminEntries>(kToolkitLibrary, "SETADMINCODEPARMS", why_);
  if (set == nullptr) return std::nullopt;
  std::string packed;
  for (const std::string& entry : entries) {
    // Entries are packed end to end without separators, so each must be exactly the entry length:
    // cut if longer, filled with blanks if shorter. The count passed below tells how many there
    // are.
    std::string fixed = entry.substr(0, kAdminCodeEntryLength);
    fixed.resize(kAdminCodeEntryLength, ' ');
    packed += fixed;
  }
  return set(packed.data(), static_cast<int32_t>(entries.size())) != 0;
}

std::optional<bool> ToolkitCardStore::GetProductCard(ProductCard card, ProductCardFields& fields) {
  auto* get = shell::BoundFunction<GetProduct>(kToolkitLibrary, GetName(card), why_);
  if (get == nullptr) return std::nullopt;
  std::string codes = Buffer(fields.SelectedCodes, kCardCodesBuffer);
  std::string states = Buffer(fields.StateCodeString, kCardStatesBuffer);
  // No lengths are passed, so the two buffers must be as large as the function expects.
  const bool read = get(&fields.AllProductsFlag, &fields.RangeFlag, &fields.StoredCodeCount, codes.data(),
                        &fields.StateCount, states.data(), &fields.InclExclFlag) != 0;
  TakeBack(fields.SelectedCodes, codes, kCardCodesBuffer);
  TakeBack(fields.StateCodeString, states, kCardStatesBuffer);
  return read;
}

std::optional<bool> ToolkitCardStore::SetProductCard(ProductCard card, ProductCardFields& fields) {
  auto* set = shell::BoundFunction<SetProduct>(kToolkitLibrary, SetName(card), why_);
  if (set == nullptr) return std::nullopt;
  // Passed as constant text, so only the states are copied back after the call.
  const std::string codes = Buffer(fields.SelectedCodes, kCardCodesBuffer);
  std::string states = Buffer(fields.StateCodeString, kCardStatesBuffer);
  const bool written = set(fields.AllProductsFlag, fields.RangeFlag, fields.StoredCodeCount, codes.data(),
                           fields.StateCount, states.data(), fields.InclExclFlag) != 0;
  TakeBack(fields.StateCodeString, states, kCardStatesBuffer);
  return written;
}

std::string ToolkitCardStore::LastIoError() {
  auto* text = shell::BoundFunction<ErrorText>(kToolkitLibrary, "CALL_TIOGERR", why_);
  if (text == nullptr) return why_;
  char buffer[kIoErrorBuffer];
  std::memset(buffer, ' ', sizeof buffer);
  // Ended before the call and again after it, as the function may write over the last byte. The
  // returned text stops at the first null and keeps its blanks.
  buffer[sizeof buffer - 1] = '\0';
  text(buffer);
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

}  // namespace job_kit
