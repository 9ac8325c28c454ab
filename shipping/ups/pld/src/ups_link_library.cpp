// Binding the link library by name, once.
#include "ups/pld/ups_link_library.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "foundation/server/server_log.h"
#include "foundation/server/server_main.h"

namespace ups {

namespace {

constexpr int16_t kProblemLoading = 228;
constexpr int16_t kProblemAccessing = 314;
constexpr int kModuleNotFound = 126;

std::mutex& binding_mutex() {
  static std::mutex instance;
  return instance;
}

// The default binding is created on first use and stays until set_link_binding puts another in its
// place.
std::unique_ptr<LinkBinding>& binding_slot() {
  static std::unique_ptr<LinkBinding> instance = std::make_unique<LinkBinding>("ULINKTCP");
  return instance;
}

// Function is deduced from the field passed as out, so the field's declared type decides how the
// library is called. The name is the only link to the real function, so a wrong signature in the
// field would go unnoticed here.
template <typename Function>
bool look_up(const platform::Module& module, const char* name, Function*& out) {
  out = module.function<Function>(name);
  if (out != nullptr) return true;
  foundation::srv_logf(foundation::kLogError, "Unable to find ULINKTCP.DLL function %s.", name);
  return false;
}

}  // namespace

LinkBinding::LinkBinding(std::string name) : name_(std::move(name)) {}

// The first call decides the outcome for this binding. tried_ is set before loading, so a failure
// is remembered and returned to later callers without a retry. A second thread waits on the lock
// and then gets the finished status.
int16_t LinkBinding::bind() {
  std::lock_guard<std::mutex> held(binding_mutex());
  if (tried_) return status_;
  tried_ = true;
  if (!module_.load(name_)) {
    foundation::srv_logf(foundation::kLogError, "Unable to load ULINKTCP.DLL (%d).", kModuleNotFound);
    status_ = kProblemLoading;
    return status_;
  }
  LinkFunctions f{};
  bool all = true;
  // Every name is looked up so that each missing one is logged.
  all &= look_up(module_, "UPSdetectCD", f.detect_cd);
  all &= look_up(module_, "UPSgetTransRate", f.get_trans_rate);
  all &= look_up(module_, "UPSgetLastErr", f.get_last_err);
  all &= look_up(module_, "UPSiniProc", f.ini_proc);
  all &= look_up(module_, "UPSgetWorkingDirectory", f.get_working_directory);
  all &= look_up(module_, "UPSgetModemList", f.get_modem_list);
  all &= look_up(module_, "UPSgetVInfo", f.get_v_info);
  all &= look_up(module_, "UPSConnect", f.connect);
  all &= look_up(module_, "UPSDisconnect", f.disconnect);
  all &= look_up(module_, "UPSuserAbort", f.user_abort);
  all &= look_up(module_, "UPSsetDisplayFunc", f.set_display_func);
  all &= look_up(module_, "UPSsetWorkingDirectory", f.set_working_directory);
  all &= look_up(module_, "UPSsetTrace", f.set_trace);
  all &= look_up(module_, "UPSlogon", f.logon);
  all &= look_up(module_, "UPSlogoff", f.logoff);
  all &= look_up(module_, "UPSinteract", f.interact);
  all &= look_up(module_, "UPScmsn", f.cmsn);
  all &= look_up(module_, "UPSlistMail", f.list_mail);
  all &= look_up(module_, "UPSreadMail", f.read_mail);
  all &= look_up(module_, "UPSsendMail", f.send_mail);
  all &= look_up(module_, "UPSuploadPld", f.upload_pld);
  if (!all) {
    status_ = kProblemAccessing;
    return status_;
  }
  // The table is stored only when every name was found, so a partly filled one is never kept.
  functions_ = f;
  bound_ = true;
  status_ = 0;
  return status_;
}

LinkBinding& link_binding() { return *binding_slot(); }

// The old binding is destroyed here, so no reference obtained earlier from link_binding() may
// still be in use.
void set_link_binding(std::unique_ptr<LinkBinding> binding) { binding_slot() = std::move(binding); }

int16_t ulink_bind() { return link_binding().bind(); }

void* ulink_window() { return foundation::srv_window(); }

// Hands status back unchanged, which lets callers log and return in one statement. The last error
// is fetched before the optional disconnect, and with no bound library only the first log line is
// written.
int16_t ulink_report_error(int32_t error, const char* action, bool ask_last_error, bool disconnect, int16_t status) {
  foundation::srv_logf(foundation::kLogError, "UPSlink %s error #%d", action, error);
  LinkBinding& binding = link_binding();
  if (!binding.bound()) return status;
  if (ask_last_error) {
    int32_t code = 0;
    char text[kLinkTextSize] = {};
    if (binding.functions().get_last_err(ulink_window(), &code, text, 0) == 0 && text[0] != '\0') {
      // Ends the text inside the buffer before it is logged, in case the library filled all of it.
      text[kLinkTextSize - 1] = '\0';
      foundation::srv_log(text, foundation::kLogError);
    }
  }
  if (disconnect) binding.functions().disconnect(ulink_window());
  return status;
}

void ulink_unload() {
  LinkBinding& binding = link_binding();
  if (!binding.bound()) return;
  // Only the connection is closed; the module stays loaded and bound. The report is told not to
  // disconnect, so the failed call is not repeated.
  if (int32_t error = binding.functions().disconnect(ulink_window()))
    ulink_report_error(error, "disconnect", true, false, 0);
}

}  // namespace ups
