#include "shell/report_runner.h"

#include <time.h>

#include <cstring>
#include <optional>

#include "platform/window.h"
#include "shell/bound_export.h"
#include "shell/company_ids.h"
#include "shell/env_variable.h"
#include "shell/print_report.h"
#include "shell/report_lock.h"
#include "shell/text_file.h"

namespace shell {
namespace {

constexpr std::size_t kCompanyIdSlot = 20;
constexpr std::size_t kResultBufferSize = 1025;
constexpr int kRetriesBeforeAsking = 5;
constexpr long kRetryPauseNanoseconds = 30L * 1000 * 1000;
constexpr int16_t kStyleOkCancelInformation = 65;
constexpr const char* kNoTitle = "No Title Specified";

void Pause() {
  const timespec pause{0, kRetryPauseNanoseconds};
  nanosleep(&pause, nullptr);
}

}  // namespace

ReportRunner::ReportRunner(ShellState& state) : state_(state) {}

ReportRunner::ReportRunner(ShellState& state, const ReportCalls& calls)
    : state_(state), calls_(calls), calls_given_(true) {}

int ReportRunner::Show(const std::string& text, int16_t style, const std::string& caption) {
  state_.MessageAnswer = platform::message_box(owner_, text, caption, static_cast<unsigned>(style));
  return state_.MessageAnswer;
}

void ReportRunner::DisplayForm() {
  c_ = ReportsControls{};
  if (mode_ == kModeCompanyProfileReport || mode_ == kModeProdConvReport) {
    std::vector<std::string> ids;
    company_source_(state_, ids);
    for (std::string& id : ids) c_.company_ids.push_back({std::move(id), false});
    c_.report_frame_shown = true;
    c_.file_name = mode_ == kModeCompanyProfileReport ? "nexreport" : "prodconv";
  } else {
    title_ = kNoTitle;
  }
  c_.caption = title_;
  if (state_.ShowReportsForm) state_.ShowReportsForm(*this);
}

void ReportRunner::ClickCompany(int index, bool selected) {
  if (index < 0 || index >= static_cast<int>(c_.company_ids.size())) return;
  c_.company_ids[static_cast<std::size_t>(index)].selected = selected;
}

void ReportRunner::CheckAll(bool checked) {
  c_.all_ids = checked;
  for (ListItem& item : c_.company_ids) item.selected = checked;
}

bool ReportRunner::ValidReport() {
  bool any = false;
  for (const ListItem& item : c_.company_ids) any = any || item.selected;
  if (!any) {
    state_.ErrorMessage = "No company IDs selected.";
  } else if (c_.file_name.empty()) {
    state_.ErrorMessage = "Report file name required.";
  } else {
    return true;
  }
  Show(state_.ErrorMessage, kStyleInformation, title_);
  return false;
}

std::string ReportRunner::LockPath(const std::string& directory) const {
  return JoinPath(directory, mode_ == kModeCompanyProfileReport ? "nexreport.lck" : "pccreport.lck");
}

bool ReportRunner::BindExport() {
  if (calls_given_) {
    const bool bound = mode_ == kModeCompanyProfileReport ? calls_.NEXREPORT != nullptr : calls_.PCCREPORT != nullptr;
    if (!bound) state_.ErrorMessage = "Error occurred: " + std::string(kCrLf) + "the report's export is missing";
    return bound;
  }
  std::string why;
  if (mode_ == kModeCompanyProfileReport) {
    calls_.NEXREPORT = reinterpret_cast<decltype(calls_.NEXREPORT)>(BoundExport("NEXBASE", "NEXREPORT", why));
    if (calls_.NEXREPORT != nullptr) return true;
  } else {
    calls_.PCCREPORT = reinterpret_cast<decltype(calls_.PCCREPORT)>(BoundExport("toolkit", "PCCREPORT", why));
    if (calls_.PCCREPORT != nullptr) return true;
  }
  state_.ErrorMessage = std::string("Error occurred: ") + kCrLf + why;
  return false;
}

bool ReportRunner::CallExport(const std::string& block, int32_t count, std::string& message) {
  // The libraries write a NUL-terminated text into 1,025 blanks; one more byte keeps it ended.
  std::string buffer(kResultBufferSize + 1, ' ');
  buffer.back() = '\0';
  const int overwrite = c_.overwrite ? 1 : 0;
  const int production = c_.production ? 1 : 0;
  bool done = false;
  if (mode_ == kModeCompanyProfileReport) {
    done = calls_.NEXREPORT(block.c_str(), count, c_.file_name.c_str(), static_cast<int16_t>(overwrite),
                            static_cast<int16_t>(production), buffer.data()) != 0;
  } else {
    done = calls_.PCCREPORT(block.c_str(), count, static_cast<uint8_t>(overwrite), c_.file_name.c_str(),
                            static_cast<uint8_t>(production), buffer.data()) != 0;
  }
  message = buffer.substr(0, buffer.find('\0'));
  return done;
}

bool ReportRunner::Run() {
  std::string lock_directory;
  std::string checked;
  if (GetEnvVariable(state_, "TOOLKIT", "TOOLKITEXE", lock_directory, "QLTTAX.INI") != kSuccess ||
      GetEnvVariable(state_, "TOOLKIT", "TOOLKITOUT", checked, "QLTTAX.INI") != kSuccess ||
      GetEnvVariable(state_, "QLTTAX", "QLTIN", checked, "QLTTAX.INI") != kSuccess) {
    state_.MessageStyle = kStyleCritical;
    return false;
  }

  std::optional<platform::BusyMark> busy(std::in_place, owner_);
  int32_t count = 0;
  std::string block;
  for (const ListItem& item : c_.company_ids) {
    if (!item.selected) continue;
    std::string id = item.text.substr(0, kCompanyIdSlot);
    id.resize(kCompanyIdSlot, ' ');
    block += id;
    ++count;
  }
  block += ' ';
  last_block_ = block;

  const std::string lock_path = LockPath(lock_directory);
  ReportLock lock;
  int retries = 0;
  while (true) {
    const ReportLock::Attempt attempt = lock.TryTake(lock_path);
    if (attempt == ReportLock::Attempt::taken) break;
    if (attempt == ReportLock::Attempt::failed) {
      busy.reset();
      state_.ErrorMessage = "Unable to open the report's lock file " + lock_path + ":" + kCrLf + std::strerror(lock.error());
      state_.MessageStyle = kStyleCritical;
      return false;
    }
    Pause();
    if (++retries <= kRetriesBeforeAsking) continue;
    busy.reset();
    const char* who = mode_ == kModeCompanyProfileReport ? "Another user is running the Nexus report."
                                                         : "Another user is running the Product conversion report.";
    if (Show(std::string(who) + kCrLf + "Click OK to wait or Cancel to return to the report at a later time.",
             kStyleOkCancelInformation, title_) == platform::IDCANCEL) {
      return true;
    }
    busy.emplace(owner_);
    retries = 0;
  }

  if (!BindExport()) {
    lock.Release();
    busy.reset();
    state_.MessageStyle = kStyleCritical;
    return false;
  }
  std::string message;
  const bool done = CallExport(block, count, message);
  lock.Release();
  busy.reset();
  if (!done) {
    state_.ErrorMessage = std::string("Error creating report:") + kCrLf + message;
    state_.MessageStyle = kStyleInformation;
    Show(state_.ErrorMessage, state_.MessageStyle, title_);
    return true;
  }
  file_name_ = message;
  const std::string question = std::string("Report completed and placed in: ") + kCrLf + file_name_ + kCrLf +
                               "Do you want to print it now ?";
  if (Show(question, kStyleYesNoQuestion, title_) != platform::IDYES) return true;
  // The conversion report's pages begin with a line of these words, whatever its opener set.
  const bool conversion = mode_ == kModeProdConvReport;
  const std::string program = conversion ? kProdConvReportHeader : prog_name_;
  const std::string header = conversion ? kProdConvReportHeader : page_header_;
  if (PrintReport(state_, file_name_, program, header, page_orient_) == kFailure) {
    Show(state_.ErrorMessage, state_.MessageStyle, title_);
  }
  return true;
}

void ReportRunner::OkButton() {
  if (!ValidReport()) return;
  if (!Run()) Show(state_.ErrorMessage, state_.MessageStyle, title_);
}

void ReportRunner::Unload() { state_.ReportsObject = nullptr; }

}  // namespace shell
