#include "masters/job_kit/job_messages.h"

#include <cctype>
#include <cstring>

#include "shell/runtime_error.h"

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

}  // namespace job_kit
