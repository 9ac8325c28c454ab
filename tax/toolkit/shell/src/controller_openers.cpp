// The openers of the update-file utilities and the starters of the report runner: each makes a
// new controller, keeps it in the shared variable and drives it by member name, as every form
// that opens one does.
#include <array>

#include "platform/window.h"
#include "shell/controller_objects.h"

namespace shell {
namespace {

using platform::com::Variant;

void Put(platform::com::IDispatch* object, const char* name, Variant value) {
  std::array<Variant, 1> arguments{std::move(value)};
  CallMember(object, name, platform::com::DISPATCH_PROPERTYPUT, arguments);
}

void Call(platform::com::IDispatch* object, const char* name) { CallMember(object, name, platform::com::DISPATCH_METHOD, {}); }

}  // namespace

void OpenFileUtilities(ShellState& state, platform::HWND opener, int16_t mode) {
  state.FileUtilsObject = NewFileUtilsObject(state);
  state.ToolMode = mode;
  const platform::BusyMark busy(opener);
  const LateBoundObject object = state.FileUtilsObject;
  Put(object.get(), "SetMode", Variant::i2(state.ToolMode));
  Put(object.get(), "SetTitle",
      Variant::ansi(mode == kModeNexusFileUtilities ? kNexusFileUtilitiesTitle : kProdConvFileUtilitiesTitle));
  Call(object.get(), "DisplayForm");
}

void StartReportRunner(ShellState& state, platform::HWND starter, int16_t mode) {
  const platform::BusyMark busy(starter);
  state.ToolMode = mode;
  state.ReportsObject = NewReportsObject(state);
  const LateBoundObject object = state.ReportsObject;
  const bool profile = mode == kModeCompanyProfileReport;
  const char* header = profile ? "Company Profile Report" : kProdConvReportHeader;
  Put(object.get(), "SetMode", Variant::i2(mode));
  Put(object.get(), "SetTitle", Variant::ansi(profile ? "Nexus Report" : "Product Code Conversion Report"));
  Put(object.get(), "SetPageHeader", Variant::ansi(header));
  Put(object.get(), "SetProgName", Variant::ansi(profile ? "DOMICA" : header));
  Put(object.get(), "SetPageOrient", Variant::i2(1));
  Call(object.get(), "DisplayForm");
}

}  // namespace shell
