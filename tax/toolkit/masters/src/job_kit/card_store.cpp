#include "masters/job_kit/card_store.h"

#include <cstring>

#include "shell/bound_export.h"

namespace job_kit {
namespace {

constexpr const char* kToolkitLibrary = "toolkit";

using GetProduct = uint8_t(char*, char*, int32_t*, char*, int32_t*, char*, char*);
using SetProduct = uint8_t(char, char, int32_t, const char*, int32_t, char*, char);
using ErrorText = char*(char*);

const char* GetName(ProductCard card) {
  switch (card) {
    case ProductCard::load: return "GETPRDLOADPARMS";
    case ProductCard::update: return "GETPRDUPDTPARMS";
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
  std::string buffer = field;
  buffer.resize(length, ' ');
  buffer.push_back('\0');
  return buffer;
}

void TakeBack(std::string& field, const std::string& buffer, size_t length) { field.assign(buffer.data(), length); }

}  // namespace

std::optional<bool> ToolkitCardStore::GetProductCard(ProductCard card, ProductCardFields& fields) {
  auto* get = shell::BoundFunction<GetProduct>(kToolkitLibrary, GetName(card), why_);
  if (get == nullptr) return std::nullopt;
  std::string codes = Buffer(fields.SelectedCodes, kCardCodesBuffer);
  std::string states = Buffer(fields.StateCodeString, kCardStatesBuffer);
  const bool read = get(&fields.AllProductsFlag, &fields.RangeFlag, &fields.StoredCodeCount, codes.data(),
                        &fields.StateCount, states.data(), &fields.InclExclFlag) != 0;
  TakeBack(fields.SelectedCodes, codes, kCardCodesBuffer);
  TakeBack(fields.StateCodeString, states, kCardStatesBuffer);
  return read;
}

std::optional<bool> ToolkitCardStore::SetProductCard(ProductCard card, ProductCardFields& fields) {
  auto* set = shell::BoundFunction<SetProduct>(kToolkitLibrary, SetName(card), why_);
  if (set == nullptr) return std::nullopt;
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
  buffer[sizeof buffer - 1] = '\0';
  text(buffer);
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

}  // namespace job_kit
