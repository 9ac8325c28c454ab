// The update-file utilities over the toolkit library itself, bound by name as the program binds
// it: New, Close (with every company), Base and Merge write and rename the files of QLTIN, and
// the listings and a failed merge show what the library left.
#include <gtest/gtest.h>

#include <type_traits>

#include "adminlib/toolkit.h"
#include "library_setup.h"
#include "platform/window.h"
#include "shell/file_utils.h"

namespace shell {
namespace {

// The exports are found by name at run time, where a wrong parameter list would go unnoticed until
// the call. Comparing types with the library's header turns such a difference into a build error.
static_assert(std::is_same_v<decltype(UpdateFileCalls::CREATEBASEUPDATE), decltype(&::CREATEBASEUPDATE)>);
static_assert(std::is_same_v<decltype(UpdateFileCalls::CLOSEUPDATEFILE), decltype(&::CLOSEUPDATEFILE)>);
static_assert(std::is_same_v<decltype(UpdateFileCalls::CREATEUPDATEFILE), decltype(&::CREATEUPDATEFILE)>);
static_assert(std::is_same_v<decltype(UpdateFileCalls::MERGEUPDATEFILES), decltype(&::MERGEUPDATEFILES)>);
static_assert(std::is_same_v<decltype(UpdateFileCalls::CALL_TIOGERR), decltype(&::CALL_TIOGERR)>);

using Files = std::vector<std::string>;

class FileUtilsLibraryTest : public ::testing::Test {
 protected:
  FileUtilsLibraryTest() : setup_(testing::LibrarySetup::Use()), utils_(state_) {
    // The companies have to be on file before DisplayForm, which loads the list of IDs; the mode
    // and title are likewise set before it because it acts on them.
    setup_.WriteCompanies({"ACME", "ZEBRA"});
    platform::set_desktop_window(&window_);
    utils_.set_owner(&window_);
    utils_.SetMode(kModeNexusFileUtilities);
    utils_.SetTitle(kNexusFileUtilitiesTitle);
    utils_.DisplayForm();
  }
  ~FileUtilsLibraryTest() override { platform::set_desktop_window(nullptr); }

  const testing::LibrarySetup& setup_;
  ShellState state_;
  platform::RecordingWindow window_;
  // Declared last because it is built over state_ and given window_, so it is also destroyed
  // before either of them.
  FileUtils utils_;
};

TEST_F(FileUtilsLibraryTest, NewCloseAndNewAgainNumberTheFiles) {
  ASSERT_EQ(utils_.controls().company_ids.size(), 2u) << state_.ErrorMessage;
  utils_.ChooseAction(UtilityAction::create);
  utils_.CheckAllCompanies(true);
  ASSERT_TRUE(utils_.Run()) << state_.ErrorMessage;
  // The digit after the type is 0 for an open file and 1 for a closed one, and the last part is
  // the version.
  EXPECT_EQ(setup_.UpdateFiles(), (Files{"ACME.nex0.000", "ZEBRA.nex0.000"}));

  utils_.ChooseAction(UtilityAction::view);
  EXPECT_EQ(utils_.controls().view_files, (Files{"ACME.nex0.000", "ZEBRA.nex0.000"}));
  EXPECT_EQ(utils_.controls().file_version, "000");

  utils_.ChooseAction(UtilityAction::close);
  // Takes away the company selected in advance. Close with none selected means every company and
  // asks first, so the answer has to be scripted before Run.
  utils_.ClickCompany(0, false);
  window_.script_answers({platform::IDYES});
  ASSERT_TRUE(utils_.Run()) << state_.ErrorMessage;
  EXPECT_EQ(setup_.UpdateFiles(), (Files{"ACME.nex1.000", "ZEBRA.nex1.000"}));

  utils_.ChooseAction(UtilityAction::merge);
  // Merge offers open files only, and the close has just left none.
  EXPECT_TRUE(utils_.controls().merge_files.empty());

  utils_.ChooseAction(UtilityAction::create);  // ACME alone, as prepared
  ASSERT_TRUE(utils_.Run());
  // ACME already has version 000, now closed, so its new open file gets 001. ZEBRA wasn't selected
  // and keeps its single file.
  EXPECT_EQ(setup_.UpdateFiles(), (Files{"ACME.nex0.001", "ACME.nex1.000", "ZEBRA.nex1.000"}));
  utils_.ChooseAction(UtilityAction::view);
  utils_.ChooseStatus(FileStatusFilter::closed);
  EXPECT_EQ(utils_.controls().view_files, (Files{"ACME.nex1.000", "ZEBRA.nex1.000"}));
}

TEST_F(FileUtilsLibraryTest, BaseWithRemoveReplacesTheCompanysFiles) {
  utils_.ChooseAction(UtilityAction::create);
  ASSERT_TRUE(utils_.Run());
  utils_.ChooseAction(UtilityAction::base);
  // Not preserving makes the library remove the company's existing files, so the open one created
  // above must be gone and one new file left. Only the start of its name is checked, not its
  // status or version.
  utils_.ChoosePreserve(false);
  ASSERT_TRUE(utils_.Run()) << state_.ErrorMessage;
  const Files files = setup_.UpdateFiles();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].rfind("ACME.nex", 0), 0u);
}

TEST_F(FileUtilsLibraryTest, AMergeOfNothingShowsTheLibrarysText) {
  // No update file was created, so the merge has nothing to work on and the library refuses it.
  utils_.ChooseAction(UtilityAction::merge);
  utils_.RunButton();
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].style, 16u);
  char expected[TOOLKIT_ERROR_TEXT_MAX + 1] = {};
  // Asks the library itself for the text of its last error, through the same binding, so the test
  // doesn't fix the wording. The extra character leaves room for the terminating null.
  BoundUpdateFileCalls(nullptr)->CALL_TIOGERR(expected);
  EXPECT_EQ(window_.boxes()[0].text, expected);
}

}  // namespace
}  // namespace shell
