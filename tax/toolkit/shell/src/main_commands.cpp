#include "shell/main_commands.h"

#include <array>

namespace shell {
namespace {

using C = Command;
using A = CommandAction;

constexpr std::array<CommandEntry, kCommandCount> kCommands = {{
    {C::File, "mnuFile", "&File", C::None, A::submenu},
    {C::Environment, "syssubmnuEnvironment", "&Environment", C::File, A::open_form, kSetupForm, kModeUnchanged,
     "btnEnviroment", "En&vironment"},
    {C::Security, "syssubmnuSecurity", "&Security", C::File, A::open_form, kPasswordForm, kModeUnchanged,
     "btnSecurity", "Se&curity"},
    {C::Domica, "FilesubmnuDomica", "D&omica", C::File, A::open_form, kNexusForm, 101, "btnDomica", "D&omica"},
    {C::Exit, "FilesubmnuExit", "E&xit", C::File, A::exit, nullptr, kModeUnchanged, "btnExit", "E&xit"},
    {C::Tools, "mnuTools", "&Tools", C::None, A::submenu},
    {C::ProdConv, "ToolssubmnuProdConv", "&Product Code Conversion", C::Tools, A::open_form, kProdCodeConvForm},
    {C::LoadFiles, "ToolsSubmnuIndexFiles", "&Load Files", C::Tools, A::submenu},
    {C::LoadProductTaxability, "ndxsubmnuProdCodes", "&Product Taxability File", C::LoadFiles, A::open_form,
     kProductMasterForm, 105},
    {C::LoadTaxMaster, "ndxsubmnuTaxMaster", "&Tax Master File", C::LoadFiles, A::open_form, kTaxMasterForm, 108},
    {C::LoadPostiva, "ndxsubmnuZIPCodes", "&POSTIVA", C::LoadFiles, A::submenu},
    {C::LoadZipMaster, "mnuToolssubLoadsubPSTVbtnMaster", "&ZIP Master File", C::LoadPostiva, A::open_form,
     kPostivaForm, 115},
    {C::LoadCounty, "mnuToolssubLoadsubPSTVbtnCounties", "&County File", C::LoadPostiva, A::open_form, kPostivaForm,
     116},
    {C::UpdateFiles, "mnuToolsUpdate", "&Update Files", C::Tools, A::submenu},
    {C::UpdateProductTaxability, "mnuToolssubUpdatebtnProdCodes", "&Product Taxability File", C::UpdateFiles,
     A::open_form, kProductMasterForm, 106},
    {C::UpdateTaxMaster, "mnuToolssubUpdatebtnTaxMaster", "&Tax Master File", C::UpdateFiles, A::open_form,
     kTaxMasterForm, 109},
    {C::UpdateZipMaster, "mnuToolssubUpdatebtnZipMaster", "&ZIP Master File", C::UpdateFiles, A::open_form,
     kPostivaForm, 120},
    {C::Reports, "mnuReports", "&Reports", C::None, A::submenu},
    {C::ReportJurisdictionCodes, "rptssubmnuJurisCodes", "&Jurisdiction Codes", C::Reports, A::open_form,
     kReportsForm, 114},
    {C::ReportProductCode, "rptssubmnuProdCodes", "&Product Code", C::Reports, A::submenu},
    {C::ReportProductTaxability, "mnuRptsbtnProds_Dir", "Pro&duct Taxability File", C::ReportProductCode,
     A::open_form, kProductMasterForm, 107},
    {C::ReportReasonCodes, "rpstsubmnuReasonCodes", "&Reason Codes", C::Reports, A::open_form, kReportsForm, 112},
    {C::ReportTaxAudit, "rptssubmnuTaxAudit", "Tax Audit", C::Reports, A::submenu},
    {C::ReportTransaction, "mnuRptsTaxAudTax030", "&Transaction", C::ReportTaxAudit, A::open_form, kReportsForm,
     111},
    // The detail audit report's opener had no menu item; it sits beside the transaction report's.
    {C::ReportDetail, "mnuRptsTaxAudTax032", "&Detail", C::ReportTaxAudit, A::open_form, kReportsForm, 126},
    {C::ReportTaxMaster, "rptssubmnuTaxMaster", "&Tax  Master File", C::Reports, A::open_form, kTaxMasterForm, 110},
    // The administration codes mode had an opening routine that no menu called.
    {C::ReportAdminCodes, "rptssubmnuAdminCodes", "Tax &Administration Codes", C::Reports, A::open_form,
     kTaxMasterForm, 113},
    {C::ReportPostiva, "rptssubmnuZIPCodes", "&POSTIVA", C::Reports, A::submenu},
    {C::ReportZipDirectory, "mnuReportssubPOSTIVAbtnZipMaster", "&ZIP Code Directory", C::ReportPostiva,
     A::open_form, kPostivaForm, 117},
    {C::ReportZipRange, "mnuReportssubPOSTIVAbtnZipRange", "ZIP &Range Directory", C::ReportPostiva, A::open_form,
     kPostivaForm, 118},
    {C::ReportCounty, "mnuReportssubPOSTIVAbtnCounties", "&County Directory", C::ReportPostiva, A::open_form,
     kPostivaForm, 119},
    {C::Help, "mnuHelp", "&Help", C::None, A::submenu},
    {C::HelpTopics, "HelpmnuTopics", "Help &Topics", C::Help, A::help_topics},
    {C::SystemInfo, "mnuSystemInfo", "System &Info...", C::Help, A::submenu},
    {C::InfoQltreprt, "mnuQltreprtInfo", "QLT&REPRT.DLL Info...", C::SystemInfo, A::version_text},
    {C::InfoQltinstl, "mnuQltinstlInfo", "QLT&INSTL.DLL Info...", C::SystemInfo, A::version_text},
    {C::InfoQltzip, "mnuQltzipInfo", "QLT&ZIP.DLL Info...", C::SystemInfo, A::version_text},
    {C::InfoPostload, "mnuPostloadInfo", "PO&STLOAD.DLL Info...", C::SystemInfo, A::version_text},
    {C::InfoPostlist, "mnuPostlistInfo", "&POSTLIST.DLL Info...", C::SystemInfo, A::version_text},
    {C::About, "HelpmnuAbout", "&About", C::Help, A::about},
}};

constexpr bool InEnumOrder() {
  for (int i = 0; i < kCommandCount; ++i) {
    if (static_cast<int>(kCommands[static_cast<std::size_t>(i)].id) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder(), "the command table is indexed by Command");

}  // namespace

std::span<const CommandEntry> Commands() { return kCommands; }

const CommandEntry& CommandOf(Command command) { return kCommands[static_cast<std::size_t>(command)]; }

}  // namespace shell
