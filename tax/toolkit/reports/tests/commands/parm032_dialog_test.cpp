// The TAX032 selection dialog: the stored selection restored, the six kinds and the controls each
// leaves enabled, OK's checks and the values it hands over, the parameter reset, the product code
// rows with their one mark, the Select and Reset Selection pair, and the 33-character window.
#include "reports/parm032_dialog.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "report_commands_fixture.h"

namespace reports {
namespace {

using testing::Nexbase;
using testing::Padded;

// Forty characters: the window shows the first 33.
const std::string kLong = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";

// Drives the dialog by its handlers and checks three places: the controls by name, the marks in
// state_.ProdDescTable, and what arrives in form_.handed.
class Parm032DialogTest : public testing::ReportCommandsTest {
 protected:
  Parm032DialogTest() {
    state_.FormMode = 126;
    Nexbase().profiles = {{'N', "ACME", "WEST"}, {'Y', "ACME", "HQ"}, {'Y', "ZEBRA", "MAIN"}};
    // Seven products for five rows, so the vertical bar has two steps to go. Only the first
    // description is longer than the 33-character window, which makes the horizontal scrolling
    // visible.
    WriteProducts({{"00100", kLong},
                   {"00200", "CLOTHING"},
                   {"00300", "CANDY"},
                   {"00400", "SOFT DRINKS"},
                   {"00500", "NEWSPAPERS"},
                   {"00600", "MEDICINE"},
                   {"00700", "TOOLS"}});
  }
  // The stored selection as the report form keeps it.
  void Store(const std::string& cust, const std::string& invoice, char reason, const std::string& location,
             const std::string& user_code, const std::string& tax_code) {
    // Fixed positions, so each field has to be padded to its width. After the seven-character tag
    // come 20 for the company, 20 for the customer, 20 for the invoice and one for the reason
    // flag: the customer starts at offset 27, the invoice at 47, the flag at 67.
    form_.rec2 = "TAX0322" + Padded("COMPANY", 20) + Padded(cust, 20) + Padded(invoice, 20) + std::string(1, reason);
    // Here the location starts at offset 7, the user code at 20 and the tax code at 45, with one
    // blank closing the record at 50.
    form_.rec3 = "TAX0323" + Padded(location, 13) + Padded(user_code, 25) + Padded(tax_code, 5) + " ";
  }
  // Destroys the dialog of an earlier call, so older references end here. Store, WriteProducts and
  // changes to the Nexbase state must come first, since the load works from them.
  Parm032Dialog& Open() {
    dialog_ = std::make_unique<Parm032Dialog>(state_, form_, &owner_, testing::FakeNexbase);
    dialog_->Form_Load(15360, 11520);
    return *dialog_;
  }
  std::vector<std::string> Codes() const {
    std::vector<std::string> codes;
    for (const ProdCodeRow& row : dialog_->rows()) codes.push_back(row.code);
    return codes;
  }
  std::vector<std::string> Descriptions() const {
    std::vector<std::string> texts;
    for (const ProdCodeRow& row : dialog_->rows()) texts.push_back(row.description);
    return texts;
  }
  // One number for each table entry, not for each row shown, so a mark scrolled out of view is
  // still seen.
  std::vector<int> Marks() const {
    std::vector<int> marks;
    for (const shell::ProductEntry& entry : state_.ProdDescTable) marks.push_back(entry.Selected);
    return marks;
  }
  // Joins the names of all set options with "+". Two options on at once give a text such as
  // "obtnReason+obtnLocation", which equals no single name and so fails the comparison.
  std::string SelectedOption() const {
    std::string chosen;
    for (const char* option : kParm032Options)
      if (dialog_->controls().set(option)) chosen += chosen.empty() ? option : std::string("+") + option;
    return chosen;
  }
  std::unique_ptr<Parm032Dialog> dialog_;
};

TEST_F(Parm032DialogTest, LoadListsTheMastersLocationsAndSetsUpTheRows) {
  Parm032Dialog& dialog = Open();
  EXPECT_EQ(dialog.cmbLocation().items, (std::vector<std::string>{Padded("HQ", 13), Padded("MAIN", 13)}));
  EXPECT_TRUE(owner_.boxes().empty());
  EXPECT_EQ(dialog.ReturnCode, shell::kSuccess);
  // Seven entries less the five rows: at 2 the last row shows the last entry.
  EXPECT_EQ(dialog.vscrlProdCode().maximum, 2);
  EXPECT_EQ(dialog.vscrlProdCode().large_change, 5);
  // The bar runs over the 40 characters of a description and pages by the 33 that fit in the
  // window.
  EXPECT_EQ(dialog.hscrlProdCode().maximum, 40);
  EXPECT_EQ(dialog.hscrlProdCode().large_change, 33);
  // A row shows the code in nine characters, the five-digit code and four blanks.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"00100    ", "00200    ", "00300    ", "00400    ", "00500    "}));
  EXPECT_EQ(dialog.rows()[0].description, kLong.substr(0, 33));
  EXPECT_EQ(dialog.placement().left, (15360 - kParm032Width) / 2);
  EXPECT_EQ(dialog.placement().top, (11520 - kParm032Height) / 2);
  // Nothing stored: every kind's controls are disabled and the six options enabled.
  EXPECT_EQ(SelectedOption(), "");
  for (const char* name : {"tbxCustID", "tbxInvoiceID", "tbxUserProdCode", "fraLocation", "cmbLocation",
                           "fraProdCode", "btnSelect", "btnReset", "vscrlProdCode", "hscrlProdCode"})
    EXPECT_FALSE(dialog.controls().enabled(name)) << name;
  for (const char* option : kParm032Options) EXPECT_TRUE(dialog.controls().enabled(option)) << option;
  // The rows carry their own enabled flag beside the named controls, so it is checked apart from
  // them.
  EXPECT_FALSE(dialog.rows()[0].enabled);
}

// Each case stores one kind's value and leaves the other fields blank. The option is not stored
// anywhere: the dialog has to find it from the field that is filled, and sets none when all are
// blank.
TEST_F(Parm032DialogTest, TheStoredSelectionIsRestored) {
  struct Case {
    const char* what;
    std::string cust, invoice;
    char reason;
    std::string location, user_code, tax_code;
    const char* option;
    const char* box;  // the value box that shows the value, enabled
    std::string text;
  } cases[] = {
      {"reason flag", "", "", 'P', "", "", "", "obtnReason", nullptr, ""},
      {"invoice ID", "", "INV-1001", ' ', "", "", "", "obtnInvoiceID", "tbxInvoiceID", "INV-1001" + std::string(12, ' ')},
      {"customer ID", "CUST7", "", ' ', "", "", "", "obtnCustomerID", "tbxCustID", Padded("CUST7", 20)},
      {"user product code", "", "", ' ', "", "WIDGET-9", "", "obtnUserProdCode", "tbxUserProdCode",
       Padded("WIDGET-9", 25)},
      {"location", "", "", ' ', "MAIN", "", "", "obtnLocation", nullptr, ""},
      {"tax product code", "", "", ' ', "", "", "00300", "obtnTaxProdCode", nullptr, ""},
      {"nothing", "", "", ' ', "", "", "", "", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(c.cust, c.invoice, c.reason, c.location, c.user_code, c.tax_code);
    Parm032Dialog& dialog = Open();
    EXPECT_EQ(SelectedOption(), c.option);
    for (const char* box : {"tbxCustID", "tbxInvoiceID", "tbxUserProdCode"}) {
      // True for the one box the case names. With a null box, as for the reason flag or a
      // location, all three boxes must be disabled and empty.
      const bool own = c.box != nullptr && std::string_view(box) == c.box;
      EXPECT_EQ(dialog.controls().enabled(box), own) << box;
      EXPECT_EQ(dialog.controls().Find(box)->caption, own ? c.text : "") << box;
    }
    const bool location = std::string_view(c.option) == "obtnLocation";
    EXPECT_EQ(dialog.controls().enabled("fraLocation"), location);
    EXPECT_EQ(dialog.cmbLocation().text, location ? Padded("MAIN", 13) : "");
    const bool tax = std::string_view(c.option) == "obtnTaxProdCode";
    EXPECT_EQ(dialog.controls().enabled("fraProdCode"), tax);
    EXPECT_EQ(dialog.controls().Find("lblSelectedCode")->caption, tax ? "00300" : "");
    EXPECT_EQ(dialog.rows()[4].enabled, tax);
    if (tax) {
      // A restored code counts as already selected, so the pair starts with Reset Selection
      // available and Select not.
      EXPECT_FALSE(dialog.controls().enabled("btnSelect"));
      EXPECT_TRUE(dialog.controls().enabled("btnReset"));
      // Shown by its caption only: no entry is marked.
      EXPECT_EQ(Marks(), std::vector<int>(7, 0));
    }
    // The values keep their full width even when blank, so an unused ID is 20 blanks and not an
    // empty string.
    EXPECT_EQ(dialog.CustID.str(), Padded(c.cust, 20));
    EXPECT_EQ(dialog.InvoiceID.str(), Padded(c.invoice, 20));
    EXPECT_EQ(dialog.ReasonFlag, c.reason);
  }
}

TEST_F(Parm032DialogTest, EachKindEnablesItsOwnControlsOnly) {
  struct Case {
    const char* option;
    std::vector<const char*> enabled;
  } cases[] = {
      {"obtnCustomerID", {"tbxCustID"}},
      {"obtnInvoiceID", {"tbxInvoiceID"}},
      {"obtnUserProdCode", {"tbxUserProdCode"}},
      {"obtnLocation", {"fraLocation", "cmbLocation"}},
      {"obtnTaxProdCode",
       {"fraProdCode", "lblSelectedCode", "btnSelect", "btnReset", "vscrlProdCode", "hscrlProdCode"}},
      {"obtnReason", {}},
  };
  const char* all[] = {"tbxCustID",   "tbxInvoiceID",    "tbxUserProdCode", "fraLocation",   "cmbLocation",
                       "fraProdCode", "lblSelectedCode", "btnSelect",       "btnReset",      "vscrlProdCode",
                       "hscrlProdCode"};
  // One dialog runs through all 36 pairs, a kind onto itself included, so a control left enabled
  // by an earlier switch would show up in a later pair.
  Parm032Dialog& dialog = Open();
  // Every switch runs from every other kind.
  for (const Case& from : cases) {
    for (const Case& to : cases) {
      SCOPED_TRACE(std::string(from.option) + " then " + to.option);
      dialog.ClickOption(from.option);
      dialog.ClickOption(to.option);
      EXPECT_EQ(SelectedOption(), to.option);
      for (const char* name : all) {
        // The names are compared as text; comparing the two char pointers would test addresses
        // instead.
        const bool expected = std::find_if(to.enabled.begin(), to.enabled.end(), [&](const char* e) {
                                return std::string_view(e) == name;
                              }) != to.enabled.end();
        EXPECT_EQ(dialog.controls().enabled(name), expected) << name;
      }
      const bool product = std::string_view(to.option) == "obtnTaxProdCode";
      for (const ProdCodeRow& row : dialog.rows()) EXPECT_EQ(row.enabled, product);
    }
  }
}

TEST_F(Parm032DialogTest, SwitchingEmptiesTheOtherBoxesAndTheirValues) {
  Parm032Dialog& dialog = Open();
  dialog.ClickOption("obtnInvoiceID");
  // TakeFocus gives the box that the last click moved the focus to, and the click moves it there
  // because the box is empty.
  EXPECT_EQ(dialog.TakeFocus(), "tbxInvoiceID");
  dialog.Type("tbxInvoiceID", "INV-22");
  // Typing updates the value at once, padded to the 20 characters of the field, without waiting
  // for OK.
  EXPECT_EQ(dialog.InvoiceID.str(), Padded("INV-22", 20));
  dialog.ClickOption("obtnCustomerID");
  EXPECT_EQ(dialog.controls().Find("tbxInvoiceID")->caption, "");
  // The value has to go along with the caption, or OK could hand over an invoice ID that is no
  // longer on screen.
  EXPECT_EQ(dialog.InvoiceID.str(), Padded("", 20));
  EXPECT_EQ(dialog.TakeFocus(), "tbxCustID");
  dialog.ClickOption("obtnInvoiceID");
  EXPECT_EQ(dialog.TakeFocus(), "tbxInvoiceID") << "the empty box gets the focus again";
}

TEST_F(Parm032DialogTest, AKindWhoseValueIsHeldKeepsTheFocusWhereItIs) {
  Store("", "", ' ', "", "WIDGET", "");
  Parm032Dialog& dialog = Open();
  // Discards whatever focus the load left, so that the check below sees only what the click does.
  dialog.TakeFocus();
  dialog.ClickOption("obtnUserProdCode");
  EXPECT_TRUE(dialog.controls().enabled("tbxUserProdCode"));
  // The box already holds WIDGET, so the click enables it without moving the focus.
  EXPECT_EQ(dialog.TakeFocus(), "");
  Store("", "", ' ', "HQ", "", "");
  Parm032Dialog& again = Open();
  EXPECT_EQ(again.TakeFocus(), "") << "a restored location";
}

TEST_F(Parm032DialogTest, TheTaxProductCaptionGoesOnlyWithAnotherKind) {
  Store("", "", ' ', "", "", "00300");
  Parm032Dialog& dialog = Open();
  // Clicking the kind that is already chosen must not wipe the restored code.
  dialog.ClickOption("obtnTaxProdCode");
  EXPECT_EQ(dialog.controls().Find("lblSelectedCode")->caption, "00300");
  dialog.ClickOption("obtnReason");
  EXPECT_EQ(dialog.controls().Find("lblSelectedCode")->caption, "");
  // Caption and value part here: leaving the kind empties what is shown, while TaxProdCode holds
  // on to the stored code.
  EXPECT_EQ(dialog.TaxProdCode.str(), "00300") << "the value itself is kept";
}

TEST_F(Parm032DialogTest, TheBoxesRefuseWhatGoesPastTheirLength) {
  Parm032Dialog& dialog = Open();
  struct Case {
    const char* option;
    const char* box;
    size_t length;
  } cases[] = {{"obtnCustomerID", "tbxCustID", 20},
               {"obtnInvoiceID", "tbxInvoiceID", 20},
               {"obtnUserProdCode", "tbxUserProdCode", 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    dialog.ClickOption(c.option);
    // 31 characters, all "x" but the last. The box stops taking them at its length, so the "Y" is
    // refused and does not replace the last "x".
    dialog.Type(c.box, std::string(30, 'x') + "Y");
    EXPECT_EQ(dialog.controls().Find(c.box)->caption, std::string(c.length, 'x'));
    // Type replaces the whole text, so nothing of the row of "x" remains.
    dialog.Type(c.box, "ab c");
    EXPECT_EQ(dialog.controls().Find(c.box)->caption, "ab c") << "kept as typed, case and all";
  }
  EXPECT_EQ(dialog.UserProdCode.str(), Padded("ab c", 25));
}

// Of the kinds tried without a value, only the location is refused with a message. A tax product
// code with none selected, or no option at all, is accepted and goes over as blanks.
TEST_F(Parm032DialogTest, OkHandsOverTheChosenKindsValueOnly) {
  struct Case {
    const char* what;
    std::function<void(Parm032Dialog&)> act;
    // Also tells the two styles of ending apart: the "new Location" text is only a notice and the
    // values still go over, while "No Location" keeps the dialog open.
    const char* message;  // null: none
    bool handed;
    std::string invoice, location, user_code, tax_code, cust;
    char reason;
  } cases[] = {
      {"no option", [](Parm032Dialog&) {}, nullptr, true, "", "", "", "", "", ' '},
      {"reason code rate error", [](Parm032Dialog& d) { d.ClickOption("obtnReason"); }, nullptr, true, "", "", "",
       "", "", 'P'},
      {"customer ID",
       [](Parm032Dialog& d) {
         d.ClickOption("obtnCustomerID");
         d.Type("tbxCustID", "C-1");
       },
       nullptr, true, "", "", "", "", "C-1", ' '},
      {"a listed location, the second",
       [](Parm032Dialog& d) {
         d.ClickOption("obtnLocation");
         // Picks count from 0 and the list is HQ, MAIN, so 1 is MAIN. A picked item has its full
         // 13 characters and passes without a notice.
         d.PickLocation(1);
       },
       nullptr, true, "", "MAIN", "", "", "", ' '},
      {"a location differing in case",
       [](Parm032Dialog& d) {
         d.ClickOption("obtnLocation");
         // The match against the list is exact, so "main" is new beside MAIN and is handed over in
         // lower case.
         d.EditLocation("main");
       },
       "The new Location was entered!", true, "", "main", "", "", "", ' '},
      {"a location without its trailing blanks",
       [](Parm032Dialog& d) {
         d.ClickOption("obtnLocation");
         // Two characters do not equal the list's 13, so HQ counts as new too, though padding
         // makes the value handed over the same as the listed one.
         d.EditLocation("HQ");
       },
       "The new Location was entered!", true, "", "HQ", "", "", "", ' '},
      {"a typed location past 13 characters",
       [](Parm032Dialog& d) {
         d.ClickOption("obtnLocation");
         // 16 characters, of which the first 13 go over: "FAR-AWAY-PLAC".
         d.EditLocation("FAR-AWAY-PLACE-9");
       },
       "The new Location was entered!", true, "", "FAR-AWAY-PLAC", "", "", "", ' '},
      {"an empty location",
       [](Parm032Dialog& d) { d.ClickOption("obtnLocation"); }, "No Location was selected!", false, "", "", "", "", "",
       ' '},
      {"a location of blanks",
       [](Parm032Dialog& d) {
         d.ClickOption("obtnLocation");
         d.EditLocation("   ");
       },
       "No Location was selected!", false, "", "", "", "", "", ' '},
      {"tax product code with none selected",
       [](Parm032Dialog& d) { d.ClickOption("obtnTaxProdCode"); }, nullptr, true, "", "", "", "", "", ' '},
      {"tax product code selected",
       [](Parm032Dialog& d) {
         d.ClickOption("obtnTaxProdCode");
         // The click only marks the entry shown in row 2, 00300; Select is what takes the marked
         // entry as the value.
         d.tbxProdCodeDescr_Click(2);
         d.btnSelect_Click();
       },
       nullptr, true, "", "", "", "00300", "", ' '},
      {"values typed, then the parameter reset",
       [](Parm032Dialog& d) {
         d.ClickOption("obtnUserProdCode");
         d.Type("tbxUserProdCode", "WIDGET");
         // Takes back the option and the typed value, so the OK that follows hands over blanks for
         // every field.
         d.btnResetParms032_Click();
       },
       nullptr, true, "", "", "", "", "", ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t seen = owner_.boxes().size();
    // Emptied for each case, as the check below expects exactly one hand-over from this OK.
    form_.handed.clear();
    Parm032Dialog& dialog = Open();
    c.act(dialog);
    dialog.btnOK_Click();
    const auto boxes = owner_.boxes();
    if (c.message == nullptr) {
      EXPECT_EQ(boxes.size(), seen);
    } else {
      ASSERT_EQ(boxes.size(), seen + 1);
      EXPECT_EQ(boxes.back().text, c.message);
      EXPECT_EQ(boxes.back().style, 64u);
      EXPECT_EQ(boxes.back().caption, "Toolkit");
    }
    EXPECT_EQ(dialog.unloaded(), c.handed);
    // A refused OK must leave both sides alone: the form gets nothing and the dialog stays loaded
    // for another try.
    if (!c.handed) {
      EXPECT_TRUE(form_.handed.empty());
      continue;
    }
    ASSERT_EQ(form_.handed.size(), 1u);
    const auto& got = form_.handed[0];
    EXPECT_EQ(got.invoice_id, Padded(c.invoice, 20));
    EXPECT_EQ(got.location, Padded(c.location, 13));
    EXPECT_EQ(got.user_prod_code, Padded(c.user_code, 25));
    // Five characters, although the row and the caption show the code in nine.
    EXPECT_EQ(got.tax_prod_code, Padded(c.tax_code, 5));
    EXPECT_EQ(got.cust_id, Padded(c.cust, 20));
    EXPECT_EQ(got.reason_flag, c.reason);
  }
}

TEST_F(Parm032DialogTest, CancelHandsNothingOver) {
  // A stored invoice and a newly typed customer are both at hand when Cancel is clicked, and
  // neither may reach the form.
  Store("", "INV-1", ' ', "", "", "");
  Parm032Dialog& dialog = Open();
  dialog.ClickOption("obtnCustomerID");
  dialog.Type("tbxCustID", "OTHER");
  dialog.btnCancel_Click();
  EXPECT_TRUE(dialog.unloaded());
  EXPECT_TRUE(form_.handed.empty());
}

// The code box and the description box of a row act alike, and the table never has more than one
// mark. The navy background follows the mark, so the row that loses it must turn white again.
TEST_F(Parm032DialogTest, ARowClickTogglesTheOneMarkOfTheEntryShown) {
  Parm032Dialog& dialog = Open();
  dialog.ClickOption("obtnTaxProdCode");
  dialog.tbxProdCode_Click(1);
  EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dialog.rows()[1].back, kRowNavy);
  EXPECT_EQ(dialog.rows()[1].fore, kRowWhite);
  EXPECT_EQ(dialog.rows()[0].back, kRowWhite);
  dialog.tbxProdCodeDescr_Click(3);
  EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 0, 1, 0, 0, 0})) << "the mark moves";
  EXPECT_EQ(dialog.rows()[1].back, kRowWhite);
  dialog.tbxProdCode_Click(3);
  EXPECT_EQ(Marks(), std::vector<int>(7, 0)) << "clicking the marked row takes the mark off";
  EXPECT_EQ(dialog.rows()[3].back, kRowWhite);
  // Scrolled down two, row 0 shows entry 2.
  dialog.vscrlProdCode_Change(2);
  EXPECT_EQ(Codes()[0], "00300    ");
  dialog.tbxProdCode_Click(0);
  EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0}));
  EXPECT_EQ(dialog.rows()[0].back, kRowNavy);
  // Position 2 plus row 4 is entry 6, the last of the seven.
  EXPECT_EQ(Codes()[4], "00700    ") << "the bar reaches the last entry";
}

// The window starts at the bar's value and takes up to 33 characters, fewer near the end. From 8,
// only 32 of the 40 are left; from 39, just the final "d". CLOTHING has eight letters, so 5 leaves
// "ING" and 8 leaves nothing.
TEST_F(Parm032DialogTest, TheDescriptionWindowIs33Characters) {
  Parm032Dialog& dialog = Open();
  struct Case {
    int value;
    std::string first_row;
    std::string second_row;
  } cases[] = {
      {0, kLong.substr(0, 33), "CLOTHING"},
      {5, kLong.substr(5, 33), "ING"},
      {8, kLong.substr(8, 32), ""},
      {39, "d", ""},
      {40, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    dialog.hscrlProdCode_Change(c.value);
    EXPECT_EQ(Descriptions()[0], c.first_row);
    EXPECT_EQ(Descriptions()[1], c.second_row);
    EXPECT_EQ(Codes()[1], "00200    ") << "the codes stay";
  }
}

TEST_F(Parm032DialogTest, AShortTableLeavesTheRowsPastItsEndBlank) {
  WriteProducts({{"00100", kLong}, {"00200", "CLOTHING"}});
  Parm032Dialog& dialog = Open();
  // Two entries less five rows would be negative, so the maximum stays at 0.
  EXPECT_EQ(dialog.vscrlProdCode().maximum, 0);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"00100    ", "00200    ", "", "", ""}));
  dialog.hscrlProdCode_Change(3);
  EXPECT_EQ(Descriptions(), (std::vector<std::string>{kLong.substr(3, 33), "THING", "", "", ""}));
  dialog.ClickOption("obtnTaxProdCode");
  // Row 4 would be entry 4 of a table of two. The click has to be dropped before it reaches the
  // table.
  dialog.tbxProdCode_Click(4);
  EXPECT_EQ(Marks(), (std::vector<int>{0, 0})) << "a row past the end marks nothing";
  EXPECT_EQ(dialog.rows()[4].back, kRowWhite);
  // A start past the end of the table blanks all five rows.
  dialog.DisplayProdCodes(10);
  EXPECT_EQ(Codes(), std::vector<std::string>(5, ""));
}

TEST_F(Parm032DialogTest, SelectAndResetSelectionTakeTurns) {
  Parm032Dialog& dialog = Open();
  dialog.ClickOption("obtnTaxProdCode");
  // With nothing marked, Select still passes the turn to Reset Selection; only the caption stays
  // as it was.
  dialog.btnSelect_Click();
  EXPECT_EQ(dialog.controls().Find("lblSelectedCode")->caption, "") << "no mark keeps the caption";
  EXPECT_FALSE(dialog.controls().enabled("btnSelect"));
  EXPECT_TRUE(dialog.controls().enabled("btnReset"));
  dialog.tbxProdCode_Click(4);
  dialog.btnSelect_Click();
  // The caption takes the nine-character form of the row, while a restored selection shows just
  // the five digits.
  EXPECT_EQ(dialog.controls().Find("lblSelectedCode")->caption, "00500    ");
  dialog.btnReset_Click();
  EXPECT_EQ(dialog.controls().Find("lblSelectedCode")->caption, "");
  // Reset Selection clears the mark in the table as well as the caption, and the row loses its
  // navy background with it.
  EXPECT_EQ(Marks(), std::vector<int>(7, 0));
  EXPECT_EQ(dialog.rows()[4].back, kRowWhite);
  EXPECT_TRUE(dialog.controls().enabled("btnSelect"));
  EXPECT_FALSE(dialog.controls().enabled("btnReset"));
}

TEST_F(Parm032DialogTest, WithoutAProductTableTheAreasKeepTheirDesignState) {
  ::unlink(In("proddesc").c_str());
  Parm032Dialog& dialog = Open();
  // The missing file is reported through ReturnCode alone; it is up to the caller to act on it.
  EXPECT_EQ(dialog.ReturnCode, shell::kNotFoundOrEmpty);
  EXPECT_TRUE(owner_.boxes().empty()) << "no message of its own";
  EXPECT_EQ(dialog.placement().left, 0) << "not centred";
  // These are disabled by a full load, so finding them enabled shows that this step was not
  // reached.
  for (const char* name : {"tbxCustID", "tbxInvoiceID", "tbxUserProdCode", "cmbLocation", "btnSelect"})
    EXPECT_TRUE(dialog.controls().enabled(name)) << name;
  // The restore of an empty selection still takes the two frames away.
  EXPECT_FALSE(dialog.controls().enabled("fraLocation"));
  EXPECT_FALSE(dialog.controls().enabled("fraProdCode"));
  EXPECT_EQ(Codes(), std::vector<std::string>(5, ""));
  // The restore still runs; a click on the empty rows does nothing.
  dialog.ClickOption("obtnTaxProdCode");
  dialog.tbxProdCode_Click(0);
  dialog.btnSelect_Click();
  // The pair changes turns even though there is no entry that could be marked.
  EXPECT_TRUE(dialog.controls().enabled("btnReset"));
  dialog.btnReset_Click();
  EXPECT_EQ(dialog.controls().Find("lblSelectedCode")->caption, "");
}

// Whatever locations a company has, only those of its 'Y' records are listed: EAST and WEST are
// left out and HQ remains.
TEST_F(Parm032DialogTest, TheLocationListFromTheCompanyMastersOnly) {
  struct Case {
    const char* what;
    std::vector<testing::Profile> profiles;
    bool open_fails, close_fails;
    std::vector<std::string> items;
    const char* message;
  } cases[] = {
      {"a company of several locations", {{'N', "ACME", "EAST"}, {'N', "ACME", "WEST"}, {'Y', "ACME", "HQ"}}, false,
       false, {Padded("HQ", 13)}, nullptr},
      {"an empty profile file", {}, false, false, {}, nullptr},
      {"a database that does not open", {{'Y', "ACME", "HQ"}}, true, false, {},
       "Unable to open company profile file !"},
      {"a failed close", {{'Y', "ACME", "HQ"}}, false, true, {Padded("HQ", 13)},
       "Unable to close company profile file !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the profiles set by the constructor and the counters and failure flags of the case
    // before, without which the count of closes below would mean nothing.
    Nexbase() = {};
    Nexbase().profiles = c.profiles;
    Nexbase().open_fails = c.open_fails;
    Nexbase().close_fails = c.close_fails;
    const size_t seen = owner_.boxes().size();
    Parm032Dialog& dialog = Open();
    // The list is empty after a failed open, but a failed close keeps HQ, because the reading was
    // done by then.
    EXPECT_EQ(dialog.cmbLocation().items, c.items);
    const auto boxes = owner_.boxes();
    if (c.message == nullptr) {
      EXPECT_EQ(boxes.size(), seen);
    } else {
      ASSERT_EQ(boxes.size(), seen + 1);
      EXPECT_EQ(boxes.back().text, c.message);
      EXPECT_EQ(boxes.back().style, 16u);
    }
    if (c.open_fails) { EXPECT_EQ(Nexbase().closes, 0); }
  }
}

TEST_F(Parm032DialogTest, NothingHappensWhileAnotherFormFillsItsControls) {
  Parm032Dialog& dialog = Open();
  // Set after the load, which has to run normally first. From here on, each handler must return
  // before it touches the controls, the table or the form.
  state_.SuppressEvents = true;
  dialog.ClickOption("obtnReason");
  dialog.tbxProdCode_Click(0);
  dialog.btnOK_Click();
  EXPECT_FALSE(dialog.controls().enabled("tbxCustID"));
  EXPECT_EQ(Marks(), std::vector<int>(7, 0));
  EXPECT_TRUE(form_.handed.empty());
  EXPECT_FALSE(dialog.unloaded());
}

}  // namespace
}  // namespace reports
