/*
 * Lets the user pick or type a company ID and passes it to the report form. Form_Load fills the
 * list from the company masters and remembers the form's present ID; OK compares the chosen text
 * with it to decide whether the record has changed, and Cancel leaves the form's ID alone.
 */
#include "reports/company_picker.h"

#include <algorithm>

#include "shell/fixed_text.h"
#include "shell/status.h"

namespace reports {

CompanyPicker::CompanyPicker(shell::ShellState& state, ReportFormLink& form, platform::HWND owner,
                             NexbaseSource nexbase)
    : state_(state), form_(form), owner_(owner), nexbase_(nexbase) {}

int CompanyPicker::Show(const std::string& text, int16_t style) {
  state_.MessageAnswer = platform::message_box(owner_, text, shell::kProgramTitle, static_cast<uint16_t>(style));
  return state_.MessageAnswer;
}

void CompanyPicker::Form_Load(int screen_width, int screen_height) {
  FormMessage = ReadCompanyMasters(nexbase_, [&](const taxdata::merchant_profile& record) {
    combo_.items.emplace_back(record.company_id, sizeof record.company_id);
  });
  // A failed read is shown but does not stop the load: the box still takes a typed ID.
  if (!FormMessage.empty()) {
    state_.MessageStyle = shell::kStyleCritical;
    Show(FormMessage, state_.MessageStyle);
  }
  placement_ = {(screen_width - kCompanyPickerWidth) / 2, (screen_height - kCompanyPickerHeight) / 2,
                kCompanyPickerWidth, kCompanyPickerHeight};
  // Padded to the full width, so that it compares equal to the list's items, which are full fields
  // with their blanks.
  StartCompanyID = shell::FixedText<kCompanyIdWidth>(form_.GetCompanyID()).str();
  if (StartCompanyID != std::string(kCompanyIdWidth, ' ')) combo_.text = StartCompanyID;
}

void CompanyPicker::EditText(std::string_view text) { combo_.text = std::string(text); }

void CompanyPicker::Pick(int index) {
  // An index outside the list, such as -1 for no choice, leaves the text as it was.
  if (index >= 0 && index < static_cast<int>(combo_.items.size())) combo_.text = combo_.items[index];
}

void CompanyPicker::btnOK_Click() {
  if (state_.SuppressEvents) return;
  if (shell::trim_blanks(combo_.text).empty()) {
    Show("No Company ID was selected!", shell::kStyleInformation);
    return;
  }
  // An ID that is not in the list is accepted after a notice.
  if (std::find(combo_.items.begin(), combo_.items.end(), combo_.text) == combo_.items.end()) {
    Show("The new Company ID was entered!", shell::kStyleInformation);
  }
  // An ID typed without its trailing blanks counts as a change.
  if (combo_.text != StartCompanyID) state_.RecordChanged = true;
  form_.SetCompanyID(combo_.text);
  unloaded_ = true;
  form_.EnableSave();
}

void CompanyPicker::btnCancel_Click() {
  unloaded_ = true;
  form_.ClearIncludeCompanyID();
}

}  // namespace reports
