#include "nexus/state_conversion.h"

#include <cctype>
#include <optional>

namespace nexus {
namespace {

// The number a text begins with after blanks, as the run-time's Val reads it.
std::optional<long> LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) value = value * 10 + (text[i] - '0');
  return value;
}

}  // namespace

std::string GetStateName(const shell::ShellState& state, const std::string& code) {
  for (const shell::StateEntry& entry : state.StateTable) {
    if (entry.NumCode.view() == code || entry.AlphaCode.view() == code) return entry.Name.str();
  }
  return "";
}

shell::Status ConvertStateCode(shell::ShellState& state, std::string& code, int16_t direction) {
  const std::optional<long> number = LeadingNumber(code);
  for (const shell::StateEntry& entry : state.StateTable) {
    // The first match ends the walk: a replaced code compared again could match another entry.
    if (direction == kNumericToAlpha && number && LeadingNumber(entry.NumCode.view()) == number) {
      code = entry.AlphaCode.str();
      return shell::kSuccess;
    }
    if (direction == kAlphaToNumeric && entry.AlphaCode.view() == code) {
      code = entry.NumCode.str();
      return shell::kSuccess;
    }
  }
  state.MessageStyle = shell::kStyleCritical;
  state.ErrorMessage = "Unable to convert state code.";
  return shell::kFailure;
}

}  // namespace nexus
