// The tool bar commands that hand the work to the shell: the company profile report.
#include "nexus/nexus_form.h"

namespace nexus {

void NexusForm::ReportCommand() {
  shell::ShellState& s = shell();
  if (s.RecordChanged) {
    iMsgStyle = kStyleInformation;
    Box(std::string("The current record has changed. ") + shell::kCrLf + "Save changes before printing record.",
        iMsgStyle);
    return;
  }
}

}  // namespace nexus
