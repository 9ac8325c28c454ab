// The zip job window's start-up per kind, its card read and judged, the defaults and Reset, the
// option buttons, the save of the card, activation and closing.
#include <gtest/gtest.h>

#include <filesystem>

#include "zip_form_fixture.h"

namespace masters {
namespace {

using testing::ZipFormTest;

class ZipFormModelTest : public ZipFormTest {};

TEST_F(ZipFormModelTest, EachKindStartsWithItsTitleControlsAndLimits) {
  struct Case {
    int16_t kind;
    const char* title;
    const char* heading;
    int16_t help;
    int16_t field;
    bool print_shown;
    bool reporting_shown;
    bool states_shown;
    bool save_shown;
    bool centred;
    int help_left;
  };
  const Case cases[] = {
      {115, "Load ZIP Master File", "Load ZIP Master File", 34, 125, false, false, true, true, true, 3360},
      {120, "Update ZIP Master File", "Update ZIP Master File", 21, 125, false, false, true, true, true, 3360},
      {116, "Load County File", "Load County File", 22, 0, false, false, false, false, false, 1200},
      {117, "ZIP Code Directory Report", "ZIP Code Directory Report", 24, 121, true, true, true, true, false, -1},
      {118, "ZIP Range Directiory Report", "ZIP Range Directory Report", 25, 121, true, false, true, true, true, -1},
      {119, "County Directory Report", "County Directory Report", 26, 0, true, false, false, false, false, 2300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Open supplies the input files but no card, which is why the kinds with a card start with
    // status 1002 and the two without one with 1000.
    ZipJobForm& form = Open(c.kind);
    // A state field length of 0 marks the kinds that keep no card, the county load and the county
    // report.
    const bool card_kind = c.field != 0;
    // A card kind without its card starts from the defaults with the warning.
    EXPECT_EQ(form.LoadStatus, card_kind ? 1002 : 1000) << state_.ErrorMessage;
    EXPECT_EQ(form.JobTitle, c.title);
    EXPECT_EQ(controls().Find("frmPostiva")->caption, c.title);
    EXPECT_EQ(controls().Find("lblLoadPstvCounties")->caption, c.heading);
    EXPECT_EQ(form.HelpContext, c.help);
    EXPECT_EQ(form.StateFieldLength, c.field);
    if (card_kind) {
      EXPECT_EQ(form.states().MaxStates, 60);
    }
    EXPECT_EQ(controls().visible("cmdPrint"), c.print_shown);
    EXPECT_FALSE(controls().enabled("cmdPrint"));
    EXPECT_EQ(controls().visible("fraReporting"), c.reporting_shown);
    EXPECT_EQ(controls().visible("fraSelectStates"), c.states_shown);
    EXPECT_EQ(controls().visible("fraInclExclStates"), c.states_shown);
    EXPECT_EQ(controls().visible("btnSave"), c.save_shown);
    EXPECT_EQ(controls().visible("btnReSet"), c.save_shown);
    EXPECT_EQ(controls().visible("lblWhatsGoinOn"), !card_kind);
    EXPECT_EQ(form.StateFrameCentred(), c.centred);
    EXPECT_EQ(controls().Find("btnHelp")->left, c.help_left);
    // With no states to choose and nothing to save, these windows show a line with the title
    // instead, and Run stands at a place of its own.
    if (!card_kind) {
      EXPECT_EQ(controls().Find("btnRun")->left, 100);
      EXPECT_EQ(controls().Find("lblWhatsGoinOn")->caption, c.title);
    }
    // Left set, this flag would make most option buttons do nothing, as the test of loading below
    // shows.
    EXPECT_FALSE(state_.LoadingControls);
  }
}

TEST_F(ZipFormModelTest, AMissingInputOrSettingStopsTheStartUp) {
  struct Case {
    int16_t kind;
    const char* missing;  // in ZIPIN
    int32_t status;
    const char* title;
  };
  // The status is 1001 for the two kinds that have both an input file and a card, and 999 for the
  // county load and a missing state file. Either way the window closes at its first activation.
  const Case cases[] = {
      {115, "zipseq", 1001, "Load ZIP Master File"},
      {120, "zipupdt", 1001, "Update ZIP Master File"},
      {116, "cntyseq", 999, "Load County File"},
      {119, "zipstapd", 999, "County Directory Report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    WriteZipStates({"06CACALIFORNIA"});
    // Each pass removes one file, so the full set is written again before the next one is taken
    // away.
    for (const char* input : {"zipseq", "zipupdt", "cntyseq"}) WriteFile(Zip(input), "");
    std::filesystem::remove(Zip(c.missing));
    // Open would write the missing input file again.
    ZipJobForm& form = OpenAsIs(c.kind);
    EXPECT_EQ(form.LoadStatus, c.status);
    EXPECT_EQ(state_.ErrorMessage, "Unable to open required input file:\r\n" + Zip(c.missing));
    EXPECT_EQ(state_.MessageStyle, 16);
    const size_t before = owner_.boxes().size();
    // Set on purpose: activation has to clear it, or closing the failed window would ask whether
    // to save.
    state_.RecordChanged = true;
    form.Activate();
    ASSERT_EQ(owner_.boxes().size(), before + 1);
    EXPECT_EQ(owner_.boxes().back().caption, c.title);
    EXPECT_TRUE(form.close_requested());
    EXPECT_FALSE(state_.RecordChanged);
  }
  // Without ZIPIN nothing is known yet: the message has no title.
  dirs_["ZIPIN"] = "";
  // The configuration must be written again, because the window reads its directories from there.
  WriteConfiguration();
  ZipJobForm& form = OpenAsIs(117);
  EXPECT_EQ(form.LoadStatus, 999);
  form.Activate();
  EXPECT_EQ(owner_.boxes().back().caption, "");
  EXPECT_TRUE(form.close_requested());
}

// A missing card: the warning at the first activation only, the defaults kept, also after a save.
TEST_F(ZipFormModelTest, AMissingCardWarnsOnceAndTheWindowStays) {
  ZipJobForm& form = Open(118);
  ASSERT_EQ(form.LoadStatus, 1002);
  // Loading only prepares the warning; it is shown when the window is activated.
  EXPECT_TRUE(owner_.boxes().empty());
  form.Activate();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            Zip("parmz055") + " does not exist.\r\nIt will be created when you save the current settings.");
  EXPECT_EQ(owner_.boxes()[0].style, 64u);
  EXPECT_EQ(owner_.boxes()[0].caption, "ZIP Range Directiory Report");
  EXPECT_FALSE(form.close_requested());
  EXPECT_TRUE(controls().set(job_kit::kAllStates));
  EXPECT_TRUE(controls().set(job_kit::kIncludeStates));
  EXPECT_TRUE(controls().enabled("btnSave"));
  // The Run menu waits until the settings have been saved, as no card for the job exists yet.
  EXPECT_FALSE(controls().enabled("mnuFileOptRun"));
  // The defaults count as a change, so closing now would offer to save them.
  EXPECT_TRUE(state_.RecordChanged);
  form.Click("btnSave");
  ASSERT_EQ(zip_cards_.writes.size(), 1u);
  // The saved window is activated again, and the count of boxes must stay at one.
  form.Activate();
  EXPECT_EQ(owner_.boxes().size(), 1u);
}

TEST_F(ZipFormModelTest, AnUnreadableCardIsNamedByItsKind) {
  struct Case {
    int16_t kind;
    ZipCard card;
    const char* file;
    const char* first_line;
    const char* second_line;
  };
  const Case cases[] = {
      {115, ZipCard::load, "parmz010", "Unable to read: ", "It will be recreated when you save the current settings."},
      {117, ZipCard::code_report, "parmz050", "", " does not exist."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    StoreCard(c.card, "NY", 1, 'I');
    // The card file is in ZIPIN and the fields are in the store, so it is the read that fails and
    // not the search for the file.
    zip_cards_.refuse_reads = true;
    ZipJobForm& form = Open(c.kind);
    EXPECT_EQ(form.LoadStatus, 1002);
    if (c.kind == 115) {
      // The load's message is known in full and compared as such. The code report words an
      // unreadable card like a missing one, and only the start of its text is compared.
      EXPECT_EQ(state_.ErrorMessage, c.first_line + Zip(c.file) + "\r\n" + c.second_line);
    } else {
      EXPECT_EQ(state_.ErrorMessage.rfind(Zip(c.file) + c.second_line, 0), 0u) << state_.ErrorMessage;
    }
  }
}

TEST_F(ZipFormModelTest, AnExclusionOfNothingIsReplacedByTheDefaults) {
  struct Case {
    std::string codes;
    int32_t count;
  };
  // The second card excludes CN and IT only. These two are carried codes and not a choice of the
  // user, so 2 less 2 leaves nothing excluded, just like the empty card.
  for (const Case& c : {Case{"", 0}, Case{"CNIT", 2}}) {
    SCOPED_TRACE(c.codes);
    // StoreCard puts the fields straight into the store. Going through SetZipCard would turn an
    // exclusion with a count of 0 into an inclusion, and the window would never see the bad card.
    StoreCard(ZipCard::load, c.codes, c.count, 'E');
    const size_t before = owner_.boxes().size();
    ZipJobForm& form = Open(115);
    // The status is that of a good start, because the message is shown during loading and nothing
    // is left for the activation to warn about.
    EXPECT_EQ(form.LoadStatus, 1000);
    ASSERT_EQ(owner_.boxes().size(), before + 1);
    EXPECT_EQ(owner_.boxes().back().text, "Invalid parameter file. The default parameters is used.");
    EXPECT_EQ(owner_.boxes().back().style, 0u);
    EXPECT_EQ(owner_.boxes().back().caption, "Load ZIP Master File");
    EXPECT_TRUE(controls().set(job_kit::kAllStates));
    EXPECT_TRUE(controls().set(job_kit::kIncludeStates));
    // The defaults differ from what the card holds, so Save is offered and the window counts as
    // changed.
    EXPECT_TRUE(controls().enabled("btnSave"));
    EXPECT_TRUE(state_.RecordChanged);
  }
}

// A load card including NY and NJ carries CN and IT too: they are not shown as chosen.
TEST_F(ZipFormModelTest, ACardsStatesComeBackWithoutTheCarriedCodes) {
  StoreCard(ZipCard::load, "NYNJCNIT", 4, 'I');
  ZipJobForm& form = Open(115);
  ASSERT_EQ(form.LoadStatus, 1000) << state_.ErrorMessage;
  // The card has NY first, but the list follows the numeric codes of the state file: NJ is 34 and
  // NY 36.
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"NJ", "NY"}));
  // The card's count of 4 includes CN and IT, which are taken off again.
  EXPECT_EQ(form.states().StateCount, 2);
  EXPECT_TRUE(controls().set(job_kit::kSelectStates));
  EXPECT_TRUE(controls().set(job_kit::kIncludeStates));
  EXPECT_TRUE(controls().enabled("tbxDSelectStates"));
  // What is shown is what the card holds, so there is nothing to save and Run is available at
  // once.
  EXPECT_FALSE(controls().enabled("btnSave"));
  EXPECT_TRUE(controls().enabled("btnRun"));
  EXPECT_TRUE(controls().enabled("mnuFileOptRun"));
  EXPECT_FALSE(state_.RecordChanged);

  // An exclusion comes back excluded; the report's options follow the card.
  StoreCard(ZipCard::code_report, "CA", 1, 'E', 'Z', ' ');
  // Open replaces the window, so the first form must not be used from here on.
  ZipJobForm& report = Open(117);
  ASSERT_EQ(report.LoadStatus, 1000);
  EXPECT_TRUE(controls().set(job_kit::kExcludeStates));
  EXPECT_EQ(report.InclExclCode, 'E');
  // The letter Z on the card selects the ZIP sequence, and a blank print option selects the part
  // of city button.
  EXPECT_TRUE(controls().set(kZipSequence));
  EXPECT_TRUE(controls().set(kPartOfCity));
  EXPECT_EQ(Chosen(), std::vector<std::string>{"CA"});
}

TEST_F(ZipFormModelTest, SaveWritesTheStatesAsEachKindsCardTakesThem) {
  struct Case {
    int16_t kind;
    ZipCard card;
    const char* option;
    int32_t count;
    std::string codes;
    char letter;
  };
  // Including states on a load or update card adds CN and IT, so 2 chosen become a count of 4;
  // excluding, or a range report, adds nothing. The blanks fill the field to its length: 8 + 117
  // and 4 + 121 give 125 for load and update, 4 + 117 gives 121 for the report.
  const Case cases[] = {
      {115, ZipCard::load, job_kit::kIncludeStates, 4, "NYNJCNIT" + std::string(117, ' '), 'I'},
      {115, ZipCard::load, job_kit::kExcludeStates, 2, "NYNJ" + std::string(121, ' '), 'E'},
      {120, ZipCard::update, job_kit::kIncludeStates, 4, "NYNJCNIT" + std::string(117, ' '), 'I'},
      {118, ZipCard::range_report, job_kit::kIncludeStates, 2, "NYNJ" + std::string(117, ' '), 'I'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.option);
    // NY before NJ by their numeric codes.
    WriteZipStates({"06CACALIFORNIA", "33NYNEW YORK", "34NJNEW JERSEY", "52CNCANADA", "53ITITALY"});
    zip_cards_.writes.clear();
    ZipJobForm& form = Open(c.kind);
    // Select States has to come first, since under All States the lists and the Add button are
    // disabled.
    form.Click(job_kit::kSelectStates);
    form.Click(c.option);
    AddStates({"NY", "NJ"});
    ASSERT_EQ(Chosen(), (std::vector<std::string>{"NY", "NJ"}));
    form.Click("btnSave");
    ASSERT_EQ(zip_cards_.writes.size(), 1u) << state_.ErrorMessage;
    EXPECT_EQ(zip_cards_.writes[0].first, c.card);
    EXPECT_EQ(zip_cards_.writes[0].second.StateCount, c.count);
    EXPECT_EQ(zip_cards_.writes[0].second.StateCodesText, c.codes);
    EXPECT_EQ(zip_cards_.writes[0].second.InclExclCode, c.letter);
    // The form keeps the same padded text that went to the card, carried codes included.
    EXPECT_EQ(form.StateCodesText, c.codes);
    // The lists keep counting their own states.
    EXPECT_EQ(form.states().StateCount, 2);
    EXPECT_FALSE(controls().enabled("btnSave"));
    EXPECT_TRUE(controls().enabled("mnuFileOptRun"));
    EXPECT_TRUE(controls().enabled("btnReSet"));
    EXPECT_FALSE(state_.RecordChanged);
  }
}

TEST_F(ZipFormModelTest, SaveRefusesAnEmptySelectionAndReportsTheLibrarysReason) {
  ZipJobForm& form = Open(115);
  form.Click("btnSave");
  ASSERT_EQ(zip_cards_.writes.size(), 1u);
  // All States is stored as no states at all: a count of 0 and a field of blanks, without CN and
  // IT although the card is an inclusion.
  EXPECT_EQ(zip_cards_.writes[0].second.StateCount, 0);
  EXPECT_EQ(zip_cards_.writes[0].second.StateCodesText, std::string(125, ' '));

  form.Click(job_kit::kSelectStates);
  form.Click("btnSave");
  EXPECT_EQ(BoxTexts().back(), "No states selected.");
  EXPECT_EQ(owner_.boxes().back().style, 64u);
  // Still one write, the earlier one: the empty selection is refused before the store is called.
  EXPECT_EQ(zip_cards_.writes.size(), 1u);
  EXPECT_TRUE(controls().enabled("btnSave"));

  AddStates({"CA"});
  // From here on the store answers false, and the box adds the library's own reason to the name of
  // the card file.
  zip_cards_.refuse_writes = true;
  zip_cards_.zip_error = "*** Error when writing file parmz010";
  form.Click("btnSave");
  EXPECT_EQ(BoxTexts().back(), "Unable to update parmz010 file ! \r\n*** Error when writing file parmz010");
  EXPECT_EQ(owner_.boxes().back().style, 64u);
  // After a failed save the changes are still unsaved, so closing would ask again.
  EXPECT_TRUE(state_.RecordChanged);

  // The store now gives no answer at all, which the window must tell apart from a refusal: another
  // text and another style, with only the beginning compared.
  zip_cards_.unbound = true;
  form.Click("btnSave");
  EXPECT_EQ(BoxTexts().back().rfind("ERROR: 53 File not found\r\nProbably missing toolkit.dll", 0), 0u)
      << BoxTexts().back();
  EXPECT_EQ(owner_.boxes().back().style, 16u);
}

// Neither sequence button chosen: the code read from the card goes back unchanged.
TEST_F(ZipFormModelTest, TheReportsOptionsGoToItsCard) {
  StoreCard(ZipCard::code_report, "", 0, 'I', 'Z', ' ');
  ZipJobForm& form = Open(117);
  ASSERT_EQ(form.LoadStatus, 1000);
  form.Click(kCityTownSequence);
  form.Click("btnSave");
  ASSERT_EQ(zip_cards_.writes.size(), 1u);
  // The clicked button replaces the Z read from the card with A, while the print option, which
  // nobody touched, goes back as the blank it was.
  EXPECT_EQ(zip_cards_.writes[0].second.ReportSeqCode, 'A');
  EXPECT_EQ(zip_cards_.writes[0].second.PrintOptionCode, ' ');
  EXPECT_EQ(zip_cards_.writes[0].second.StateCount, 0);
}

TEST_F(ZipFormModelTest, OptionRules) {
  ZipJobForm& form = Open(117);
  form.Activate();
  // Saving first disables Save, so that the next click can be seen to enable it again.
  form.Click("btnSave");
  ASSERT_FALSE(controls().enabled("btnSave"));

  // A report option: Save and Reset offered, Print and the Run menu withdrawn, the Run button kept.
  form.Click(kZipSequence);
  EXPECT_TRUE(controls().enabled("btnSave"));
  EXPECT_TRUE(controls().enabled("btnReSet"));
  EXPECT_FALSE(controls().enabled("mnuFileOptRun"));
  EXPECT_FALSE(controls().enabled("cmdPrint"));
  EXPECT_TRUE(controls().enabled("btnRun"));
  EXPECT_TRUE(state_.RecordChanged);

  // Exclude while All States: Select States, lists emptied and enabled, All hidden.
  form.Click(job_kit::kExcludeStates);
  EXPECT_TRUE(controls().set(job_kit::kSelectStates));
  // All States together with Exclude would leave nothing to process. Each of the two options
  // therefore hides the other when it is chosen.
  EXPECT_FALSE(controls().visible(job_kit::kAllStates));
  EXPECT_TRUE(controls().enabled("tbxDSelectStates"));
  EXPECT_TRUE(controls().enabled("vscrlSelectedStates"));
  EXPECT_EQ(form.InclExclCode, 'E');

  // Include shows All again; All empties the list without asking and hides Exclude.
  form.Click(job_kit::kIncludeStates);
  EXPECT_TRUE(controls().visible(job_kit::kAllStates));
  EXPECT_EQ(form.InclExclCode, 'I');
  AddStates({"CA", "NY"});
  ASSERT_EQ(Chosen().size(), 2u);
  const size_t boxes = owner_.boxes().size();
  form.Click(job_kit::kAllStates);
  EXPECT_EQ(owner_.boxes().size(), boxes);
  // All States empties the chosen list, so a later return to Select States starts from nothing.
  EXPECT_TRUE(form.states().ChosenEmpty());
  EXPECT_FALSE(controls().visible(job_kit::kExcludeStates));
  EXPECT_FALSE(controls().enabled("tbxDSelectStates"));
  EXPECT_FALSE(controls().enabled("btnAddStates"));
}

TEST_F(ZipFormModelTest, ExcludeIsRefusedWithSixtyCounted) {
  std::vector<std::string> lines;
  // One state more than the limit of 60, so the limit is reached with a state left over. Number 52
  // is skipped: i = 51 gives code 51 and i = 52 gives 53. The letters run from AA to CI, so they
  // are distinct and include neither CN nor IT.
  for (int i = 1; i <= 61; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "%02d%c%cSTATE %02d", i <= 51 ? i : i + 1, 'A' + (i - 1) / 26,
                  'A' + (i - 1) % 26, i);
    lines.push_back(line);
  }
  // The two sides of the limit: 59 may still be excluded, 60 may not.
  for (int counted : {59, 60}) {
    SCOPED_TRACE(counted);
    WriteZipStates(lines);
    ZipJobForm& form = Open(117);
    form.Click(job_kit::kSelectStates);
    job_kit::SelectionLists& lists = form.states();
    // Only 13 rows are clicked at a time, so the list is scrolled on by 13. A click alone raises
    // StateCount; nothing is added to the chosen list here, so marked rows already count towards
    // the limit.
    for (int top = 0; lists.StateCount < counted; top += 13) {
      lists.ScrollAvailable(top, 0);
      for (int row = 0; row < 13 && lists.StateCount < counted; ++row) lists.ClickAvailable(row);
    }
    form.Click(job_kit::kExcludeStates);
    if (counted == 60) {
      EXPECT_EQ(BoxTexts().back(),
                "You can not exclude all states.\r\nRemove at least one state from the selected list\r\n"
                "then select the exclude option.");
      // The refusal has to set the button back to Include as well as the letter, or the window and
      // the card would disagree.
      EXPECT_TRUE(controls().set(job_kit::kIncludeStates));
      EXPECT_EQ(form.InclExclCode, 'I');
      EXPECT_EQ(lists.StateCount, 60) << "the lists are not touched";
    } else {
      EXPECT_TRUE(controls().set(job_kit::kExcludeStates));
      EXPECT_EQ(form.InclExclCode, 'E');
    }
  }
}

// Include acts also while the window fills its controls; the others wait.
TEST_F(ZipFormModelTest, IncludeActsWhileLoading) {
  // Builds a saved exclusion of CA, so that RecordChanged is false and a click that acts can be
  // told from one that is ignored.
  ZipJobForm& form = Open(115);
  form.Click("btnSave");
  form.Click(job_kit::kSelectStates);
  form.Click(job_kit::kExcludeStates);
  AddStates({"CA"});
  form.Click("btnSave");
  ASSERT_FALSE(state_.RecordChanged);
  state_.LoadingControls = true;
  // Ignored while the flag is set: the record stays unchanged and CA is not cleared from the list.
  form.ChooseOption(job_kit::kAllStates);
  EXPECT_FALSE(state_.RecordChanged);
  form.ChooseOption(job_kit::kIncludeStates);
  EXPECT_EQ(form.InclExclCode, 'I');
  EXPECT_TRUE(controls().visible(job_kit::kAllStates));
  EXPECT_TRUE(state_.RecordChanged);
  // Put back by hand, because the flag was set by the test and no loading is under way that would
  // clear it.
  state_.LoadingControls = false;
}

TEST_F(ZipFormModelTest, ResetAsksAndPutsTheDefaultsBack) {
  // Differs from the defaults in the states, the letter, the sequence and the print option, so the
  // checks below can show that each one was put back.
  StoreCard(ZipCard::code_report, "NY", 1, 'E', 'Z', ' ');
  ZipJobForm& form = Open(117);
  ASSERT_EQ(form.LoadStatus, 1000);
  owner_.script_answers({platform::IDNO});
  form.Click("btnReSet");
  EXPECT_EQ(BoxTexts().back(),
            "This will set the ZIP Code Directory Report parameter to its default values. \r\nDo you want to continue ?");
  EXPECT_EQ(owner_.boxes().back().style, 36u);
  EXPECT_EQ(Chosen(), std::vector<std::string>{"NY"});
  owner_.script_answers({platform::IDYES});
  // The menu entry has to do the same as the button used above.
  form.Click("mnuFileOptReset");
  EXPECT_TRUE(form.states().ChosenEmpty());
  EXPECT_TRUE(controls().set(job_kit::kAllStates));
  EXPECT_TRUE(controls().set(job_kit::kIncludeStates));
  EXPECT_TRUE(controls().set(kCityTownSequence));
  EXPECT_TRUE(controls().set(kSuppressPartOfCity));
  EXPECT_FALSE(controls().enabled("tbxDSelectStates"));
  // Reset changes the window only; the defaults reach the card with the next save.
  EXPECT_TRUE(state_.RecordChanged);
}

TEST_F(ZipFormModelTest, ClosingAsksWhileChangedAndUnloadGivesTheMainWindowBack) {
  struct Case {
    int answer;
    bool refuse_writes;
    bool closes;
    size_t writes;
  };
  // No closes without writing and Cancel keeps the window open. Yes closes only if the save
  // succeeds; the refused one still shows one write, because the store records the attempt.
  const Case cases[] = {
      {platform::IDNO, false, true, 0},
      {platform::IDCANCEL, false, false, 0},
      {platform::IDYES, false, true, 1},
      {platform::IDYES, true, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.answer << (c.refuse_writes ? " refused" : ""));
    zip_cards_.writes.clear();
    zip_cards_.refuse_writes = c.refuse_writes;
    ZipJobForm& form = Open(118);
    // There is no card file in ZIPIN, so the window opens with the defaults marked as changed,
    // even in the pass after a successful save.
    ASSERT_TRUE(state_.RecordChanged);
    owner_.script_answers({c.answer});
    EXPECT_EQ(form.QueryUnload(), c.closes);
    EXPECT_EQ(zip_cards_.writes.size(), c.writes);
  }
  zip_cards_.refuse_writes = false;
  ZipJobForm& form = Open(118);
  form.Click("btnSave");
  const size_t boxes = owner_.boxes().size();
  // Nothing has changed since the save, so the window may close without a question.
  EXPECT_TRUE(form.QueryUnload());
  EXPECT_EQ(owner_.boxes().size(), boxes);
  const int pictures = host_.pictures_shown;
  form.Unload();
  // Unload must put the shared mode back to that of the main window and have its picture shown
  // once more.
  EXPECT_EQ(state_.FormMode, 100);
  EXPECT_EQ(host_.pictures_shown, pictures + 1);
}

TEST_F(ZipFormModelTest, PlacementFollowsTheDisplay) {
  ZipJobForm& form = Open(116);
  // The flag in the state is set along with the size passed in, as the two have to describe the
  // same display.
  state_.Display1024x768 = true;
  const shell::Rect large = form.Placement(1024, 768);
  EXPECT_EQ(large.width, 788);
  // The 788 wide window is centred: 236 are left over, so it starts at 118. On the smaller display
  // it takes the full width from 0.
  EXPECT_EQ(large.left, (1024 - 788) / 2);
  EXPECT_EQ(large.top, 0);
  EXPECT_EQ(large.height, 614);
  state_.Display1024x768 = false;
  const shell::Rect full = form.Placement(800, 600);
  EXPECT_EQ(full.width, 800);
  EXPECT_EQ(full.left, 0);
}

}  // namespace
}  // namespace masters
