// The main window's commands: the menu tree, the four toolbar buttons that share a command with a
// menu item, and what each command does (the form it opens in which mode, the version text it
// shows, help, About, Exit).
#pragma once

#include <cstdint>
#include <span>

namespace shell {

enum class Command : int {
  None = -1,
  File,
  Environment,
  Security,
  Domica,
  Exit,
  Tools,
  ProdConv,
  LoadFiles,
  LoadProductTaxability,
  LoadTaxMaster,
  LoadPostiva,
  LoadZipMaster,
  LoadCounty,
  UpdateFiles,
  UpdateProductTaxability,
  UpdateTaxMaster,
  UpdateZipMaster,
  Reports,
  ReportJurisdictionCodes,
  ReportProductCode,
  ReportProductTaxability,
  ReportReasonCodes,
  ReportTaxAudit,
  ReportTransaction,
  ReportDetail,
  ReportTaxMaster,
  ReportAdminCodes,
  ReportPostiva,
  ReportZipDirectory,
  ReportZipRange,
  ReportCounty,
  Help,
  HelpTopics,
  SystemInfo,
  InfoQltreprt,
  InfoQltinstl,
  InfoQltzip,
  InfoPostload,
  InfoPostlist,
  About,
  Count,
};

inline constexpr int kCommandCount = static_cast<int>(Command::Count);

enum class CommandAction {
  submenu,       // a menu or a menu item that only opens its submenu
  open_form,     // opens a form, after setting FormMode when the command has a mode
  exit,          // ends the program
  help_topics,   // opens the help file
  version_text,  // shows a library's version text
  about,         // shows the About window
};

// FormMode left as it is.
inline constexpr int16_t kModeUnchanged = -1;

struct CommandEntry {
  Command id;
  const char* name;     // the menu item's control name
  const char* caption;  // "&" before the mnemonic
  Command parent;       // the menu the item is in; None for the four menus of the bar
  CommandAction action;
  const char* form = nullptr;        // open_form: the form's name in the form table
  int16_t mode = kModeUnchanged;     // open_form: FormMode set first
  const char* button = nullptr;      // the toolbar button that runs the same command
  const char* button_caption = nullptr;
};

// Every command, parents before their items, in menu order.
std::span<const CommandEntry> Commands();
const CommandEntry& CommandOf(Command command);

// Form names of the command table.
inline constexpr const char* kSetupForm = "frmSystemSetup";
inline constexpr const char* kPasswordForm = "frmPasswordMntc";
inline constexpr const char* kNexusForm = "frmNexusMain";
inline constexpr const char* kProductMasterForm = "frmProductMaster";
inline constexpr const char* kTaxMasterForm = "frmTaxMaster";
inline constexpr const char* kPostivaForm = "frmPostiva";
inline constexpr const char* kReportsForm = "frmReports";
inline constexpr const char* kProdCodeConvForm = "frmProdCodeConv";

}  // namespace shell
