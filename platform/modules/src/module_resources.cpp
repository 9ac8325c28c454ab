// Reading a module's resource table: byte blocks, string-table entries and version information.
#include <cstring>

#include "dir_lookup.h"
#include "platform/module.h"

namespace platform {
namespace {

std::string_view trim_blanks(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// "2.0.0.3" or "2, 0, 0, 3": exactly four numbers of 16 bits.
std::optional<std::array<uint16_t, 4>> parse_four_numbers(std::string_view text) {
  std::array<uint16_t, 4> numbers{};
  size_t count = 0;
  size_t pos = 0;
  while (true) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos == text.size() || text[pos] < '0' || text[pos] > '9' || count == numbers.size()) return std::nullopt;
    uint32_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      value = value * 10 + static_cast<uint32_t>(text[pos++] - '0');
      if (value > 0xFFFF) return std::nullopt;
    }
    numbers[count++] = static_cast<uint16_t>(value);
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (pos == text.size()) break;
    if (text[pos] != '.' && text[pos] != ',') return std::nullopt;
    ++pos;
  }
  if (count != numbers.size()) return std::nullopt;
  return numbers;
}

}  // namespace

std::optional<std::span<const uint8_t>> find_resource(const ModuleResource* table, uint32_t type,
                                                      uint32_t id) {
  if (!table) return std::nullopt;
  for (const ModuleResource* entry = table; entry->type != 0; ++entry) {
    if (entry->type != type || entry->id != id) continue;
    if (!entry->bytes && entry->size != 0) return std::nullopt;
    return std::span<const uint8_t>(static_cast<const uint8_t*>(entry->bytes), entry->size);
  }
  return std::nullopt;
}

int load_string(const ModuleResource* table, uint32_t id, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  auto text = find_resource(table, RESOURCE_STRING, id);
  size_t length = text ? text->size() : 0;
  if (length > static_cast<size_t>(size - 1)) length = static_cast<size_t>(size - 1);
  if (length) std::memcpy(buffer, text->data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

std::string VersionInfo::value(std::string_view key) const {
  for (const auto& [name, text] : values) {
    if (equal_ignoring_case(name, key)) return text;
  }
  return {};
}

std::optional<VersionInfo> read_version(const ModuleResource* table) {
  if (!table) return std::nullopt;
  const ModuleResource* found = nullptr;
  for (const ModuleResource* entry = table; entry->type != 0 && !found; ++entry) {
    if (entry->type == RESOURCE_VERSION && (entry->bytes || entry->size == 0)) found = entry;
  }
  if (!found) return std::nullopt;

  VersionInfo info;
  std::string_view text(static_cast<const char*>(found->bytes), found->size);
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view key = trim_blanks(line.substr(0, equals));
    if (key.empty()) continue;
    info.values.emplace_back(std::string(key), std::string(trim_blanks(line.substr(equals + 1))));
  }
  info.file_version = parse_four_numbers(info.value("FileVersion"));
  return info;
}

}  // namespace platform
