/*
 * Reads and writes the ZIP jobs' parameter cards through functions looked up by name in the
 * toolkit library. The state codes travel in a blank-filled buffer of fixed length, beside the
 * count and the option codes. Both calls answer in three ways: no value if the function couldn't
 * be bound, false if the library reported a failure, true if it worked. Binding trouble is noted
 * in why_, while LastZipIoError asks the library for its own text, so it belongs right after the
 * call that failed.
 */
#include "masters/zip_jobs/zip_cards.h"

#include <cstring>
#include <vector>

#include "masters/job_kit/card_store.h"
#include "shell/bound_export.h"

namespace masters {
namespace {

constexpr const char* kToolkitLibrary = "toolkit";

using GetStates = uint8_t(int32_t*, char*, char*);
using SetStates = uint8_t(int32_t, char*, char);
using GetCodeReport = uint8_t(int32_t*, char*, char*, char*, char*);
using SetCodeReport = uint8_t(int32_t, char*, char, char, char);
using ErrorText = char*(char*);

// The range report leaves the switch to reach the final return, so each path yields a name.
const char* GetName(ZipCard card) {
  switch (card) {
    case ZipCard::load: return "GETZIPLOADPARMS";
    case ZipCard::update: return "GETZIPUPDATEPARMS";
    case ZipCard::code_report: return "GETZIPCODERPTPARMS";
    case ZipCard::range_report: break;
  }
  return "GETZIPRANGERPTPARMS";
}

const char* SetName(ZipCard card) {
  switch (card) {
    case ZipCard::load: return "SETZIPLOADPARMS";
    case ZipCard::update: return "SETZIPUPDATEPARMS";
    case ZipCard::code_report: return "SETZIPCODERPTPARMS";
    case ZipCard::range_report: break;
  }
  return "SETZIPRANGERPTPARMS";
}

// Exactly the buffer's length, no byte more: what the library writes must fit in it.
std::vector<char> Buffer(const std::string& text) {
  std::vector<char> buffer(kZipStatesBuffer, ' ');
  // Longer text is cut at the buffer's end and shorter text keeps its trailing blanks; no
  // terminator is added.
  std::memcpy(buffer.data(), text.data(), std::min(text.size(), buffer.size()));
  return buffer;
}

// The states up to the terminator the library may have left.
std::string TakeBack(const std::vector<char>& buffer) {
  const void* end = std::memchr(buffer.data(), '\0', buffer.size());
  // With "TXCA" and then a null byte the length is 4, and the text is filled up with blanks again.
  // Without a null byte the whole buffer counts.
  const size_t length = end == nullptr ? buffer.size() : static_cast<const char*>(end) - buffer.data();
  std::string text(buffer.data(), length);
  text.resize(buffer.size(), ' ');
  return text;
}

}  // namespace

std::optional<bool> ToolkitZipCardStore::GetZipCard(ZipCard card, ZipCardFields& fields) {
  std::vector<char> states = Buffer(fields.StateCodesText);
  bool read = false;
  if (card == ZipCard::code_report) {
    // The code report's function takes two more codes than the others. The alias must match the
    // function that GetName picks, since the library can't check the arguments.
    auto* get = shell::BoundFunction<GetCodeReport>(kToolkitLibrary, GetName(card), why_);
    if (get == nullptr) return std::nullopt;
    read = get(&fields.StateCount, states.data(), &fields.ReportSeqCode, &fields.PrintOptionCode,
               &fields.InclExclCode) != 0;
  } else {
    auto* get = shell::BoundFunction<GetStates>(kToolkitLibrary, GetName(card), why_);
    if (get == nullptr) return std::nullopt;
    read = get(&fields.StateCount, states.data(), &fields.InclExclCode) != 0;
  }
  fields.StateCodesText = TakeBack(states);
  return read;
}

// The count and codes go by value and the buffer is not taken back, so fields stays as the caller
// filled it.
std::optional<bool> ToolkitZipCardStore::SetZipCard(ZipCard card, ZipCardFields& fields) {
  std::vector<char> states = Buffer(fields.StateCodesText);
  if (card == ZipCard::code_report) {
    auto* set = shell::BoundFunction<SetCodeReport>(kToolkitLibrary, SetName(card), why_);
    if (set == nullptr) return std::nullopt;
    return set(fields.StateCount, states.data(), fields.ReportSeqCode, fields.PrintOptionCode,
               fields.InclExclCode) != 0;
  }
  auto* set = shell::BoundFunction<SetStates>(kToolkitLibrary, SetName(card), why_);
  if (set == nullptr) return std::nullopt;
  return set(fields.StateCount, states.data(), fields.InclExclCode) != 0;
}

std::string ToolkitZipCardStore::LastZipIoError() {
  auto* text = shell::BoundFunction<ErrorText>(kToolkitLibrary, "CALL_ZIOGERR", why_);
  if (text == nullptr) return why_;
  char buffer[job_kit::kIoErrorBuffer];
  std::memset(buffer, ' ', sizeof buffer);
  buffer[sizeof buffer - 1] = '\0';
  text(buffer);
  // Set again because the library may have written over the last byte, and the conversion to a
  // string needs an end inside the buffer.
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

}  // namespace masters
