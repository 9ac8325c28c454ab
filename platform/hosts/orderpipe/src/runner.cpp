// Running a component on an order file.
#include "orderpipe/runner.h"

#include <strings.h>

#include <cstdio>

#include "orderpipe/component_host.h"
#include "orderpipe/settings_files.h"
#include "txserver/object_context.h"

namespace orderpipe {
namespace {

std::string hex(HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
  return code;
}

bool refused(std::string* error, const std::string& what, HRESULT hr) {
  *error = what + " (" + hex(hr) + ")";
  return false;
}

bool take_settings(ComponentHost& host, const RunOptions& options, const OrderFile& file, TextPairs* named,
                   std::string* error) {
  if (!options.load_stream.empty()) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(options.load_stream, &bytes, error)) return false;
    if (const HRESULT hr = host.LoadStream(bytes); FAILED(hr)) {
      return refused(error, "the component could not load its stream from " + options.load_stream, hr);
    }
  } else if (const HRESULT hr = host.InitNew(); FAILED(hr) && hr != E_NOINTERFACE) {
    return refused(error, "the component could not take its defaults", hr);
  }
  if (!options.config.empty()) {
    std::vector<std::uint8_t> bytes;
    TextPairs values;
    if (!ReadWholeFile(options.config, &bytes, error)) return false;
    if (!ParseConfigText(std::string(bytes.begin(), bytes.end()), &values, error)) {
      *error = options.config + ": " + *error;
      return false;
    }
    if (const HRESULT hr = host.SetConfig(values); FAILED(hr)) {
      return refused(error, "the component refused the configuration in " + options.config, hr);
    }
    named->insert(named->end(), values.begin(), values.end());
  }
  for (const auto& [name, value] : file.component) {
    if (const HRESULT hr = host.SetProperty(name, value); FAILED(hr)) {
      return refused(error, "the component refused the setting " + name, hr);
    }
  }
  named->insert(named->end(), file.component.begin(), file.component.end());
  return true;
}

bool save_settings(ComponentHost& host, const RunOptions& options, std::string* error) {
  if (!options.save_stream.empty()) {
    std::vector<std::uint8_t> bytes;
    if (const HRESULT hr = host.SaveStream(&bytes); FAILED(hr)) {
      return refused(error, "the component could not save its stream", hr);
    }
    if (!WritePrivateFile(options.save_stream, bytes, error)) return false;
  }
  if (!options.save_config.empty()) {
    TextPairs values;
    std::string text;
    if (const HRESULT hr = host.GetConfig(&values); FAILED(hr)) {
      return refused(error, "the component gave no configuration", hr);
    }
    if (!FormatConfigText(values, &text, error)) return false;
    if (!WritePrivateFile(options.save_config, std::vector<std::uint8_t>(text.begin(), text.end()), error)) {
      return false;
    }
  }
  return true;
}

// Each name once, in the order first given, read back from the component.
TextPairs read_back(ComponentHost& host, const TextPairs& named) {
  TextPairs shown;
  for (const auto& [name, given] : named) {
    bool seen = false;
    for (const auto& entry : shown) seen = seen || strcasecmp(entry.first.c_str(), name.c_str()) == 0;
    if (seen) continue;
    std::string value;
    if (FAILED(host.GetProperty(name, &value))) value = "<unreadable>";
    shown.emplace_back(name, value);
  }
  return shown;
}

// One setting a line: line breaks inside a value are shown as "\n" and "\r".
std::string one_line(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string ShownSettingValue(const std::string& name, const std::string& value) {
  for (const char* secret : {"MerchantKey", "Secret", "ProxyPassword", "ServerPassword"}) {
    if (strcasecmp(name.c_str(), secret) == 0) return value.empty() ? value : "****";
  }
  return value;
}

bool RunComponent(const RunOptions& options, const OrderFile& file, RunOutcome* outcome, std::string* error) {
  ComponentHost host;
  if (options.progid.empty() ? !host.Create(options.module_path, options.clsid, error)
                             : !host.CreateByProgId(options.progid, error)) {
    return false;
  }
  TextPairs named;
  if (!take_settings(host, options, file, &named, error) || !save_settings(host, options, error)) return false;
  if (options.show_settings) outcome->settings = read_back(host, named);
  ComPtr<Dictionary> order = MakeOrderForm(file.order);
  ComPtr<Dictionary> context = MakePipelineContext(file.messages);
  if (!order || !context) {
    *error = "out of memory";
    return false;
  }
  if (options.in_transaction) TxServerEnterTransaction();
  outcome->result = host.Execute(order.get(), context.get(), &outcome->error_level);
  if (options.in_transaction) {
    txserver::TxVotes votes{};
    TxServerVotes(&votes);
    TxServerLeaveTransaction();
    outcome->complete_votes = votes.complete;
    outcome->abort_votes = votes.abort;
  }
  outcome->order = std::move(order);
  return true;
}

std::string FormatOutcome(const RunOutcome& outcome, bool in_transaction) {
  char line[96];
  std::snprintf(line, sizeof line, "result=0x%08X\nerror_level=%d\n", static_cast<unsigned>(outcome.result),
                static_cast<int>(outcome.error_level));
  std::string text = line;
  if (in_transaction) {
    std::snprintf(line, sizeof line, "votes=complete %d, abort %d\n", static_cast<int>(outcome.complete_votes),
                  static_cast<int>(outcome.abort_votes));
    text += line;
  }
  if (!outcome.settings.empty()) {
    text += "[settings]\n";
    for (const auto& [name, value] : outcome.settings) {
      text += one_line(name) + "=" + one_line(ShownSettingValue(name, value)) + "\n";
    }
  }
  if (outcome.order) text += "[order]\n" + FormatOrderForm(*outcome.order.get());
  return text;
}

}  // namespace orderpipe
