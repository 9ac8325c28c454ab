// Zip data sets from text lines, the record files made through the zip layer.
#include "zip/io/testing/zip_fixture.h"

#include <cstring>
#include <fstream>

#include "zip/io/directories.h"
#include "zip/io/zipiodb.h"

namespace zipio::testing {
namespace {

// Turns short text lines into blank-padded records and writes them out as a zip data set. A line
// is split from the front, one word per fixed-width field, and what is left becomes the last
// field. Text files go straight into ZIPIN, while records pass through the zip layer's create,
// open, add and close, the zip master before the county file.
template <std::size_t N>
void set(char (&field)[N], std::string_view text) {
  // Fields carry no NUL: short text is padded with blanks and long text is cut, so "36" in a
  // five-character field becomes "36   ".
  std::memset(field, ' ', N);
  if (!text.empty()) std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

// The next blank-separated word of text, taken off its front.
std::string_view word(std::string_view& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    text = {};
    return {};
  }
  text.remove_prefix(start);
  // The last word has no blank after it, so find gives npos and min turns that into the length of
  // the text.
  const std::size_t end = std::min(text.find(' '), text.size());
  const std::string_view w = text.substr(0, end);
  text.remove_prefix(end);
  return w;
}

std::string_view rest(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

bool write_lines(const char* name, const std::vector<std::string>& lines) {
  PathBuffer path;
  if (!zipio_get_dir(name, path, kZipIn)) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << '\n';
  // Closing before the test makes a failed flush count as a write failure.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

ZipLoadLine zip_line(std::string_view text) {
  ZipLoadLine line;
  std::memset(&line, ' ', sizeof line);
  set(line.state_code, word(text));
  set(line.zip, word(text));
  set(line.geo, word(text));
  set(line.county_code, word(text));
  set(line.city, rest(text));
  return line;
}

CountyLine county_line(std::string_view text) {
  CountyLine line;
  std::memset(&line, ' ', sizeof line);
  set(line.state_code, word(text));
  set(line.county_code, word(text));
  set(line.county_name, rest(text));
  return line;
}

bool write_zip_record_files(const std::vector<ZipLoadLine>& zips, const std::vector<CountyLine>& counties) {
  bool duplicate = false;
  bool ok = zipiodb_create_zip() && zipiodb_open_zip('u');
  for (std::size_t i = 0; ok && i < zips.size(); ++i) ok = zipiodb_add_zip(zips[i], duplicate);
  // The close stands before ok so that it runs even after a failed add.
  ok = zipiodb_close_zip() && ok;
  if (!ok) return false;
  ok = zipiodb_create_county() && zipiodb_open_county('u');
  for (std::size_t i = 0; ok && i < counties.size(); ++i) ok = zipiodb_add_county(counties[i], duplicate);
  return zipiodb_close_county() && ok;
}

bool ZipFixture::write_text_files() const {
  return write_lines("zipstapd", states_) && write_lines("zipvalzp", ranges_) && write_lines("zpexseq", exceptions_);
}

}  // namespace zipio::testing
