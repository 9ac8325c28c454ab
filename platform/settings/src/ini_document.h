// An INI file's text as lines, with the look-ups and edits of the profile calls. Edits change
// only the lines they concern, so comments, blank lines and the order of the rest survive.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
 public:
  explicit IniDocument(std::string_view text);
  std::string text() const;

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  std::vector<std::string> section_names() const;
  // Keys of the section, nothing when there is no such section.
  std::optional<std::vector<std::string>> key_names(std::string_view section) const;
  // The section's "key=value" entries, nothing when there is no such section.
  std::optional<std::vector<std::string>> entries(std::string_view section) const;

  void set(std::string_view section, std::string_view key, std::string_view value);
  // Each returns whether something was removed.
  bool erase_key(std::string_view section, std::string_view key);
  bool erase_section(std::string_view section);

 private:
  enum class Kind { other, section, entry };
  struct Line {
    std::string text;
    Kind kind = Kind::other;
    std::string name;   // section or key name, trimmed
    std::string value;  // entry value, trimmed, quotes kept
    std::string ending;  // the carriage returns and line feed it had on disk, empty for a new line
  };
  static Line parse(std::string text);
  // Index of the first header of the section, or npos.
  size_t find_section(std::string_view section) const;
  // One past the section's last line.
  size_t section_end(size_t header) const;
  size_t find_key(size_t header, std::string_view key) const;

  std::vector<Line> lines_;
  // What new lines end with: the first line's break, as an editor that made the file would.
  std::string newline_ = "\r\n";
  bool ends_with_newline_ = true;
};

}  // namespace platform
