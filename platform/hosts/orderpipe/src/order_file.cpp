// Reading order files and writing order forms as text.
#include "orderpipe/order_file.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/com/ansi.h"

namespace orderpipe {
namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// One entry a line: line breaks inside a value are shown as "\n".
std::string one_line(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

bool fail(std::string* error, int line, const std::string& what) {
  if (error) *error = "line " + std::to_string(line) + ": " + what;
  return false;
}

}  // namespace

bool ParseOrderFile(const std::string& text, OrderFile* file, std::string* error) {
  OrderFile parsed;
  TextPairs* section = nullptr;
  std::istringstream lines(text);
  std::string raw;
  for (int number = 1; std::getline(lines, raw); ++number) {
    const std::string_view line = trimmed(raw);
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']') return fail(error, number, "unclosed section name");
      const std::string_view name = trimmed(line.substr(1, line.size() - 2));
      if (name == "order") {
        section = &parsed.order;
      } else if (name == "messages") {
        section = &parsed.messages;
      } else if (name == "component") {
        section = &parsed.component;
      } else {
        return fail(error, number, "unknown section [" + std::string(name) + "]");
      }
      continue;
    }
    if (section == nullptr) return fail(error, number, "value outside a section");
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return fail(error, number, "no \"=\"");
    const std::string_view name = trimmed(line.substr(0, equals));
    if (name.empty()) return fail(error, number, "no name before \"=\"");
    section->emplace_back(std::string(name), std::string(trimmed(line.substr(equals + 1))));
  }
  *file = std::move(parsed);
  return true;
}

bool ReadOrderFile(const std::string& path, OrderFile* file, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  return ParseOrderFile(content.str(), file, error);
}

std::string FormatOrderForm(const Dictionary& order) {
  std::string text;
  for (const auto& [name, value] : order.entries()) {
    text += wide_to_ansi(name) + "=" + one_line(ValueText(value)) + "\n";
  }
  const std::vector<std::string> errors = PurchaseErrors(order);
  for (std::size_t i = 0; i < errors.size(); ++i) {
    text += std::string(kPurchaseErrors) + "[" + std::to_string(i) + "]=" + one_line(errors[i]) + "\n";
  }
  return text;
}

}  // namespace orderpipe
