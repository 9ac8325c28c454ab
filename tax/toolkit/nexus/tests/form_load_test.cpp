// The nexus form's load: its failure messages, shown once at activation before the window closes,
// and the idle screen of a good load.
#include <filesystem>

#include "nexus_fixture.h"

namespace nexus::testing {
namespace {

struct LoadCase {
  const char* name;
  const char* ini;         // null: the fixture's
  const char* removed;     // a QLTIN file taken away, or null
  const char* message;     // the whole message, or its first line when prefix
  bool prefix;
};

// Inherits the parameter interface beside NexusTest, so each case starts from the normal fixture
// and spoils one thing before loading.
class LoadFailureTest : public NexusTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFailureTest, ShowsOneMessageAtActivationAndCloses) {
  const LoadCase& c = GetParam();
  if (c.ini) WriteIni(c.ini);
  // The ini and the table files must be changed before Loaded(), which runs the load under test.
  if (c.removed) std::filesystem::remove(qltin_ + "/" + c.removed);
  NexusForm& form = Loaded();
  EXPECT_TRUE(state().gbLoadFailed);
  EXPECT_TRUE(form.close_requested());
  // A failed load must not leave the program's handlers switched off.
  EXPECT_FALSE(state().LoadingControls);
  // An assertion, not an expectation, because the lines below index the first box and would read
  // past an empty list.
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Domica");
  EXPECT_EQ(boxes()[0].style, 16u);
  const std::string text = boxes()[0].text;
  if (c.prefix) {
    // Only as many characters as the expected text has are compared, so what follows it in the
    // message may vary. The full text is printed on a mismatch.
    EXPECT_EQ(text.substr(0, std::string(c.message).size()), c.message) << text;
  } else {
    EXPECT_EQ(text, c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailureTest,
    ::testing::Values(
        LoadCase{"QltinMissing", "[qlttax]\n", nullptr,
                 "The environment variable has not been defined for QLTIN.\r\n"
                 "Select the Environment option and define a path for the \r\n"
                 "environment variable QLTIN in Ombrel.",
                 false},
        LoadCase{"ProvincesMissing", nullptr, "canprovs",
                 "Error in frmNexusMain.Load: \r\nUnable to load Canadian Province table.\r\n", true},
        LoadCase{"JurisdictionsMissing", nullptr, "txnexadm", "Missing file txnexadm in the ", true},
        LoadCase{"StatesMissing", nullptr, "taxstapd",
                 "Unable to load state table.\r\nState code file ", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The prefix cases say nothing about how a message ends; this checks that the path of the missing
// file closes it. As a TEST_F it has no parameter, so its body must not call GetParam.
TEST_F(LoadFailureTest, MissingProvinceFileEndsWithItsPath) {
  std::filesystem::remove(qltin_ + "/canprovs");
  Loaded();
  const std::string text = last_box();
  const std::string path = qltin_ + "/canprovs";
  // Without this check a message shorter than the path would make the subtraction below wrap
  // round, and substr would throw.
  ASSERT_GE(text.size(), path.size());
  EXPECT_EQ(text.substr(text.size() - path.size()), path);
}

TEST_F(NexusTest, GoodLoadLeavesTheIdleScreen) {
  NexusForm& form = Loaded();
  EXPECT_TRUE(boxes().empty()) << last_box();
  EXPECT_FALSE(form.close_requested());
  EXPECT_EQ(state().FormMode, 101);
  EXPECT_EQ(form.iScreenMode, kModeIdle);
  EXPECT_EQ(form.iCurrentScreen, kPageProfile);
  EXPECT_FALSE(state().LoadingControls);
  EXPECT_FALSE(control("btnFileUtilities").enabled);
  EXPECT_FALSE(control("tbxCompID").enabled);
  EXPECT_TRUE(control("btnSearch").enabled);
  EXPECT_TRUE(control("btnNew").enabled);
  // Each province name once, blank names and codes left out.
  EXPECT_EQ(control("cbxSFProvinces").items, (std::vector<std::string>{"Newfoundland", "Quebec", "Ontario"}));
  // One more than the three names in the list, so this count must not be used as the number of
  // list items.
  EXPECT_EQ(form.iProvinceCount, 4);
  ASSERT_EQ(control("cbxPOAStates").items.size(), 5u);
  // The name keeps its trailing blanks in the list; a comparison with the bare name would fail.
  EXPECT_EQ(control("cbxPOAStates").items[1], "California                ");
}

TEST_F(NexusTest, PlacementOnALargeDisplayAndOtherwise) {
  NexusForm& form = Loaded();
  // Placement follows the flag as it stands at the call, so both settings can be tried on one
  // loaded form.
  state().Display1024x768 = true;
  const shell::Rect large = form.Placement(1024, 768);
  EXPECT_EQ(large.width, 819);
  EXPECT_EQ(large.height, 529);
  // Centred across the display with integer division: 205 / 2 gives 102. The top is not centred
  // but stays at 0.
  EXPECT_EQ(large.left, (1024 - 819) / 2);
  EXPECT_EQ(large.top, 0);
  state().Display1024x768 = false;
  const shell::Rect full = form.Placement(1280, 1024);
  EXPECT_EQ(full.left, 0);
  EXPECT_EQ(full.width, 1280);
  EXPECT_EQ(full.height, 1024);
}

TEST_F(NexusTest, UnloadGivesTheMainWindowItsCommandsBack) {
  NexusForm& form = Loaded();
  // Set beforehand so that the check after Unload shows the flag being cleared and not merely
  // never raised.
  state().RecordChanged = true;
  form.Unload();
  EXPECT_EQ(state().FormMode, 100);
  EXPECT_FALSE(state().RecordChanged);
  EXPECT_EQ(host_.pictures_shown, 1);
  // Loaded() creates a new form for the test and host_ counts calls, so exactly one call is
  // expected from the unload.
  EXPECT_EQ(host_.nexus_enabled, 1);
  EXPECT_TRUE(form.arrProvinces.empty());
}

}  // namespace
}  // namespace nexus::testing
