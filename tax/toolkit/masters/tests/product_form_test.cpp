// The product master form: its modes, its load stages and activation, the closing question, and
// its parameter card read, checked and written.
#include <gtest/gtest.h>

#include "product_form_fixture.h"

namespace masters {
namespace {

using testing::ProductFormTest;

// Each test puts card and input files in place, opens a ProductMasterForm, drives it by
// activation, clicks, saving or closing, and reads the outcome from the shared state, the
// controls, the recorded boxes and the card store. The arranging has to come first, because
// opening loads the form at once. A new opening destroys the form before it, and controls() then
// reads the newest one. The mode picks the card: 105 the load card in parm006, 106 the update
// card, 107 the report card in parm008.
TEST_F(ProductFormTest, EachModeHasItsTitleHelpAndButtons) {
  struct Case {
    int16_t mode;
    const char* title;
    int16_t help;
    bool print_shown;
  };
  const Case cases[] = {
      {105, "Load Product Taxability File", 10, false},
      {106, "Update Product Taxability File", 9, false},
      {107, "Product Taxability File Report", 15, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ProductMasterForm& form = Open(c.mode);
    EXPECT_EQ(form.JobTitle, c.title);
    EXPECT_EQ(form.HelpContext, c.help);
    EXPECT_EQ(form.controls().Find("frmProductMaster")->caption, c.title);
    EXPECT_EQ(form.controls().Find("lblReportName")->caption, c.title);
    EXPECT_TRUE(form.controls().visible("fraInclExclStates"));
    EXPECT_EQ(form.controls().visible("cmdPrint"), c.print_shown);
    EXPECT_EQ(form.controls().visible("mnuPrint"), c.print_shown);
    // Even in mode 107, where the button is shown, it starts disabled: a fresh form has no listing
    // to print until a run has made one.
    EXPECT_FALSE(form.controls().enabled("cmdPrint"));
    EXPECT_EQ(form.controls().Find("btnHelp")->left, c.print_shown ? -1 : 3400);
  }
}

TEST_F(ProductFormTest, PlacementFollowsTheDisplay) {
  ProductMasterForm& form = Open(107);
  EXPECT_EQ(form.Placement(1280, 1024).width, 1280);
  // Placement looks at this flag at each call, so the form already open changes its answer. The
  // numbers fit a form of 80 percent width, 10 percent in from the left, and 75 percent height:
  // 1024 * 0.8 = 819.2 gives 819, 1024 * 0.1 = 102.4 gives 102, and 768 * 0.75 = 576.
  state_.Display1024x768 = true;
  const shell::Rect place = form.Placement(1024, 768);
  EXPECT_EQ(place.left, 102);
  EXPECT_EQ(place.top, 0);
  EXPECT_EQ(place.width, 819);
  EXPECT_EQ(place.height, 576);
}

// Each loading stage that fails leaves its status and message for the activation.
TEST_F(ProductFormTest, LoadStagesStopAtTheFirstFailure) {
  struct Case {
    const char* name;
    int16_t mode;
    // Called before the form is opened, while message is called after the load has ended.
    std::function<void()> arrange;
    int32_t status;
    std::function<std::string()> message;
  };
  // The loop below removes parm006 and parm008 for every case, so the first three cases lack a
  // card as well. That they end with 1001 and not kCardDefaults shows that descriptions, state
  // codes and the input file are looked at before the card.
  const Case cases[] = {
      {"no descriptions", 107, [&] { std::filesystem::remove(In("proddesc")); }, 1001,
       [&] { return "Product code file " + In("proddesc") + " not found."; }},
      {"no state codes", 107, [&] { std::filesystem::remove(In("taxstapd")); }, 1001,
       [&] { return "State code file " + In("taxstapd") + " not found."; }},
      {"no input file", 105, [&] { std::filesystem::remove(In("prodseq")); }, 1001,
       [&] { return "Unable to open required input file:\r\n" + In("prodseq"); }},
      {"no card", 107, [] {}, kCardDefaults,
       [&] {
         return In("parm008") + " does not exist.\r\nIt will be created when you save the current settings.";
       }},
      {"unreadable load card", 105, [&] { WriteFile(In("parm006"), "bad\n"); }, kCardDefaults,
       [&] { return "Error reading " + In("parm006") + "\r\nIt will be recreated when you save the current settings."; }},
      {"unreadable report card", 107, [&] { WriteFile(In("parm008"), "bad\n"); }, kCardDefaults,
       [] { return std::string("Error reading parm008 file.\r\nIt will be recreated when you save the current settings."); }},
      {"no toolkit library", 107,
       [&] {
         // The card file has to exist here; otherwise the load would end as in the missing card
         // case and not get as far as the library.
         WriteFile(In("parm008"), "card\n");
         cards_.unbound = true;
       },
       999, [] { return std::string("ERROR:  53 File not found\r\nProbably missing toolkit.dll\r\ntoolkit.so: cannot open shared object file"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases delete or spoil files and unbind the card store, so everything is put back before each
    // one. A leftover from the case before would stop the load at the wrong stage.
    MastersTest::WriteStates({"05CACALIFORNIA", "06COCOLORADO"});
    WriteProducts({{"00100", "GROCERIES"}});
    WriteFile(In("prodseq"), "");
    std::filesystem::remove(In("parm006"));
    std::filesystem::remove(In("parm008"));
    cards_ = {};
    c.arrange();
    // OpenAsIs and not Open, which would write prodseq again and undo the missing input file.
    ProductMasterForm& form = OpenAsIs(c.mode);
    EXPECT_EQ(form.LoadStatus, c.status);
    EXPECT_EQ(state_.ErrorMessage, c.message());
    // The flag must be down whichever stage ended the load, not just after a full one.
    EXPECT_FALSE(state_.ScreenFilling);
  }
}

TEST_F(ProductFormTest, AFailedLoadShowsItsMessageAndCloses) {
  std::filesystem::remove(In("taxstapd"));
  ProductMasterForm& form = Open(107);
  form.Activate();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].caption, "Product Taxability File Report");
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
  // A failed stage asks for the form to be closed. Card defaults do not: there the form stays open
  // so that the settings can be saved.
  EXPECT_TRUE(form.close_requested());
  EXPECT_FALSE(state_.RecordChanged);
}

// A missing card: one message, the defaults marked as changed, and what the user chose after it
// survives the next activation.
TEST_F(ProductFormTest, AMissingCardIsToldOnceAndChoicesSurvive) {
  ProductMasterForm& form = Open(107);
  form.Activate();
  EXPECT_EQ(owner_.boxes().size(), 1u);
  EXPECT_FALSE(form.close_requested());
  EXPECT_TRUE(state_.RecordChanged);
  EXPECT_TRUE(controls().set(job_kit::kAllProducts));
  form.Click(job_kit::kSelectProducts);
  form.selection().ToggleRow(1, false);
  form.Click("btnAddCodes");
  // Were the defaults applied at this activation too, the choice would jump back to all products.
  form.Activate();
  EXPECT_EQ(owner_.boxes().size(), 1u);
  EXPECT_TRUE(controls().set(job_kit::kSelectProducts));
  EXPECT_EQ(form.selection().SelectedCodeCount, 1);
}

TEST_F(ProductFormTest, AnAllProductsCardComesBackUnchanged) {
  StoreCard(job_kit::ProductCard::report, AllCard());
  ProductMasterForm& form = Open(107);
  EXPECT_EQ(form.LoadStatus, 1000);
  EXPECT_TRUE(controls().set(job_kit::kAllProducts));
  EXPECT_TRUE(controls().set(job_kit::kAllStates));
  EXPECT_TRUE(controls().set(job_kit::kIncludeStates));
  // Settings equal to the stored card leave nothing to save and may be run. A change turns this
  // round: Save becomes enabled and Run disabled.
  EXPECT_FALSE(controls().enabled("btnSave"));
  EXPECT_TRUE(controls().enabled("btnRun"));
  EXPECT_TRUE(controls().enabled("mnuFileOptRun"));
  EXPECT_FALSE(state_.RecordChanged);
  // With RecordChanged false the form may close without asking, hence no box at all.
  EXPECT_TRUE(form.QueryUnload());
  EXPECT_TRUE(owner_.boxes().empty());
}

TEST_F(ProductFormTest, ARangeCardShowsItsRangesAndLabels) {
  job_kit::ProductCardFields fields = AllCard();
  fields.AllProductsFlag = 'N';
  fields.RangeFlag = 'R';
  fields.StoredCodeCount = 2;
  // Codes are packed five characters each, so this is 00100 followed by 00300. The count of 2 is
  // in codes, not ranges: both together make one range.
  fields.SelectedCodes.replace(0, 10, "0010000300");
  fields.StateCount = 2;
  // A state takes two characters and may be given by letters or by number: 05 is California. The
  // selection comes out as CA before CO although the card has them the other way round.
  fields.StateCodeString.replace(0, 4, "CO05");
  StoreCard(job_kit::ProductCard::update, fields);
  ProductMasterForm& form = Open(106);
  ASSERT_EQ(form.LoadStatus, 1000) << state_.ErrorMessage;
  EXPECT_TRUE(controls().set(job_kit::kProductRange));
  EXPECT_EQ(controls().Find("lblSelectionType")->caption, "Product Ranges");
  EXPECT_TRUE(controls().visible("lblFrom1"));
  EXPECT_EQ(form.selection().lblDProdCode[1], "00300");
  EXPECT_TRUE(controls().set(job_kit::kSelectStates));
  ASSERT_EQ(form.states().SelectedStates.size(), 2u);
  EXPECT_EQ(form.states().SelectedStates[0].AlphaCode.str(), "CA");
  EXPECT_TRUE(controls().enabled("tbxDProdDesc"));
}

TEST_F(ProductFormTest, ACardWithoutStatesButExcludingFallsBackToTheDefaults) {
  job_kit::ProductCardFields fields = AllCard();
  fields.AllProductsFlag = 'N';
  // StateCount stays 0, so the card excludes states without naming one.
  fields.InclExclFlag = 'E';
  StoreCard(job_kit::ProductCard::report, fields);
  ProductMasterForm& form = Open(107);
  // The card could be read, so the status is success. The fallback is told by a box during the
  // load itself, without an activation, and the defaults count as a change still to be saved.
  EXPECT_EQ(form.LoadStatus, 1000);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Invalid parameter file. The default parameters is used."});
  EXPECT_TRUE(state_.RecordChanged);
}

// Excluding three states, saved and loaded again.
TEST_F(ProductFormTest, ExcludedStatesComeBackAsSaved) {
  ProductMasterForm& form = Open(105);
  form.Click(job_kit::kExcludeStates);
  // Clicked out of order on purpose: rows 3, 0 and 2 are saved as CANYON, that is CA, NY, ON, in
  // the order of the table and not of the clicks.
  for (int row : {3, 0, 2}) form.states().ClickAvailable(row);
  form.Click("btnAddStates");
  ASSERT_EQ(form.SaveJobParameters(), 1000) << state_.ErrorMessage;
  const job_kit::ProductCardFields& card = cards_.cards[job_kit::ProductCard::load];
  // N although no product was picked, because leaving out states already rules out an all-products
  // card.
  EXPECT_EQ(card.AllProductsFlag, 'N');
  EXPECT_EQ(card.InclExclFlag, 'E');
  EXPECT_EQ(card.StateCount, 3);
  EXPECT_EQ(card.StateCodeString.substr(0, 6), "CANYON");
  // The form looks for the card file before it reads the fields, so the file must be there for the
  // stored fields to come back.
  WriteFile(In("parm006"), "card\n");
  ProductMasterForm& again = Open(105);
  ASSERT_EQ(again.LoadStatus, 1000);
  EXPECT_TRUE(controls().set(job_kit::kExcludeStates));
  EXPECT_EQ(again.states().SelectedStates.size(), 3u);
}

TEST_F(ProductFormTest, SaveChecksComeInTheirOrder) {
  struct Case {
    const char* products;
    const char* states;
    std::string message;
  };
  const Case cases[] = {
      {job_kit::kProductRange, job_kit::kAllStates, "No product codes selected for range."},
      {job_kit::kSelectProducts, job_kit::kAllStates, "No product codes selected."},
      {job_kit::kAllProducts, job_kit::kSelectStates, "No states selected."},
  };
  ProductMasterForm& form = Open(107);
  for (const Case& c : cases) {
    form.Click(c.products);
    form.Click(c.states);
    EXPECT_EQ(form.SaveJobParameters(), 999);
    EXPECT_EQ(state_.ErrorMessage, c.message);
    EXPECT_EQ(state_.MessageStyle, 64);
  }
  // The checks run before the write, so three refused saves have left the card store untouched.
  EXPECT_TRUE(cards_.writes.empty());
  // All products with chosen states is no all-products card.
  form.states().ClickAvailable(0);
  form.Click("btnAddStates");
  ASSERT_EQ(form.SaveJobParameters(), 1000);
  EXPECT_EQ(cards_.cards[job_kit::ProductCard::report].AllProductsFlag, 'N');
  EXPECT_FALSE(state_.RecordChanged);
  cards_.refuse_writes = true;
  cards_.io_error = "*** Error (line 1 - taxtools) when Writing file parm008 - refused";
  // Saving writes even when nothing has changed since the last save, so the refusal is met here on
  // a record just stored. The store's own error text is appended to the message.
  EXPECT_EQ(form.SaveJobParameters(), 999);
  EXPECT_EQ(state_.ErrorMessage, "Unable to update Parm008 file ! \r\n" + cards_.io_error);
}

TEST_F(ProductFormTest, TheClosingQuestionSavesOrStays) {
  ProductMasterForm& form = Open(107);
  form.Activate();  // the missing card: defaults, marked as changed
  form.Click(job_kit::kSelectStates);
  // The activation has already shown a box for the missing card, so later boxes are counted from
  // here.
  const size_t before = owner_.boxes().size();
  // The answers are used up in order: Yes to the closing question, then OK to the refusal that the
  // save runs into, since no state has been chosen. A save that fails keeps the form open.
  owner_.script_answers({platform::IDYES, platform::IDOK});
  EXPECT_FALSE(form.QueryUnload());
  ASSERT_EQ(owner_.boxes().size(), before + 2);
  EXPECT_EQ(owner_.boxes()[before].text, "The current record has changed.\r\nSave changes before exiting application ?");
  // 35 is 32 + 3, in Win32 terms the question icon with Yes, No and Cancel.
  EXPECT_EQ(owner_.boxes()[before].style, 35u);
  EXPECT_EQ(owner_.boxes()[before + 1].text, "No states selected.");
  owner_.script_answers({platform::IDCANCEL});
  EXPECT_FALSE(form.QueryUnload());
  // No gives up the changes and lets the form close without a save, so the missing states no
  // longer matter.
  owner_.script_answers({platform::IDNO});
  EXPECT_TRUE(form.QueryUnload());
  form.Unload();
  EXPECT_EQ(state_.FormMode, 100);
  EXPECT_EQ(host_.pictures_shown, 1);
  EXPECT_FALSE(state_.RecordChanged);
}

TEST_F(ProductFormTest, ResetAsksWithTheModesText) {
  struct Case {
    int16_t mode;
    const char* head;
  };
  const Case cases[] = {{105, "This will set the Load Product Taxability File parameters to "},
                        {106, "This will set the Update Product Taxability File parameters to "},
                        {107, "This will set the Product Taxability File Report parameters to "}};
  for (const Case& c : cases) {
    ProductMasterForm& form = Open(c.mode);
    // Moves the form away from its defaults, so that a refused reset can be told from one carried
    // out.
    form.Click(job_kit::kSelectProducts);
    // No goes to the button and Yes to the menu entry, which both lead to the same question.
    owner_.script_answers({platform::IDNO, platform::IDYES});
    form.Click("btnReSet");
    EXPECT_TRUE(controls().set(job_kit::kSelectProducts));
    form.Click("mnuFileOptReset");
    EXPECT_TRUE(controls().set(job_kit::kAllProducts));
    EXPECT_EQ(owner_.boxes().back().text, std::string(c.head) + "\r\nits default values. Do you want to continue?");
    EXPECT_EQ(owner_.boxes().back().style, 36u);
  }
}

}  // namespace
}  // namespace masters
