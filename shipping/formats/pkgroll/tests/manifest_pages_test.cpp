// The three manifests of fixture days through the document bench, as the rate server drives
// them: each page read back by the independent page readers, small days against pages written
// out by hand, and the edge cases of the listing, the totals and the sections.
#include <fstream>
#include <sstream>

#include "manifest_fixture.h"
#include "ups/charts/ups_chart_table.h"

namespace manifest_test {
namespace {

std::string golden(const std::string& name) {
  std::ifstream in(std::string(PKGROLL_TEST_DIR "/golden/") + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of the listing that begin with a line number, margin removed.
std::vector<std::string> listing_lines(const std::string& pages) {
  std::vector<std::string> out;
  for (const std::string& line : lines_of(pages))
    if (line.size() > 9 && line[6] != ' ' && line.compare(7, 2, "  ") == 0 && line[0] == ' ') out.push_back(line);
  return out;
}

class Manifests : public ManifestBench {};

TEST_F(Manifests, ASmallStandardDayPageByPage) {
  UpsPackageRecord ground = package(1, 1, 4200, 710);
  UpsPackageRecord home = package(2, 1, 1001, 845);
  home.consignee.flags = 1;
  home.cod_amount = 12500;
  home.cod_charge = 500;
  UpsPackageRecord letter = package(3, 2, 500, 1550);
  letter.pkg_type = kUpsPkgLetter;
  letter.declared_value = 300;
  letter.declared_units = 2;
  letter.declared_charge = 70;
  std::vector<uint8_t> pickup(60, 0);  // four numbers of 15 bytes: basic, hundredweight, GroundSaver, ...
  std::memcpy(pickup.data(), "BASIC000000001", 14);
  std::memcpy(pickup.data() + 15, "CWT00000000002", 14);
  const std::string day = write_day({ground, home, letter}, {{1, pickup}});
  resources_[1] = template_resource({"UPS PICKUP SUMMARY  ;2                       ACCOUNT ;1      ",
                                     "PICKUP RECORD ;3              DATE ;6      ",
                                     "PACKAGES ;18     GROUND ;50      NEXT DAY AIR LETTERS ;58    ",
                                     "CHARGES ;19           COD ;20           DV ;21           TOTAL ;22          ",
                                     "",  // ends the template
                                     "never printed"});
  ASSERT_TRUE(start()) << log();
  std::string pages;
  ASSERT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 0) << log();
  EXPECT_EQ(pages, golden("standard_small.txt"));
}

}  // namespace
}  // namespace manifest_test
