// Envelope writer (a counted character window) and line reader.
#include "kit/envelope.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace paykit {
namespace {

constexpr std::string_view kHeaderPrefix = "$$-Quorvanta-";
constexpr std::string_view kTrailerPrefix = "$$-Quorvanta-End-";
constexpr std::string_view kMarkerEnd = "-$$";

char fold(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_folded(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (fold(text[i]) != fold(prefix[i])) return false;
  }
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_name_char(char c) { return is_alnum(c) || c == '.' || c == '_' || c == '-'; }
bool below_blank(char c) { return static_cast<unsigned char>(c) < 0x20; }

// Digits from at, as a number not above limit; false (at unchanged) without digits or on overflow.
bool read_number(std::string_view text, std::size_t& at, std::int64_t limit, std::int64_t& number) {
  std::size_t end = at;
  std::int64_t value = 0;
  while (end < text.size() && is_digit(text[end])) {
    value = value * 10 + (text[end] - '0');
    if (value > limit) return false;
    ++end;
  }
  if (end == at) return false;
  at = end;
  number = value;
  return true;
}

// Produces the text, character by character, through the caller's window.
class Window {
 public:
  Window(long limit, long start, char* buffer, long* counter)
      : limit_(limit), start_(start), buffer_(buffer), counter_(counter) {}
  void put(char c) {
    const long at = (*counter_)++;
    if (limit_ != -1 && at >= start_ && at - start_ < limit_) buffer_[at - start_] = c;
  }
  void put(std::string_view text) {
    for (char c : text) put(c);
  }
  void terminate() {
    if (limit_ <= 0) return;
    const long end = *counter_ - start_;
    if (end < 0) return;
    buffer_[end < limit_ ? end : limit_ - 1] = '\0';
  }

 private:
  long limit_, start_;
  char* buffer_;
  long* counter_;
};

// One logical line: wraps to a new physical line (starting with a blank) when it is full. The key
// (name, index, separator) is never split, or its line would not read as a key line.
class LogicalLine {
 public:
  LogicalLine(Window& out, int length) : out_(out), length_(length) {}
  void put_key(std::string_view text) {
    out_.put(text);
    count_ += static_cast<int>(text.size());
  }
  void put(char c) {
    if (count_ >= length_) break_line();
    out_.put(c);
    ++count_;
  }
  void break_line() {
    out_.put('\n');
    out_.put(' ');
    count_ = 1;
  }

 private:
  Window& out_;
  int length_;
  int count_ = 0;
};

}  // namespace

bool envelope_keys_equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && starts_with_folded(a, b);
}

bool QuorvMessage::FoldedLess::operator()(const std::string& a, const std::string& b) const {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(fold(a[i]));
    const auto y = static_cast<unsigned char>(fold(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

void QuorvMessage::Init() {
  keys_.clear();
  has_type_ = false;
  type_.clear();
  major_ = -1;
  minor_ = 0;
  patch_ = 0;
  state_ = State::kIdle;
  last_error_ = 0;
  has_current_ = false;
  line_.clear();
  header_seen_ = trailer_seen_ = key_line_pending_ = multi_line_ = last_was_cr_ = false;
}

void QuorvMessage::Clear() { Init(); }

int QuorvMessage::Begin(const char* type, std::int32_t major, std::uint8_t minor, std::uint8_t patch) {
  if (major >= 0) {
    major_ = major;
    minor_ = minor;
    patch_ = patch;
  }
  if (type != nullptr) {
    try {
      type_ = type;
      has_type_ = true;
    } catch (const std::bad_alloc&) {
      return ENV_E_NO_MEMORY;
    }
  }
  if (state_ == State::kIdle) state_ = State::kReady;
  return ENV_OK;
}

int QuorvMessage::FindOrAddKey(std::string_view name, Keys::iterator* node) {
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < '!' || byte > '~' || c == ':' || c == ';') return ENV_E_BAD_KEY;
  }
  try {
    *node = keys_.try_emplace(std::string(name)).first;
  } catch (const std::bad_alloc&) {
    return ENV_E_NO_MEMORY;
  }
  return ENV_OK;
}

int QuorvMessage::AddValue(const char* key, std::int32_t index, const char* value) {
  if (value == nullptr || key == nullptr) return ENV_E_MISSING_ARGUMENT;
  if (index < 0) return ENV_E_BAD_INDEX;
  Keys::iterator node;
  if (const int refused = FindOrAddKey(key, &node)) return refused;
  try {
    const bool replaced = !node->second.insert_or_assign(index, value).second;
    return replaced ? ENV_E_REPEATED : ENV_OK;
  } catch (const std::bad_alloc&) {
    return ENV_E_NO_MEMORY;
  }
}

int QuorvMessage::Finish(long limit, long start, int line_length, char* buffer, long* counter) {
  if (counter == nullptr || (limit >= 0 && buffer == nullptr)) return ENV_E_MISSING_ARGUMENT;
  if ((state_ != State::kError && state_ != State::kReady) || line_length < kEnvelopeMinLineLength ||
      line_length > kEnvelopeLineCapacity) {
    return ENV_E_WRONG_STATE;
  }
  if (major_ < 0) return ENV_E_NO_VERSION;
  state_ = State::kWriting;
  Window out(limit, start, buffer, counter);
  char number[16];
  out.put(kHeaderPrefix);
  std::snprintf(number, sizeof number, "%d.%u", major_, unsigned{minor_});
  out.put(number);
  if (patch_ != 0) {
    std::snprintf(number, sizeof number, ".%u", unsigned{patch_});
    out.put(number);
  }
  if (has_type_) {
    out.put('-');
    out.put(type_);
  }
  out.put(kMarkerEnd);
  out.put('\n');
  for (const auto& [name, values] : keys_) {
    for (const auto& [index, value] : values) {
      bool multi = false;
      for (char c : value) multi = multi || below_blank(c);
      LogicalLine line(out, multi ? kEnvelopeLineCapacity : line_length);
      line.put_key(name);
      if (index != 0) {
        std::snprintf(number, sizeof number, "-%d", index);
        line.put_key(number);
      }
      line.put_key(multi ? "; " : ": ");
      for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (multi && (c == '\n' || c == '\r')) {
          // A CR LF pair, a lone CR and a LF each end the physical line; all read back as LF.
          if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
          line.break_line();
        } else {
          line.put(c);
        }
      }
      out.put('\n');
    }
  }
  out.put(kTrailerPrefix);
  out.put(kMarkerEnd);
  out.terminate();
  state_ = State::kReady;
  return ENV_OK;
}

int QuorvMessage::Fail(int code) {
  state_ = State::kError;
  last_error_ = code;
  return code;
}

int QuorvMessage::Parse(std::string_view text) {
  if (state_ == State::kIdle || state_ == State::kReady) {
    line_.clear();
    last_error_ = 0;
    header_seen_ = trailer_seen_ = key_line_pending_ = multi_line_ = last_was_cr_ = false;
    has_current_ = false;
    state_ = State::kReading;
  } else if (state_ == State::kError) {
    return last_error_;
  } else if (state_ != State::kReading) {
    return ENV_E_WRONG_STATE;
  }
  try {
    for (const char c : text) {
      if (c == '\r' || (c == '\n' && !last_was_cr_)) {
        last_was_cr_ = c == '\r';
        const int result = ProcessLine();
        line_.clear();
        if (result != ENV_OK) return Fail(result);
      } else if (c == '\n') {
        last_was_cr_ = false;  // the LF of a CR LF pair
      } else {
        last_was_cr_ = false;
        if (line_.size() == static_cast<std::size_t>(kEnvelopeLineCapacity)) return Fail(ENV_E_LINE_TOO_LONG);
        line_ += c;
      }
    }
  } catch (const std::bad_alloc&) {
    return Fail(ENV_E_NO_MEMORY);
  }
  return last_error_;
}

int QuorvMessage::ProcessLine() {
  const std::string_view line = line_;
  if (line.empty()) return ENV_OK;
  if (!header_seen_) return ParseHeader(line);
  if (trailer_seen_) return ENV_OK;
  const char first = line.front();
  if (first == ' ' || below_blank(first)) {
    if (!has_current_) return ENV_E_NO_KEY;
    return StoreValueLine(line.substr(1));
  }
  if (first == '$') {
    trailer_seen_ = true;
    has_current_ = false;
    return starts_with_folded(line, kTrailerPrefix) ? ENV_OK : ENV_E_BAD_TRAILER;
  }
  if (first == '#') return ENV_OK;
  return ParseKeyLine(line);
}

int QuorvMessage::ParseHeader(std::string_view line) {
  // Only "prefix digits . digits" makes a header; any other line before it is skipped.
  if (!starts_with_folded(line, kHeaderPrefix)) return ENV_OK;
  std::size_t probe = kHeaderPrefix.size();
  while (probe < line.size() && is_digit(line[probe])) ++probe;
  if (probe == kHeaderPrefix.size() || probe + 1 >= line.size() || line[probe] != '.' ||
      !is_digit(line[probe + 1])) {
    return ENV_OK;
  }
  header_seen_ = true;
  std::size_t at = kHeaderPrefix.size();
  std::int64_t major = -1, minor = 0, patch = 0;
  std::string type;
  bool has_type = false;
  int result = ENV_OK;
  if (!read_number(line, at, std::numeric_limits<std::int32_t>::max(), major)) {
    major = -1;
    result = ENV_E_BAD_HEADER;
  } else if (++at, !read_number(line, at, 255, minor)) {
    result = ENV_E_BAD_HEADER;
  }
  while (result == ENV_OK) {
    if (line.substr(at, kMarkerEnd.size()) == kMarkerEnd) break;  // what follows is ignored
    if (at < line.size() && line[at] == '.') {
      ++at;
      if (!read_number(line, at, 255, patch)) result = ENV_E_BAD_HEADER;
    } else if (at < line.size() && line[at] == '-') {
      const std::size_t token = ++at;
      while (at < line.size() && is_alnum(line[at])) ++at;
      if (at == token) {
        result = ENV_E_BAD_HEADER;
      } else {
        type.assign(line.substr(token, at - token));
        has_type = true;
      }
    } else {
      result = ENV_E_BAD_HEADER;  // another character, or the line ends before the marker
    }
  }
  const int begun = Begin(has_type ? type.c_str() : nullptr, static_cast<std::int32_t>(major),
                          static_cast<std::uint8_t>(minor), static_cast<std::uint8_t>(patch));
  return result != ENV_OK ? result : begun;
}

int QuorvMessage::ParseKeyLine(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && is_name_char(line[at])) ++at;
  if (at >= line.size() || (line[at] != ':' && line[at] != ';')) return ENV_E_BAD_KEY;
  std::string_view name = line.substr(0, at);
  const bool multi = line[at] == ';';
  std::int32_t index = 0;
  const std::size_t dash = name.rfind('-');
  if (dash != std::string_view::npos && dash + 1 < name.size()) {
    const std::string_view digits = name.substr(dash + 1);
    bool all_digits = true;
    for (char c : digits) all_digits = all_digits && is_digit(c);
    if (all_digits) {
      std::size_t from = 0;
      std::int64_t number = 0;
      if (!read_number(digits, from, std::numeric_limits<std::int32_t>::max(), number)) return ENV_E_BAD_INDEX;
      index = static_cast<std::int32_t>(number);
      name = name.substr(0, dash);
    }
  }
  Keys::iterator node;
  if (const int refused = FindOrAddKey(name, &node)) return refused;
  current_key_ = node->first;
  current_index_ = index;
  has_current_ = true;
  key_line_pending_ = true;
  multi_line_ = multi;
  std::string_view rest = line.substr(at + 1);
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return StoreValueLine(rest);
}

int QuorvMessage::StoreValueLine(std::string_view text) {
  Values& values = keys_.find(current_key_)->second;
  const auto existing = values.find(current_index_);
  if (existing == values.end()) {
    values.emplace(current_index_, std::string(text));
  } else if (key_line_pending_) {
    return ENV_E_REPEATED;
  } else {
    if (multi_line_) existing->second += '\n';
    existing->second.append(text);
  }
  key_line_pending_ = false;
  return ENV_OK;
}

std::vector<std::string> QuorvMessage::KeyNames() const {
  std::vector<std::string> names;
  names.reserve(keys_.size());
  for (const auto& entry : keys_) names.push_back(entry.first);
  return names;
}

int QuorvMessage::GetValue(std::string_view key, std::int32_t index, std::string* value) const {
  const auto node = keys_.find(std::string(key));
  if (node == keys_.end() || node->second.empty()) return ENV_E_NO_VALUE;
  const Values& values = node->second;
  if (index < -1 || index > values.rbegin()->first) return ENV_E_BAD_INDEX;
  const auto found = index == -1 ? values.begin() : values.find(index);
  if (found == values.end()) return ENV_E_NO_VALUE;
  if (value != nullptr) *value = found->second;
  return ENV_OK;
}

}  // namespace paykit
