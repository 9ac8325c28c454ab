// The certification's build in this process, on a fixture day and a shipper table of the test's
// own: what message 3 leaves in the spool job when it answers 180, and that the job's page files
// go with the document.
#include <filesystem>
#include <string>
#include <vector>

#include "formats/frame/day_document.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/tables/shipper_table.h"
#include "pkgperil/certification.h"
#include "ups_document_bench.h"

namespace ups_document_test {
namespace {

// Runs certification_build and frame_send_page directly, without a server. SetUp prepares what a
// server would supply: a spool directory, a shipper table and the request and reply token lists.
// The working directory and the environment belong to the whole process, so TearDown puts both
// back.
class CertificationBuild : public UpsDocumentBench {
 protected:
  void SetUp() override {
    UpsDocumentBench::SetUp();
    // A fatal failure in the base's SetUp ends just that function, so it has to be asked for here
    // before root_ is used.
    if (HasFatalFailure()) return;
    previous_ = std::filesystem::current_path();
    spool_ = root_ / "spool";
    setenv("KESMOOR_SPOOL", spool_.c_str(), 1);
    const foundation::UpsShipperRecord shipper = hazardous_shipper();
    // The table holds exactly one record, so its record size is that of the whole byte block.
    table_.record_size = sizeof shipper;
    const auto bytes = bench_test::bytes_of(shipper);
    table_.records.assign(bytes.begin(), bytes.end());
    request_ = foundation::tok_init_instance();
    reply_ = foundation::tok_init_instance();
  }
  void TearDown() override {
    foundation::tok_dispose_instance(request_);
    foundation::tok_dispose_instance(reply_);
    std::filesystem::current_path(previous_);
    unsetenv("KESMOOR_SPOOL");
    UpsDocumentBench::TearDown();
  }

  // The reply's items, a print command as "<n>".
  std::vector<std::string> reply_items() {
    // The loop has no upper bound: it ends at the first position for which the id is 0. Items with
    // other ids are skipped without ending it, so the indexes used in the test count lines and
    // print commands together.
    std::vector<std::string> items;
    const char* text = nullptr;
    for (uint32_t n = 0;; ++n) {
      const int16_t id = foundation::tok_get_string(reply_, 0, n, &text);
      if (id == 0) break;
      if (id == kPrintCmd) items.push_back("<" + std::string(text) + ">");
      if (id == kData) items.push_back(text);
    }
    return items;
  }

  std::filesystem::path previous_;
  std::filesystem::path spool_;
  foundation::ShipperTable table_;
  TokenList* request_ = nullptr;
  TokenList* reply_ = nullptr;
};

// Status 180 does not mean an empty document: the head and the certification text are still built
// and can be sent.
TEST_F(CertificationBuild, ADayWithoutHazardousPackagesStillBuildsItsCertification) {
  const std::string day = write_packages_day({{consignee_package(1), {}}, {consignee_package(2), {}}});
  std::filesystem::current_path(work());  // a day is a bare name of the server's directory
  foundation::tok_add_string(request_, kId, day.c_str());
  // The page length of the printer; 66 lines leave 52 to the report, 14 fewer, just as 30 leave 16
  // in the pages test.
  foundation::tok_add_string(request_, kPrintCmd, "66");
  const foundation::FormatHostData host{&table_, nullptr};
  void* slot = nullptr;
  // The slot owns the document and the reference merely points into it, so nothing may use the
  // reference once the slot is freed.
  auto& document = *fmtframe::frame_new_document<pkgperil::CertificationDocument>(&slot);
  EXPECT_EQ(pkgperil::certification_build(document, request_, &host), 180);
  EXPECT_EQ(document.lines_per_page, 52);
  ASSERT_EQ(fmtframe::frame_send_page(&document, reply_), 0);
  std::vector<std::string> items = reply_items();
  // An assertion rather than an expectation, because the checks below index up to item 16.
  ASSERT_EQ(items.size(), 17u);
  EXPECT_EQ(items[0], "<1>");
  EXPECT_EQ(items[1], "<6>");
  EXPECT_NE(items[4].find("SHIPPER'S CERTIFICATION FOR HAZARDOUS MATERIALS"), std::string::npos);
  EXPECT_EQ(items[11],
            "  CERTIFICATION:  This is to certify that the above materials are properly classified, "
            "described, packaged, marked,");
  EXPECT_EQ(items[16], "<1>");
  // Files must be seen in the spool before the document is freed; otherwise the empty directory
  // afterwards would prove nothing.
  EXPECT_FALSE(std::filesystem::is_empty(spool_));
  fmtframe::frame_free_document<pkgperil::CertificationDocument>(&slot);
  EXPECT_EQ(slot, nullptr);
  EXPECT_TRUE(std::filesystem::is_empty(spool_)) << "the page files go with the document";
}

}  // namespace
}  // namespace ups_document_test
