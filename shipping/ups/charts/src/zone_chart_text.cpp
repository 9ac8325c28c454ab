/*
 * Reads the text form of a service's zone charts and writes them out as a resource file plus an
 * index. Input goes line by line through a parser that appends to the caller's set; its directives
 * always act on the last chart and the last section of that chart. The order is fixed: service
 * first, then for each chart its zones and columns before its sections, with the section for every
 * country last. The first error stops parsing and leaves a message with the line number. Writing
 * encodes each chart under its id and produces the index only after all charts are stored.
 */
#include "ups/charts/zone_chart_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "foundation/base/file_io.h"
#include "foundation/base/native_path.h"
#include "ups/charts/zone_index.h"

namespace ups {
namespace {

std::string trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

std::vector<std::string> words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Accepts plain digits only, so signs, blanks and empty text fail. Ten digits can exceed a 32-bit
// long; strtol then returns LONG_MAX, which is still refused because every limit used here is
// below it.
bool parse_number(const std::string& text, long low, long high, long* value) {
  if (text.empty() || text.size() > 10) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = std::strtol(text.c_str(), nullptr, 10);
  return *value >= low && *value <= high;
}

class Parser {
 public:
  Parser(ZoneChartSet* set, std::string* message) : set_(set), message_(message) {}

  bool line(long number, const std::string& text) {
    number_ = number;
    // The image keeps its texts NUL-terminated: one inside a text would end it early there.
    if (text.find('\0') != std::string::npos) return fail("A NUL byte in the line");
    // The caller has trimmed the line, so its first word is the directive. Lines that match none
    // are tried as key=zones entries.
    size_t space = text.find_first_of(" \t");
    std::string directive = text.substr(0, space);
    std::string rest = space == std::string::npos ? "" : trim(text.substr(space));
    if (directive == "service") return service(rest);
    // This check stands before all other directives, so a set with charts always has a key for its
    // file names.
    if (set_->key.empty()) return fail("The first directive must be service");
    if (directive == "chart") return chart(rest);
    if (!has_chart_) return fail("No chart started");
    if (directive == "name") return header(&current().name, rest);
    if (directive == "date") return header(&current().date, rest);
    if (directive == "values") return values(rest);
    if (directive == "texts") return texts(rest);
    if (directive == "zones") return zones(rest);
    if (directive == "columns") return columns(rest);
    if (directive == "extra") return extra(rest);
    if (directive == "section") return section(rest);
    // Directives that give a section its type mean nothing before the first section; entry()
    // reports such lines as unknown.
    if (!has_section_) return entry(text);
    if (directive == "notserved") return type(kZoneSectionNotServed, rest.empty());
    // The type is set first, so a second type is refused before its zones replace the section's
    // data. Closing comes last because the line is complete by itself and no default follows.
    if (directive == "zone") return type(kZoneSectionZones, true) && zone_data(rest, &sect().data) && close();
    if (directive == "cities") return type(kZoneSectionCities, rest.empty());
    if (directive == "countries") return type(kZoneSectionCountries, rest.empty());
    if (directive == "postal") return postal(rest);
    if (directive == "prefix") return prefix(rest);
    return entry(text);
  }

  // The last chart has no following chart directive to check it, so it is checked here.
  bool finish() {
    if (has_chart_ && !chart_done()) return false;
    if (set_->charts.empty()) return fail("No charts");
    return true;
  }

 private:
  // Both accessors look up the last element on each call. References taken from them don't survive
  // a push_back to the same vector.
  ZoneChart& current() { return set_->charts.back().chart; }
  ZoneSection& sect() { return current().sections.back(); }

  bool fail(const char* reason) {
    char text[160];
    snprintf(text, sizeof text, "%s (line %ld)", reason, number_);
    *message_ = text;
    return false;
  }

  bool service(const std::string& key) {
    // The key becomes part of the file paths, so it is limited to 8 characters without blanks or
    // slashes, and it can be set only once.
    if (!set_->key.empty() || key.empty() || key.size() > 8 || key.find_first_of(" \t\\/") != std::string::npos)
      return fail("Invalid service key");
    set_->key = key;
    return true;
  }

  bool chart(const std::string& rest) {
    // Starting a chart also completes the one before it, so errors about a missing final section
    // carry the line number of the new chart.
    if (has_chart_ && !chart_done()) return false;
    std::vector<std::string> w = words_of(rest);
    long id = 0;
    if (w.size() != 2 || !parse_number(w[0], 1, INT16_MAX, &id)) return fail("A chart needs its id and its index list");
    for (const ZoneChartSet::Entry& entry : set_->charts)
      if (entry.id == id) return fail("Chart id used twice");
    set_->charts.push_back({static_cast<int16_t>(id), w[1], ZoneChart{}});
    // No section is open yet, and closed_ is true so that section_done() has nothing to complain
    // about.
    has_chart_ = true;
    has_section_ = false;
    closed_ = true;
    return true;
  }

  bool chart_done() {
    if (current().zone_names.empty()) return fail("Chart without zones");
    // Readers of the image find the end of a chart by its section without countries, so a chart
    // must finish with one and can't do without it.
    if (current().sections.empty() || !current().sections.back().countries.empty())
      return fail("A chart must end with the section for every country");
    return section_done();
  }

  bool header(std::string* field, const std::string& rest) {
    *field = rest;
    return true;
  }

  bool values(const std::string& rest) {
    std::vector<std::string> w = words_of(rest);
    long v[3] = {};
    if (w.size() != 3) return fail("Three values expected");
    for (int i = 0; i < 3; ++i)
      if (!parse_number(w[static_cast<size_t>(i)], 0, UINT16_MAX, &v[i])) return fail("Invalid value");
    current().value1 = static_cast<uint16_t>(v[0]);
    current().value2 = static_cast<uint16_t>(v[1]);
    current().value3 = static_cast<uint16_t>(v[2]);
    return true;
  }

  bool texts(const std::string& rest) {
    // Only the first bar separates the texts; any later one belongs to the second text.
    size_t bar = rest.find('|');
    if (bar == std::string::npos) return fail("Two texts expected");
    current().text2 = trim(rest.substr(0, bar));
    current().text3 = trim(rest.substr(bar + 1));
    return true;
  }

  bool zones(const std::string& rest) {
    // Entries store zones as positions in this list, so it can't change once sections exist, and
    // it can be given only once.
    if (!current().sections.empty() || !current().zone_names.empty()) return fail("Zones must come before the sections");
    current().zone_names = words_of(rest);
    // Staying below kZoneNotServed in number keeps every index different from that marker.
    if (current().zone_names.empty() || current().zone_names.size() >= kZoneNotServed) return fail("Invalid zones");
    return true;
  }

  bool columns(const std::string& rest) {
    // Each entry holds one zone per column, so a later change of the count would leave earlier
    // entries with the wrong length.
    if (!current().sections.empty()) return fail("Columns must come before the sections");
    current().headings = words_of(rest);
    if (current().headings.empty() || current().headings.size() > 200) return fail("Invalid columns");
    current().columns = static_cast<uint8_t>(current().headings.size());
    // The image stores headings only for more than one column, so a single heading is dropped
    // here.
    if (current().columns == 1) current().headings.clear();
    return true;
  }

  bool extra(const std::string& rest) {
    long value = 0;
    if (!parse_number(rest, 0, 255, &value)) return fail("Invalid value");
    current().extra = static_cast<uint8_t>(value);
    return true;
  }

  bool section(const std::string& rest) {
    if (current().zone_names.empty()) return fail("Zones must come before the sections");
    if (!section_done()) return false;
    // The section for every country has an empty country list, written as "*" in the text. It ends
    // the chart in the image, so anything after it would not be read.
    if (!current().sections.empty() && current().sections.back().countries.empty())
      return fail("No section may follow the section for every country");
    ZoneSection s;
    std::vector<std::string> w = words_of(rest);
    if (w.empty()) return fail("Countries expected");
    if (!(w.size() == 1 && w[0] == "*")) {
      for (const std::string& id : w) {
        long value = 0;
        // Id 0 is refused because it ends the country list in the image.
        if (!parse_number(id, 1, INT16_MAX, &value)) return fail("Invalid country id");
        s.countries.push_back(static_cast<int16_t>(value));
      }
    }
    current().sections.push_back(std::move(s));
    has_section_ = true;
    closed_ = false;
    return true;
  }

  // An open section always fails here; the type only decides the message. Sections close through
  // default, a zone line or notserved.
  bool section_done() {
    if (!has_section_ || closed_) return true;
    if (sect().type == 0) return fail("Section without a type");
    return fail("Entries must end with default");
  }

  bool type(uint8_t type, bool ok) {
    if (!ok) return fail("Unexpected text");
    // Type 0 means that no type has been chosen yet. Once set, it stays for the whole section.
    if (sect().type != 0) return fail("Section has its type");
    sect().type = type;
    // A section that is not served takes no entries, so it is complete at once; the other types
    // stay open.
    closed_ = type == kZoneSectionNotServed;
    return true;
  }

  bool close() {
    closed_ = true;
    return true;
  }

  bool postal(const std::string& rest) {
    long format = 0;
    if (!parse_number(rest, 0, UINT16_MAX, &format)) return fail("Invalid format selector");
    if (!type(kZoneSectionPostalRanges, true)) return false;
    sect().format = static_cast<uint16_t>(format);
    return true;
  }

  // May be repeated within a section, each time adding a block that takes the entries after it.
  // That is why it checks the type itself: type() would refuse the second block.
  bool prefix(const std::string& rest) {
    if (sect().type != 0 && sect().type != kZoneSectionPrefixes) return fail("Section has its type");
    if (closed_ && sect().type == kZoneSectionPrefixes) return fail("Section is closed");
    sect().type = kZoneSectionPrefixes;
    std::vector<std::string> w = words_of(rest);
    if (w.size() < 4 || w.size() > 5) return fail("Invalid prefix block");
    ZonePrefixBlock block;
    // For example "range optional 3 16 K" gives kind 2, not required, 3 digits, width code 1 and
    // prefix K. The fifth word may be left out, which leaves the prefix empty.
    block.kind = w[0] == "exact" ? 1 : w[0] == "range" ? 2 : 0;
    if (block.kind == 0 || (w[1] != "required" && w[1] != "optional")) return fail("Invalid prefix block");
    block.required = w[1] == "required";
    long digits = 0;
    if (w[2] == "all") digits = 99;
    else if (!parse_number(w[2], 1, 9, &digits)) return fail("Invalid digit count");
    block.digits = static_cast<uint8_t>(digits);
    // The text gives the width in bits, the block keeps a code from 0 to 2; 3 only marks a bad
    // word and is never stored.
    block.width = w[3] == "32" ? 0 : w[3] == "16" ? 1 : w[3] == "8" ? 2 : 3;
    if (block.width == 3) return fail("Invalid value width");
    if (w.size() == 5) block.prefix = w[4];
    sect().blocks.push_back(std::move(block));
    return true;
  }

  bool zone_data(const std::string& text, ZoneData* data) {
    std::vector<std::string> w = words_of(text);
    // With the zones "2 3 4" and two columns, "3 -" becomes index 1 and kZoneNotServed. Too few or
    // too many words are an error, since the image has no count per entry.
    if (w.size() != current().columns) return fail("One zone per column expected");
    data->clear();
    for (const std::string& zone : w) {
      if (zone == "-") {
        data->push_back(kZoneNotServed);
        continue;
      }
      auto found = std::find(current().zone_names.begin(), current().zone_names.end(), zone);
      if (found == current().zone_names.end()) return fail("Unknown zone");
      data->push_back(static_cast<uint8_t>(found - current().zone_names.begin()));
    }
    return true;
  }

  bool prefix_value(const std::string& text, const ZonePrefixBlock& block, uint32_t* value) {
    // The limits stay below the all-ones value that ends a table: in an 8-bit block 254 is the
    // highest key, as 255 would cut the table short.
    long limit = block.width == 0 ? 0x7FFFFFFE : block.width == 1 ? 0xFFFE : 0xFE;
    long v = 0;
    if (!parse_number(text, 0, limit, &v)) return false;
    *value = static_cast<uint32_t>(v);
    return true;
  }

  bool entry(const std::string& text) {
    if (!has_section_) return fail("Unknown directive");
    size_t equals = text.find('=');
    if (equals == std::string::npos) return fail("Unknown directive");
    // The split is at the first '=', so a key can't contain one. The zones need no trimming
    // because they are taken apart into words.
    std::string key = trim(text.substr(0, equals)), zones = text.substr(equals + 1);
    if (closed_ || sect().type == 0 || sect().type == kZoneSectionNotServed || sect().type == kZoneSectionZones)
      return fail("No entries here");
    // Default supplies the zones for all other points and closes the section, so it must be the
    // last of its entries.
    if (key == "default") return zone_data(zones, &sect().data) && close();
    if (sect().type == kZoneSectionPrefixes) {
      if (sect().blocks.empty()) return fail("No prefix block");
      ZonePrefixBlock& block = sect().blocks.back();
      ZonePrefixEntry e;
      size_t bar = key.find('|');
      // An exact key must not contain a bar, while a range needs one: "100|199" sets low to 100
      // and high to 199. Equal ends are allowed, reversed ones are not.
      bool ok = block.kind == 1 ? bar == std::string::npos && prefix_value(key, block, &e.low)
                                : bar != std::string::npos && prefix_value(trim(key.substr(0, bar)), block, &e.low) &&
                                      prefix_value(trim(key.substr(bar + 1)), block, &e.high) && e.low <= e.high;
      if (!ok) return fail("Invalid prefix entry");
      if (!zone_data(zones, &e.data)) return false;
      block.entries.push_back(std::move(e));
      return true;
    }
    ZoneKeyedData e;
    if (sect().type == kZoneSectionCountries) {
      long id = 0;
      if (!parse_number(key, 1, INT16_MAX, &id)) return fail("Invalid country id");
      e.country = static_cast<int16_t>(id);
    } else if (sect().type == kZoneSectionPostalRanges) {
      size_t bar = key.find('|');
      if (bar == std::string::npos) return fail("A postal range is from|to");
      e.from = trim(key.substr(0, bar));
      e.to = trim(key.substr(bar + 1));
      // An empty first text would be taken as the end of the list when the image is read; the same
      // holds for an empty city below.
      if (e.from.empty() || e.to.empty()) return fail("A postal range is from|to");
    } else {
      if (key.empty()) return fail("No city");
      e.from = key;
    }
    if (!zone_data(zones, &e.data)) return false;
    sect().entries.push_back(std::move(e));
    return true;
  }

  ZoneChartSet* set_;
  std::string* message_;
  long number_ = 0;
  bool has_chart_ = false;
  bool has_section_ = false;
  bool closed_ = true;
};

bool write_index(const std::string& path, const ZoneChartSet& set, std::string* message) {
  std::string text;
  for (const ZoneChartSet::Entry& entry : set.charts) {
    char head[16];
    // The id is padded to 6 characters and followed by 6 blanks, so the list name starts at the
    // 13th character of each line, whatever the id.
    snprintf(head, sizeof head, "%-6d      ", entry.id);
    text += head + entry.list + "\r\n";
  }
  int handle = -1;
  size_t done = 0;
  bool ok = foundation::fio_create(path.c_str(), &handle) == 1;
  // A short write counts as a failure even if the call itself succeeds.
  ok = ok && foundation::fio_write(handle, text.data(), text.size(), &done) == 1 && done == text.size();
  // The close stands before ok in the condition, so an opened file is closed even after a failed
  // write, and a failed close is reported too.
  if (handle >= 0) ok = foundation::fio_close(handle) == 1 && ok;
  if (!ok) *message = "Unable to write \"" + path + "\"";
  return ok;
}

}  // namespace

bool zone_charts_parse(std::string_view text, ZoneChartSet* set, std::string* message) {
  *set = ZoneChartSet{};
  Parser parser(set, message);
  long number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    // Trimming also removes the '\r' of Windows line ends. Blank lines and those starting with '#'
    // are skipped but still counted, which keeps the numbers in messages right.
    std::string line = trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    if (line.empty() || line[0] == '#') continue;
    // After a failure the set keeps what was parsed so far, so it is only usable when this
    // function returns true.
    if (!parser.line(number, line)) return false;
  }
  return parser.finish();
}

bool zone_charts_write(const ZoneChartSet& set, const std::string& folder, foundation::ResourceFiles& files, std::string* message) {
  std::string charts_path = zone_charts_path(folder, set.key.c_str());
  std::unique_ptr<foundation::ResourceAccess> charts = files.create(foundation::native_path(charts_path.c_str()));
  if (!charts) {
    *message = "Unable to create \"" + charts_path + "\"";
    return false;
  }
  for (const ZoneChartSet::Entry& entry : set.charts) {
    if (!charts->write(entry.id, zone_chart_encode(entry.chart))) {
      *message = "Unable to write \"" + charts_path + "\"";
      return false;
    }
  }
  // Written last, so that no index is produced for charts that could not be stored.
  return write_index(zone_index_path(folder, set.key.c_str()), set, message);
}

}  // namespace ups
