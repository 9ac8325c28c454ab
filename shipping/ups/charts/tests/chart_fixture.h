// What the chart tests share: a recording log, a name and address stand-in with two countries,
// the service symbols of the discount charts, and little-endian readers for images.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ups/charts/chart_log.h"
#include "ups/charts/name_address.h"
#include "ups/charts/ups_chart_command.h"

namespace ups_test {

struct LogLine {
  std::string text;
  uint8_t colour;
};

struct RecordingLog {
  std::vector<LogLine> lines;
  // The returned function writes to this object through its address, so the log must stay in place
  // and outlive whatever holds the function.
  ups::ChartLog writer() {
    return [this](const char* text, uint8_t colour) { lines.push_back({text, colour}); };
  }
  // Gives the text of the error lines alone, in the order they were written, so a test can compare
  // failures without the progress lines.
  std::vector<std::string> errors() const {
    std::vector<std::string> out;
    for (const LogLine& line : lines)
      if (line.colour == ups::kLogError) out.push_back(line.text);
    return out;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const LogLine& line : lines) out.push_back(line.text);
    return out;
  }
};

// United States (ZIP codes, written "12345-6789" when normal) and Canada.
class FakeNameAddress : public ups::NameAddress {
 public:
  std::optional<std::string> country_name(int16_t id) override {
    switch (id) {
      case 998: return "United States";
      case 999: return "Canada";
      case 746: return "United Kingdom";
      case 224: return "Puerto Rico";
      default: return std::nullopt;
    }
  }
  // Knows fewer countries than country_name does: 746 and 224 have names here but cannot be found
  // by symbol.
  std::optional<ups::CountryInfo> country_by_symbol(const std::string& symbol) override {
    if (symbol == "UNITED_STATES") return ups::CountryInfo{998, 2};
    if (symbol == "CANADA") return ups::CountryInfo{999, 5};
    return std::nullopt;
  }
  // Rewrites both ends in the normal form only when the whole range is valid; after a failure the
  // caller's strings are unchanged and the message says why. The start is checked before the end,
  // so when both are bad the start is reported.
  bool postal_range_validate(int16_t country, std::string& start, std::string& end, std::string& message) override {
    if (country != 998) {
      message = "Specified country has no postal code format";
      return false;
    }
    std::string a = zip(start), b = zip(end);
    if (a.empty()) {
      message = "Invalid starting postal code range";
      return false;
    }
    if (b.empty()) {
      message = "Invalid ending postal code range";
      return false;
    }
    // Text comparison gives numeric order because both ends are in the same ten-character form by
    // now.
    if (a > b) {
      message = "Range out of order";
      return false;
    }
    start = a;
    end = b;
    return true;
  }
  // Compares plain text with both ends included and ignores the format. A bare "30301" sorts
  // before "30301-0000" and so falls outside a range that starts there; codes have to be in the
  // same form as the range.
  bool postal_in_range(int16_t, const std::string& code, const std::string& start, const std::string& end) override {
    return code >= start && code <= end;
  }

 private:
  // Brings a ZIP code to ten characters: "30301" becomes "30301-0000" and "30301-1234" stays. Any
  // other text gives an empty string, which the caller takes as invalid.
  static std::string zip(const std::string& text) {
    auto digits = [](const std::string& s) {
      for (char c : s)
        if (c < '0' || c > '9') return false;
      return true;
    };
    if (text.size() == 5 && digits(text)) return text + "-0000";
    if (text.size() == 10 && text[5] == '-' && digits(text.substr(0, 5)) && digits(text.substr(6))) return text;
    return "";
  }
};

inline std::vector<ups::ServiceSymbol> test_services() { return {{1, "GND"}, {2, "NDA"}, {4, "2DA"}, {8, "3DA"}}; }

// Reads the low byte first: 0x34 0x12 gives 0x1234. The checked access throws when the image is
// too short, so a truncated image fails the test and is not read past its end.
inline int16_t read16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<int16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}
inline int32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
  // The bytes are widened to unsigned before shifting, as moving a high byte up 24 places in a
  // signed int could overflow.
  return static_cast<int32_t>(static_cast<uint32_t>(bytes.at(at)) | (static_cast<uint32_t>(bytes.at(at + 1)) << 8) |
                              (static_cast<uint32_t>(bytes.at(at + 2)) << 16) |
                              (static_cast<uint32_t>(bytes.at(at + 3)) << 24));
}

// Little-endian image bytes written out by hand.
struct Bytes {
  std::vector<uint8_t> out;
  // Keeps the low 16 bits, so -1 and 65535 write the same two bytes. The writers return the object
  // itself so that an image can be written as one chain of calls.
  Bytes& w16(int v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  // The 64-bit parameter takes the full signed and unsigned 32-bit ranges without a cast; only the
  // low four bytes are written.
  Bytes& w32(int64_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return *this;
  }
  // Ends the string with a zero byte, which takes up room in the image and counts in offsets
  // worked out by hand.
  Bytes& text(const std::string& s) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
    return *this;
  }
  Bytes& b(int v) {
    out.push_back(static_cast<uint8_t>(v));
    return *this;
  }
};

}  // namespace ups_test
