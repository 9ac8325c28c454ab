// The update-file utilities over calls that record what the library would be given: the panels of
// each action, the listings of QLTIN, the file description, the blocks and flags of Run, its
// failures and the openers' late-bound steps.
#include "shell/file_utils.h"

#include <gtest/gtest.h>

#include "platform/window.h"
#include "shell/controller_objects.h"
#include "shell_fixture.h"

namespace shell {
namespace {

using platform::IDNO;
using platform::IDYES;

// One recorded call. The block is copied into a string because the caller's buffer need not
// outlive the call, and remove is empty for the exports that have no such argument.
struct LibraryCall {
  std::string name;
  std::string block;
  int32_t count = 0;
  std::string type;
  std::string log_mode;
  std::string remove;
};

// What the fake exports were called with, and what they answer.
std::vector<LibraryCall> g_calls;
// What each fake export returns: 1 for success, 0 to make a run fail. The fixture sets it back to
// 1.
uint8_t g_result = 1;

// The single place all four fake exports go through, so their calls end up in one list in the
// order made. A null remove becomes an empty string, which stays distinct from the blank that Base
// passes when files are preserved.
uint8_t Record(const char* name, const char* block, int32_t count, const char* type, const char* log_mode,
               const char* remove) {
  g_calls.push_back({name, block, count, type, log_mode, remove ? remove : ""});
  return g_result;
}

const UpdateFileCalls kFakeCalls = {
    [](const char* b, int32_t n, const char* t, const char* o, const char* r) {
      return Record("CREATEBASEUPDATE", b, n, t, o, r);
    },
    [](const char* b, int32_t n, const char* t, const char* o) { return Record("CLOSEUPDATEFILE", b, n, t, o, nullptr); },
    [](const char* b, int32_t n, const char* t, const char* o) { return Record("CREATEUPDATEFILE", b, n, t, o, nullptr); },
    [](const char* b, int32_t n, const char* t, const char* o) { return Record("MERGEUPDATEFILES", b, n, t, o, nullptr); },
    [](char* buffer) {
      // The same text is given whatever call failed, so tests recognise it as the library's by its
      // wording, even after a failed Base.
      std::strcpy(buffer, "Error (MergeUpdateFiles): Cannot open indexed data.");
      return buffer;
    },
};

class FileUtilsTest : public testing::ShellTest {
 protected:
  // The recorded calls and the result are globals that outlive a test, so both are reset here.
  FileUtilsTest() : utils_(state_, kFakeCalls) {
    ConfigureAll();
    in_ = dirs_["QLTIN"];
    g_calls.clear();
    g_result = 1;
    utils_.set_owner(&window_);
  }
  // The form as the opener leaves it, with two companies on file.
  void Open(int16_t mode, const char* title = "Utilities") {
    // Replaces the company list from the database with two fixed IDs, padded to 20 characters as
    // the real ones are. It has to be in place before DisplayForm, which loads the list.
    utils_.set_company_source([](ShellState&, std::vector<std::string>& ids) {
      ids = {"ACME                ", "ZEBRA CO            "};
      return kSuccess;
    });
    utils_.SetMode(mode);
    utils_.SetTitle(title);
    utils_.DisplayForm();
  }
  // Only the name matters to the listings, so any content will do.
  void Touch(const std::string& name) { WriteFile(in_ + "/" + name, "x"); }

  platform::RecordingWindow window_;
  FileUtils utils_;
  std::string in_;
};

TEST(DescribeUpdateFileTest, ReadsTypeStatusAndVersionOfWellFormedNames) {
  struct Case {
    const char* name;
    bool valid;
    const char* type;
    const char* status;
    const char* version;
  };
  // In "ACME.nex0.004" the type is nex, the digit 0 means open and 004 is the version; blanks
  // around a name are ignored. The rejected names have a digit other than 0 or 1, a letter in
  // place of the second period, no type at all, or a period too many.
  const Case cases[] = {
      {"ACME.nex0.004", true, "Nexus", "Open", "004"},
      {" ZEBRA CO.prd1.120 ", true, "Product Code Conversion", "Closed", "120"},
      {"nexus.nex0.001", false, "", "", ""},  // "nex" first found inside the company ID
      {"ACME.nex2.001", false, "", "", ""},
      {"ACME.nex0x001", false, "", "", ""},
      {"ACME.txt", false, "", "", ""},
      {"A.B.nex0.001", false, "", "", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    UpdateFileDescription d;
    ASSERT_EQ(DescribeUpdateFile(test.name, d), test.valid);
    // A rejected name's description isn't looked at, since only the false result is promised.
    if (!test.valid) continue;
    EXPECT_EQ(d.type, test.type);
    EXPECT_EQ(d.status, test.status);
    EXPECT_EQ(d.version, test.version);
  }
}

TEST_F(FileUtilsTest, OpeningChoosesBaseForEitherModeAndNothingForAnother) {
  Open(kModeNexusFileUtilities, kNexusFileUtilitiesTitle);
  const FileUtilsControls& c = utils_.controls();
  EXPECT_EQ(c.caption, kNexusFileUtilitiesTitle);
  // The state number is that of the Base action, which opening chooses by itself, along with its
  // panels and the preserve option.
  EXPECT_EQ(utils_.state_number(), 10);
  EXPECT_EQ(c.current_option, "Create Base Update File");
  EXPECT_TRUE(c.company_panel_shown);
  EXPECT_TRUE(c.base_options_shown);
  EXPECT_TRUE(c.preserve);
  EXPECT_TRUE(c.nexus_type_enabled);
  EXPECT_FALSE(c.prodconv_type_enabled);
  EXPECT_FALSE(c.all_types_enabled);

  Open(kModeProdConvFileUtilities);
  EXPECT_FALSE(utils_.controls().nexus_type_enabled);
  EXPECT_TRUE(utils_.controls().prodconv_type_enabled);

  // A new object is needed because the first already has a mode and a list. Mode 7 is neither of
  // the two known ones, so the title given is ignored, no companies are loaded and no action is
  // chosen.
  FileUtils other(state_, kFakeCalls);
  other.SetMode(7);
  other.SetTitle("Anything");
  other.DisplayForm();
  EXPECT_EQ(other.controls().caption, "No Title Specified");
  EXPECT_TRUE(other.controls().company_ids.empty());
  EXPECT_EQ(other.state_number(), 0);
  EXPECT_EQ(other.controls().current_option, "");
  // With no action chosen Run has nothing to do; it reports success and doesn't reach the library.
  EXPECT_TRUE(other.Run());
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(FileUtilsTest, ListingsFollowTheModeAndStatusInByteOrder) {
  // The names with versions 01 and 0001 fall out because exactly three characters are wanted, and
  // the prd file because the mode is nexus.
  for (const char* name : {"ZEBRA CO.nex0.001", "ACME.nex1.000", "ACME.nex0.001", "ACME.prd0.000", "acme.nex0.000",
                           "ACME.nex0.01", "ACME.nex0.0001", "notes.txt"}) {
    Touch(name);
  }
  Touch(std::string(25, 'L') + ".nex0.000");  // 34 characters: wider than the merge block's slot
  // Its name fits the pattern, but directories must not be listed.
  MakeDir("QLTIN/DIR.nex0.000");
  Open(kModeNexusFileUtilities, kNexusFileUtilitiesTitle);

  utils_.ChooseAction(UtilityAction::view);
  // Bytes are compared, so lower case "acme" comes after "ZEBRA CO".
  EXPECT_EQ(utils_.controls().view_files,
            (std::vector<std::string>{"ACME.nex0.001", "ACME.nex1.000", "ZEBRA CO.nex0.001", "acme.nex0.000"}));
  EXPECT_EQ(utils_.controls().view_selected, 0);
  // The first file is selected by the listing itself, and the status shown is read from its name,
  // ACME.nex0.001.
  EXPECT_EQ(utils_.controls().file_status, "Open");
  EXPECT_TRUE(utils_.controls().nexus_type_chosen);

  utils_.ChooseStatus(FileStatusFilter::closed);
  EXPECT_EQ(utils_.controls().view_files, std::vector<std::string>{"ACME.nex1.000"});
  EXPECT_EQ(utils_.controls().file_status, "Closed");
  utils_.ChooseStatus(FileStatusFilter::open);
  // Leaves out ACME.nex1.000, the one closed file of the four.
  EXPECT_EQ(utils_.controls().view_files.size(), 3u);

  utils_.ChooseAction(UtilityAction::merge);
  // The merge items carry a selected flag too, so only their texts are gathered for the
  // comparison. Closed files are left out here without any status being chosen.
  std::vector<std::string> merge;
  for (const ListItem& item : utils_.controls().merge_files) merge.push_back(item.text);
  EXPECT_EQ(merge, (std::vector<std::string>{"ACME.nex0.001", "ZEBRA CO.nex0.001", "acme.nex0.000"}));
  EXPECT_TRUE(utils_.controls().merge_files[0].selected);
  EXPECT_TRUE(window_.boxes().empty());
}

TEST_F(FileUtilsTest, PanelsFollowTheAction) {
  struct Case {
    UtilityAction action;
    bool company_panel;
    bool base_options;
    bool view_list;
    bool view_data;
  };
  // Every action is reached from a different one, so a panel left over from the action before
  // would be noticed.
  const Case cases[] = {
      {UtilityAction::merge, false, false, false, false}, {UtilityAction::base, true, true, false, false},
      {UtilityAction::view, false, false, true, true},    {UtilityAction::close, true, false, true, true},
      {UtilityAction::create, true, false, true, true},
  };
  Open(kModeProdConvFileUtilities);
  for (const Case& test : cases) {
    SCOPED_TRACE(static_cast<int>(test.action));
    utils_.ChooseAction(test.action);
    const FileUtilsControls& c = utils_.controls();
    // The enumerators are the state numbers themselves, such as 10 for Base and 40 for Merge, so
    // renumbering one changes the other.
    EXPECT_EQ(utils_.state_number(), static_cast<int32_t>(test.action));
    EXPECT_EQ(c.company_panel_shown, test.company_panel);
    EXPECT_EQ(c.base_options_shown, test.base_options);
    EXPECT_EQ(c.view_list_shown, test.view_list);
    EXPECT_EQ(c.view_data_shown, test.view_data);
  }
}

TEST_F(FileUtilsTest, ListingFailuresLeaveTheListsAndSayWhy) {
  Open(kModeNexusFileUtilities);
  Touch("ACME.nex0.000");
  // A listing that works comes first, so that the test can tell a list kept after a failure from
  // one that was never filled.
  utils_.ChooseAction(UtilityAction::view);
  ASSERT_EQ(utils_.controls().view_files.size(), 1u);

  WriteConfiguration({{"QLTIN", root_ + "/gone"}});
  EXPECT_EQ(utils_.LoadFileNames("*.nex0.???", 1), kFailure);
  EXPECT_EQ(state_.ErrorMessage, "Path specified for QLTIN, " + root_ + "/gone does not exist.");
  EXPECT_EQ(state_.MessageStyle, 16);
  // The action's number is taken before its list is loaded. When the load fails, a box is shown
  // and the state is already 40, but the list and panels are still those of View.
  utils_.ChooseAction(UtilityAction::merge);
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(utils_.controls().view_files.size(), 1u);
  EXPECT_TRUE(utils_.controls().view_list_shown);  // the panels stay while the state is Merge's
  EXPECT_EQ(utils_.state_number(), 40);

  // An empty setting is a different failure from a directory that doesn't exist and has its own
  // message.
  WriteConfiguration({{"QLTIN", ""}});
  EXPECT_EQ(utils_.LoadFileNames("*.nex0.???", 1), kFailure);
  EXPECT_NE(state_.ErrorMessage.find("QLTIN has not been set"), std::string::npos) << state_.ErrorMessage;
}

using FileUtilsRunTest = FileUtilsTest;

TEST_F(FileUtilsRunTest, EachActionPassesItsBlockAndFlags) {
  Touch("ACME.nex0.000");
  Touch("B.nex0.000");
  Touch("C.nex0.000");
  Open(kModeNexusFileUtilities, kNexusFileUtilitiesTitle);
  utils_.ChooseAction(UtilityAction::merge);
  utils_.CheckAllFiles(true);
  utils_.SetMergeOverwrite(true);
  ASSERT_TRUE(utils_.Run());
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].name, "MERGEUPDATEFILES");
  // Each file name takes a slot of 29 characters, padded with blanks and with no separator, so
  // three files make 87. "ACME.nex0.000" has 13 characters and gets 16 blanks.
  EXPECT_EQ(g_calls[0].block.size(), 87u);
  EXPECT_EQ(g_calls[0].block.substr(0, 29), "ACME.nex0.000" + std::string(16, ' '));
  EXPECT_EQ(g_calls[0].block.substr(29, 29), "B.nex0.000" + std::string(19, ' '));
  EXPECT_EQ(g_calls[0].count, 3);
  EXPECT_EQ(g_calls[0].type, "nex");
  // "O" is passed when the log is to be overwritten; otherwise the argument is a single blank, not
  // an empty string.
  EXPECT_EQ(g_calls[0].log_mode, "O");

  utils_.CheckAllFiles(false);
  EXPECT_FALSE(utils_.controls().merge_files[1].selected);
  // Clearing the box for all files emptied the selection, so this one click leaves a single slot
  // and the block holds no gaps for the files not chosen.
  utils_.ClickMergeFile(2, true);
  utils_.SetMergeOverwrite(false);
  ASSERT_TRUE(utils_.Run());
  EXPECT_EQ(g_calls[1].block, "C.nex0.000" + std::string(19, ' '));
  EXPECT_EQ(g_calls[1].log_mode, " ");
}

TEST_F(FileUtilsRunTest, CloseWithNoCompanyAsksBeforeClosingEveryCompanysFile) {
  Open(kModeProdConvFileUtilities, kProdConvFileUtilitiesTitle);
  utils_.ChooseAction(UtilityAction::close);
  // The first company is selected in advance and has to be cleared to reach the case of none.
  utils_.ClickCompany(0, false);
  window_.script_answers({IDNO});
  // Answering No is a choice and not a failure, so Run returns true although nothing was called.
  EXPECT_TRUE(utils_.Run());
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text, "Close the current update files of every company?");
  EXPECT_EQ(window_.boxes()[0].style, 36u);
  EXPECT_TRUE(g_calls.empty());

  window_.script_answers({IDYES});
  EXPECT_TRUE(utils_.Run());
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].name, "CLOSEUPDATEFILE");
  // Every company is expressed as an empty block with a count of 0, not as a list of all IDs.
  EXPECT_EQ(g_calls[0].block, "");
  EXPECT_EQ(g_calls[0].count, 0);
  EXPECT_EQ(g_calls[0].type, "prd");

  utils_.ChooseAction(UtilityAction::create);
  // Choosing an action selects the first company afresh, so it must be cleared again here.
  utils_.ClickCompany(0, false);
  EXPECT_TRUE(utils_.Run());
  EXPECT_EQ(g_calls.back().name, "CREATEUPDATEFILE");
  EXPECT_EQ(g_calls.back().count, 0);
  // The two boxes are those of the two Close runs above.
  EXPECT_EQ(window_.boxes().size(), 2u);  // New asks nothing
}

TEST_F(FileUtilsRunTest, AFailedRunShowsTheLibrarysTextAfresh) {
  Touch("ACME.nex0.000");
  Open(kModeNexusFileUtilities, kNexusFileUtilitiesTitle);
  utils_.ChooseAction(UtilityAction::merge);
  // A leftover message that must be replaced and not added to; the box below has to hold the
  // library's text alone.
  state_.ErrorMessage = "Error occurred in function LoadFileNames: \r\n";
  g_result = 0;
  // The button runs the action and shows the box on failure. Run, called directly further down,
  // returns false and leaves the text in ErrorMessage.
  utils_.RunButton();
  ASSERT_EQ(window_.boxes().size(), 1u);
  EXPECT_EQ(window_.boxes()[0].text, "Error (MergeUpdateFiles): Cannot open indexed data.");
  EXPECT_EQ(window_.boxes()[0].style, 16u);
  EXPECT_EQ(window_.boxes()[0].caption, kNexusFileUtilitiesTitle);

  utils_.ChooseAction(UtilityAction::base);
  utils_.ChoosePreserve(false);
  EXPECT_FALSE(utils_.Run());
  EXPECT_EQ(g_calls.back().name, "CREATEBASEUPDATE");
  // "R" tells the library to remove the existing files; with preserve chosen the same argument is
  // a blank.
  EXPECT_EQ(g_calls.back().remove, "R");
  EXPECT_EQ(state_.ErrorMessage, "Error (MergeUpdateFiles): Cannot open indexed data.");
}

TEST_F(FileUtilsRunTest, CompanyActionsPassTheChosenIDsAndTheAllBoxFollowsTheList) {
  Open(kModeNexusFileUtilities, kNexusFileUtilitiesTitle);
  utils_.ChooseAction(UtilityAction::create);
  EXPECT_TRUE(utils_.controls().company_ids[0].selected);
  EXPECT_FALSE(utils_.controls().company_ids[1].selected);
  EXPECT_FALSE(utils_.controls().all_companies);
  utils_.ClickCompany(1, true);
  // The box for all companies follows the list: it turns on when the last company is selected and
  // off when one is cleared.
  EXPECT_TRUE(utils_.controls().all_companies);
  utils_.ClickCompany(0, false);
  EXPECT_FALSE(utils_.controls().all_companies);
  utils_.CheckAllCompanies(false);  // cleared while one is not selected: the list stays
  EXPECT_TRUE(utils_.controls().company_ids[1].selected);
  utils_.CheckAllCompanies(true);
  // The company actions and Merge each have an overwrite option of their own, and this is the one
  // CREATEUPDATEFILE gets as its log mode.
  utils_.SetOverwriteLog(true);
  ASSERT_TRUE(utils_.Run());
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_EQ(g_calls[0].name, "CREATEUPDATEFILE");
  // Two IDs of 20 characters each, put together without a separator; the count tells the library
  // where the block ends.
  EXPECT_EQ(g_calls[0].block, "ACME                ZEBRA CO            ");
  EXPECT_EQ(g_calls[0].count, 2);
  EXPECT_EQ(g_calls[0].log_mode, "O");

  utils_.ChooseAction(UtilityAction::base);  // the preparation clears the choice and the box
  EXPECT_FALSE(utils_.controls().all_companies);
  // Changing to Base selected the first company again, so one ID goes out although both were
  // chosen for the action before.
  ASSERT_TRUE(utils_.Run());
  EXPECT_EQ(g_calls[1].name, "CREATEBASEUPDATE");
  EXPECT_EQ(g_calls[1].block, "ACME                ");
  EXPECT_EQ(g_calls[1].remove, " ");
}

TEST_F(FileUtilsTest, OpenersDriveANewObjectByNameAndTheUnloadLetsItGo) {
  std::vector<std::string> seen;
  // Stands in for showing the form and runs inside OpenFileUtilities, so what it checks is the
  // form's condition at the moment a user would first see it.
  state_.ShowFileUtilsForm = [&](FileUtils& form) {
    seen.push_back(form.GetTitle());
    EXPECT_EQ(FileUtilsOf(state_.FileUtilsObject.get()), &form);
    EXPECT_EQ(form.GetMode(), state_.ToolMode);
    EXPECT_EQ(form.state_number(), 10);
    // Unloading drops the reference held in the state, which is why FileUtilsObject is empty after
    // the openers return. Each opener makes a new object, so nothing is carried from one form to
    // the next.
    form.Unload();
  };
  platform::RecordingWindow opener;
  OpenFileUtilities(state_, &opener, kModeProdConvFileUtilities);
  OpenFileUtilities(state_, &opener, kModeNexusFileUtilities);
  EXPECT_EQ(seen, (std::vector<std::string>{kProdConvFileUtilitiesTitle, kNexusFileUtilitiesTitle}));
  EXPECT_EQ(state_.ToolMode, kModeNexusFileUtilities);
  EXPECT_FALSE(state_.FileUtilsObject);
  using Event = platform::RecordingWindow::Event;
  // Every opening sets the busy pointer on the window it came from and takes it back, so the
  // events must come in pairs.
  EXPECT_EQ(opener.events(), (std::vector<Event>{Event::busy, Event::not_busy, Event::busy, Event::not_busy}));
}

TEST_F(FileUtilsTest, DisplayFormCalledOnTheSharedReferenceOutlivesTheUnload) {
  state_.FileUtilsObject = NewFileUtilsObject(state_);
  state_.ShowFileUtilsForm = [&](FileUtils& form) {
    form.Unload();
    // Unload has just released the shared reference, which could be the last one. The call in
    // progress must keep the object alive itself, or this line would write to freed memory.
    form.SetTitle("still here");  // the object lives until DisplayForm returns
  };
  // A bare pointer that adds no reference, so the test itself does nothing to keep the object
  // alive. It must not be used once the call has returned.
  platform::com::IDispatch* object = state_.FileUtilsObject.get();
  ASSERT_EQ(CallMember(object, "DisplayForm", platform::com::DISPATCH_METHOD, {}), platform::com::S_OK);
  EXPECT_FALSE(state_.FileUtilsObject);
}

}  // namespace
}  // namespace shell
