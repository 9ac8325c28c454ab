// Finding switches in an argument vector or in a command-line text.
#include "foundation/base/switches.h"

#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

namespace foundation {
namespace {

// Finds a one-letter switch behind a dash, in either case, and yields the text glued to it or else
// the word after it. Both lookups share one test for a switch word. The one for a whole command
// line first splits it at spaces and tabs, and quotes have no special meaning there.
bool is_switch(std::string_view word, char letter) {
  return word.size() >= 2 && word[0] == '-' &&
         std::tolower(static_cast<unsigned char>(word[1])) == std::tolower(static_cast<unsigned char>(letter));
}

std::vector<std::string_view> words_of(const char* text) {
  std::vector<std::string_view> words;
  std::string_view rest(text);
  for (;;) {
    size_t begin = rest.find_first_not_of(" \t");
    if (begin == std::string_view::npos) break;
    size_t end = rest.find_first_of(" \t", begin);
    words.push_back(rest.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end);
  }
  return words;
}

}  // namespace

const char* txt_get_switch(int argc, char* const* argv, char letter) {
  for (int i = 1; i < argc; ++i) {
    if (!is_switch(argv[i], letter)) continue;
    const char* rest = argv[i] + 2;
    // A next word that starts with a dash is not taken as the value: "-n 5" and "-n5" give "5",
    // but "-n -5" gives an empty text, which differs from the null of an absent switch.
    if (*rest == '\0' && i + 1 < argc && argv[i + 1][0] != '-') return argv[i + 1];
    return rest;
  }
  return nullptr;
}

int txt_find_switch(const char* command_line, char letter, char* out, size_t size, int skip_first) {
  std::vector<std::string_view> words = words_of(command_line);
  for (size_t i = skip_first != 0 ? 1 : 0; i < words.size(); ++i) {
    if (!is_switch(words[i], letter)) continue;
    std::string_view value = words[i].substr(2);
    if (value.empty() && i + 1 < words.size() && words[i + 1][0] != '-') value = words[i + 1];
    if (out != nullptr && size > 0) {
      // One byte is kept for the terminator, so a longer value is cut while the result stays 1.
      size_t n = value.size() < size - 1 ? value.size() : size - 1;
      std::memcpy(out, value.data(), n);
      out[n] = '\0';
    }
    return 1;
  }
  return 0;
}

}  // namespace foundation
