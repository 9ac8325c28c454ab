// Code 128 fields with the module's subset switches inserted, checked by a decoder of the
// families' start and switch codes written apart from the engine (code128_check.py).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "label_fixture.h"
#include "formats/engine/label_primitives.h"

namespace labelengine {
namespace {

// One segment of a symbol's data: the characters, then the subset the next segment is in.
struct Segment {
  const char* characters;
  char next;  // 0: the last segment
};

struct Symbol {
  int16_t kind;
  std::vector<Segment> segments;
};

const Symbol kSymbols[] = {
    {kCode128C, {{"1234", 'B'}, {"AB-x", 'C'}, {"5678", 'A'}, {"XY_", 0}}},
    {kCode128B, {{"ab{}", 'C'}, {"12", 'A'}, {"Z", 0}}},
    {kCode128A, {{"AB ", 'B'}, {"cd", 'A'}, {"E", 'C'}, {"00", 0}}},
    {kUccEan128, {{"42012345", 'B'}, {"X", 0}}},
};

const struct Family {
  const char* name;
  uint16_t model;
} kFamilies[] = {{"DPL", 10001}, {"ZPL", 10010}, {"SBPL", 10024}, {"EXCL", 10025}};

char start_subset(int16_t kind) { return kind == kCode128A ? 'A' : kind == kCode128B ? 'B' : 'C'; }

std::string hex(const std::string& text) {
  std::string out;
  char pair[3];
  for (unsigned char c : text) {
    std::snprintf(pair, sizeof pair, "%02x", c);
    out += pair;
  }
  return out;
}

class Code128Test : public LabelTest {
 protected:
  // The command text of one Code 128 symbol in the family's language.
  std::string symbol_text(const Family& family, const Symbol& symbol) {
    open(family.model);
    std::string data;
    char subset = start_subset(symbol.kind);
    for (const Segment& segment : symbol.segments) {
      data += segment.characters;
      if (segment.next == 0) break;
      char shift[4];
      EXPECT_EQ(lbl_code128_shift(job_, error_, subset, segment.next, shift), 1);
      data += shift;
      subset = segment.next;
    }
    mark();
    EXPECT_EQ(lbl_barcode(job_, error_, 40, 88, 0, symbol.kind, 15, 30, 100, 320, data.c_str()), 1);
    return since_mark();
  }

  // The checker's exit status over the records and what it printed.
  int check(const std::string& records, std::string* report) {
    write_file("fields.txt", records);
    std::string command = "python3 '" LABEL_TEST_DIR "/code128_check.py' '" + dir_ + "/fields.txt'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char chunk[1024];
    for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) report->append(chunk, got);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(Code128Test, EveryCharacterIsLegalInItsSubset) {
  std::string records;
  for (const Family& family : kFamilies)
    for (const Symbol& symbol : kSymbols) records += std::string(family.name) + " " + hex(symbol_text(family, symbol)) + "\n";
  std::string report;
  EXPECT_EQ(check(records, &report), 0) << report;
}

// The checker itself finds what is wrong: odd digits in subset C, lower case in subset A.
TEST_F(Code128Test, CheckerRefusesBadFields) {
  std::string records;
  for (const Family& family : kFamilies) {
    records += std::string(family.name) + " " + hex(symbol_text(family, {kCode128C, {{"123", 0}}})) + "\n";
    records += std::string(family.name) + " " + hex(symbol_text(family, {kCode128A, {{"ab", 0}}})) + "\n";
  }
  std::string report;
  EXPECT_EQ(check(records, &report), 1);
  for (const char* problem : {"odd digits '123'", "'a' in subset A"})
    EXPECT_NE(report.find(problem), std::string::npos) << problem << "\n" << report;
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 12) << report;
}

}  // namespace
}  // namespace labelengine
