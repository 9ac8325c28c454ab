// The tax master form: its modes, its load stages and activation, the closing question, and the
// load, update and report cards read, checked and written.
#include <gtest/gtest.h>

#include <functional>

#include "tax_form_fixture.h"

namespace masters {
namespace {

using testing::TaxFormTest;

// One form class serves the four modes, and state_.FormMode, set before Load, decides its titles,
// help number, frames and buttons. 108 and 109 hide Print and the report options, 110 shows them
// together with Include and Exclude, and 113 shows the administration codes in place of Include
// and Exclude.
TEST_F(TaxFormTest, EachModeHasItsTitleGroupsAndHelp) {
  struct Case {
    int16_t mode;
    const char* title;
    const char* caption;
    const char* report_name;
    int16_t help;
    bool print_shown, report_options, incl_excl, admin_codes, centred;
    int remove_left;
  };
  const Case cases[] = {
      {108, "Load Tax Master File", "Load Tax Master File", "Load Tax Master File", 12, false, false, true, false, true,
       2700},
      {109, "Update Tax Master File", "Update Tax Master File", "Update Tax Master File", 13, false, false, true, false,
       true, -1},
      {110, "Tax Master File Report", "Tax Master File Report", "Tax Master File Report", 16, true, true, true, false,
       false, -1},
      {113, "", "Tax Master {Set Admin Codes]", "Tax Master File Report", 0, true, true, false, true, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TaxMasterForm& form = Open(c.mode);
    EXPECT_EQ(form.LoadStatus, 1000) << state_.ErrorMessage;
    EXPECT_EQ(form.JobTitle, c.title);
    EXPECT_EQ(form.HelpContext, c.help);
    EXPECT_EQ(controls().Find("frmTaxMaster")->caption, c.caption);
    EXPECT_EQ(controls().Find("lblReportName")->caption, c.report_name);
    EXPECT_EQ(controls().visible("cmdPrint"), c.print_shown);
    EXPECT_EQ(controls().visible("mnuPrint"), c.print_shown);
    EXPECT_FALSE(controls().enabled("cmdPrint"));
    // Help stands at 3400 where Print is hidden, as in 108 and 109, while Remove States gets a
    // place of its own in mode 108 alone.
    EXPECT_EQ(controls().Find("btnHelp")->left, c.print_shown ? -1 : 3400);
    EXPECT_EQ(controls().Find("btnRemoveStates")->left, c.remove_left);
    EXPECT_EQ(controls().visible("fraReportOptions"), c.report_options);
    EXPECT_EQ(controls().visible("fraInclExclStates"), c.incl_excl);
    EXPECT_EQ(controls().visible("fraAdminCodes"), c.admin_codes);
    EXPECT_TRUE(controls().visible("fraStates"));
    EXPECT_EQ(form.CentreStates, c.centred);
    EXPECT_FALSE(controls().visible("tbxDisplayTaxResults"));
    // Load sets many options itself. Those settings must not pass for the user's changes, or
    // QueryUnload would ask about saving an untouched form.
    EXPECT_FALSE(state_.RecordChanged);
    EXPECT_FALSE(state_.ScreenFilling);
  }
}

TEST_F(TaxFormTest, PlacementTakesLessWidthThanTheProductForm) {
  TaxMasterForm& form = Open(110);
  EXPECT_EQ(form.Placement(1280, 1024).width, 1280);
  // At 1024 by 768 the form is 798 wide and centred: (1024 - 798) / 2 = 113.
  state_.Display1024x768 = true;
  const shell::Rect place = form.Placement(1024, 768);
  EXPECT_EQ(place.width, 798);
  EXPECT_EQ(place.left, 113);
  EXPECT_EQ(place.height, 576);
}

TEST_F(TaxFormTest, LoadStagesStopAtTheFirstFailure) {
  struct Case {
    const char* name;
    int16_t mode;
    std::function<void()> arrange;
    int32_t status;
    std::function<std::string()> message;
    int16_t style;
  };
  const std::string created = "\r\nIt will be created when you save the current settings.";
  const std::string recreated = "\r\nIt will be recreated when you save the current settings.";
  // Status 1001 is a failed load, while kTaxCardDefaults means that the form goes on with default
  // settings and has a message to show. A missing load, report or administration card leads to the
  // defaults. The update card is a required input of its job, so a missing or unreadable one fails
  // the load.
  const Case cases[] = {
      {"no state codes", 110, [&] { std::filesystem::remove(In("taxstapd")); }, 1001,
       [&] { return "State code file " + In("taxstapd") + " not found."; }, 16},
      {"no load input", 108, [&] { WriteFile(In("parm021"), "card\n"); }, 1001,
       [&] { return "Unable to open required input file:\r\n" + In("newmast"); }, 16},
      {"no load card", 108, [&] { WriteFile(In("newmast"), ""); }, kTaxCardDefaults,
       [&] { return In("parm021") + " does not exist." + created; }, 64},
      {"unreadable load card", 108,
       [&] {
         WriteFile(In("newmast"), "");
         WriteFile(In("parm021"), "bad\n");
       },
       kTaxCardDefaults, [&] { return "Error reading " + In("parm021") + recreated; }, 64},
      {"no update card", 109, [] {}, 1001, [&] { return "Unable to open required input file:\r\n" + In("taxupdt"); },
       16},
      {"unreadable update card", 109,
       [&] {
         WriteFile(In("taxupdt"), "bad\n");
         cards_.io_error = "*** Error (line 12 - taxtools) when reading file taxupdt";
       },
       1001,
       [&] {
         return "Error reading tax master update file:\r\n" + In("taxupdt") +
                "\r\n*** Error (line 12 - taxtools) when reading file taxupdt";
       },
       64},
      {"no report card", 110, [] {}, kTaxCardDefaults, [&] { return In("parm022") + " does not exist." + created; }, 64},
      {"unreadable report card", 110, [&] { WriteFile(In("parm022"), "bad\n"); }, kTaxCardDefaults,
       [&] { return "Error reading " + In("parm022") + recreated; }, 64},
      // The card's own check stands over the administration loaders'.
      {"no administration card", 113, [] {}, kTaxCardDefaults,
       [&] { return In("parm025") + " does not exist." + created; }, 64},
      {"no toolkit library", 110,
       [&] {
         WriteFile(In("parm022"), "card\n");
         cards_.unbound = true;
       },
       999,
       [] {
         return std::string(
             "ERROR:  53 File not found\r\nProbably missing toolkit.dll\r\ntoolkit.so: cannot open shared object file");
       },
       16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case deletes the state file, and others leave cards or error texts behind, so the
    // files and the test's card store are put back before the next arrange.
    WriteStates({"05CACALIFORNIA", "06COCOLORADO"});
    for (const char* name : {"newmast", "parm021", "taxupdt", "parm022", "parm025"}) std::filesystem::remove(In(name));
    cards_ = {};
    c.arrange();
    // OpenAsIs is needed because Open would create the very files whose absence is tested.
    TaxMasterForm& form = OpenAsIs(c.mode);
    EXPECT_EQ(form.LoadStatus, c.status);
    EXPECT_EQ(state_.ErrorMessage, c.message());
    EXPECT_EQ(state_.MessageStyle, c.style);
    EXPECT_FALSE(state_.ScreenFilling);
  }
}

TEST_F(TaxFormTest, AFailedLoadShowsItsMessageAndCloses) {
  // A file without fields in cards_.tax_cards counts as unreadable: it passes the check for
  // existence and fails at the read.
  WriteFile(In("taxupdt"), "bad\n");
  TaxMasterForm& form = OpenAsIs(109);
  ASSERT_EQ(form.LoadStatus, 1001);
  // Load keeps its message in state_; Activate shows it and asks for the form to be closed.
  form.Activate();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].caption, "Update Tax Master File");
  EXPECT_TRUE(form.close_requested());
  EXPECT_FALSE(state_.RecordChanged);
}

// A missing card: one message, the defaults marked as changed, and what the user chose after it
// survives the next activation.
TEST_F(TaxFormTest, AMissingCardIsToldOnceAndChoicesSurvive) {
  TaxMasterForm& form = OpenAsIs(110);
  ASSERT_EQ(form.LoadStatus, kTaxCardDefaults);
  // The first activation shows the message Load left behind. The defaults count as changed, since
  // no card on disk holds them yet.
  form.Activate();
  EXPECT_EQ(owner_.boxes().size(), 1u);
  EXPECT_FALSE(form.close_requested());
  EXPECT_TRUE(state_.RecordChanged);
  EXPECT_TRUE(controls().set(job_kit::kAllStates));
  EXPECT_TRUE(controls().set(kByCountyCity));
  form.Click(job_kit::kSelectStates);
  form.states().ClickAvailable(2);
  form.Click("btnAddStates");
  form.Click(kByZipCode);
  // LoadStatus came from the missing card, but a second activation must neither repeat the box nor
  // put the defaults back over NY and the zip code sequence.
  form.Activate();
  EXPECT_EQ(owner_.boxes().size(), 1u);
  EXPECT_TRUE(controls().set(job_kit::kSelectStates));
  EXPECT_EQ(ChosenCodes(), (std::vector<std::string>{"NY"}));
  EXPECT_TRUE(controls().set(kByZipCode));
}

TEST_F(TaxFormTest, ReportCardsSelectTheirOptions) {
  struct Case {
    char dups, sequence;
    const char* dups_option;
    const char* sequence_option;
  };
  // Flag D picks duplicates only and a blank picks all records. For the sequence, Z gives zip code
  // and a blank gives state, while A gives county and city, which is also the default of a form
  // without a card.
  const Case cases[] = {
      {'D', 'Z', kDupsOnly, kByZipCode},
      {' ', ' ', kAllRecords, kByState},
      {' ', 'A', kAllRecords, kByCountyCity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    job_kit::TaxCardFields card = StatesCard("NYCA", 'I');
    card.DupsFlag = c.dups;
    card.PrintSequence = c.sequence;
    StoreCard(job_kit::TaxCard::report, card);
    // Open would store a card of its own over the one just prepared.
    TaxMasterForm& form = OpenAsIs(110);
    ASSERT_EQ(form.LoadStatus, 1000) << state_.ErrorMessage;
    EXPECT_TRUE(controls().set(c.dups_option));
    EXPECT_TRUE(controls().set(c.sequence_option));
    EXPECT_TRUE(controls().set(job_kit::kSelectStates));
    // The tax cards keep their order: no sorting by numeric code.
    EXPECT_EQ(ChosenCodes(), (std::vector<std::string>{"NY", "CA"}));
    EXPECT_EQ(form.states().hscrlSelectedStates.maximum, 10);
    EXPECT_TRUE(controls().enabled("btnReSet"));
    // A card just read equals what the form shows: there is nothing to save, and the job may run
    // at once.
    EXPECT_FALSE(controls().enabled("btnSave"));
    EXPECT_TRUE(controls().enabled("btnRun"));
    EXPECT_FALSE(state_.RecordChanged);
  }
}

// The load and update cards carry numeric codes: what is written comes back as the same states.
TEST_F(TaxFormTest, TaxCardsCarryNumericCodes) {
  for (int16_t mode : {108, 109}) {
    SCOPED_TRACE(mode);
    const job_kit::TaxCard card = mode == 108 ? job_kit::TaxCard::load : job_kit::TaxCard::update;
    WriteFile(In("newmast"), "");
    // 3305 is New York's 33 and California's 05, kept in that order on reading.
    StoreCard(card, StatesCard("3305", 'E'));
    TaxMasterForm& again = OpenAsIs(mode);
    ASSERT_EQ(again.LoadStatus, 1000) << state_.ErrorMessage;
    EXPECT_EQ(ChosenCodes(), (std::vector<std::string>{"NY", "CA"}));
    EXPECT_TRUE(controls().set(job_kit::kExcludeStates));
    again.states().ClickAvailable(3);  // ONTARIO
    again.Click("btnAddStates");
    // Adding a state sorts the list by number, so NY and CA with ON added are written as 05, 33,
    // 53. Blanks fill the string up to 125 characters.
    ASSERT_EQ(again.SaveJobParameters(), 1000) << state_.ErrorMessage;
    const job_kit::TaxCardFields& written = cards_.tax_cards[card];
    EXPECT_EQ(written.StateCount, 3);
    EXPECT_EQ(written.StateCodeString.substr(0, 6), "053353");
    EXPECT_EQ(written.StateCodeString.size(), 125u);
    EXPECT_EQ(written.InclExclFlag, 'E');
    // A new form reads the fields that the save put into cards_, which shows that the written card
    // can be read back.
    form_.reset();
    OpenAsIs(mode);
    EXPECT_EQ(ChosenCodes(), (std::vector<std::string>{"CA", "NY", "ON"}));
  }
}

TEST_F(TaxFormTest, SavingWritesTheReportOptionsAndRefusesAnEmptyChoice) {
  TaxMasterForm& form = Open(110);
  form.Click(kDupsOnly);
  form.Click(kByZipCode);
  ASSERT_EQ(form.SaveJobParameters(), 1000);
  EXPECT_EQ(cards_.tax_cards[job_kit::TaxCard::report].DupsFlag, 'D');
  EXPECT_EQ(cards_.tax_cards[job_kit::TaxCard::report].PrintSequence, 'Z');
  // Selected States needs at least one chosen state; All States above was saved without one.
  form.Click(job_kit::kSelectStates);
  EXPECT_EQ(form.SaveJobParameters(), 999);
  EXPECT_EQ(state_.ErrorMessage, "No states selected.");
  EXPECT_EQ(state_.MessageStyle, 16);
}

TEST_F(TaxFormTest, TheUpdateCardsWriteFailureNamesParm020) {
  TaxMasterForm& form = Open(109);
  cards_.refuse_writes = true;
  cards_.io_error = "*** Error (line 40 - taxtools) when writing file taxupdt";
  // The message joins a fixed first line naming parm020 with the card store's own text from
  // cards_.io_error, which names taxupdt.
  EXPECT_EQ(form.SaveJobParameters(), 999);
  EXPECT_EQ(state_.ErrorMessage,
            "Unable to update parm020 file ! \r\n*** Error (line 40 - taxtools) when writing file taxupdt");
  EXPECT_EQ(state_.MessageStyle, 16);
}

TEST_F(TaxFormTest, AnExcludeCardWithoutStatesFallsBackToTheDefaults) {
  // An exclusion of no states is not accepted as a card. The load still ends in 1000, because the
  // form puts the defaults in its place and says so during Load, without waiting for Activate.
  StoreCard(job_kit::TaxCard::load, StatesCard("", 'E'));
  WriteFile(In("newmast"), "");
  TaxMasterForm& again = OpenAsIs(108);
  EXPECT_EQ(again.LoadStatus, 1000);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Invalid parameter file. The default parameters is used."}));
  EXPECT_TRUE(controls().set(job_kit::kAllStates));
  EXPECT_TRUE(controls().set(job_kit::kIncludeStates));
  EXPECT_TRUE(state_.RecordChanged);
}

TEST_F(TaxFormTest, ResetAsksInEveryModeAndRestoresTheDefaults) {
  struct Case {
    int16_t mode;
    const char* first_line;
  };
  const Case cases[] = {
      {108, "This will set the Load Tax Master File parameters to its default values."},
      {109, "This will set the Update Tax Master File parameters to its default values."},
      {110, "This will set the Tax Master File Report parameters to its default values. "},
      {113, "This will set the Tax Administration Codes parameters to its default values."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Mode 110 starts from a card with one state and then from By State, so that going back to the
    // defaults shows in both the list and the sequence.
    if (c.mode == 110) StoreCard(job_kit::TaxCard::report, StatesCard("06", 'I'));
    TaxMasterForm& form = c.mode == 110 ? OpenAsIs(110) : Open(c.mode);
    ASSERT_EQ(form.LoadStatus, 1000) << state_.ErrorMessage;
    if (c.mode == 110) form.Click(kByState);
    // The first click is answered No and serves to check the question; the second, answered Yes,
    // carries out the reset.
    owner_.script_answers({platform::IDNO, platform::IDYES});
    const size_t before = owner_.boxes().size();
    form.Click("btnReSet");
    ASSERT_EQ(owner_.boxes().size(), before + 1);
    EXPECT_EQ(owner_.boxes().back().text, std::string(c.first_line) + "\r\nDo you want to continue ?");
    EXPECT_EQ(owner_.boxes().back().style, 36u);
    form.Click("btnReSet");
    EXPECT_TRUE(state_.RecordChanged);
    EXPECT_TRUE(controls().enabled("btnSave"));
    EXPECT_FALSE(controls().enabled("mnuFileOptRun"));
    EXPECT_TRUE(form.states().ChosenEmpty());
    // Mode 113 hides the Include and Exclude frame, so these options are not checked there.
    if (c.mode != 113) {
      EXPECT_TRUE(controls().set(job_kit::kAllStates));
      EXPECT_TRUE(controls().set(job_kit::kIncludeStates));
    }
    if (c.mode == 110) {
      EXPECT_TRUE(controls().set(kByCountyCity));
      EXPECT_TRUE(controls().set(kAllRecords));
    }
  }
}

// Mode 110 with Selected States and none chosen: a report option leaves Save off.
TEST_F(TaxFormTest, AReportOptionWithoutChosenStatesLeavesSaveOff) {
  TaxMasterForm& form = Open(110);
  form.Click(job_kit::kSelectStates);
  form.Click(kByZipCode);
  EXPECT_TRUE(controls().enabled("btnReSet"));
  EXPECT_FALSE(controls().enabled("btnSave"));
  EXPECT_FALSE(controls().enabled("mnuFileOptSave"));
  EXPECT_FALSE(controls().enabled("mnuFileOptRun"));
  // RecordChanged is on although Save is off: the user did change something, but a save would be
  // refused while no state is chosen.
  EXPECT_TRUE(state_.RecordChanged);
  form.states().ClickAvailable(0);
  form.Click("btnAddStates");
  // Now that a state is chosen, clicking a report option leaves Save on: the button goes by the
  // chosen list as well as by the change.
  form.Click(kDupsOnly);
  EXPECT_TRUE(controls().enabled("btnSave"));
  EXPECT_TRUE(controls().enabled("mnuFileOptSave"));
}

TEST_F(TaxFormTest, ClosingAsksOnlyAfterChanges) {
  TaxMasterForm& form = Open(108);
  // Nothing has changed since Load, so closing is allowed without a question.
  EXPECT_TRUE(form.QueryUnload());
  EXPECT_TRUE(owner_.boxes().empty());
  form.Click(job_kit::kSelectStates);
  // Yes with no state chosen: the save is refused and the form stays open.
  owner_.script_answers({platform::IDYES});
  // Yes leads to a save, which is refused for the empty choice. QueryUnload then returns false, so
  // the form stays and the user can still choose a state.
  EXPECT_FALSE(form.QueryUnload());
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                            "The current record has changed.\r\nSave changes before exiting application ?",
                            "No states selected."}));
  // No gives the changes up and lets the form close.
  owner_.script_answers({platform::IDNO});
  EXPECT_TRUE(form.QueryUnload());
  // Unload puts the shared state back: mode 100, the picture shown once more and no change
  // pending.
  form.Unload();
  EXPECT_EQ(state_.FormMode, 100);
  EXPECT_EQ(host_.pictures_shown, 1);
  EXPECT_FALSE(state_.RecordChanged);
}

}  // namespace
}  // namespace masters
