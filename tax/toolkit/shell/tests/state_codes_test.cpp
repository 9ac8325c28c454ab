/*
 * Covers loading a state code file into state_.StateTable and the operations on the lists that are
 * made from it. The first group writes small files into the directories named by QLTIN and ZIPIN
 * and loads them with LoadStateCodes, which picks the directory by file name. The second group
 * needs no files: it fills the table by hand and runs the lookup, add, remove and sort functions
 * on it. Most results are compared through Codes, which turns a list into one short string.
 */
#include "shell/state_codes.h"

#include <gtest/gtest.h>

#include "shell_fixture.h"

namespace shell {
namespace {

using testing::ShellTest;

// One line of a state code file: numeric code, alpha code, name in columns 5-30.
std::string Row(const char* code, const char* alpha, const char* name) {
  // The three fields make 2 + 2 + 26 = 30 characters. The widths pad but do not cut, so a longer
  // argument would shift the columns after it.
  char line[64];
  std::snprintf(line, sizeof line, "%-2s%-2s%-26s", code, alpha, name);
  return line;
}

// Writes a list as its trimmed codes in order, such as 01AL,05CA, so one comparison checks the
// members and their order together.
std::string Codes(const std::vector<StateEntry>& list) {
  std::string codes;
  for (const StateEntry& entry : list) {
    if (!codes.empty()) codes += ",";
    codes += trim_blanks(entry.NumCode.view());
    codes += trim_blanks(entry.AlphaCode.view());
  }
  return codes;
}

StateEntry Entry(const char* code, const char* alpha, int16_t kind, int16_t selected = 0) {
  StateEntry entry;
  entry.NumCode = code;
  entry.AlphaCode = alpha;
  entry.Kind = kind;
  entry.Selected = selected;
  return entry;
}

class StateCodesTest : public ShellTest {
 protected:
  StateCodesTest() { ConfigureAll(); }
  // The file name decides the directory, as it does in the loader: zipstapd goes to ZIPIN and
  // other names go to QLTIN. An empty list of rows makes an empty file.
  void WriteStates(const std::string& file, const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\r\n";
    WriteFile((file == "zipstapd" ? dirs_["ZIPIN"] : dirs_["QLTIN"]) + "/" + file, text);
  }
};

TEST_F(StateCodesTest, StatesOnlySortedByCode) {
  WriteStates("taxstapd", {Row("05", "CA", "California"), Row("01", "AL", "Alabama"), Row("10", "FL", "Florida")});
  ASSERT_EQ(LoadStateCodes(state_, "taxstapd"), kSuccess) << state_.ErrorMessage;
  EXPECT_EQ(Codes(state_.StateTable), "01AL,05CA,10FL");
  EXPECT_EQ(state_.StateTable[0].Kind, kStateRow);
  EXPECT_EQ(state_.StateTable[1].Name.view(), "California                ");
  // This is the length of California without its padding, not the 26 characters of the field.
  EXPECT_EQ(state_.MaxStateNameLength, 10);
}

TEST_F(StateCodesTest, ProvincesFollowTheStates) {
  const std::vector<std::string> rows = {Row("60", "ON", "Ontario"), Row("52", "CN", "Canada"),
                                         Row("05", "CA", "California"), Row("70", "IT", "Italy"),
                                         Row("55", "BC", "British Columbia")};
  WriteStates("taxstapd", rows);
  ASSERT_EQ(LoadStateCodes(state_, "taxstapd"), kSuccess);
  // Code 05 is a state and the codes from 52 up in these rows are provinces, so the provinces come
  // last, each group in order of code.
  EXPECT_EQ(Codes(state_.StateTable), "05CA,52CN,55BC,60ON,70IT");
  EXPECT_EQ(state_.StateTable[1].Kind, kProvinceRow);
  // British Columbia has 16 characters, so provinces count towards the longest name as well.
  EXPECT_EQ(state_.MaxStateNameLength, 16);

  // The zip system's file leaves Canada and Italy out.
  WriteStates("zipstapd", rows);
  // The second load replaces the table rather than adding to it, so 05CA is there once. The same
  // rows now lose 52CN and 70IT.
  ASSERT_EQ(LoadStateCodes(state_, "zipstapd"), kSuccess);
  EXPECT_EQ(Codes(state_.StateTable), "05CA,55BC,60ON");
}

TEST_F(StateCodesTest, ReservedProvincesAreLeftOut) {
  WriteStates("taxstapd", {Row("05", "CA", "California"), Row("53", "XX", "reserved"), Row("54", "YY", "Reserved"),
                           Row("49", "ZZ", "RESERVED")});
  ASSERT_EQ(LoadStateCodes(state_, "taxstapd"), kSuccess);
  // Codes 53 and 54 are dropped with either spelling of the word, while 49 stays although its name
  // is the same word in capitals.
  EXPECT_EQ(Codes(state_.StateTable), "05CA,49ZZ");
}

TEST_F(StateCodesTest, ABlankLineIsTakenOverByTheNextState) {
  WriteStates("taxstapd", {Row("05", "CA", "California"), "", Row("01", "AL", "Alabama")});
  ASSERT_EQ(LoadStateCodes(state_, "taxstapd"), kSuccess);
  // The empty line leaves no blank entry behind, neither at the front after sorting nor between
  // the two states.
  EXPECT_EQ(Codes(state_.StateTable), "01AL,05CA");
}

TEST_F(StateCodesTest, EqualCodesKeepTheirFileOrder) {
  WriteStates("taxstapd", {Row("07", "ZA", "Zeta"), Row("03", "CC", "C"), Row("07", "AA", "Alpha")});
  ASSERT_EQ(LoadStateCodes(state_, "taxstapd"), kSuccess);
  // The sort compares the numeric code alone and is stable: ZA was read before AA, so it stays
  // first although its letters sort later.
  EXPECT_EQ(Codes(state_.StateTable), "03CC,07ZA,07AA");
}

TEST_F(StateCodesTest, Failures) {
  // No rows means a file of zero bytes, which is a different case from a file that is not there.
  WriteStates("taxstapd", {});
  ASSERT_EQ(LoadStateCodes(state_, "taxstapd"), kNotFoundOrEmpty);
  EXPECT_EQ(state_.ErrorMessage, "States file was opened but found to be empty.");

  // This test never writes zipstapd. The status is the same as for the empty file, so only the
  // message tells the two apart.
  ASSERT_EQ(LoadStateCodes(state_, "zipstapd"), kNotFoundOrEmpty);
  EXPECT_EQ(state_.ErrorMessage, "State code file " + dirs_["ZIPIN"] + "/zipstapd not found.");
  EXPECT_EQ(state_.MessageStyle, 16);

  // With the keys emptied the loader has no directory to look in, and the status becomes kFailure.
  // The file written above still exists but is no longer reached.
  WriteConfiguration({{"QLTIN", ""}, {"ZIPIN", ""}});
  ASSERT_EQ(LoadStateCodes(state_, "taxstapd"), kFailure);
  EXPECT_EQ(state_.ErrorMessage,
            "The environment variable has not been defined for QLTIN.\r\n"
            "Select the Environment option and define a path for the \r\n"
            "environment variable QLTIN in Ombrel.");
  ASSERT_EQ(LoadStateCodes(state_, "zipstapd"), kFailure);
  // The two messages end differently: this one names the other system and has no full stop.
  EXPECT_EQ(state_.ErrorMessage,
            "The environment variable has not been defined for ZIPIN.\r\n"
            "Select the Environment option and define a path for the \r\n"
            "environment variable ZIPIN in Postiva");
}

TEST_F(StateCodesTest, TheNexusWindowGetsEveryNameInTableOrder) {
  WriteStates("taxstapd", {Row("05", "CA", "California"), Row("01", "AL", "Alabama")});
  std::vector<std::string> names;
  // The sink copies each name into a string, so the list does not depend on the storage behind the
  // view.
  auto sink = [&](std::string_view name) { names.emplace_back(name); };
  ASSERT_EQ(LoadStateCodes(state_, "taxstapd", sink), kSuccess);
  EXPECT_TRUE(names.empty());  // only while the nexus window is being opened
  state_.FormMode = kModeNexus;
  ASSERT_EQ(LoadStateCodes(state_, "taxstapd", sink), kSuccess);
  // The names arrive in sorted order, not file order, and with their padding to 26 characters.
  EXPECT_EQ(names, (std::vector<std::string>{"Alabama                   ", "California                "}));
}

// Uses a table built by hand, already in order. The tests rely on the positions: 0 to 2 are the
// states AL, CA and FL, and 3 and 4 are the provinces CN and ON.
class StateListTest : public ::testing::Test {
 protected:
  StateListTest() {
    state_.StateTable = {Entry("01", "AL", kStateRow), Entry("05", "CA", kStateRow), Entry("10", "FL", kStateRow),
                         Entry("52", "CN", kProvinceRow), Entry("60", "ON", kProvinceRow)};
    state_.StateTable[1].Name = "California";
  }
  ShellState state_;
};

TEST_F(StateListTest, LookupByAnyOneField) {
  StateEntry by_alpha;
  by_alpha.AlphaCode = "CA";
  // The fields that are not searched for are blank, so the match can come from the alpha code
  // alone.
  by_alpha.NumCode = "  ";
  by_alpha.Name = "";
  by_alpha.Selected = 1;
  ASSERT_TRUE(LookupState(state_, by_alpha));
  EXPECT_EQ(by_alpha.NumCode.view(), "05");
  EXPECT_EQ(by_alpha.Name.view(), "California                ");
  // The lookup fills in the code and name but leaves the caller's mark, which is 0 in the table
  // entry.
  EXPECT_EQ(by_alpha.Selected, 1);

  StateEntry by_name;
  by_name.AlphaCode = "  ";
  by_name.NumCode = "  ";
  by_name.Name = "California";
  ASSERT_TRUE(LookupState(state_, by_name));
  EXPECT_EQ(by_name.AlphaCode.view(), "CA");

  StateEntry unknown;
  unknown.AlphaCode = "QQ";
  unknown.NumCode = "99";
  unknown.Name = "Nowhere";
  unknown.Kind = 7;
  // A miss returns false and leaves the entry as the caller filled it, including the kind of 7.
  EXPECT_FALSE(LookupState(state_, unknown));
  EXPECT_EQ(unknown.Kind, 7);
  EXPECT_EQ(unknown.AlphaCode.view(), "QQ");
}

TEST_F(StateListTest, AddMakesTheUnionStatesThenProvinces) {
  std::vector<StateEntry> chosen = {Entry("60", "ON", kProvinceRow, 1), Entry("10", "FL", kStateRow, 1)};
  state_.StateTable[0].Selected = 1;
  state_.StateTable[3].Selected = 1;
  // The list starts as 60ON, 10FL and the table has 01AL and 52CN marked. The result holds all
  // four in order of code within each group, so the order the list had before is not kept.
  AddSelectedStates(state_, chosen);
  EXPECT_EQ(Codes(chosen), "01AL,10FL,52CN,60ON");
  // States keep their marks, provinces and table entries join unmarked.
  EXPECT_EQ(chosen[0].Selected, 0);
  EXPECT_EQ(chosen[1].Selected, 1);
  EXPECT_EQ(chosen[3].Selected, 0);
  EXPECT_EQ(state_.StateTable[0].Selected, 1);  // marks in the table stay for the window to clear
}

TEST_F(StateListTest, AddProvincesToProvinces) {
  // The same merge has to work when neither side holds a state.
  std::vector<StateEntry> chosen = {Entry("60", "ON", kProvinceRow)};
  state_.StateTable[3].Selected = 1;
  AddSelectedStates(state_, chosen);
  EXPECT_EQ(Codes(chosen), "52CN,60ON");
}

TEST_F(StateListTest, AddWithNothingToAddLeavesTheList) {
  // One blank entry is how an empty list is represented. The name is a tracer: it would be lost if
  // Add rebuilt the list although nothing in the table is marked.
  std::vector<StateEntry> chosen = {Entry("  ", "  ", 0)};
  chosen[0].Name = "keep";
  AddSelectedStates(state_, chosen);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(trim_blanks(chosen[0].Name.view()), "keep");
}

TEST_F(StateListTest, RemoveKeepsTheUnmarkedInOrder) {
  std::vector<StateEntry> chosen = {Entry("10", "FL", kStateRow), Entry("01", "AL", kStateRow, 1),
                                    Entry("05", "CA", kStateRow)};
  RemoveSelectedStates(chosen);
  // Removing does not sort: 10FL stays ahead of 05CA, as it was in the list.
  EXPECT_EQ(Codes(chosen), "10FL,05CA");

  for (StateEntry& entry : chosen) entry.Selected = 1;
  RemoveSelectedStates(chosen);
  // Removing everything leaves one blank entry, so the list never becomes a vector of size zero
  // here.
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].AlphaCode.view(), "  ");

  // The empty list's one entry is taken over by the next Add.
  state_.StateTable[2].Selected = 1;
  AddSelectedStates(state_, chosen);
  EXPECT_EQ(Codes(chosen), "10FL");
}

TEST(SortStateListTest, SortsOnlyTheRangeGiven) {
  std::vector<StateEntry> list = {Entry("09", "A", 1), Entry("07", "B", 1), Entry("03", "C", 1), Entry("01", "D", 1)};
  // The bounds are positions from 0 and both are included. Sorting 1 to 2 swaps 07 and 03 and
  // leaves 09 in front and 01 at the end, although both are out of order.
  SortStateList(list, 1, 2);
  EXPECT_EQ(Codes(list), "09A,03C,07B,01D");
  SortStateList(list, 0, 3);
  EXPECT_EQ(Codes(list), "01D,03C,07B,09A");
}

}  // namespace
}  // namespace shell
