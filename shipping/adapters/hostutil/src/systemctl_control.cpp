// ServiceControl through systemctl's command line.
#include "hostutil/systemctl_control.h"

#include <cctype>

#include "platform/process.h"

namespace hostutil {
namespace {

// Runs the configured program once per request and turns its exit code and printed state into a
// ServiceStatus. Sending a verb restarts the clock and the check point; each later query raises
// the check point while the change is pending and within the limit, which is what keeps the
// caller's wait loop going.
constexpr uint32_t kWaitHintMs = 100;

// The program's output ends in a newline, so trailing white space is removed before the exact
// comparison. Unknown words leave state unchanged and make the query fail.
bool state_from_text(std::string text, ServiceState* state) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (text == "active") {
    *state = ServiceState::running;
  } else if (text == "inactive" || text == "failed") {
    *state = ServiceState::stopped;
  } else if (text == "activating" || text == "reloading") {
    *state = ServiceState::start_pending;
  } else if (text == "deactivating") {
    *state = ServiceState::stop_pending;
  } else {
    return false;
  }
  return true;
}

}  // namespace

SystemctlControl::SystemctlControl(std::string program, std::string unit, std::chrono::milliseconds wait_limit)
    : program_(std::move(program)), unit_(std::move(unit)), wait_limit_(wait_limit) {}

bool SystemctlControl::valid_unit(const std::string& unit) {
  if (unit.empty() || unit[0] == '-') return false;
  for (const char c : unit) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' && c != '@' && c != ':')
      return false;
  }
  return true;
}

bool SystemctlControl::control(const char* verb) {
  // The name is checked before the program runs, and the "--" below also keeps it from being read
  // as an option.
  if (!valid_unit(unit_)) return false;
  sent_ = std::chrono::steady_clock::now();
  check_point_ = 0;
  const auto result = platform::run_program({program_, verb, "--no-block", "--", unit_});
  return result.started && result.exit_code == 0;
}

bool SystemctlControl::stop(ServiceStatus* status) { return control("stop") && query(status); }

bool SystemctlControl::start() { return control("start"); }

bool SystemctlControl::query(ServiceStatus* status) {
  if (!valid_unit(unit_)) return false;
  const auto result = platform::run_program({program_, "show", "--property=ActiveState", "--value", "--", unit_});
  if (!result.started || result.exit_code != 0 || !state_from_text(result.output, &status->state)) return false;
  const bool pending = status->state == ServiceState::start_pending || status->state == ServiceState::stop_pending;
  // Past the limit the number repeats, and the wait loop takes that as a stall. With a 300 ms
  // limit, queries about 100 ms apart raise it only a few times.
  if (pending && std::chrono::steady_clock::now() - sent_ < wait_limit_) ++check_point_;
  status->check_point = check_point_;
  status->wait_hint_ms = kWaitHintMs;
  return true;
}

}  // namespace hostutil
