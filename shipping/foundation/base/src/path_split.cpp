// Path splitting over both separators.
#include "foundation/base/path_split.h"

#include <cstring>
#include <string_view>

namespace foundation {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

void put(std::string_view part, char* out) {
  if (!part.empty()) std::memcpy(out, part.data(), part.size());
  out[part.size()] = '\0';
}

// Everything up to and including the last separator of text.
size_t directory_length(std::string_view text) {
  for (size_t i = text.size(); i > 0; --i)
    if (is_separator(text[i - 1])) return i;
  return 0;
}

}  // namespace

int path_split(const char* path, int part, char* out) {
  std::string_view text(path);
  size_t colon = text.find(':');
  std::string_view drive = colon == std::string_view::npos ? std::string_view() : text.substr(0, colon);
  std::string_view rest = colon == std::string_view::npos ? text : text.substr(colon + 1);
  std::string_view directory = rest.substr(0, directory_length(rest));
  std::string_view file = rest.substr(directory.size());
  size_t period = file.rfind('.');
  std::string_view name = file.substr(0, period);
  std::string_view extension = period == std::string_view::npos ? std::string_view() : file.substr(period + 1);
  switch (part) {
    case kPathDrive: put(drive, out); return 1;
    case kPathName: put(name, out); return 1;
    case kPathExtension: put(extension, out); return extension.empty() ? 0 : 1;
    case kPathDirectory: put(directory, out); return 1;
    default: put({}, out); return 0;
  }
}

void path_split3(const char* path, char* directory, char* name, char* extension) {
  std::string_view text(path);
  size_t length = directory_length(text);
  if (length == 0) {
    size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) length = colon + 1;
  }
  std::string_view file = text.substr(length);
  size_t period = file.find('.');
  put(text.substr(0, length), directory);
  put(file.substr(0, period), name);
  put(period == std::string_view::npos ? std::string_view() : file.substr(period + 1), extension);
}

}  // namespace foundation
