// pipeline_editor: has a component's properties edited the way the commerce server's pipeline
// editor does, on a stand-in of the shipping product's rate, confirm or receive component whose
// properties live in a "name=value" file (component_settings.h). The class that shows the dialog
// is found by ProgID in the registry (register it with orderpipe_run --register).
//
//   pipeline_editor UI_PROGID rate|confirm|receive SETTINGS_FILE
//
// The file is read (a missing one is an unconfigured component), the dialog shown, and what the
// component then holds is written back (mode 0600) and printed. Exit status 0, or 2 on failure.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "orderpipe/component_ui.h"
#include "orderpipe/settings_files.h"
#include "platform/com/activation.h"
#include "shippipe/component_settings.h"

namespace {

using namespace platform::com;

int Fail(const char* program, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", program, message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s UI_PROGID rate|confirm|receive SETTINGS_FILE\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[2];
  const std::string path = argv[3];
  if (kind != "rate" && kind != "confirm" && kind != "receive") return Fail(argv[0], "no component kind " + kind);

  orderpipe::TextPairs settings;
  std::string error;
  if (std::filesystem::exists(path)) {
    std::vector<std::uint8_t> bytes;
    if (!orderpipe::ReadWholeFile(path, &bytes, &error)) return Fail(argv[0], error);
    if (!orderpipe::ParseConfigText(std::string(bytes.begin(), bytes.end()), &settings, &error)) return Fail(argv[0], error);
  }

  ComPtr<shippipe::ShippingComponent> shipping;
  ComPtr<shippipe::ReceiveComponent> receive;
  IDispatch* component = nullptr;
  if (kind == "receive") {
    receive = shippipe::ReceiveComponent::make();
    if (!shippipe::ApplySettings(settings, *receive.get(), &error)) return Fail(argv[0], path + ": " + error);
    component = receive.get();
  } else {
    shipping = shippipe::ShippingComponent::make(kind == "rate" ? "Rate" : "Confirm");
    if (!shippipe::ApplySettings(settings, *shipping.get(), &error)) return Fail(argv[0], path + ": " + error);
    component = shipping.get();
  }

  CLSID clsid{};
  if (FAILED(clsid_from_progid(argv[1], &clsid))) return Fail(argv[0], std::string("no class registered for ") + argv[1]);
  ComPtr<orderpipe::IPipelineComponentUI> ui;
  if (const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, orderpipe::IPipelineComponentUI::iid, ui.put_void());
      FAILED(hr)) {
    char text[96];
    std::snprintf(text, sizeof text, "cannot create %s: 0x%08X", argv[1], static_cast<unsigned>(hr));
    return Fail(argv[0], text);
  }
  if (const HRESULT hr = ui->ShowProperties(component); FAILED(hr)) {
    char text[96];
    std::snprintf(text, sizeof text, "ShowProperties failed: 0x%08X", static_cast<unsigned>(hr));
    return Fail(argv[0], text);
  }

  const orderpipe::TextPairs after = receive ? shippipe::SettingsOf(*receive.get()) : shippipe::SettingsOf(*shipping.get());
  std::string text;
  if (!orderpipe::FormatConfigText(after, &text, &error)) return Fail(argv[0], error);
  if (!orderpipe::WritePrivateFile(path, std::vector<std::uint8_t>(text.begin(), text.end()), &error)) return Fail(argv[0], error);
  std::fputs(text.c_str(), stdout);
  return 0;
}
