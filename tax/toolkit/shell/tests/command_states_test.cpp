// The command table and which commands can run: designed state, missing forms, shut menus, the
// pending sign-in and the rights of the signed-in record.
#include "shell/command_states.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/main_commands.h"

namespace shell {
namespace {

using C = Command;

// Answers that any form exists, which leaves the enabled flags, the pending sign-in and the user's
// rights as the things that decide a test.
bool AllForms(std::string_view) { return true; }

TEST(MainCommandsTest, TableHoldsTheMenuTreeAndTheModes) {
  std::set<std::string> names;
  for (const CommandEntry& entry : Commands()) {
    // insert returns false in second for a name already in the set, so two entries sharing a name
    // fail here.
    EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    if (entry.parent != C::None) {
      // A parent numbered below its child rules out a loop, so a walk from an entry up through its
      // parents must end at None. Each parent must also be a submenu, since only that can hold
      // items.
      EXPECT_LT(static_cast<int>(entry.parent), static_cast<int>(entry.id)) << entry.name;
      EXPECT_EQ(CommandOf(entry.parent).action, CommandAction::submenu) << entry.name;
    }
  }
  struct Case {
    C command;
    const char* form;
    int16_t mode;
  };
  constexpr int16_t kKeepsMode = -1;  // FormMode is left as it is
  // Commands that share a form are told apart by mode alone: the three product taxability commands
  // all open frmProductMaster with 105, 106 and 107. A changed number here would open the right
  // form for the wrong job.
  const Case cases[] = {
      {C::Environment, "frmSystemSetup", kKeepsMode},
      {C::Security, "frmPasswordMntc", kKeepsMode},
      {C::Domica, "frmNexusMain", 101},
      {C::ProdConv, "frmProdCodeConv", kKeepsMode},
      {C::LoadProductTaxability, "frmProductMaster", 105},
      {C::UpdateProductTaxability, "frmProductMaster", 106},
      {C::ReportProductTaxability, "frmProductMaster", 107},
      {C::LoadTaxMaster, "frmTaxMaster", 108},
      {C::UpdateTaxMaster, "frmTaxMaster", 109},
      {C::ReportTaxMaster, "frmTaxMaster", 110},
      {C::ReportAdminCodes, "frmTaxMaster", 113},
      {C::ReportTransaction, "frmReports", 111},
      {C::ReportDetail, "frmReports", 126},
      {C::ReportReasonCodes, "frmReports", 112},
      {C::ReportJurisdictionCodes, "frmReports", 114},
      {C::LoadZipMaster, "frmPostiva", 115},
      {C::LoadCounty, "frmPostiva", 116},
      {C::ReportZipDirectory, "frmPostiva", 117},
      {C::ReportZipRange, "frmPostiva", 118},
      {C::ReportCounty, "frmPostiva", 119},
      {C::UpdateZipMaster, "frmPostiva", 120},
  };
  for (const Case& c : cases) {
    const CommandEntry& entry = CommandOf(c.command);
    EXPECT_EQ(entry.action, CommandAction::open_form) << entry.name;
    EXPECT_STREQ(entry.form, c.form) << entry.name;
    EXPECT_EQ(entry.mode, c.mode) << entry.name;
  }
  EXPECT_STREQ(CommandOf(C::ReportTaxMaster).caption, "&Tax  Master File");
  EXPECT_STREQ(CommandOf(C::ReportAdminCodes).caption, "Tax &Administration Codes");
  EXPECT_EQ(CommandOf(C::ReportAdminCodes).parent, C::Reports);
  EXPECT_STREQ(CommandOf(C::ReportTaxAudit).caption, "Tax Audit");
  EXPECT_STREQ(CommandOf(C::ReportDetail).caption, "&Detail");
  EXPECT_EQ(CommandOf(C::ReportDetail).parent, C::ReportTaxAudit);
  // An entry without a toolbar button has a null button name, so counting the non-null ones finds
  // a button added or lost anywhere in the table.
  int buttons = 0;
  for (const CommandEntry& entry : Commands()) buttons += entry.button ? 1 : 0;
  EXPECT_EQ(buttons, 4);
  // The button name is compared letter by letter, so its spelling is part of what the table must
  // keep.
  EXPECT_STREQ(CommandOf(C::Environment).button, "btnEnviroment");
  EXPECT_STREQ(CommandOf(C::Environment).button_caption, "En&vironment");
}

TEST(CommandStatesTest, AFormNotInTheTableShutsItsCommandsOnly) {
  // The lookup knows the password form only. Commands that open another form become unrunnable,
  // while menus and commands that need none of the missing forms are unaffected.
  CommandStates states([](std::string_view form) { return form == std::string_view(kPasswordForm); });
  EXPECT_TRUE(states.runnable(C::Security));
  EXPECT_FALSE(states.runnable(C::Environment));
  EXPECT_FALSE(states.runnable(C::Domica));
  EXPECT_FALSE(states.runnable(C::LoadTaxMaster));
  EXPECT_TRUE(states.runnable(C::LoadFiles));  // a menu opens whatever its items are
  EXPECT_TRUE(states.runnable(C::Exit));
  EXPECT_TRUE(states.runnable(C::InfoQltzip));
  EXPECT_TRUE(states.runnable(C::About));
}

TEST(CommandStatesTest, AShutMenuShutsEveryItemBelowIt) {
  CommandStates states(AllForms);
  states.set_enabled(C::Tools, false);
  // LoadCounty and ProdConv are shut through the menu above them, not by a flag of their own.
  EXPECT_FALSE(states.runnable(C::LoadCounty));
  EXPECT_FALSE(states.runnable(C::ProdConv));
  // The item's own flag is still set, so it can run again once the menu is enabled. Code that
  // needs to know what can run must ask runnable, not enabled_flag.
  EXPECT_TRUE(states.enabled_flag(C::LoadCounty));
  // ReportCounty opens the same form as LoadCounty but hangs under Reports, which shows that the
  // menu and not the form is what was shut.
  EXPECT_TRUE(states.runnable(C::ReportCounty));
}

TEST(CommandStatesTest, WhileTheSignInIsPendingOnlyExitRuns) {
  CommandStates states(AllForms);
  states.set_sign_in_pending(true);
  for (const CommandEntry& entry : Commands()) {
    // The File menu is expected to stay open together with Exit; every other entry of the table
    // must refuse, even though all forms exist and no flag was cleared.
    const bool expected = entry.id == C::Exit || entry.id == C::File;
    EXPECT_EQ(states.runnable(entry.id), expected) << entry.name;
  }
}

TEST(CommandStatesTest, StartupFailuresLeaveOneOfEnvironmentAndSecurity) {
  CommandStates environment(AllForms);
  // The startup choice is applied first and the restricted state on top of it. Environment must
  // survive the second step, while Domica and the Tools and Reports items checked below are shut.
  ApplyStartupCommands(environment, OpenCommands::environment_only);
  ApplyRestrictedState(environment);
  EXPECT_TRUE(environment.runnable(C::Environment));
  EXPECT_FALSE(environment.runnable(C::Security));
  EXPECT_FALSE(environment.runnable(C::Domica));
  EXPECT_FALSE(environment.runnable(C::LoadFiles));
  EXPECT_FALSE(environment.runnable(C::ReportCounty));
  EXPECT_TRUE(environment.runnable(C::HelpTopics));
  EXPECT_TRUE(environment.runnable(C::Exit));

  // A fresh object is used because the flags cleared above would otherwise carry over into this
  // half.
  CommandStates security(AllForms);
  ApplyStartupCommands(security, OpenCommands::security_only);
  EXPECT_FALSE(security.runnable(C::Environment));
  EXPECT_TRUE(security.runnable(C::Security));
}

// Builds a signed-in record with exactly one of the two role flags set, using -1 for true. The
// rights fill the array from slot 0 on, and slots not given keep what UserRec starts with.
UserRec WithRights(bool administrator, std::initializer_list<int16_t> rights) {
  UserRec user;
  user.IsAdministrator = administrator ? -1 : 0;
  user.IsUser = administrator ? 0 : -1;
  int i = 0;
  for (int16_t right : rights) user.Rights[static_cast<std::size_t>(i++)] = right;
  return user;
}

TEST(CommandStatesTest, RightsOpenTheirCommands) {
  // The order of this array is the key to the rows below: position i here is checked against
  // position i of runnable. Adding a command means adding a value to every row and raising the
  // array size.
  const C columns[] = {C::Environment, C::Security,   C::Domica,   C::LoadFiles,  C::UpdateFiles,
                       C::ProdConv,    C::ReportCounty, C::HelpTopics, C::Exit, C::LoadTaxMaster};
  struct Case {
    const char* what;
    UserRec user;
    bool updates_shut_before;  // Tools > Update Files shut before the sign-in
    std::array<bool, 10> runnable;
  };
  // By slot, the rights open ProdConv, LoadFiles, UpdateFiles and Domica. For example {0, 1, 0, 0}
  // sets slot 1, so columns 3 (LoadFiles) and 9 (LoadTaxMaster, an item of that menu) are 1. An
  // administrator needs no rights, yet Update Files that was shut before the sign-in stays shut.
  const Case cases[] = {
      {"administrator", WithRights(true, {}), false, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"administrator keeps Update Files as it was", WithRights(true, {}), true, {1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},
      {"user without rights", WithRights(false, {0, 0, 0, 0}), false, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
      {"user with Domica only", WithRights(false, {0, 0, 0, 1}), false, {0, 0, 1, 0, 0, 0, 1, 1, 1, 0}},
      {"user with load files", WithRights(false, {0, 1, 0, 0}), false, {0, 0, 0, 1, 0, 0, 1, 1, 1, 1}},
      {"user with update files", WithRights(false, {0, 0, 1, 0}), false, {0, 0, 0, 0, 1, 0, 1, 1, 1, 0}},
      {"user with product code conversion", WithRights(false, {1, 0, 0, 0}), false, {0, 0, 0, 0, 0, 1, 1, 1, 1, 0}},
      {"user with every right", WithRights(false, {1, 1, 1, 1}), false, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"a right counts only when exactly 1", WithRights(false, {-1, 2, -1, 2}), false, {0, 0, 0, 0, 0, 0, 1, 1, 1, 0}},
  };
  for (const Case& c : cases) {
    CommandStates states(AllForms);
    if (c.updates_shut_before) states.set_enabled(C::UpdateFiles, false);
    // All four menus are shut and the sign-in is pending, as before a user is known, so a menu
    // that can run afterwards was opened by ApplyUserRights.
    for (C menu : {C::File, C::Tools, C::Reports, C::Help}) states.set_enabled(menu, false);
    states.set_sign_in_pending(true);
    ApplyUserRights(states, c.user);
    // The pending flag overrides everything but File and Exit, so it has to be cleared before the
    // rights can be seen in runnable.
    states.set_sign_in_pending(false);
    for (std::size_t i = 0; i < std::size(columns); ++i) {
      EXPECT_EQ(states.runnable(columns[i]), c.runnable[i]) << c.what << ": " << CommandOf(columns[i]).name;
    }
  }
}

}  // namespace
}  // namespace shell
