#include "masters/job_kit/job_messages.h"

#include <cctype>
#include <cstring>

#include "shell/runtime_error.h"
#include "shell/text_file.h"

namespace job_kit {
namespace {

constexpr int kErrFileNotFound = 53;

}  // namespace

bool NoIoError(const std::string& text) {
  std::string head = text.substr(0, 12);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return head == "NO I/O ERROR";
}

std::string FileNamePart(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

shell::Status RuntimeError(shell::ShellState& state, int number, const std::string& more) {
  state.ErrorMessage = "ERROR: " + NumberText(number) + " " + shell::RuntimeErrorDescription(number);
  if (number == kErrFileNotFound) state.ErrorMessage += std::string(shell::kCrLf) + "Probably missing toolkit.dll";
  if (!more.empty()) state.ErrorMessage += shell::kCrLf + more;
  state.MessageStyle = shell::kStyleCritical;
  return shell::kFailure;
}

std::string RequiredInputMissing(const std::string& path) {
  return std::string("Unable to open required input file:") + shell::kCrLf + path;
}

bool RequiredInputThere(shell::ShellState& state, const std::string& directory, const char* name) {
  const std::string input = shell::JoinPath(directory, name);
  if (shell::PathExists(input)) return true;
  state.ErrorMessage = RequiredInputMissing(input);
  return false;
}

shell::Status WorkingDirectoryFailed(shell::ShellState& state, const std::string& output_dir, int error) {
  state.ErrorMessage =
      "Unable to make a working directory in " + output_dir + ":" + shell::kCrLf + std::strerror(error);
  state.MessageStyle = shell::kStyleCritical;
  return shell::kFailure;
}

shell::Status WorkingDirectoryNotLeft(shell::ShellState& state, const std::string& previous_dir, int error) {
  state.ErrorMessage =
      "Unable to return to the working directory " + previous_dir + ":" + shell::kCrLf + std::strerror(error);
  state.MessageStyle = shell::kStyleCritical;
  return shell::kFailure;
}

shell::Status JobLibraryNotFound(shell::ShellState& state, const std::string& why) {
  state.ErrorMessage = "ERROR: " + NumberText(kErrFileNotFound) + " File not found" + shell::kCrLf + why;
  state.MessageStyle = shell::kStyleCritical;
  return shell::kFailure;
}

void AnnounceListing(shell::ShellState& state, const FormBoxes& boxes, const std::string& title,
                     const std::string& listing_path, const char* generated, const std::string& output_dir) {
  state.ErrorMessage = "Report file " + FileNamePart(listing_path) + generated + output_dir + shell::kCrLf;
  state.MessageStyle = shell::kStyleInformation;
  boxes.ShowMessage(title);
  state.ErrorMessage.clear();
}

void ShowListingLeft(shell::ShellState& state, const FormBoxes& boxes, const std::string& title, const char* prefix,
                     const std::string& output_dir, const std::string& listing) {
  state.ErrorMessage = std::string("All numbered names ") + prefix + "0 to " + prefix + "998 are taken in " +
                       output_dir + "." + shell::kCrLf + "The listing is left as " + listing + ".";
  boxes.Show(state.ErrorMessage, shell::kStyleExclamation, title);
  state.ErrorMessage.clear();
}

void ShowRenameFailed(shell::ShellState& state, const FormBoxes& boxes, const std::string& listing, int error) {
  state.ErrorMessage = "Error renaming file " + listing + "." + std::strerror(error);
  boxes.Show(state.ErrorMessage, shell::kStyleExclamation, shell::kProgramTitle);
}

}  // namespace job_kit
