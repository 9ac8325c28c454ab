// The carrier's link library ULINKTCP, an outside component loaded by name on first use and bound
// once per process: its 21 functions, the failure report every link call site shares, and the
// unload at shut-down.
//
// Every function takes the server's log window handle first and answers 0 or the library's error
// number. The library is held by a LinkBinding; the process has one, which tests may replace with
// one that loads a given path.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/module.h"

namespace ups {

inline constexpr size_t kLinkTextSize = 260;  // every text the library fills

// The setting block of UPSiniProc.
struct LinkSetting {
  char name[32];
  char value[kLinkTextSize];
};
static_assert(sizeof(LinkSetting) == 292);

inline constexpr size_t kLogonBlockSize = 40;  // texts at 0 (24 bytes), 24 (8) and 32 (8)

struct LinkFunctions {
  int32_t (*detect_cd)(void* window);
  int32_t (*get_trans_rate)(void* window, int32_t* rate);
  int32_t (*get_last_err)(void* window, int32_t* code, char* text, int16_t flag);
  int32_t (*ini_proc)(void* window, int16_t get, LinkSetting* setting);
  int32_t (*get_working_directory)(void* window, char* directory);
  int32_t (*get_modem_list)(void* window, char* list, int32_t* size);
  int32_t (*get_v_info)(void* window, char* first, char* second);
  int32_t (*connect)(void* window);
  int32_t (*disconnect)(void* window);
  int32_t (*user_abort)(void* window);
  int32_t (*set_display_func)(void* window, void (*display)(const char*));
  int32_t (*set_working_directory)(void* window, const char* directory);
  int32_t (*set_trace)(void* window, int16_t on);
  int32_t (*logon)(void* window, const char* block, char* message);
  int32_t (*logoff)(void* window);
  int32_t (*interact)(void* window, int16_t mode);
  int32_t (*cmsn)(void* window, const char* shipper, const char* data_file);
  int32_t (*list_mail)(void* window, int16_t kind, const char* box, int32_t from, int32_t to, const char* response,
                       char* message, int32_t* count);
  int32_t (*read_mail)(void* window, int16_t kind, const char* from, const char* first, const char* second,
                       const char* stem, int32_t* count, char* message, int16_t flag);
  int32_t (*send_mail)(void* window, int16_t kind, const char* file, const char* subject, const char* mailbox,
                       int16_t first, int16_t second, const char* type, char* message);
  int32_t (*upload_pld)(void* window, const char* file, char* message, int16_t flag);
};

class LinkBinding {
 public:
  // name as the module layer takes it: "ULINKTCP" is looked for beside the program.
  explicit LinkBinding(std::string name);

  // 0 when bound; 228 when the library cannot be loaded, 314 when a function is missing (each
  // missing name logged). Tried once: later calls answer the first call's status.
  [[nodiscard]] int16_t bind();
  bool bound() const { return bound_; }
  // Valid while bound.
  const LinkFunctions& functions() const { return functions_; }

 private:
  std::string name_;
  platform::Module module_;
  bool tried_ = false;
  bool bound_ = false;
  int16_t status_ = 0;
  LinkFunctions functions_{};
};

// The process's binding (of "ULINKTCP").
LinkBinding& link_binding();
// Puts another binding in place of the process's (tests load the stand-in by its path).
void set_link_binding(std::unique_ptr<LinkBinding> binding);

// The process's binding, bound: 0, 228 or 314.
[[nodiscard]] int16_t ulink_bind();
// The handle every link function is given first.
void* ulink_window();

// Logs "UPSlink %s error #%d"; with ask_last_error also the library's last error text, with
// disconnect the link is disconnected. Returns status.
int16_t ulink_report_error(int32_t error, const char* action, bool ask_last_error, bool disconnect, int16_t status);

// At shut-down: when bound, disconnects (an error is reported as "disconnect").
void ulink_unload();

}  // namespace ups
