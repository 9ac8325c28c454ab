// One run of a pipeline component on an order file, as the runner program and the tests do it:
// the component made from its module or by ProgID, its settings loaded from a stream file (or its
// defaults), taken from a configuration file and put from the order file's [component] section,
// saved when asked, Execute on a new order form and context (inside a transaction when asked), and
// the outcome as text. Whatever is shown of the settings keeps the merchant key, secret and
// passwords masked.
#pragma once

#include <string>

#include "orderpipe/order_file.h"
#include "orderpipe/order_form.h"
#include "platform/com/guid.h"

namespace orderpipe {

struct RunOptions {
  std::string module_path;
  CLSID clsid{};
  bool in_transaction = false;
  std::string progid;  // when set, the class registered for it (module_path and clsid unused)
  std::string load_stream;  // a file Save wrote, loaded in place of the defaults
  std::string save_stream;  // written (mode 0600) after the settings are taken
  std::string config;       // "name=value" lines given to SetConfigData
  std::string save_config;  // GetConfigData written as "name=value" lines (mode 0600)
  bool show_settings = false;
};

struct RunOutcome {
  HRESULT result = E_FAIL;
  LONG error_level = 0;
  LONG complete_votes = 0;
  LONG abort_votes = 0;
  ComPtr<Dictionary> order;
  // With show_settings: each setting named in the configuration file or the [component] section,
  // as the component gives it back.
  TextPairs settings;
};

// The value as it may be shown: the merchant key, secret and passwords as "****" (empty ones
// stay empty, so that it shows whether one is set).
std::string ShownSettingValue(const std::string& name, const std::string& value);

// False with a message when the component cannot be made or a setting is refused.
bool RunComponent(const RunOptions& options, const OrderFile& file, RunOutcome* outcome, std::string* error);

// "result=0x00000000", "error_level=1", with a transaction "votes=complete 1, abort 0", then the
// settings ("[settings]", values shown as ShownSettingValue gives them) when there are any, then
// the order form after the run.
std::string FormatOutcome(const RunOutcome& outcome, bool in_transaction);

}  // namespace orderpipe
