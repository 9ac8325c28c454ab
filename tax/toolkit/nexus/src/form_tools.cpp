// The tool bar commands that hand the work to the shell: the nexus update-file utilities and the
// company profile report.
#include "nexus/nexus_form.h"
#include "shell/file_utils.h"
#include "shell/report_runner.h"

namespace nexus {

void NexusForm::FileUtilitiesCommand() { shell::OpenFileUtilities(shell(), owner_, shell::kModeNexusFileUtilities); }

void NexusForm::ReportCommand() {
  shell::ShellState& s = shell();
  if (s.RecordChanged) {
    iMsgStyle = kStyleInformation;
    Box(std::string("The current record has changed. ") + shell::kCrLf + "Save changes before printing record.",
        iMsgStyle);
    return;
  }
  shell::StartReportRunner(s, owner_, shell::kModeCompanyProfileReport);
}

}  // namespace nexus
