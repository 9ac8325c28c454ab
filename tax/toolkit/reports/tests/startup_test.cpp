// Start-up of the conversion window: the company and location lists, the first product code and
// its ranges, and every failure shown once at activation.
#include <stdlib.h>

#include <filesystem>

#include "prodconv_fixture.h"
#include "taxdata/testing/fixture_builder.h"

namespace reports::testing {
namespace {

using taxdata::testing::conversion;

// A successful start fills the lists and the first product's ranges, and clears LoadingControls at
// the end. Company items keep their twenty characters with the padding, so texts are trimmed
// before they are compared. Default stands last, after the locations from the file.
TEST_F(ProdConvTest, LoadsCompaniesLocationsProductsAndTheFirstRanges) {
  ProdCodeConv& w = Open();
  ASSERT_EQ(w.StatusCode, shell::kSuccess) << host_.state_.ErrorMessage;
  EXPECT_FALSE(host_.state_.LoadingControls);
  EXPECT_EQ(host_.state_.FormMode, shell::kModeProductCodeConversion);
  const ProdConvControls& c = w.controls();
  ASSERT_EQ(c.cbxCompIDs.items.size(), 2u);
  EXPECT_EQ(c.cbxCompIDs.items[0].size(), 20u);
  EXPECT_EQ(Trim(c.cbxCompIDs.text), "ACME");
  std::vector<std::string> locations;
  for (const auto& item : c.cbxBusLocIDs.items) locations.push_back(Trim(item));
  EXPECT_EQ(locations, (std::vector<std::string>{"HQ", "WEST", "Default"}));
  EXPECT_EQ(Trim(c.lblDCurProd), "00010");
  EXPECT_EQ(host_.state_.ProdDescTable.size(), static_cast<std::size_t>(kFixtureProducts));
  EXPECT_EQ(host_.state_.ProdDescTable[0].Selected, 1);
  EXPECT_FALSE(c.btnSave);
  EXPECT_FALSE(c.mnuSave);
  EXPECT_TRUE(host_.state_.ReportsObject);
  EXPECT_TRUE(owner_.boxes().empty());

  // The focus is looked at after activation, the step that places it on the lower code.
  ASSERT_TRUE(w.Form_Activate());
  EXPECT_EQ(w.controls().focus, Focus::lower_code);
  EXPECT_FALSE(w.controls().btnReport_visible);
  EXPECT_FALSE(w.controls().btnFileUtilities_visible);
}

TEST_F(ProdConvTest, PlacesItselfByTheDisplayFlag) {
  host_.state_.Display1024x768 = true;
  ProdCodeConv& large = Open();
  // The product is cut to a whole number after the twips are multiplied in. At 15 twips to the
  // pixel the width would be 11980, from 11980.8, and the left edge (15360 - 11980) / 2 = 1690.
  // Rounding in pixels first would give another width.
  EXPECT_EQ(large.controls().placement.width, static_cast<int>(0.78 * 1024 * kTwipsPerPixel));
  EXPECT_EQ(large.controls().placement.height, static_cast<int>(0.75 * 768 * kTwipsPerPixel));
  EXPECT_EQ(large.controls().placement.left, (1024 * kTwipsPerPixel - large.controls().placement.width) / 2);
  host_.state_.Display1024x768 = false;
  ProdCodeConv& full = Open();
  EXPECT_EQ(full.controls().placement.left, 0);
  EXPECT_EQ(full.controls().placement.width, 1024 * kTwipsPerPixel);
}

TEST_F(ProdConvTest, UnreadableIniIsShownOnceAtActivationAndFreesTheLoadingFlag) {
  // The section has no QLTIN entry, and the message must name it.
  WriteIni("[QLTTAX]\nQLTOUT=" + Dir("out") + "\n");
  ProdCodeConv& w = Open();
  EXPECT_NE(w.StatusCode, shell::kSuccess);
  // The flag is cleared on the failing path too; left set, it would tell the rest of the program
  // that loading still goes on.
  EXPECT_FALSE(host_.state_.LoadingControls);
  EXPECT_TRUE(owner_.boxes().empty());
  EXPECT_FALSE(w.Form_Activate());
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].caption, "Product Code Conversion");
  EXPECT_EQ(owner_.boxes()[0].style, 48u);
  EXPECT_NE(owner_.boxes()[0].text.find("QLTIN"), std::string::npos) << owner_.boxes()[0].text;
}

// Each case breaks one step of the start. Opening records the failure in StatusCode without a box,
// and Form_Activate then shows the stored text and returns false.
TEST_F(ProdConvTest, StartupFailuresShowTheirTextsOnceAtActivation) {
  const std::string closing = "Unable to close company profile file !\r\n";
  struct Case {
    const char* name;
    std::function<void()> arrange;
    ConversionBinder binder;
    std::string text;  // the whole text, or its start when prefix
    bool prefix;
    unsigned style;
  };
  // A prefix case compares just the start of the text, where more may follow it. Style 0 means
  // that the style is not checked.
  const std::vector<Case> cases = {
      {"txnexadm missing", [&] { std::filesystem::remove(Dir("in") + "/txnexadm"); }, FaultyNexbase,
       "Missing file txnexadm in the " + Dir("in") + " directory.", false, 0},
      {"profiles do not open", [] { Faults().nio_open = true; }, FaultyNexbase,
       "Unable to open company profile file !", true, 16},
      {"no company master", [&] { WriteDatabase({conversion("ACME", "HQ", "1", "", "00010")}, false); }, FaultyNexbase,
       "No company master records exist in the company profile file.\r\nYou must add at least one company record in "
       "Domica to use\r\nProduct Code Conversion",
       false, 64},
      {"no profile for the locations", [] { Faults().no_location_records = true; }, FaultyNexbase,
       "No company master records exist in the company profile file.", false, 64},
      {"library missing", [] {}, MissingNexbase, "ERROR: 53 File not found\r\nProbably missing NEXBASE.so", false, 16},
      {"product file missing", [&] { std::filesystem::remove(Dir("in") + "/proddesc"); }, FaultyNexbase,
       "Product code file " + Dir("in") + "/proddesc not found.", false, 16},
      {"conversion file does not open", [] { Faults().pcc_open = true; }, FaultyNexbase,
       "Unable to open product code conversion file !\r\n", true, 16},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The order matters: faults, input files and database are restored first, then arrange breaks
    // one of them, and the window opens last. MessageStyle is cleared so that a style left by the
    // case before cannot pass for this one's.
    Faults() = NexbaseFaults{};
    WriteInputFiles();
    WriteDatabase();
    host_.state_.MessageStyle = 0;
    test.arrange();
    // Boxes gather in owner_ over the cases, so the count is compared with its value before the
    // opening.
    const std::size_t before = owner_.boxes().size();
    ProdCodeConv& w = Open(test.binder);
    EXPECT_EQ(w.StatusCode, shell::kFailure);
    EXPECT_FALSE(host_.state_.LoadingControls);
    EXPECT_EQ(owner_.boxes().size(), before);
    EXPECT_FALSE(w.Form_Activate());
    ASSERT_EQ(owner_.boxes().size(), before + 1);
    const auto box = owner_.boxes().back();
    if (test.prefix) {
      EXPECT_EQ(box.text.substr(0, test.text.size()), test.text) << box.text;
    } else {
      EXPECT_EQ(box.text, test.text);
    }
    if (test.style != 0) {
      EXPECT_EQ(box.style, test.style);
    }
    EXPECT_EQ(box.caption, "Product Code Conversion");
  }
}

TEST_F(ProdConvTest, AFailedCloseOfTheProfilesIsAddedToTheText) {
  Faults().nio_close = true;
  ProdCodeConv& w = Open(FaultyNexbase);
  // The lists were read: the window opens, the text waits in the message.
  EXPECT_EQ(w.StatusCode, shell::kSuccess);
  // A text in ErrorMessage does not mean that the start failed; StatusCode decides that.
  EXPECT_EQ(host_.state_.ErrorMessage.rfind("Unable to close company profile file !\r\n", 0), 0u)
      << host_.state_.ErrorMessage;
}

// With nothing changed or marked the window may close at once. Form_Unload then hands the form
// mode back to the main window, shows its pictures once, empties the product table and clears
// ReportsObject, so nothing of this window remains in the shared state checked here.
TEST_F(ProdConvTest, UnloadGivesTheMainWindowBackAndEmptiesTheTables) {
  ProdCodeConv& w = Open();
  ASSERT_TRUE(w.Form_QueryUnload());
  w.Form_Unload();
  EXPECT_EQ(host_.pictures_shown, 1);
  EXPECT_EQ(host_.state_.FormMode, shell::kModeMainWindow);
  EXPECT_TRUE(host_.state_.ProdDescTable.empty());
  EXPECT_FALSE(host_.state_.ReportsObject);
}

}  // namespace
}  // namespace reports::testing
