// The writing profile call: set a key, delete a key or delete a section, as one locked
// read-modify-write of the file.
#include <cerrno>

#include "dir_lookup.h"
#include "ini_document.h"
#include "platform/ini.h"
#include "settings_file.h"

namespace platform {
namespace {

std::string_view trimmed(const char* text) {
  std::string_view view = text;
  size_t begin = view.find_first_not_of(" \t");
  if (begin == std::string_view::npos) return {};
  size_t end = view.find_last_not_of(" \t");
  return view.substr(begin, end - begin + 1);
}

bool has_line_break(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Names a file could not give back: empty, spanning lines, or read as something else.
bool valid_section(std::string_view name) {
  return !name.empty() && !has_line_break(name) && name.find(']') == std::string_view::npos;
}

bool valid_key(std::string_view name) {
  return !name.empty() && !has_line_break(name) && name.find('=') == std::string_view::npos &&
         name.front() != '[' && name.front() != ';';
}

}  // namespace

bool write_private_profile_string(const char* section, const char* key, const char* value, const char* file) {
  if (!section || !file) {
    if (!section && !key && !value && file) return true;  // the original's cache flush: nothing to do
    errno = EINVAL;
    return false;
  }
  std::string_view section_name = trimmed(section);
  std::string_view key_name = key ? trimmed(key) : std::string_view();
  if (!valid_section(section_name) || (key && !valid_key(key_name)) || (key && value && has_line_break(value))) {
    errno = EINVAL;
    return false;
  }
  std::string_view file_name = file;
  if (file_name.find('/') == std::string_view::npos) {
    if (int error = make_directories(windows_directory())) {
      errno = error;
      return false;
    }
  }
  int error = settings_file::update(profile_path(file_name), [&](std::string& content, bool exists) {
    bool deleting = !key || !value;
    if (!exists && deleting) return false;
    IniDocument document(content);
    bool changed = true;
    if (!key) {
      changed = document.erase_section(section_name);
    } else if (!value) {
      changed = document.erase_key(section_name, key_name);
    } else {
      document.set(section_name, key_name, value);
    }
    if (changed) content = document.text();
    return changed;
  });
  if (error != 0) {
    errno = error;
    return false;
  }
  return true;
}

}  // namespace platform
