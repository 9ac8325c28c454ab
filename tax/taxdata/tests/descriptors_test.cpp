// Opening, creating and closing descriptors and lists of them.
#include "keyed_test_env.h"
#include "taxdata/key_descriptions.h"

namespace taxdata {
namespace {

using testing::KeyedTest;

class DescriptorsTest : public KeyedTest {
 protected:
  // list_ points at this same descriptor, so the tests can look at desc_.handle and desc_.record
  // after calls that take the whole list.
  IoFileDesc desc_{Structure::stnexus, "npstnex", 1, 37, 10};
  IoFileDesc* list_[1] = {&desc_};
};

TEST_F(DescriptorsTest, ARecordLengthThatDiffersNamesTheStructure) {
  ASSERT_TRUE(testing::TaxFixture().write_tax_files(out_));
  // Replaces one of the good files with one of 100-byte records, which does not fit the
  // structure's length.
  ASSERT_TRUE(testing::write_record_file(out_ + "/prdstpf", 100, keys::prdstpf, {}));
  EXPECT_FALSE(taxiodb_open_product_files('r'));
  // Compared from ") when" on, which leaves out the front part of the message.
  EXPECT_EQ(std::string(taxio_error_text()).substr(std::string(taxio_error_text()).find(") when")),
            ") when comparing the length of the record in the indexed file '" + out_ +
                "/prdstpf' with the length of the data structure 'ProdStPF'.");
  for (TaxFile f : {TaxFile::prdstpf, TaxFile::prdcnpf, TaxFile::prdlopf})
    EXPECT_EQ(taxiodb_descriptor(f).handle, nullptr);  // all or none
}

TEST_F(DescriptorsTest, OpenFailuresByCause) {
  EXPECT_FALSE(netio_open_file(desc_, 'r', netio_get_dir));
  // A missing file, a bad open type and a file that is no record file each give a kind of their
  // own, so callers can tell them apart.
  EXPECT_EQ(netio_last_error().kind(), io_kind::audit_file);
  EXPECT_EQ(hint(netio_last_error()), "Possibly missing file");
  EXPECT_STREQ(netio_last_error().file_name(), (out_ + "/npstnex").c_str());

  EXPECT_FALSE(netio_open_file(desc_, 'x', netio_get_dir));
  EXPECT_EQ(netio_last_error().kind(), io_kind::layer);
  EXPECT_EQ(hint(netio_last_error()), "Invalid Open Type");

  write_file(out_ + "/npstnex.dt", "not a record file");
  EXPECT_FALSE(netio_try_open_file(desc_, 'r', netio_get_dir));
  EXPECT_EQ(netio_last_error().kind(), io_kind::busy);
  EXPECT_EQ(desc_.handle, nullptr);
}

TEST_F(DescriptorsTest, MissingFilesAreCreatedWithTheirKeys) {
  const KeyDescription keys[] = {keys::npstnex};
  ASSERT_TRUE(netio_open_files(list_, keys, 'u', netio_get_dir)) << netio_last_error().text();
  ASSERT_NE(desc_.record, nullptr);
  bool end = false;
  // The created file is empty, so the first read succeeds and reports the end at once.
  EXPECT_TRUE(taxiodb_read_record(desc_, nullptr, end, 0));
  EXPECT_TRUE(end);
  EXPECT_TRUE(netio_close_files(list_));
  EXPECT_EQ(desc_.handle, nullptr);

  // Leftovers of an earlier create are replaced.
  std::filesystem::remove(out_ + "/npstnex.dt");
  ASSERT_TRUE(netio_create_file(desc_, keys::npstnex, netio_get_dir)) << netio_last_error().text();
}

TEST_F(DescriptorsTest, ACreateFailureGivesTheRecordLibrarysText) {
  // A key description that starts with a continuation entry has no key to continue. The record
  // library refuses it with 344, which must arrive both as the detail and in the text.
  const recfile::KeyDescEntry continuation_first[] = {{0, 20, 0x20}, {-1, 0, 0}};
  EXPECT_FALSE(netio_create_file(desc_, continuation_first, netio_get_dir));
  EXPECT_EQ(netio_last_error().kind(), io_kind::record_file);
  EXPECT_EQ(netio_last_error().detail(), 344u);
  const std::string text = netio_last_error().text();
  EXPECT_NE(text.find("when Allocating file " + out_ + "/npstnex - Error  344"), std::string::npos) << text;

  // A later failure of the record library leaves the recorded text as it was.
  EXPECT_FALSE(recfile::isam_open((out_ + "/none").c_str(), 0x42));
  // The text has to be kept when the error is recorded; fetched from the library only on request,
  // it would now describe the failed open above.
  EXPECT_EQ(netio_last_error().text(), text);
}

TEST_F(DescriptorsTest, AListThatFailsMidwayIsClosedWhole) {
  ASSERT_TRUE(testing::TaxFixture().write_tax_files(out_));
  std::filesystem::remove(out_ + "/taxlopf.dt");
  EXPECT_FALSE(taxiodb_open_taxmst_files('r'));
  // The files behind these two descriptors are present, so the null handles show that a failure on
  // taxlopf leaves none of the list open.
  EXPECT_EQ(taxiodb_descriptor(TaxFile::taxstpf).handle, nullptr);
  EXPECT_EQ(taxiodb_descriptor(TaxFile::taxcnpf).handle, nullptr);
  EXPECT_NE(std::string(taxio_last_error().file_name()).find("taxlopf"), std::string::npos);
  EXPECT_EQ(hint(taxio_last_error()), "Possibly missing file");
}

TEST_F(DescriptorsTest, ASharedOpenBesideAnother) {
  ASSERT_TRUE(testing::TaxFixture().write_tax_files(out_));
  // The settings are written whole, so both directories are repeated beside BT_SHARE.
  write_ini("[QLTTAX]\nQLTIN=" + in_ + "\nQLTOUT=" + out_ + "\nBT_SHARE=Yes\n");
  // A second descriptor for taxstpf, a file the list below already holds open. Sharing has to let
  // both stand side by side.
  IoFileDesc second{Structure::TSTaxMst, "taxstpf", 1, 188, 10};
  ASSERT_TRUE(taxiodb_open_taxmst_files('r')) << taxio_error_text();
  ASSERT_TRUE(taxiodb_open_file(second, 'r', taxio_get_dir)) << taxio_error_text();
  EXPECT_TRUE(taxiodb_close_file(second));
}

}  // namespace
}  // namespace taxdata
