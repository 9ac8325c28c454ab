// Lines A, B and C of a hazardous package, column by column: the wrapped shipping name, class
// and label types, the identification number split after its letters, the service marks and
// the receiver.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pkgperil/certification.h"

namespace pkgperil {
namespace {

// The array's size is deduced from the field, so a text too long for it is cut and still ends in a
// null character.
template <size_t N>
void set(char (&field)[N], const char* text) {
  std::snprintf(field, N, "%s", text);
}

ups::UpsHazardousItem item(const char* id, const char* name, const char* hazard_class, const char* labels) {
  // Zeroed first, so a field not set below reads as an empty text. Group and mass are the same for
  // each item; the cases vary the other four fields.
  ups::UpsHazardousItem out{};
  set(out.hazid, id);
  set(out.name, name);
  set(out.hazclass, hazard_class);
  set(out.group, "II");
  set(out.mass, "5 L");
  set(out.label, labels);
  return out;
}

// City and service are the parameters because the receiver column and the service marks depend on
// them.
UpsPackageRecord package(int16_t service, const char* city = "Chicago") {
  UpsPackageRecord out{};
  out.service = service;
  out.haz = 1;
  set(out.consignee.company, "Lakeside Tool Supply");
  set(out.consignee.city, city);
  set(out.consignee.state, "IL");
  return out;
}

// The columns of a line: name 45, class 11, number 7, group 6, mass 10, labels 20, service 9,
// receiver 25.
std::string column(const std::string& line, int index) {
  // The widths add up to 133, the length of a full line. Column 2, for example, starts at 45 + 11
  // = 56 and takes 7 characters. The third line can be shorter than that, so the tests compare it
  // whole.
  static const int widths[] = {45, 11, 7, 6, 10, 20, 9, 25};
  size_t at = 0;
  for (int n = 0; n < index; ++n) at += static_cast<size_t>(widths[n]);
  return line.substr(at, static_cast<size_t>(widths[index]));
}
// The text must not be longer than the width: the subtraction is unsigned and would wrap to a huge
// count.
std::string padded(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

TEST(CertificationLines, ALongNameFillsAllThreeLinesAndAShortOneOnlyTheFirst) {
  const char* hundred =
      "Environmentally hazardous substance, liquid, n.o.s. (contains petroleum distillates) for testing use";
  ASSERT_EQ(std::string(hundred).size(), 100u);
  auto lines = certification_lines(package(1), item("UN3082", hundred, "9", "Miscellaneous"));
  ASSERT_EQ(lines[0].size(), 133u);
  ASSERT_EQ(lines[1].size(), 133u);
  // The name breaks between words: this piece has 44 characters, and "n.o.s." would no longer fit
  // in 45. The second piece has 43, and "testing" moves to the third line.
  EXPECT_EQ(column(lines[0], 0), padded("Environmentally hazardous substance, liquid,", 45));
  EXPECT_EQ(column(lines[1], 0), padded("n.o.s. (contains petroleum distillates) for", 45));
  // The third line carries nothing but the rest of the name and is not padded, so a short name
  // leaves it empty.
  EXPECT_EQ(lines[2], "testing use");

  lines = certification_lines(package(1), item("UN1263", "Paint", "3", "Flammable liquid"));
  EXPECT_EQ(column(lines[0], 0), padded("Paint", 45));
  // The second line keeps its blank name column even without text, since the columns after it must
  // stay in place.
  EXPECT_EQ(column(lines[1], 0), std::string(45, ' '));
  EXPECT_EQ(lines[2], "");
}

TEST(CertificationLines, TheIdentificationNumberLettersAboveItsDigits) {
  struct Case {
    const char* id;
    const char* letters;
    const char* digits;
  };
  // Blanks before the letters and between letters and digits are dropped, however many there are.
  // A lone letter leaves the digits blank, and an empty number leaves both pieces blank at full
  // width.
  const Case cases[] = {
      {" UN 1993", "UN", "1993"}, {"UN1993", "UN", "1993"}, {"NA  9189", "NA", "9189"}, {"U", "U", ""}, {"", "", ""},
  };
  for (const Case& c : cases) {
    const auto lines = certification_lines(package(1), item(c.id, "Paint", "3", "Flammable liquid"));
    EXPECT_EQ(column(lines[0], 2), padded(c.letters, 7)) << c.id;
    EXPECT_EQ(column(lines[1], 2), padded(c.digits, 7)) << c.id;
  }
}

TEST(CertificationLines, ClassAndLabelsInTwoPiecesGroupAndMassOnLineA) {
  // Both texts break at a word. "2.1 Flammable" would need 13 of 11 columns, so the class breaks
  // after "2.1"; "Flammable gas" is also 13 long, so "gas" is dropped. "Flammable liquid," takes
  // 17 of the 20 label columns and leaves no room for "Poison".
  const auto lines =
      certification_lines(package(1), item("UN1263", "Paint", "2.1 Flammable gas", "Flammable liquid, Poison gas"));
  EXPECT_EQ(column(lines[0], 1), padded("2.1", 11));
  EXPECT_EQ(column(lines[1], 1), padded("Flammable", 11));
  EXPECT_EQ(column(lines[0], 3), padded("II", 6));
  EXPECT_EQ(column(lines[1], 3), std::string(6, ' '));
  EXPECT_EQ(column(lines[0], 4), padded("5 L", 10));
  EXPECT_EQ(column(lines[1], 4), std::string(10, ' '));
  EXPECT_EQ(column(lines[0], 5), padded("Flammable liquid,", 20));
  EXPECT_EQ(column(lines[1], 5), padded("Poison gas", 20));
}

TEST(CertificationLines, ServiceMarksAndTheReceiver) {
  struct Case {
    int16_t service;
    const char* marks;
  };
  // The mark stands at offset 0, 2, 4 or 6 of the nine columns, and several services share an
  // offset: 4 and 25, or 2, 3 and 24. Service 11 has no mark and leaves the column blank.
  const Case cases[] = {{1, "X        "}, {8, "  X      "}, {4, "    X    "},  {25, "    X    "},
                        {2, "      X  "}, {3, "      X  "}, {24, "      X  "}, {11, "         "}};
  for (const Case& c : cases) {
    const auto lines = certification_lines(package(c.service), item("UN1263", "Paint", "3", "Flammable liquid"));
    EXPECT_EQ(column(lines[0], 6), c.marks) << c.service;
    EXPECT_EQ(column(lines[1], 6), std::string(9, ' ')) << c.service;
    EXPECT_EQ(column(lines[0], 7), padded("Lakeside Tool Supply", 25));
  }
  // The city is cut, not the state: its first 15 characters and ", IL" make 19, padded to 25.
  const auto lines = certification_lines(package(1, "North Chicago Heights"), item("UN1263", "Paint", "3", "None"));
  EXPECT_EQ(column(lines[1], 7), padded("North Chicago H, IL", 25));
}

}  // namespace
}  // namespace pkgperil
