// The pickup summary template's fields filled in place: the values the fields name, unknown
// numbers, and values that meet the end of the line buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/server/print_spool.h"
#include "pkgroll/manifest_report.h"

namespace pkgroll {
namespace {

class TemplateFill : public ::testing::Test {
 protected:
  void SetUp() override {
    document_.kind = kStandardManifest;
    std::snprintf(document_.shipper.head.company, sizeof document_.shipper.head.company, "Kestrel Outfitters");
    std::snprintf(document_.shipper.head.address1, sizeof document_.shipper.head.address1, "12 Harbor Road");
    std::snprintf(document_.shipper.head.city, sizeof document_.shipper.head.city, "Atlanta");
    std::snprintf(document_.shipper.head.state, sizeof document_.shipper.head.state, "GA");
    std::snprintf(document_.shipper.head.postal, sizeof document_.shipper.head.postal, "30301");
    std::snprintf(document_.shipper.account, sizeof document_.shipper.account, "A12B34");
    std::snprintf(document_.shipper.cwt_account, sizeof document_.shipper.cwt_account, "C98D76");
    std::snprintf(document_.pickup_number, sizeof document_.pickup_number, "12345678901234");
    foundation::DateRec date{2026, 12, 28, 0, 0, 0, 0};
    document_.ship_day = foundation::date_to_long(date);
    totals_.packages = 12;
    totals_.charges = 123456;
    totals_.cod_charges = -350;
    totals_.declared_charges = 70;
    totals_.category_packages[0] = 9;
    totals_.category_packages[13] = 3;
  }
  std::string filled(const std::string& line, size_t capacity = kSpoolLineSize) {
    std::string buffer(capacity + 8, '#');  // the bytes after the buffer show any overrun
    std::memcpy(buffer.data(), line.c_str(), std::min(line.size() + 1, capacity));
    buffer[capacity - 1] = '\0';
    manifest_fill_template(document_, totals_, buffer.data(), capacity);
    EXPECT_EQ(buffer.substr(capacity), std::string(8, '#')) << "written past the buffer";
    return buffer.c_str();
  }

  ManifestDocument document_;
  ManifestTotals totals_{};
};

TEST_F(TemplateFill, FieldsTakeTheirValuesInPlace) {
  struct Case {
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"Shipper ;1       end", "Shipper A12B34   end"},
      {";2                    |", "Kestrel Outfitters    |"},
      {"No. ;3              |", "No. 12345678901234  |"},
      {";4              ;5  |", "12 Harbor Road      |"},  // an empty address line 2 blanks its code
      {"Date ;6        |", "Date 12/28/26  |"},
      {";7                   |", "Atlanta, GA  30301   |"},
      {"Pkgs ;18    |", "Pkgs      12|"},
      {";19          |;20          |;21          |;22          |",
       "      1234.56|        -3.50|         0.70|      1231.76|"},
      {"Ground ;50     Expedited ;63    ", "Ground       9 Expedited       3"},
      {"a;99    b;    c;64  d", "a       b     c     d"},  // unknown numbers and a bare ";" go blank
      {"no fields at all", "no fields at all"},
  };
  for (const Case& c : cases) EXPECT_EQ(filled(c.line), c.expected) << c.line;
}

TEST_F(TemplateFill, TheHundredweightManifestNamesItsOwnShipperNumber) {
  document_.kind = kHundredweightManifest;
  document_.hundredweight = true;
  EXPECT_EQ(filled("Shipper ;1      "), "Shipper C98D76  ");
}

TEST_F(TemplateFill, ValuesStopAtTheEndOfTheBuffer) {
  // A field at the very end of a full line: the value runs to the last byte and no further.
  const std::string full = std::string(kSpoolLineSize - 4, '.') + ";2";
  const std::string line = filled(full);
  EXPECT_EQ(line.size(), kSpoolLineSize - 1);
  EXPECT_EQ(line.substr(kSpoolLineSize - 4), "Kes");
  // Values longer than the room the template left are cut at the capacity given.
  EXPECT_EQ(filled("x;22", 8), "x      ");  // the blanks before the amount fill the room
  EXPECT_EQ(filled("x;2", 8), "xKestre");
  EXPECT_EQ(filled(";2", 5), "Kest");
  EXPECT_EQ(filled(";2;2;2", 64), "Kestrel Outfitters");
  // A value holding a field code of its own is not filled again.
  std::snprintf(document_.shipper.head.company, sizeof document_.shipper.head.company, "A;1 B");
  EXPECT_EQ(filled(";2      ;1      "), "A;1 B   A12B34  ");
}

}  // namespace
}  // namespace pkgroll
