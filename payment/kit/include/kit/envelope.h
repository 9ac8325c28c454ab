// The text envelope: a header line, one line per keyed value (wrapped to a fixed width), and a
// trailer line. QuorvMessage is both the writer and an incremental line reader; its operations
// return small codes (0 success) that the block layer turns into result codes.
//
//   $$-Quorvanta-1.0-$$
//   amount: 12.50
//   note; first line
//    second line
//   $$-Quorvanta-End--$$
//
// Keys are kept sorted and compared without regard to case (A-Z fold to a-z). A key holds values
// by index; "name-3" on a key line addresses index 3 of "name". A ";" separator marks a value with
// characters below a blank, whose continuation lines each begin a new line of the value.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace paykit {

constexpr int ENV_OK = 0;
constexpr int ENV_E_BAD_INDEX = 2;
constexpr int ENV_E_NO_MEMORY = 3;
constexpr int ENV_E_BAD_HEADER = 6;
constexpr int ENV_E_LINE_TOO_LONG = 8;
constexpr int ENV_E_NO_KEY = 9;
constexpr int ENV_E_BAD_KEY = 10;
constexpr int ENV_E_REPEATED = 11;
constexpr int ENV_E_BAD_TRAILER = 13;
constexpr int ENV_E_NO_VERSION = 14;
constexpr int ENV_E_MISSING_ARGUMENT = 16;
constexpr int ENV_E_WRONG_STATE = 17;
constexpr int ENV_E_NO_VALUE = 19;

constexpr int kEnvelopeLineCapacity = 800;
constexpr int kEnvelopeMinLineLength = 16;
constexpr int kEnvelopeBlockLineLength = 64;

// 1 when the two names are the same key: equal after folding A-Z to a-z.
bool envelope_keys_equal(std::string_view a, std::string_view b);

class QuorvMessage {
 public:
  enum class State : std::uint8_t { kIdle = 1, kReading = 2, kError = 3, kReady = 4, kWriting = 5 };

  QuorvMessage() { Init(); }

  void Init();
  void Clear();
  int Begin(const char* type, std::int32_t major, std::uint8_t minor, std::uint8_t patch);
  int AddValue(const char* key, std::int32_t index, const char* value);

  // Writes the whole text through a window: every character produced counts; the one counted c
  // is stored at buffer[c - start] when limit is not -1 and start <= c < start + limit; a
  // terminator follows when limit is not -1. Limit -1 only counts.
  [[nodiscard]] int Finish(long limit, long start, int line_length, char* buffer, long* counter);

  // Feeds text to the reader; text may arrive in pieces. Returns the first error (0 when none).
  [[nodiscard]] int Parse(std::string_view text);

  // Key names in key order, and a key's value at an index (-1: the first index holding one).
  std::vector<std::string> KeyNames() const;
  [[nodiscard]] int GetValue(std::string_view key, std::int32_t index, std::string* value) const;

  State state() const { return state_; }
  int last_error() const { return last_error_; }
  std::int32_t major() const { return major_; }
  std::uint8_t minor() const { return minor_; }
  std::uint8_t patch() const { return patch_; }
  const std::string* type() const { return has_type_ ? &type_ : nullptr; }

 private:
  struct FoldedLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  using Values = std::map<std::int32_t, std::string>;  // index to value
  using Keys = std::map<std::string, Values, FoldedLess>;

  [[nodiscard]] int FindOrAddKey(std::string_view name, Keys::iterator* node);
  int Fail(int code);
  [[nodiscard]] int ProcessLine();
  [[nodiscard]] int ParseHeader(std::string_view line);
  [[nodiscard]] int ParseKeyLine(std::string_view line);
  [[nodiscard]] int StoreValueLine(std::string_view text);

  Keys keys_;
  std::int32_t major_ = -1;
  std::uint8_t minor_ = 0;
  std::uint8_t patch_ = 0;
  bool has_type_ = false;
  std::string type_;
  State state_ = State::kIdle;
  int last_error_ = 0;

  // Reader state.
  std::string line_;
  bool header_seen_ = false;
  bool trailer_seen_ = false;
  bool key_line_pending_ = false;
  bool multi_line_ = false;
  bool last_was_cr_ = false;
  bool has_current_ = false;
  std::string current_key_;
  std::int32_t current_index_ = 0;
};

}  // namespace paykit
