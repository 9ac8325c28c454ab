// The reading profile calls: one value, a number, and the lists of sections, keys and entries,
// copied into the caller's buffer with the original's size rules.
#include <cstring>

#include "ini_document.h"
#include "platform/ini.h"
#include "settings_file.h"

namespace platform {
namespace {

IniDocument load(const char* file) {
  std::string content;
  if (!file || settings_file::read(profile_path(file), &content) != 0) content.clear();
  return IniDocument(content);
}

uint32_t copy_value(std::string_view value, char* buffer, uint32_t size) {
  size_t length = value.size() < size - 1 ? value.size() : size - 1;
  std::memcpy(buffer, value.data(), length);
  buffer[length] = '\0';
  return static_cast<uint32_t>(length);
}

// NUL-terminated items and one more NUL; what does not fit is cut and ended by two NULs.
uint32_t copy_list(const std::vector<std::string>& items, char* buffer, uint32_t size) {
  std::string joined;
  for (const std::string& item : items) {
    joined += item;
    joined += '\0';
  }
  if (joined.size() < size) {
    std::memcpy(buffer, joined.data(), joined.size());
    buffer[joined.size()] = '\0';
    if (joined.empty() && size >= 2) buffer[1] = '\0';
    return static_cast<uint32_t>(joined.size());
  }
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, joined.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

std::string_view without_trailing_blanks(const char* text) {
  std::string_view view = text ? text : "";
  while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
  return view;
}

}  // namespace

uint32_t get_private_profile_string(const char* section, const char* key, const char* default_value,
                                    char* buffer, uint32_t size, const char* file) {
  if (!buffer || size == 0) return 0;
  IniDocument document = load(file);
  if (!section) return copy_list(document.section_names(), buffer, size);
  if (!key) {
    if (auto keys = document.key_names(section)) return copy_list(*keys, buffer, size);
    uint32_t length = copy_value(without_trailing_blanks(default_value), buffer, size);
    if (length + 1 < size) buffer[length + 1] = '\0';
    return length;
  }
  std::optional<std::string> value = document.value(section, key);
  return copy_value(value ? std::string_view(*value) : without_trailing_blanks(default_value), buffer, size);
}

uint32_t get_private_profile_int(const char* section, const char* key, int default_value, const char* file) {
  if (!section || !key) return static_cast<uint32_t>(default_value);
  std::optional<std::string> value = load(file).value(section, key);
  if (!value || value->empty()) return static_cast<uint32_t>(default_value);
  const char* p = value->c_str();
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint32_t number = 0;
  for (; *p >= '0' && *p <= '9'; ++p) number = number * 10 + static_cast<uint32_t>(*p - '0');
  return negative ? 0u - number : number;
}

uint32_t get_private_profile_section(const char* section, char* buffer, uint32_t size, const char* file) {
  if (!buffer || size == 0) return 0;
  if (!section) return copy_list({}, buffer, size);
  auto entries = load(file).entries(section);
  return copy_list(entries ? *entries : std::vector<std::string>(), buffer, size);
}

uint32_t get_private_profile_section_names(char* buffer, uint32_t size, const char* file) {
  if (!buffer || size == 0) return 0;
  return copy_list(load(file).section_names(), buffer, size);
}

}  // namespace platform
