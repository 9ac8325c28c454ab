/*
 * Pins down that ShellState offers several names for one stored variable, and that SharedState
 * hands out one object. The first test compares addresses within a single local ShellState,
 * because equal values alone would also be true of separate copies that start out the same. A
 * write through one name must be seen through the others.
 */
#include "shell/shell_state.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// The other subsystems' names for a shared variable must be that variable, not a copy of it.
TEST(ShellStateTest, EveryAliasIsTheVariableItself) {
  ShellState state;
  EXPECT_EQ(&state.gsErrorText, &state.ErrorMessage);
  EXPECT_EQ(&state.MsgText, &state.ErrorMessage);
  EXPECT_EQ(&state.ErrorText, &state.ErrorMessage);
  EXPECT_EQ(&state.MessageText, &state.ErrorMessage);
  EXPECT_EQ(&state.giMsgStyle, &state.MessageStyle);
  EXPECT_EQ(&state.MsgStyle, &state.MessageStyle);
  EXPECT_EQ(&state.glMsgAnswer, &state.MessageAnswer);
  EXPECT_EQ(&state.MsgAnswer, &state.MessageAnswer);
  // The loop's pointer type is a check too: an alias that was not an int16_t would fail to compile
  // here.
  for (int16_t* alias : {&state.giActiveProgram, &state.JobMode, &state.JobKind, &state.CurrentScreen}) {
    EXPECT_EQ(alias, &state.FormMode);
  }
  EXPECT_EQ(&state.giUtilityMode, &state.ToolMode);
  for (bool* alias : {&state.gbScreen1024, &state.LargeDisplay, &state.ScreenIs1024, &state.LargeScreen}) {
    EXPECT_EQ(alias, &state.Display1024x768);
  }
  EXPECT_EQ(&state.SmallScreen, &state.Display800x600);
  for (bool* alias : {&state.gbIgnoreChange, &state.ScreenFilling, &state.SuppressEvents}) {
    EXPECT_EQ(alias, &state.LoadingControls);
  }
  EXPECT_EQ(&state.gbRecordChanged, &state.RecordChanged);
  EXPECT_EQ(&state.giNexusUpdated, &state.NexusFilesUpdated);
  EXPECT_EQ(&state.giConvUpdated, &state.ProdConvFilesUpdated);
  EXPECT_EQ(&state.ProdConvUpdated, &state.ProdConvFilesUpdated);
  EXPECT_EQ(&state.CurrentAddressSection, &state.giVerifySection);
  EXPECT_EQ(&state.ProfileVerified, &state.gbCompVerified);
  EXPECT_EQ(&state.SFVerified, &state.gbSFVerified);
  EXPECT_EQ(&state.POOVerified, &state.gbPOOVerified);
  EXPECT_EQ(&state.POAVerified, &state.gbPOAVerified);
  EXPECT_EQ(&state.goFileUtils, &state.FileUtilsObject);
  EXPECT_EQ(&state.goReports, &state.ReportsObject);
  EXPECT_EQ(&state.ReportObject, &state.ReportsObject);
  EXPECT_EQ(&state.gStateTable, &state.StateTable);
  EXPECT_EQ(&state.giMaxStateNameLen, &state.MaxStateNameLength);
  EXPECT_EQ(&state.ProdDescTable, &state.ProductTable);
}

// Two calls must return the same address, so state set through one call is there for the next.
TEST(ShellStateTest, TheProgramHasOneInstance) { EXPECT_EQ(&SharedState(), &SharedState()); }

}  // namespace
}  // namespace shell
