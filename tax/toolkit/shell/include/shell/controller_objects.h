// The two controller classes as the program's forms reach them: late-bound objects whose members
// are called by name (clsFileUtils: GetTitle, LoadFileNames, GetMode, SetTitle, SetState,
// SetMode, Run, DisplayForm; clsReports: DisplayForm, Run, SetFileName, SetMode, SetPageHeader,
// SetPageOrient, SetProgName, SetTitle, ValidReport).
#pragma once

#include <span>

#include "platform/com/variant.h"
#include "shell/file_utils.h"
#include "shell/report_runner.h"

namespace shell {

LateBoundObject NewFileUtilsObject(ShellState& state);
LateBoundObject NewReportsObject(ShellState& state);

// The controller behind an object, or null when it is none.
FileUtils* FileUtilsOf(platform::com::IDispatch* object);
ReportRunner* ReportRunnerOf(platform::com::IDispatch* object);

// A member called by name with its arguments in order (a property put's value last); result may
// be null.
platform::com::HRESULT CallMember(platform::com::IDispatch* object, const char* name, platform::com::WORD flags,
                                  std::span<platform::com::Variant> arguments,
                                  platform::com::VARIANT* result = nullptr);

}  // namespace shell
