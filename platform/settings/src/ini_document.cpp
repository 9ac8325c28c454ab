// Parsing INI lines and editing them in place.
#include "ini_document.h"

#include "dir_lookup.h"

namespace platform {
namespace {

constexpr size_t npos = std::string::npos;

std::string_view trim(std::string_view text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == npos) return {};
  size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end - begin + 1);
}

std::string unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return std::string(value.substr(1, value.size() - 2));
  }
  return std::string(value);
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  if (text.empty()) return;
  ends_with_newline_ = text.back() == '\n';
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == npos ? std::string_view() : text.substr(end + 1);
    size_t returns = line.find_last_not_of('\r');
    returns = returns == npos ? 0 : returns + 1;
    Line parsed = parse(std::string(line.substr(0, returns)));
    parsed.ending = std::string(line.substr(returns));
    if (end != npos) parsed.ending += '\n';
    lines_.push_back(std::move(parsed));
  }
  if (lines_.front().ending.find('\n') != npos) newline_ = lines_.front().ending;
}

IniDocument::Line IniDocument::parse(std::string text) {
  Line line;
  std::string_view content = trim(text);
  if (!content.empty() && content.front() == '[') {
    line.kind = Kind::section;
    size_t close = content.find(']');
    line.name = std::string(trim(content.substr(1, close == npos ? npos : close - 1)));
  } else if (!content.empty() && content.front() != ';') {
    size_t equals = content.find('=');
    if (equals != npos) {
      line.kind = Kind::entry;
      line.name = std::string(trim(content.substr(0, equals)));
      line.value = std::string(trim(content.substr(equals + 1)));
    }
  }
  line.text = std::move(text);
  return line;
}

std::string IniDocument::text() const {
  std::string out;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string& ending = lines_[i].ending;
    const bool broken = !ending.empty() && ending.back() == '\n';
    out += lines_[i].text;
    if (broken) {
      out += ending;
    } else if (i + 1 < lines_.size() || ends_with_newline_) {
      out += newline_;
    } else {
      out += ending;
    }
  }
  return out;
}

size_t IniDocument::find_section(std::string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::section && equal_ignoring_case(lines_[i].name, section)) return i;
  }
  return npos;
}

size_t IniDocument::section_end(size_t header) const {
  size_t i = header + 1;
  while (i < lines_.size() && lines_[i].kind != Kind::section) ++i;
  return i;
}

size_t IniDocument::find_key(size_t header, std::string_view key) const {
  size_t end = section_end(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::entry && equal_ignoring_case(lines_[i].name, key)) return i;
  }
  return npos;
}

std::optional<std::string> IniDocument::value(std::string_view section, std::string_view key) const {
  size_t header = find_section(section);
  if (header == npos) return std::nullopt;
  size_t line = find_key(header, key);
  if (line == npos) return std::nullopt;
  return unquoted(lines_[line].value);
}

std::vector<std::string> IniDocument::section_names() const {
  std::vector<std::string> names;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == Kind::section && find_section(lines_[i].name) == i) names.push_back(lines_[i].name);
  }
  return names;
}

std::optional<std::vector<std::string>> IniDocument::key_names(std::string_view section) const {
  size_t header = find_section(section);
  if (header == npos) return std::nullopt;
  std::vector<std::string> names;
  size_t end = section_end(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::entry && find_key(header, lines_[i].name) == i) names.push_back(lines_[i].name);
  }
  return names;
}

std::optional<std::vector<std::string>> IniDocument::entries(std::string_view section) const {
  size_t header = find_section(section);
  if (header == npos) return std::nullopt;
  std::vector<std::string> out;
  size_t end = section_end(header);
  for (size_t i = header + 1; i < end; ++i) {
    if (lines_[i].kind == Kind::entry) out.push_back(lines_[i].name + "=" + lines_[i].value);
  }
  return out;
}

void IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  size_t header = find_section(section);
  if (header == npos) {
    ends_with_newline_ = true;
    lines_.push_back(parse("[" + std::string(section) + "]"));
    lines_.push_back(parse(std::string(key) + "=" + std::string(value)));
    return;
  }
  size_t line = find_key(header, key);
  if (line != npos) {
    Line replaced = parse(lines_[line].name + "=" + std::string(value));
    replaced.ending = std::move(lines_[line].ending);
    lines_[line] = std::move(replaced);
    return;
  }
  // After the section's last entry or other non-blank line, before the blanks that part sections.
  size_t insert = section_end(header);
  while (insert > header + 1 && trim(lines_[insert - 1].text).empty()) --insert;
  if (insert == lines_.size()) ends_with_newline_ = true;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insert),
                parse(std::string(key) + "=" + std::string(value)));
}

bool IniDocument::erase_key(std::string_view section, std::string_view key) {
  size_t header = find_section(section);
  if (header == npos) return false;
  size_t line = find_key(header, key);
  if (line == npos) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
  return true;
}

bool IniDocument::erase_section(std::string_view section) {
  size_t header = find_section(section);
  if (header == npos) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(section_end(header)));
  return true;
}

}  // namespace platform
