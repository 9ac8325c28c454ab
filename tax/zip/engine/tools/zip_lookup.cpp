// Answers one zip request through QLTZIP.so over a zip data set in DIRECTORY: the text files
// (zipstapd, zipvalzp, zpexseq) and the record files, which it first builds from the load lines of
// "zipseq" and "cntyseq" when "zipindx" is missing. QLTZIP.INI in the Windows directory is set to
// name DIRECTORY for ZIPIN and ZIPOUT. Prints the return code and the entries.
//
//   zip_lookup DIRECTORY STATE [ZIP [CITY]]
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ini.h"
#include "platform/module.h"
#include "zip/engine/qltzip.h"
#include "recfile/isam.h"
#include "zip/io/errors.h"
#include "zip/io/testing/zip_fixture.h"
#include "zip/io/zipioseq.h"

namespace {

template <std::size_t N>
void put(char (&field)[N], const char* text) {
  std::memset(field, ' ', N);
  const std::size_t n = std::strlen(text);
  std::memcpy(field, text, n < N ? n : N);
}

// The record files from the load lines, through the zip layer.
bool build_record_files() {
  std::vector<zipio::ZipLoadLine> zips;
  std::vector<zipio::CountyLine> counties;
  bool end = false;
  zipio::ZipTextFile zipseq("zipseq");
  if (!zipseq.open()) return false;
  for (zipio::ZipLoadLine line; zipio::zipioseq_read_load_line(zipseq, line, end);) zips.push_back(line);
  if (!zipseq.close() || !end) return false;
  zipio::ZipTextFile cntyseq("cntyseq");
  if (!cntyseq.open()) return false;
  for (zipio::CountyLine line; zipio::zipioseq_read_county_line(cntyseq, line, end);) counties.push_back(line);
  if (!cntyseq.close() || !end) return false;
  return zipio::testing::write_zip_record_files(zips, counties);
}

// A field without its trailing blanks (a NUL ends it).
std::string text(const char* field, std::size_t n) {
  std::string s(field, strnlen(field, n));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

const char* given(int argc, char** argv, int i) { return argc > i && argv[i][0] != '\0' ? argv[i] : "-"; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: zip_lookup DIRECTORY STATE [ZIP [CITY]]\n");
    return 2;
  }
  const char* directory = argv[1];
  if (!platform::write_private_profile_string("QLTZIP", "ZIPIN", directory, "QLTZIP.INI") ||
      !platform::write_private_profile_string("QLTZIP", "ZIPOUT", directory, "QLTZIP.INI")) {
    std::fprintf(stderr, "zip_lookup: cannot write QLTZIP.INI: %s\n", std::strerror(errno));
    return 1;
  }
  if (!recfile::isam_file_exists((std::string(directory) + "/zipindx").c_str()) && !build_record_files()) {
    std::fprintf(stderr, "zip_lookup: %s\n", zipio::zipio_error_text());
    return 1;
  }

  const char* bin = std::getenv("BIN_DIR");
  const std::string library = bin != nullptr && *bin != '\0' ? std::string(bin) + "/QLTZIP.so" : "QLTZIP.so";
  static platform::Module& engine = *new platform::Module;  // loaded until the process ends
  if (!engine.load(library)) {
    std::fprintf(stderr, "zip_lookup: %s\n", platform::module_error().c_str());
    return 1;
  }
  auto* open = engine.function<decltype(ZIPOPEN)>("ZIPOPEN");
  auto* lookup = engine.function<decltype(ZIPGENALIGNED)>("ZIPGENALIGNED");
  auto* close = engine.function<decltype(ZIPCLOSE)>("ZIPCLOSE");
  auto* last_error = engine.function<decltype(POSTIVA_IO_ERR)>("POSTIVA_IO_ERR");
  if (!open || !lookup || !close || !last_error) {
    std::fprintf(stderr, "zip_lookup: %s\n", platform::module_error().c_str());
    return 1;
  }

  char error[ZIP_ERROR_TEXT_MAX + 1];
  const int opened = open(ZIP_FC_OPEN_WITH_COUNTY);
  if (opened != ZIP_RC_OK) {
    std::fprintf(stderr, "zip_lookup: the engine did not open (code %d): %s\n", opened, last_error(error));
    close();
    return 1;
  }
  ZipSearchRec request;
  put(request.state, argv[2]);
  put(request.zip, argc > 3 ? argv[3] : "");
  put(request.zip_ext, "");
  put(request.city, argc > 4 ? argv[4] : "");
  // A Canadian postal code of six characters carries its last one in the add-on.
  if (argc > 3 && std::strlen(argv[3]) == 6) request.zip_ext[0] = argv[3][5];
  static Zip020Entry entries[ZIP_MAX_ENTRIES];
  int32_t code = -1;
  lookup(&request, &code, entries);
  close();

  std::printf("Request %s %s %s: return code %d\n", argv[2], given(argc, argv, 3), given(argc, argv, 4), code);
  for (const Zip020Entry& e : entries) {
    if (e.zip[0] == ' ') break;
    std::printf("  %s %s %s geo %s, %s, county %s %s%s\n", text(e.state_code, 2).c_str(), text(e.zip, 5).c_str(),
                text(e.range_end, 5).c_str(), text(e.geo, 2).c_str(), text(e.city, 26).c_str(),
                text(e.county_code, 3).c_str(), text(e.county_name, 26).c_str(),
                e.city_limits == '*' ? " (outside city limits)" : "");
  }
  return 0;
}
