// The nexus code descriptions read from nexdesc, looked up by code, and offered by a state's
// local administration code.
#include <algorithm>

#include "nexus_pages_fixture.h"

namespace nexus::testing {
namespace {

using NexusDescriptionsTest = NexusPagesTest;

TEST_F(NexusDescriptionsTest, ALineIsTakenWhenItsLeadingNumberIsBelowSix) {
  // The leading two characters are read as a number and letters count as 0, which is why "AB" is
  // taken while "06", "7 " and "12" are not. The empty line is dropped as well.
  WriteFile("nexdesc", "06Six\n7 Seven\n 3Blank three\nABLetters\n05Five\n\n12Twelve\n01One\n01One again\n");
  ASSERT_EQ(form_->ReadNexusDesc(), shell::kSuccess);
  std::vector<std::string> codes;
  for (const NexusDescEntry& entry : form_->arrNexusDesc) codes.push_back(entry.Code + "=" + entry.Desc);
  EXPECT_EQ(codes, (std::vector<std::string>{" 3=Blank three", "AB=Letters", "05=Five", "01=One", "01=One again"}));
  // The longest description taken is "Blank three": 5 + 1 + 5 = 11 characters.
  EXPECT_EQ(form_->iMaxNexusDescLen, 11);
  // Of two lines with one code the later one is the description; " 3" is no "03".
  EXPECT_EQ(form_->LookupNexusDesc("01"), "One again");
  EXPECT_EQ(form_->LookupNexusDesc("03"), "");
  EXPECT_EQ(form_->LookupNexusDesc(" 3"), "Blank three");
}

TEST_F(NexusDescriptionsTest, ReadingFailsWithTheFilesPathOrWhenNothingIsTaken) {
  struct Case {
    const char* name;
    const char* content;  // null: no file
    std::string message;
    int16_t style;
  } cases[] = {
      {"missing", nullptr, "Nexus code description file " + qltin_ + "/nexdesc not found.", 16},
      {"only six and up", "06Six\n7 Seven\n99x\n", "Nexus description file was opened but found to be empty.", 1},
  };
  for (const Case& c : cases) {
    // The fixture has already written a nexdesc, so it must go first, or the missing-file case
    // would find it.
    std::remove((qltin_ + "/nexdesc").c_str());
    if (c.content) WriteFile("nexdesc", c.content);
    EXPECT_EQ(form_->ReadNexusDesc(), shell::kFailure) << c.name;
    EXPECT_EQ(state().ErrorMessage, c.message) << c.name;
    EXPECT_EQ(form_->iMsgStyle, c.style) << c.name;
  }
}

TEST_F(NexusDescriptionsTest, TheAdministrationCodeDecidesWhichCodesAreOffered) {
  WriteFile("nexdesc", "00None\n01One\n02Two\n03Three\n04Four\n05Five\nXXLetters\n");
  ASSERT_EQ(form_->ReadNexusDesc(), shell::kSuccess);
  struct Case {
    int admin;
    std::vector<std::string> offered;
  } cases[] = {
      {1, {"None", "One", "Two", "Three", "Four", "Five", "Letters"}},
      {0, {"None", "One", "Two", "Letters"}},
      {2, {}},
      {7, {}},
  };
  // All cases use one form, so each call must also withdraw what the call before it offered: after
  // code 0 offers four, code 2 must leave none. Letters count as 0 and so fall below 3, which is
  // why "Letters" is offered under code 0.
  for (const Case& c : cases) {
    form_->DisplayNexusDesc(c.admin);
    std::vector<std::string> offered;
    for (const NexusDescEntry& entry : form_->arrNexusDesc) {
      if (entry.Offered) offered.push_back(entry.Desc);
    }
    EXPECT_EQ(offered, c.offered) << c.admin;
    EXPECT_EQ(form_->iSelNexusDescIndex, -1);
    // None is dropped: past five rows the panel scrolls.
    const int count = static_cast<int>(c.offered.size());
    // Seven descriptions offered give a maximum of 7 - 5 = 2; four give -1, which is held at 0.
    EXPECT_EQ(form_->Bar("vscrlNexDesc")->maximum, std::max(count - 5, 0)) << c.admin;
  }
}

TEST_F(NexusDescriptionsTest, AdministrationCodesComeFromTheFirstLineOfTxlocadm) {
  std::remove((qltin_ + "/txlocadm").c_str());
  EXPECT_EQ(form_->ReadLocalAdminCodes(), shell::kFailure);
  EXPECT_EQ(state().ErrorMessage, "Local admin code file " + qltin_ + "/txlocadm not found.");
  // The second line differs from the first so that reading past the first would show.
  WriteFile("txlocadm", "0000100\n1111111\n");
  EXPECT_EQ(form_->ReadLocalAdminCodes(), shell::kSuccess);
  EXPECT_EQ(form_->sLocalAdminCodes, "0000100");
  // The INI file is read again on each call, so taking QLTIN out of it makes the same form fail,
  // now with a message that names the setting.
  WriteIni("[qlttax]\n");
  EXPECT_EQ(form_->ReadLocalAdminCodes(), shell::kFailure);
  EXPECT_NE(state().ErrorMessage.find("QLTIN"), std::string::npos);
}

}  // namespace
}  // namespace nexus::testing
