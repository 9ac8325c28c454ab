// The zip job's run: its order of locks, input check and save per kind, the lock reactions, the
// listing's numbered name, what a failed job leaves said, and printing the listing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "masters/job_kit/lock_files.h"
#include "zip_form_fixture.h"

namespace masters {
namespace {

using testing::LockHolder;
using testing::ZipFormTest;

class ZipRunTest : public ZipFormTest {
 protected:
  // A window of that kind whose card is stored with all states.
  ZipJobForm& Ready(int16_t kind) {
    const std::map<int16_t, ZipCard> cards = {{115, ZipCard::load},
                                              {120, ZipCard::update},
                                              {117, ZipCard::code_report},
                                              {118, ZipCard::range_report}};
    // Kinds 116 and 119 are not in the map, so no card is stored for them and the window opens
    // without one. The count check also keeps cards.at from throwing for those two.
    if (cards.count(kind) != 0) StoreCard(cards.at(kind), "", 0, 'I');
    ZipJobForm& form = Open(kind);
    // This check is not fatal: a window that loaded with another status is still returned, and the
    // shared error message is printed to tell why.
    EXPECT_EQ(form.LoadStatus, 1000) << state_.ErrorMessage;
    return form;
  }
};

TEST_F(ZipRunTest, EachKindRunsItsJobAndTakesItsListing) {
  struct Case {
    int16_t kind;
    const char* library;
    const char* job;
    const char* listing;  // numbered, or null
    bool saves;
  };
  // The order matters to the load case 116. It runs right after 120, which left a numbered
  // listing, so its empty ListingPath and disabled cmdPrint also show that nothing carries over
  // from the window before.
  const Case cases[] = {
      {115, "POSTLOAD", "ZIP010", nullptr, true},     {120, "POSTLOAD", "ZIP040", "zip040.0", true},
      {116, "POSTLOAD", "ZIP080", nullptr, false},    {117, "POSTLIST", "ZIP050", "zip050.0", true},
      {118, "POSTLIST", "ZIP055", "zip055.0", true},  {119, "POSTLIST", "ZIP070", "zip070.0", false},
  };
  // Read before any job runs. Each run must leave the process in this directory again, and the two
  // loads without a listing are expected to have run in it.
  const std::string cwd = std::filesystem::current_path().string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The output directory is emptied so that numbering starts at .0 and OutNames can be compared
    // with a single name. Otherwise the pass for 118 would still see zip050.0 from 117 beside its
    // own zip055.0.
    for (const std::string& name : OutNames()) std::filesystem::remove(Out(name));
    jobs_.calls.clear();
    zip_cards_.writes.clear();
    ZipJobForm& form = Ready(c.kind);
    // Counted after Ready, so a box shown while the window opens is not taken for one of the
    // run's.
    const size_t boxes = owner_.boxes().size();
    std::vector<bool> shown;
    form.set_display_shown([&](bool on) { shown.push_back(on); });
    form.Click("btnRun");
    ASSERT_EQ(jobs_.calls.size(), 1u);
    EXPECT_EQ(jobs_.calls[0].library, c.library);
    EXPECT_EQ(jobs_.calls[0].job, c.job);
    EXPECT_EQ(jobs_.calls[0].window, &results_);
    // The whole sequence is compared, so the display has to be shown once and hidden once, in that
    // order. Checking the last value alone would pass a run that never showed it.
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(zip_cards_.writes.size(), c.saves ? 1u : 0u);
    EXPECT_EQ(std::filesystem::current_path().string(), cwd);
    if (c.listing != nullptr) {
      // The job ran in a directory of its own inside TOOLKITOUT, gone afterwards.
      EXPECT_EQ(std::filesystem::path(jobs_.calls[0].directory).parent_path(), dirs_["TOOLKITOUT"]);
      EXPECT_EQ(OutNames(), std::vector<std::string>{c.listing});
      EXPECT_EQ(form.ListingPath, Out(c.listing));
      ASSERT_EQ(owner_.boxes().size(), boxes + 1);
      EXPECT_EQ(owner_.boxes().back().text, std::string("Report file ") + c.listing +
                                                " has been generated and is located in " + dirs_["TOOLKITOUT"] +
                                                "\r\n");
      EXPECT_EQ(owner_.boxes().back().style, 64u);
      EXPECT_EQ(owner_.boxes().back().caption, form.JobTitle);
      EXPECT_TRUE(controls().enabled("cmdPrint"));
    } else {
      // A load says nothing of its own and leaves Print as it was.
      EXPECT_EQ(jobs_.calls[0].directory, cwd);
      EXPECT_EQ(owner_.boxes().size(), boxes);
      EXPECT_TRUE(form.ListingPath.empty());
      EXPECT_FALSE(controls().enabled("cmdPrint"));
    }
    for (const char* lock : {"zip040.lck", "zip050.lck", "zip055.lck", "zip070.lck"}) EXPECT_TRUE(Free(lock));
    EXPECT_FALSE(owner_.busy());
  }
}

// zip050.0 to .4 present: .5; with .2 missing among them, .2 again.
TEST_F(ZipRunTest, TheListingTakesTheFirstFreeNumber) {
  for (int n = 0; n <= 4; ++n) WriteFile(Out("zip050." + std::to_string(n)), "older");
  ZipJobForm& form = Ready(117);
  form.Click("btnRun");
  EXPECT_EQ(form.ListingPath, Out("zip050.5"));
  std::filesystem::remove(Out("zip050.2"));
  // Now .0, .1, .3, .4 and .5 exist, the last from the first run. Getting .2 shows that the search
  // starts from 0 on each run instead of going on to .6, and the unchanged .3 shows that an older
  // listing is not overwritten.
  form.Click("btnRun");
  EXPECT_EQ(form.ListingPath, Out("zip050.2"));
  EXPECT_EQ(ReadFile(Out("zip050.3")), "older");
}

TEST_F(ZipRunTest, AllNumbersTakenIsToldAndNothingMoves) {
  // These 999 files fill the whole range 0 to 998. With a single gap the run would take that
  // number and the message would not appear.
  for (int n = 0; n <= 998; ++n) WriteFile(Out("zip055." + std::to_string(n)), "older");
  ZipJobForm& form = Ready(118);
  const size_t boxes = owner_.boxes().size();
  form.Click("btnRun");
  ASSERT_EQ(owner_.boxes().size(), boxes + 1);
  const std::string text = owner_.boxes().back().text;
  // Searching backwards from position 0 makes this a test of the beginning only. The rest of the
  // text holds the path where the listing was kept, which is picked out below.
  EXPECT_EQ(text.rfind("All numbered names zip055.0 to zip055.998 are taken in " + dirs_["TOOLKITOUT"] + ".\r\n", 0),
            0u)
      << text;
  EXPECT_FALSE(controls().enabled("cmdPrint"));
  EXPECT_TRUE(form.ListingPath.empty());
  // "left as " is 8 characters long, so adding 8 lands on the first character of the path. The
  // text has one more character after the path, which the next check cuts off: "left as /a/b."
  // gives "/a/b.", then "/a/b".
  const std::string kept = text.substr(text.find("left as ") + 8);
  EXPECT_TRUE(std::filesystem::exists(kept.substr(0, kept.size() - 1))) << kept;
  EXPECT_TRUE(Free("zip055.lck"));
}

// The master jobs take their three locks before looking at their input; the county jobs look
// first and take no lock.
TEST_F(ZipRunTest, AMissingInputIsToldAfterOrBeforeTheLocks) {
  struct Case {
    int16_t kind;
    const char* input;
    bool locks_made;
  };
  for (const Case& c : {Case{115, "zipseq", true}, Case{120, "zipupdt", true}, Case{116, "cntyseq", false},
                        Case{119, "zipstapd", false}}) {
    SCOPED_TRACE(c.kind);
    // Lock files stay on disk after release, so those from an earlier pass must go first. Only
    // then does a file's existence below prove that this run reached that lock.
    for (const char* lock : {"zip040.lck", "zip050.lck", "zip055.lck", "zip070.lck"})
      std::filesystem::remove(Exe(lock));
    ZipJobForm& form = Ready(c.kind);
    // Removed after the window is open, so that it is the run, not the loading, that meets the
    // missing file.
    std::filesystem::remove(Zip(c.input));
    form.Click("btnRun");
    EXPECT_EQ(BoxTexts().back(), "Missing required input file:\r\n" + Zip(c.input));
    EXPECT_EQ(owner_.boxes().back().style, 16u);
    EXPECT_TRUE(jobs_.calls.empty());
    EXPECT_TRUE(zip_cards_.writes.empty());
    if (c.locks_made) {
      for (const char* lock : {"zip040.lck", "zip050.lck", "zip055.lck"}) {
        EXPECT_TRUE(std::filesystem::exists(Exe(lock))) << lock;
        EXPECT_TRUE(Free(lock)) << lock;
      }
    } else {
      EXPECT_FALSE(std::filesystem::exists(Exe("zip070.lck")));
    }
    WriteZipStates({"06CACALIFORNIA", "34NJNEW JERSEY", "36NYNEW YORK"});
  }
}

TEST_F(ZipRunTest, AnotherUsersMasterJobStopsTheRunWithItsWarning) {
  struct Case {
    int16_t kind;
    const char* lock;
    const char* text;
  };
  // For 116 the input is in place, so the run gets past the input check and reaches the held
  // zip070.lck.
  const Case cases[] = {
      {120, "zip040.lck", "Warning. Another user is updating ZIP Master File."},
      {116, "zip070.lck", "Warning. Another user is loading ZIP County File."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ZipJobForm& form = Ready(c.kind);
    LockHolder holder(Exe(c.lock));
    ASSERT_TRUE(holder.holding());
    clock_.pauses.clear();
    const size_t boxes = owner_.boxes().size();
    form.Click("btnRun");
    // Six pauses and then a warning that ends the run: unlike a report's lock, these two offer no
    // choice to go on waiting. The card must also be unwritten, since saving comes after the
    // locks.
    EXPECT_EQ(clock_.pauses.size(), 6u);
    ASSERT_EQ(owner_.boxes().size(), boxes + 1);
    EXPECT_EQ(owner_.boxes().back().text, c.text);
    EXPECT_EQ(owner_.boxes().back().style, 48u);
    EXPECT_EQ(owner_.boxes().back().caption, form.JobTitle);
    EXPECT_TRUE(jobs_.calls.empty());
    EXPECT_TRUE(zip_cards_.writes.empty());
    EXPECT_FALSE(owner_.busy());
  }
}

// Cancel at a report's lock lets go of the locks already held; OK waits until it is free.
TEST_F(ZipRunTest, AReportHoldingItsLockIsWaitedForOrLeft) {
  struct Case {
    const char* lock;
    const char* text;
    // The locks taken before the held one, in the order zip040, zip050, zip055. With zip055 held,
    // the run already has the first two and must give both back on Cancel.
    std::vector<const char*> released;
  };
  const Case cases[] = {
      {"zip050.lck",
       "Another user is running the ZIP Code Directory report.\r\n"
       "Click OK to wait or Cancel to return to Load Zip Master File at a later time.",
       {"zip040.lck"}},
      {"zip055.lck",
       "Another user is running the ZIP Range Directory report.\r\n"
       "Click OK to wait or Cancel to return to the report at a later time.",
       {"zip040.lck", "zip050.lck"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    ZipJobForm& form = Ready(115);
    LockHolder holder(Exe(c.lock));
    ASSERT_TRUE(holder.holding());
    clock_.pauses.clear();
    // The previous pass left a callback that refers to its own holder, which no longer exists. It
    // must be dropped before the next click pauses.
    clock_.on_pause = nullptr;
    const size_t boxes = owner_.boxes().size();
    owner_.script_answers({platform::IDCANCEL});
    form.Click("btnRun");
    ASSERT_EQ(owner_.boxes().size(), boxes + 1);
    EXPECT_EQ(owner_.boxes().back().text, c.text);
    EXPECT_EQ(owner_.boxes().back().style, 65u);
    EXPECT_EQ(clock_.pauses.size(), 6u);
    EXPECT_TRUE(jobs_.calls.empty());
    for (const char* lock : c.released) EXPECT_TRUE(Free(lock)) << lock;

    clock_.pauses.clear();
    clock_.on_pause = [&](int count) {
      // The question comes after six pauses, so letting go at the eighth falls in the wait that
      // follows OK. Letting go before the sixth would let the run through unasked, and the box
      // count of two, one for Cancel and one for OK, would fail.
      if (count == 8) holder.Release();
    };
    owner_.script_answers({platform::IDOK});
    form.Click("btnRun");
    EXPECT_EQ(owner_.boxes().size(), boxes + 2);
    EXPECT_EQ(jobs_.calls.size(), 1u);
    jobs_.calls.clear();
  }
}

TEST_F(ZipRunTest, ALockFileThatCannotBeOpenedStopsTheRun) {
  ZipJobForm& form = Ready(117);
  const size_t boxes = owner_.boxes().size();
  // Changed after the window has loaded, so the run itself must read the directory setting again.
  // The message names zip050.lck, the lock a code report tries first.
  dirs_["TOOLKITEXE"] = root_ + "/no-such-directory";
  WriteConfiguration();
  form.Click("btnRun");
  EXPECT_TRUE(jobs_.calls.empty());
  EXPECT_TRUE(zip_cards_.writes.empty());
  ASSERT_EQ(owner_.boxes().size(), boxes + 1);
  EXPECT_EQ(owner_.boxes().back().text,
            "Unable to open lock file " + dirs_["TOOLKITEXE"] + "/zip050.lck:\r\nNo such file or directory");
  EXPECT_EQ(owner_.boxes().back().style, 16u);
}

// A failed job has shown its own boxes; a tax error another window left is no reason of this one.
TEST_F(ZipRunTest, AFailedJobShowsNothingMore) {
  // One kind that makes a listing and one that does not: a result of 0 has to end both without a
  // box, a listing or a change to Print.
  for (int16_t kind : {117, 115}) {
    SCOPED_TRACE(kind);
    ZipJobForm& form = Ready(kind);
    // Another window's card error, still standing in the shared message and the tax error record.
    cards_.io_error = "*** Error (line 12 - toolkit) when reading file parm008 - Invalid data";
    state_.ErrorMessage = cards_.io_error;
    jobs_.result = 0;
    const size_t boxes = owner_.boxes().size();
    form.Click("btnRun");
    EXPECT_EQ(jobs_.calls.size(), 1u);
    EXPECT_EQ(owner_.boxes().size(), boxes);
    EXPECT_TRUE(OutNames().empty());
    EXPECT_FALSE(controls().enabled("cmdPrint"));
    EXPECT_TRUE(form.ListingPath.empty());
    jobs_.calls.clear();
  }
}

TEST_F(ZipRunTest, EachEarlyEndHasItsMessage) {
  ZipJobForm& form = Ready(118);
  // The card refused: its message at once, no job.
  zip_cards_.refuse_writes = true;
  form.Click("btnRun");
  EXPECT_EQ(BoxTexts().back(), "Unable to update parmz055 file ! \r\nNo I/O Error");
  EXPECT_TRUE(jobs_.calls.empty());
  // Counted after the refused card's box, so the two ends that follow must add exactly one box
  // each: boxes + 1 for the unbound library, boxes + 2 for the empty directory setting.
  const size_t boxes = owner_.boxes().size();
  // A job library that cannot be bound.
  zip_cards_.refuse_writes = false;
  jobs_.unbound = true;
  form.Click("btnRun");
  ASSERT_EQ(owner_.boxes().size(), boxes + 1);
  EXPECT_EQ(BoxTexts().back().rfind("ERROR: 53 File not found\r\nProbably missing postload.dll and/or postlist.dll", 0),
            0u)
      << BoxTexts().back();
  EXPECT_EQ(owner_.boxes().back().style, 16u);
  EXPECT_TRUE(Free("zip055.lck"));
  // A directory setting missing.
  jobs_.unbound = false;
  dirs_["TOOLKITOUT"] = "";
  WriteConfiguration();
  form.Click("btnRun");
  EXPECT_EQ(owner_.boxes().back().style, 16u) << BoxTexts().back();
  EXPECT_EQ(owner_.boxes().size(), boxes + 2);
}

TEST_F(ZipRunTest, PrintAsksFirstAndTheRangeDirectoryPrintsInLandscape) {
  for (int16_t kind : {117, 118}) {
    SCOPED_TRACE(kind);
    ZipJobForm& form = Ready(kind);
    form.Click("btnRun");
    ASSERT_FALSE(form.ListingPath.empty());
    // Clears what the previous kind printed, so that begun and ended speak for this pass only.
    printer_ = {};
    owner_.script_answers({platform::IDNO});
    form.Click("cmdPrint");
    EXPECT_EQ(BoxTexts().back(), "Do you want to print the report file?");
    EXPECT_EQ(owner_.boxes().back().caption, "Toolkit");
    EXPECT_FALSE(printer_.begun);
    owner_.script_answers({platform::IDYES});
    form.Click("mnuPrint");
    ASSERT_TRUE(printer_.ended);
    EXPECT_EQ(printer_.font, "Courier New");
    EXPECT_EQ(printer_.orientation, kind == 118 ? shell::kLandscape : shell::kPortrait);
    std::filesystem::remove(form.ListingPath);
    // Yes is still needed although the file is gone, because the question comes before the check
    // that the listing exists. ListingPath keeps its value after the removal, which is how the
    // message can name the file.
    owner_.script_answers({platform::IDYES});
    form.Click("cmdPrint");
    EXPECT_EQ(BoxTexts().back(), "Report file " + form.ListingPath + " does not exist.");
    EXPECT_EQ(owner_.boxes().back().style, 48u);
  }
}

}  // namespace
}  // namespace masters
