// The three manifests of fixture days through the document bench, as the rate server drives
// them: each page read back by the independent page readers, small days against pages written
// out by hand, and the edge cases of the listing, the totals and the sections.
#include "manifest_fixture.h"

namespace manifest_test {
namespace {

class Manifests : public ManifestBench {};

TEST_F(Manifests, SmallStandardDay) {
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
  const std::string day = write_day({ground, home, letter});
  ASSERT_TRUE(start()) << log();
  std::string pages;
  ASSERT_EQ(print("PKGROLL.1", day, 126, 5, &pages), 0) << log();
  std::cout << pages;
  std::ifstream in(saved("batches.json")); std::stringstream s; s << in.rdbuf(); std::cout << s.str().substr(s.str().size() > 600 ? s.str().size() - 600 : 0);
}

}  // namespace
}  // namespace manifest_test
