// Ranges added and saved in the window, converted by the tax engine's reading of the file.
#include <cstring>

#include "prodconv_fixture.h"
#include "taxdata/tax_files.h"

namespace reports::testing {
namespace {

// The engine's conversion of a user code of ACME at HQ: its five-character code, or "" when none.
std::string Converted(const char* user_code) {
  char company[20];
  char location[13];
  char code[25];
  char out[25];
  std::memset(company, ' ', sizeof company);
  std::memset(location, ' ', sizeof location);
  std::memset(code, ' ', sizeof code);
  std::memcpy(company, "ACME", 4);
  std::memcpy(location, "HQ", 2);
  std::memcpy(code, user_code, std::strlen(user_code));
  EXPECT_TRUE(taxdata::taxiodb_open_prodconv());
  const int found = taxdata::taxiodb_convert_product_code(company, location, code, out);
  taxdata::taxiodb_close_prodconv();
  return found == taxdata::kConversionFound ? std::string(out, 5) : std::string();
}

TEST_F(ProdConvTest, SavedRangesAreConvertedByTheEngine) {
  WriteDatabase({});
  ProdCodeConv& w = Open();
  Add("A100", "A199");
  owner_.script_answers({platform::IDYES});
  w.tbxDProdCode_Click(1);  // 00020, saving A100-A199 on the way
  EXPECT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes().back().text, "The current set of user codes have changed. \r\nSave changes before loading a new set ?");
  Add("B5", "");
  ASSERT_TRUE(w.btnSave_Click());
  ASSERT_TRUE(w.Form_QueryUnload());
  w.Form_Unload();

  // Reopened, the ranges are read back from the file.
  ProdCodeConv& again = Open();
  EXPECT_EQ(RowLowers()[0], "A100");
  again.tbxDProdCode_Click(1);
  EXPECT_EQ(RowLowers()[0], "B5");

  EXPECT_EQ(Converted("A150"), "00010");
  EXPECT_EQ(Converted("A100"), "00010");
  EXPECT_EQ(Converted("A199"), "00010");
  EXPECT_EQ(Converted("B5"), "00020");
  EXPECT_EQ(Converted("A200"), "");

  // A clash with the saved single code, from another product code.
  again.tbxDProdCode_Click(2);
  Add("B5", "");
  EXPECT_EQ(owner_.boxes().back().text,
            "This code has already been assigned to Levrant product code 00020    \r\nOnly one Levrant product code "
            "can be mapped to a particular user code.");
}

TEST_F(ProdConvTest, DeletingALocationLeavesTheOtherRecords) {
  ProdCodeConv& w = Open();
  w.ChooseLocation(LocationIndex("WEST"));
  w.set_delete_dialog([&](DeleteDialogOptions& options) {
    options.choose(DeleteScope::location);
    w.btnDeleteOK_Click();
  });
  owner_.script_answers({platform::IDYES});
  w.btnDelete_Click();
  const auto records = FileRecords();
  EXPECT_EQ(records.size(), 8u);
  for (const auto& record : records) EXPECT_NE(Trim(std::string_view(record.business_location, 13)), "WEST");
  EXPECT_EQ(Converted("150"), "00010");
}

}  // namespace
}  // namespace reports::testing
