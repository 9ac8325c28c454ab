// PKGQUOTE as a process with DENSEMRK.FMT in its format directory: a package stored on a manifest
// list and printed by its bundle on a ZPL printer, the label's barcodes read back.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "label_oracles.h"
#include "package_fixture.h"
#include "pkgquote_fixture.h"

namespace {

using pkgquote_test::code_of;
using pkgquote_test::Reply;
using pkgquote_test::Request;
using pkgquote_test::value_of;

// The numbers in this row open a request, as its first field with an empty value; those below are
// fields of requests and replies.
constexpr int kItem = 6, kPrint = 10, kStart = 13, kLock = 267, kModify = 269, kEnd = 246;
constexpr int kListId = 244, kShipper = 220, kService = 78, kPackaging = 65, kWeight = 88, kShipDate = 80;
constexpr int kInvoice = 247, kConsignee = 331, kManifest = 54, kTracking = 94, kBundle = 304;
constexpr int kFormat = 151, kPrinter = 155, kStock = 117, kData = 153;
constexpr int kAutoTracking = 270, kFirstTracking = 273, kLastTracking = 277;

class PkgquoteLabel : public pkgquote_test::PkgquoteProcess {
 protected:
  void SetUp() override {
    PkgquoteProcess::SetUp();
    // The base class must have set up root_ before the copy, and the format module must be in
    // place before the server starts in the last step.
    std::filesystem::copy_file(pkgquote_test::bin_dir() + "/DENSEMRK.FMT", root_ / "formats" / "DENSEMRK.FMT");
    seed();
    start_hub();
    ASSERT_TRUE(start_server());
  }
};

TEST_F(PkgquoteLabel, ABandedPackagePrintsItsLabelByBundle) {
  // The order matters: the shipper's tracking range is set after the lock, the list is started
  // before the package is stored on it, and the reply that ends the list gives the bundle number.
  const std::vector<Reply> replies = ask({
      {{kLock, ""}, {kShipper, "1"}},
      {{kModify, ""}, {kShipper, "1"}, {kAutoTracking, "True"}, {kFirstTracking, "1000"}, {kLastTracking, "9999999"}},
      {{kStart, ""}, {kManifest, "True"}, {kListId, "51"}},
      {{kItem, ""}, {kListId, "51"}, {kShipper, "1"}, {kService, "1"}, {kPackaging, "1"}, {kWeight, "5"},
       {kShipDate, pkgquote_test::ship_date()}, {kInvoice, "INV-1"}, {kConsignee, pkgquote_test::chicago()}},
      {{kEnd, ""}, {kListId, "51"}},
  });
  ASSERT_EQ(replies.size(), 5u);
  for (const Reply& reply : replies) ASSERT_EQ(code_of(reply), 0) << value_of(reply, pkgquote_test::kMessage);
  const std::string tracking = value_of(replies[3], kTracking);
  const std::string bundle = value_of(replies[4], kBundle);
  ASSERT_EQ(tracking.size(), 18u);
  ASSERT_NE(bundle, "<none>");

  // Printing needs a second exchange, because the bundle number is known only from the replies to
  // the first.
  const Reply printed = ask_one({{kPrint, ""}, {kBundle, bundle}, {kFormat, "DENSEMRK.1"}, {kPrinter, "10010"},
                                 {kStock, "19"}});
  ASSERT_EQ(code_of(printed), 0) << value_of(printed, pkgquote_test::kMessage);
  const std::string label = value_of(printed, kData);
  ASSERT_EQ(value_of(printed, kData, 1), "<none>") << "one package, one label";
  EXPECT_NE(label.find("^FD1 OF 1^FS"), std::string::npos) << label;
  EXPECT_NE(label.find("^FDUPS GROUND^FS"), std::string::npos);
  // The tracking barcode: "1Z" (and the shipper number when it has letters), the switch to subset
  // C, the digits; the postal barcode "420" and the ZIP code.
  const size_t kept = tracking.find_first_not_of("0123456789", 2) == std::string::npos ? 2 : 8;
  EXPECT_NE(label.find("^FD>:" + tracking.substr(0, kept) + ">5" + tracking.substr(kept) + "^FS"), std::string::npos)
      << label;
  // The consignee's five-digit ZIP code stands alone in the barcode, while the MaxiCode message
  // below pads it to nine digits, 606010000.
  EXPECT_NE(label.find("^FD>;42060601^FS"), std::string::npos);
  // Without the tools the test ends here with a plain return and not a skip, so the checks made
  // above still count as its result.
  if (!densemrk_test::have_tool("zint") || !densemrk_test::have_tool("ZXingReader")) return;
  // The message carries the tracking number without its shipper and service characters, as "1Z"
  // and the last eight. The shipper's six follow as an item of their own, and the service stands
  // before as 003.
  const std::string message = "[)>\x1e" "01\x1d" "96606010000\x1d" "840\x1d" "003\x1d" "1Z" + tracking.substr(10) +
                              "\x1d" "UPSN\x1d" + tracking.substr(2, 6) + "\x1d" "362\x1d\x1d" "1/1\x1d" "5\x1d"
                              "Y\x1d\x1d" "CHICAGO\x1d" "IL\x1e\x04";
  EXPECT_EQ(densemrk_test::zpl_maxicode_read(label, root_.string()), message);
}

}  // namespace
