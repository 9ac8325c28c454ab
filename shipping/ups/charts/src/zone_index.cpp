/*
 * Finds the zone chart for a service and an origin ZIP code in a folder of paired files, an index
 * (.IDX) and a resource file of charts (.RSC). The service number picks the file name shared by
 * the pair, and the first three digits of the origin ZIP are looked up in the index text to get a
 * chart id. That id is then read from the resource file. The steps run in that order, and the
 * first one that fails ends the load with a message and an empty chart. The index is parsed as
 * views into the text read from disk, so that text must outlive the search.
 */
#include "ups/charts/zone_index.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/base/file_io.h"
#include "foundation/base/native_path.h"
#include "foundation/tables/address_record.h"

namespace ups {
namespace {

constexpr size_t kIndexLineMax = 200;
constexpr size_t kOriginAddressBytes = 233;  // the standard record without its 2 bytes of padding
constexpr size_t kListColumn = 12;  // the list starts at character 13

struct ServiceKey {
  int16_t service;
  const char* key;
};

// Several services may share one key: 2 and 24 both lead to NDA.IDX and NDA.RSC. A service that is
// not in this table cannot load a chart.
constexpr ServiceKey kKeys[] = {
    {1, "GND"}, {2, "NDA"}, {24, "NDA"}, {3, "NDS"}, {4, "2DA"}, {8, "3DA"}, {10, "STDCAMX"}, {13, "WEXP"}, {14, "WEPD"}, {25, "2AM"},
};

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool three_digits(std::string_view text, int* value) {
  if (text.size() != 3) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  *value = (text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0');
  return true;
}

// Takes entries such as "300-303" or "303" between commas, with both ends of a range included; a
// single number is a range of one. An entry that is not made of three-digit numbers is passed over
// and the rest of the list is still tried.
bool list_holds(std::string_view list, int prefix) {
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view entry = trim(list.substr(0, comma));
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    int low = 0, high = 0;
    size_t dash = entry.find('-');
    bool ok = dash == std::string_view::npos
                  ? three_digits(entry, &low) && three_digits(entry, &high)
                  : three_digits(trim(entry.substr(0, dash)), &low) && three_digits(trim(entry.substr(dash + 1)), &high);
    if (ok && low <= prefix && prefix <= high) return true;
  }
  return false;
}

// The id stands in the first six columns, blanks allowed around it. Five digits at most keep
// strtol far from overflow, and the range check then keeps the value within int16_t: "32767"
// passes, "32768" does not.
std::optional<int16_t> line_chart_id(std::string_view line) {
  std::string id(trim(line.substr(0, 6)));
  if (id.empty() || id.size() > 5) return std::nullopt;
  for (char c : id)
    if (c < '0' || c > '9') return std::nullopt;
  long value = std::strtol(id.c_str(), nullptr, 10);
  if (value < 1 || value > INT16_MAX) return std::nullopt;
  return static_cast<int16_t>(value);
}

// Appends to the caller's string and does not clear it. After a failed read the string may hold
// part of the file, so the result must be checked before the text is used.
bool read_text_file(const std::string& path, std::string* text) {
  int handle = -1;
  if (foundation::fio_open(path.c_str(), 0, &handle) != 1) return false;
  char buffer[4096];
  bool ok = true;
  for (;;) {
    size_t done = 0;
    if (foundation::fio_read(handle, buffer, sizeof buffer, &done) != 1) {
      ok = false;
      break;
    }
    // A successful read of zero bytes is the end of the file, not an error.
    if (done == 0) break;
    text->append(buffer, done);
  }
  foundation::fio_close(handle);
  return ok;
}

std::string formatted(const char* format, const std::string& value) {
  // The 64 extra bytes are for the fixed words of the format and the final zero; a longer format
  // would have its message cut by snprintf.
  std::vector<char> buffer(value.size() + 64);
  snprintf(buffer.data(), buffer.size(), format, value.c_str());
  return buffer.data();
}

}  // namespace

// The caller must supply at least 233 readable bytes. The record is zeroed first, so the bytes
// beyond the copy are defined, and strnlen copes with a postal field filled to its last byte.
ZoneOrigin zone_origin_of(const uint8_t* address) {
  StandardAddressRecord record{};
  std::memcpy(&record, address, kOriginAddressBytes);
  return {record.zip_number, std::string(record.postal, strnlen(record.postal, sizeof record.postal))};
}

const char* zone_service_key(int16_t service) {
  for (const ServiceKey& entry : kKeys)
    if (entry.service == service) return entry.key;
  return nullptr;
}

std::string zone_index_path(const std::string& folder, const char* key) { return folder + "\\" + key + ".IDX"; }
std::string zone_charts_path(const std::string& folder, const char* key) { return folder + "\\" + key + ".RSC"; }

// The first line that lists the prefix wins, so the order of lines matters. A line without a
// usable id is passed over, but one of 12 characters or fewer, a blank line included, ends the
// search.
std::optional<int16_t> zone_index_find(std::string_view index_text, int prefix) {
  while (!index_text.empty()) {
    size_t end = index_text.find_first_of("\r\n");
    std::string_view line = index_text.substr(0, end);
    if (end == std::string_view::npos) {
      index_text = std::string_view();
    } else {
      // CR LF must be removed as one line end. Taking only the CR would leave an empty line in
      // front of the LF, and an empty line stops the search.
      index_text.remove_prefix(end + (index_text[end] == '\r' && end + 1 < index_text.size() && index_text[end + 1] == '\n' ? 2 : 1));
    }
    line = line.substr(0, kIndexLineMax);
    if (line.size() <= kListColumn) return std::nullopt;
    std::optional<int16_t> id = line_chart_id(line);
    if (id && list_holds(line.substr(kListColumn), prefix)) return id;
  }
  return std::nullopt;
}

// Returns 1 with the chart filled, or 0 with the chart empty and the message set. On success the
// message is left as it was.
int zone_load_for_zip(int16_t service, const ZoneOrigin& origin, const std::string& folder, foundation::ResourceFiles& files,
                      std::vector<uint8_t>* chart, std::string* message) {
  chart->clear();
  const char* key = zone_service_key(service);
  if (key == nullptr) {
    *message = "Service does not allow loading zone charts";
    return 0;
  }
  std::string index_path = zone_index_path(folder, key);
  std::string index;
  if (!read_text_file(index_path, &index)) {
    *message = formatted("Unable to open \"%s\"", index_path);
    return 0;
  }
  // The number holds nine digits, ZIP+4 without the dash, so the division leaves the first three:
  // 303010000 / 1000000 = 303.
  std::optional<int16_t> id = zone_index_find(index, static_cast<int>(origin.zip_number / 1000000));
  if (!id) {
    *message = formatted("No zone chart found for ZIP Code %s", origin.postal);
    return 0;
  }
  std::string charts_path = zone_charts_path(folder, key);
  std::unique_ptr<foundation::ResourceAccess> charts = files.open(foundation::native_path(charts_path.c_str()));
  if (!charts) {
    *message = formatted("Unable to log \"%s\"", charts_path);
    return 0;
  }
  std::optional<std::vector<uint8_t>> found = charts->read(*id);
  // A resource that exists but has no bytes is reported like a missing one, so a result of 1
  // always comes with a chart that is not empty.
  if (!found || found->empty()) {
    *message = formatted("No zone chart found for ZIP Code %s", origin.postal);
    return 0;
  }
  *chart = std::move(*found);
  return 1;
}

}  // namespace ups
