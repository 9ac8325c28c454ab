// The scratch environment of the keyed-file tests: QLTIN with a state file, QLTOUT for the record
// files, and every file of the layers closed at the end.
#pragma once

#include "taxdata/nexus_files.h"
#include "taxdata/tax_files.h"
#include "taxdata/testing/fixture_builder.h"
#include "test_env.h"

namespace taxdata::testing {

class KeyedTest : public TaxdataTest {
 protected:
  void SetUp() override {
    TaxdataTest::SetUp();
    in_ = dir("in");
    out_ = dir("out");
    write_ini("[QLTTAX]\nQLTIN=" + in_ + "\nQLTOUT=" + out_ + "\n");
    write_file(in_ + "/taxstapd", "05CACalifornia\n06COColorado\n52CNCanada\n");
  }

  void TearDown() override {
    taxiodb_close_product_files();
    taxiodb_close_taxmst_files();
    taxiodb_close_prodconv();
    netio_close_nexus_files();
    TaxdataTest::TearDown();
  }

  std::string hint(const IoErrorRecord& record) {
    const std::string text = const_cast<IoErrorRecord&>(record).text();
    return text.substr(text.rfind(" - ") + 3);
  }

  std::string in_;
  std::string out_;
};

}  // namespace taxdata::testing
