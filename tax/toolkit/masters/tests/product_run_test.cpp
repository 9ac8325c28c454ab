// The product job's run and Save under their lock files, the listing's numbered name and the
// messages of each way a run ends, and printing the listing from the form.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "masters/job_kit/listing_print.h"
#include "masters/job_kit/lock_files.h"
#include "product_form_fixture.h"

namespace masters {
namespace {

using testing::LockHolder;
using testing::ProductFormTest;

// Clicks Run, Save and Print on a form whose stored card fits its mode, and follows the run from
// its locks to its listing. The lock files come first, then the card is written, then the job runs
// in a directory of its own, and a report or update listing is moved to the first free number.
// However a run ends, its locks must be free again. Jobs, cards, pauses, boxes and printing are
// recorded by test doubles, while the files and locks are real. Ready stores the card before
// opening, so no message about a missing card disturbs the count of boxes.
class ProductRunTest : public ProductFormTest {
 protected:
  // A form in mode whose card is stored and whose settings are as loaded.
  ProductMasterForm& Ready(int16_t mode) {
    const job_kit::ProductCard cards[] = {job_kit::ProductCard::load, job_kit::ProductCard::update,
                                          job_kit::ProductCard::report};
    // The mode must be 105, 106 or 107, as it indexes the array: 107 - 105 = 2 picks the report
    // card. Storing has to come before Open, which reads the card.
    StoreCard(cards[mode - 105], AllCard());
    ProductMasterForm& form = Open(mode);
    EXPECT_EQ(form.LoadStatus, 1000) << state_.ErrorMessage;
    return form;
  }
};

TEST_F(ProductRunTest, AReportRunTakesTheNextNumberAndSaysWhere) {
  // Numbers 0 to 2 are taken, so the run must pick 3 and leave the older listings alone.
  for (int n = 0; n <= 2; ++n) WriteFile(Out("tax008." + std::to_string(n)), "older");
  ProductMasterForm& form = Ready(107);
  std::vector<bool> shown;
  form.set_results_shown([&](bool on) { shown.push_back(on); });
  // The job runs in another directory, so the process has to be brought back here afterwards.
  const std::string cwd = std::filesystem::current_path().string();
  form.Click("btnRun");
  ASSERT_EQ(jobs_.calls.size(), 1u);
  EXPECT_EQ(jobs_.calls[0].library, "QLTREPRT");
  EXPECT_EQ(jobs_.calls[0].job, "TAX008");
  EXPECT_EQ(jobs_.calls[0].window, &results_);
  // The job ran in a directory of its own inside TOOLKITOUT, gone afterwards.
  EXPECT_EQ(std::filesystem::path(jobs_.calls[0].directory).parent_path(), dirs_["TOOLKITOUT"]);
  EXPECT_FALSE(std::filesystem::exists(jobs_.calls[0].directory));
  EXPECT_EQ(std::filesystem::current_path().string(), cwd);
  // The results box is shown for the run and hidden again when it is over.
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
  EXPECT_EQ(form.LastListingPath, Out("tax008.3"));
  EXPECT_EQ(OutNames(), (std::vector<std::string>{"tax008.0", "tax008.1", "tax008.2", "tax008.3"}));
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            "Report file tax008.3 has been generated and is located in " + dirs_["TOOLKITOUT"] + "\r\n");
  EXPECT_EQ(owner_.boxes()[0].style, 64u);
  EXPECT_EQ(owner_.boxes()[0].caption, "Product Taxability File Report");
  EXPECT_TRUE(state_.ErrorMessage.empty());
  EXPECT_TRUE(form.controls().enabled("cmdPrint"));
  EXPECT_EQ(cards_.writes.size(), 1u) << "the run stores the card first";
  EXPECT_TRUE(Free("tax008.lck"));
  EXPECT_FALSE(owner_.busy());
}

TEST_F(ProductRunTest, ALoadShowsNothingAndEnablesNoPrinting) {
  ProductMasterForm& form = Ready(105);
  form.Click("btnRun");
  ASSERT_EQ(jobs_.calls.size(), 1u);
  EXPECT_EQ(jobs_.calls[0].library, "QLTINSTL");
  EXPECT_EQ(jobs_.calls[0].job, "TAX006");
  // A load that succeeds says nothing and leaves no listing, so there is nothing to print either.
  EXPECT_TRUE(owner_.boxes().empty());
  EXPECT_FALSE(form.controls().enabled("cmdPrint"));
  EXPECT_TRUE(OutNames().empty());
  EXPECT_TRUE(Free("tax006.lck"));
  // A load takes the report's lock as well as its own, so both must have been let go.
  EXPECT_TRUE(Free("tax008.lck"));
}

// A load holding tax006.lck: the update's warning after six retries, no job, nothing left held.
TEST_F(ProductRunTest, AnotherUsersLoadStopsTheUpdate) {
  ProductMasterForm& form = Ready(106);
  LockHolder holder(Exe("tax006.lck"));
  ASSERT_TRUE(holder.holding());
  form.Click("btnRun");
  EXPECT_EQ(clock_.pauses.size(), 6u);
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "Warning. Another user is updating Product Master File.");
  EXPECT_EQ(owner_.boxes()[0].style, 48u);
  EXPECT_TRUE(jobs_.calls.empty());
  // The card is written only once the locks are held, so a run turned away leaves the stored
  // settings as they were.
  EXPECT_TRUE(cards_.writes.empty());
  holder.Release();
  EXPECT_TRUE(Free("tax008.lck"));
  EXPECT_FALSE(owner_.busy());
}

TEST_F(ProductRunTest, AReportHoldingItsLockIsWaitedForOrLeft) {
  ProductMasterForm& form = Ready(105);
  LockHolder holder(Exe("tax008.lck"));
  ASSERT_TRUE(holder.holding());
  owner_.script_answers({platform::IDCANCEL});
  form.Click("btnRun");
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            "Another user is running the Product Master File Report.\r\n"
            "Click OK to wait or Cancel to return to the report at a later time.");
  // 65 is 64 + 1, in Win32 terms the information icon with OK and Cancel. Unlike the warning for a
  // running load, this box offers a choice.
  EXPECT_EQ(owner_.boxes()[0].style, 65u);
  EXPECT_TRUE(jobs_.calls.empty());
  EXPECT_TRUE(Free("tax006.lck")) << "the first lock is let go with the second";

  // OK waits on; the run goes ahead as soon as the report ends.
  clock_.pauses.clear();
  // Click does not return while the form waits for the lock, so the other user's report can only
  // end from inside a pause.
  clock_.on_pause = [&](int count) {
    // The eighth pause lies beyond the six retries of one round, so the question has been asked
    // once by then. Just one more box in all shows that it was not asked a second time.
    if (count == 8) holder.Release();
  };
  owner_.script_answers({platform::IDOK});
  form.Click("btnRun");
  EXPECT_EQ(owner_.boxes().size(), 2u);
  EXPECT_EQ(jobs_.calls.size(), 1u);
}

TEST_F(ProductRunTest, SaveInTheUpdateMeetsARunningUpdatesLock) {
  ProductMasterForm& form = Ready(106);
  // Gives Save a change to store. No code is chosen, which the save's own checks would refuse;
  // that the lock warning appears instead shows that the lock is tried before those checks.
  form.Click(job_kit::kSelectProducts);
  LockHolder holder(Exe("tax006.lck"));
  ASSERT_TRUE(holder.holding());
  form.Click("btnSave");
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "Warning. Another user is updating Product Taxability File.");
  EXPECT_TRUE(cards_.writes.empty());
  holder.Release();
  // Back to a choice that passes the checks, so that only the lock made the difference.
  form.Click(job_kit::kAllProducts);
  form.Click("btnSave");
  EXPECT_EQ(cards_.writes.size(), 1u);
  // Saving in the update goes by tax006.lck, the lock shared with the load; no lock file named
  // after the update's own job appears.
  EXPECT_FALSE(std::filesystem::exists(Exe("tax007.lck")));
}

TEST_F(ProductRunTest, AllNumbersTakenIsToldAndNothingMoves) {
  // Fills the whole range, 999 names from 0 to 998, so that no free number is left.
  for (int n = 0; n <= 998; ++n) WriteFile(Out("tax008." + std::to_string(n)), "older");
  ProductMasterForm& form = Ready(107);
  form.Click("btnRun");
  ASSERT_EQ(owner_.boxes().size(), 1u);
  const std::string text = owner_.boxes()[0].text;
  // rfind with position 0 can match only at the start, so this tests how the text begins; the rest
  // of it holds a path that changes with the run.
  EXPECT_EQ(text.rfind("All numbered names tax008.0 to tax008.998 are taken in " + dirs_["TOOLKITOUT"] + ".\r\n", 0),
            0u)
      << text;
  EXPECT_FALSE(form.controls().enabled("cmdPrint"));
  // The path is left empty because the listing never got a numbered name.
  EXPECT_TRUE(form.LastListingPath.empty());
  for (int n : {0, 998}) EXPECT_EQ(ReadFile(Out("tax008." + std::to_string(n))), "older");
  // The listing stays where the message says.
  const std::string kept = text.substr(text.find("left as ") + 8);
  EXPECT_TRUE(std::filesystem::exists(kept.substr(0, kept.size() - 1))) << kept;
  EXPECT_TRUE(Free("tax008.lck"));
}

// A listing that cannot be given its name is said with the program's title; no success follows.
TEST_F(ProductRunTest, AListingThatCannotBeRenamedIsSaidAndNotAnnounced) {
  ProductMasterForm& form = Ready(107);
  jobs_.work = [] { return 1u; };  // ran, but wrote no listing
  form.Click("btnRun");
  ASSERT_EQ(owner_.boxes().size(), 1u);
  // It names the listing where the job was to write it, in the run's directory, which stays.
  ASSERT_EQ(jobs_.calls.size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            "Error renaming file " + jobs_.calls[0].directory + "/tax008.out." + std::strerror(ENOENT));
  EXPECT_TRUE(std::filesystem::is_directory(jobs_.calls[0].directory));
  EXPECT_EQ(owner_.boxes()[0].caption, "Toolkit");
  EXPECT_EQ(owner_.boxes()[0].style, 48u);
  // The intended name is kept although no such file exists, so a filled path is no proof of a
  // listing. The disabled print button is what tells.
  EXPECT_EQ(form.LastListingPath, Out("tax008.0"));
  EXPECT_FALSE(form.controls().enabled("cmdPrint"));
  EXPECT_TRUE(Free("tax008.lck"));
}

TEST_F(ProductRunTest, ALockFileThatCannotBeOpenedStopsTheRun) {
  ProductMasterForm& form = Ready(107);
  // Changed after the form has loaded: the run reads the configuration anew, and the lock file
  // cannot be created in a directory that is not there.
  dirs_["TOOLKITEXE"] = root_ + "/no-such-directory";
  WriteConfiguration();
  form.Click("btnRun");
  EXPECT_TRUE(jobs_.calls.empty());
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            "Unable to open lock file " + dirs_["TOOLKITEXE"] + "/tax008.lck:\r\nNo such file or directory");
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
}

TEST_F(ProductRunTest, EachEarlyEndHasItsMessage) {
  struct Case {
    const char* name;
    int16_t mode;
    std::function<void()> arrange;
    std::string message;
    size_t jobs;
  };
  // Each arrange takes effect after a good load, so the failure belongs to the run. The last
  // number counts recorded jobs: 0 where the run ends before one, 1 where the job ran and
  // something failed in or after it.
  const Case cases[] = {
      {"no TOOLKITOUT", 107, [&] { WriteConfiguration({{"TOOLKITOUT", ""}}); },
       "Environment variable TOOLKITOUT has not been set.\r\nSelect the Environment option and set the environment "
       "variable.",
       0},
      {"no input file", 106, [&] { std::filesystem::remove(In("produpdt")); },
       "Unable to open required input file:\r\n" + In("produpdt"), 0},
      {"card not written", 107, [&] { cards_.refuse_writes = true; }, "Unable to update Parm008 file ! \r\nNo I/O Error",
       0},
      {"job failed with an error", 107,
       [&] {
         // A result of 0 means failure, and the text shown for it comes from the card store's I/O
         // error, not from the job.
         jobs_.result = 0;
         cards_.io_error = "*** Error (line 3 - prdrpt) when Opening file prdstpf - Not found";
       },
       "*** Error (line 3 - prdrpt) when Opening file prdstpf - Not found", 1},
      {"no job library", 107, [&] { jobs_.unbound = true; },
       "ERROR:  53 File not found\r\nQLTREPRT.so: cannot open shared object file", 0},
      {"the working directory gone while the job ran", 107,
       [&] {
         std::filesystem::create_directories(root_ + "/here");
         std::filesystem::current_path(root_ + "/here");
         // The directory must vanish during the job: the run has noted it by then as the place to
         // return to, and finds it gone afterwards.
         jobs_.work = [&] {
           std::filesystem::remove(root_ + "/here");
           return 1u;
         };
       },
       "Unable to return to the working directory " + root_ + "/here:\r\nNo such file or directory", 1},
  };
  // The last case changes the working directory of the whole process, which would outlast this
  // test, so it is put back at the end.
  const std::filesystem::path before = std::filesystem::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the case before arranged. The card store must be emptied before Ready, which
    // puts the card for this case into it.
    WriteConfiguration();
    cards_ = {};
    jobs_ = {};
    ProductMasterForm& form = Ready(c.mode);
    c.arrange();
    // Counts boxes and hides the path of the same name inside the loop. The boxes pile up over the
    // cases, so each one is measured from its own start.
    const size_t before = owner_.boxes().size();
    form.Click("btnRun");
    ASSERT_EQ(owner_.boxes().size(), before + 1);
    EXPECT_EQ(owner_.boxes().back().text, c.message);
    EXPECT_EQ(jobs_.calls.size(), c.jobs);
    EXPECT_FALSE(form.controls().enabled("cmdPrint"));
    EXPECT_TRUE(Free("tax008.lck"));
  }
  std::filesystem::current_path(before);
}

TEST_F(ProductRunTest, AFailedJobWithoutAnErrorTextSaysNothingMore) {
  ProductMasterForm& form = Ready(107);
  // The job fails and the card store holds no error text, so there is nothing to show and the run
  // ends silently, without a listing.
  jobs_.result = 0;
  form.Click("btnRun");
  EXPECT_EQ(jobs_.calls.size(), 1u);
  EXPECT_TRUE(owner_.boxes().empty());
  EXPECT_TRUE(OutNames().empty());
}

TEST_F(ProductRunTest, PrintAsksFirstAndPrintsTheListing) {
  ProductMasterForm& form = Ready(107);
  form.Click("btnRun");
  owner_.script_answers({platform::IDNO});
  form.Click("cmdPrint");
  EXPECT_EQ(owner_.boxes().back().text, "Do you want to print the report file?");
  EXPECT_EQ(owner_.boxes().back().caption, "Toolkit");
  EXPECT_EQ(owner_.boxes().back().style, 36u);
  EXPECT_FALSE(printer_.begun);
  owner_.script_answers({platform::IDYES});
  // The menu entry asks the same question as the button, so it needs an answer of its own.
  form.Click("mnuPrint");
  ASSERT_TRUE(printer_.ended);
  EXPECT_EQ(printer_.orientation, shell::kPortrait);
  EXPECT_EQ(printer_.pages, (job_kit::ListingPages{{"PRODUCT FILE PAGE 1", "line"}}));

  // LastListingPath still holds the name after the file is gone. The file is looked for only after
  // the question has been answered with Yes, hence the script before the click.
  std::filesystem::remove(form.LastListingPath);
  owner_.script_answers({platform::IDYES});
  form.Click("cmdPrint");
  EXPECT_EQ(owner_.boxes().back().text, "Report file " + Out("tax008.0") + " does not exist.");
  EXPECT_EQ(owner_.boxes().back().style, 48u);
}

TEST_F(ProductRunTest, TheUpdateListingPrintsInLandscape) {
  ProductMasterForm& form = Ready(106);
  form.Click("btnRun");
  ASSERT_EQ(form.LastListingPath, Out("tax007.0"));
  // Called directly, this prints without the question, so no answer is scripted.
  EXPECT_EQ(form.PrintJobReport(form.LastListingPath), 1000);
  // The orientation depends on the mode: the report in 107 prints in portrait, the update in 106
  // in landscape.
  EXPECT_EQ(printer_.orientation, shell::kLandscape);
}

}  // namespace
}  // namespace masters
