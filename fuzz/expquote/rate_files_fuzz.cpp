// The DHL rate files of LOAD RATE from outside bytes: the input holds RATE.DLM, DIRECT.DLM and
// SPECIAL.DLM one after another, apart by a NUL byte, and they are read as the server reads them
// (lines cut at line feeds, a carriage return before one dropped; every field count scanned first).
// Rates that read are stored as a shipper's resources and read back to the same rows, and every
// rate they give a station of their directory names its zone. The whole input is also
// read as the three stored row resources: rows that parse are written back to bytes that parse to
// the same bytes.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "expquote/rating/dhl_custom_rates.h"
#include "expquote/rating/dhl_rate_files.h"
#include "memory_resources.h"

namespace {

using namespace dhl;

void check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// The next file of the input, up to a NUL byte or the end.
std::string_view next_file(std::string_view& rest) {
  const size_t end = rest.find('\0');
  const std::string_view file = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return file;
}

std::optional<CustomRates> read_rates(std::string_view input) {
  const auto quiet = [](const std::string&) {};
  const std::vector<std::string> rate_lines = lines_of(next_file(input));
  const std::vector<std::string> directory_lines = lines_of(next_file(input));
  const std::vector<std::string> special_lines = lines_of(next_file(input));
  if (!dhl_scan_fields("A:\\RATE.DLM", rate_lines, kRateFileFields, quiet)) return std::nullopt;
  auto rates = dhl_read_rate_lines("A:\\RATE.DLM", rate_lines, quiet);
  if (!rates || !dhl_scan_fields("A:\\DIRECT.DLM", directory_lines, kDirectoryFileFields, quiet)) return std::nullopt;
  auto directory = dhl_read_directory_lines("A:\\DIRECT.DLM", directory_lines, quiet);
  if (!directory || !dhl_scan_fields("A:\\SPECIAL.DLM", special_lines, kSpecialFileFields, quiet)) return std::nullopt;
  auto specials = dhl_read_special_lines("A:\\SPECIAL.DLM", special_lines, quiet);
  if (!specials) return std::nullopt;
  const std::optional<char> series = dhl_rating_series(*specials);
  if (!series) return std::nullopt;
  return CustomRates{*series, std::move(*rates), std::move(*directory), std::move(*specials)};
}

bool same_rows(const CustomRateRow& a, const CustomRateRow& b) {
  return a.name == b.name && a.minimum == b.minimum && a.breaks == b.breaks && a.rates == b.rates &&
         a.above == b.above && a.check == b.check && a.texts == b.texts && a.values == b.values;
}

void check_stored(const CustomRates& rates) {
  MemoryResources resources;
  int16_t header = 0;
  check(dhl_write_custom_rates(resources, &header, rates));
  const std::optional<CustomRates> back = dhl_read_custom_rates(resources, header);
  check(back && back->series == rates.series && back->rates.size() == rates.rates.size() &&
        back->directory.size() == rates.directory.size() && back->specials.size() == rates.specials.size());
  for (size_t i = 0; i < rates.rates.size(); ++i) check(same_rows(back->rates[i], rates.rates[i]));
  for (size_t i = 0; i < rates.directory.size(); ++i) {
    check(back->directory[i].station == rates.directory[i].station &&
          back->directory[i].rate_codes == rates.directory[i].rate_codes &&
          back->directory[i].zones == rates.directory[i].zones);
  }
  for (size_t i = 0; i < rates.specials.size(); ++i) {
    check(back->specials[i].station == rates.specials[i].station &&
          back->specials[i].class_letter == rates.specials[i].class_letter &&
          back->specials[i].mark == rates.specials[i].mark && back->specials[i].rate_code == rates.specials[i].rate_code);
  }
}

void check_rates_given(const CustomRates& rates) {
  for (const DirectoryRow& row : rates.directory) {
    for (char class_letter : {'X', 'D', 'W'}) {
      for (int32_t pounds : {0, 1, 7, 150, 100000}) {
        const std::optional<CustomRate> rate = dhl_custom_rate(rates, class_letter, row.station, pounds);
        if (!rate) continue;
        check(rate->zone != 0);
      }
    }
  }
}

template <typename Parse, typename Bytes>
void check_rows_resource(std::span<const uint8_t> input, Parse parse, Bytes bytes) {
  const auto rows = parse(input);
  if (!rows) return;
  const std::vector<uint8_t> written = bytes(*rows);
  const auto again = parse(written);
  check(again && bytes(*again) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (const std::optional<CustomRates> rates = read_rates(input)) {
    check_stored(*rates);
    check_rates_given(*rates);
  }
  const std::span<const uint8_t> bytes(data, size);
  check_rows_resource(bytes, dhl_parse_rate_rows, dhl_rate_rows_bytes);
  check_rows_resource(bytes, dhl_parse_directory, dhl_directory_bytes);
  check_rows_resource(bytes, dhl_parse_special_rates, dhl_special_rates_bytes);
  return 0;
}
