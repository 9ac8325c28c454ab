// orderpipe_run: runs one pipeline component on an order file and prints the order form after;
// registers and unregisters component modules.
//
//   orderpipe_run MODULE {CLSID} ORDER_FILE [OPTION...]
//   orderpipe_run --progid PROGID ORDER_FILE [OPTION...]
//   orderpipe_run --register MODULE...
//   orderpipe_run --unregister MODULE...
//
// Options: --transaction; --load-stream FILE, --save-stream FILE (the component's saved stream);
// --config FILE, --save-config FILE (its configuration dictionary as "name=value" lines);
// --show-settings (the settings given, read back, secrets masked). Saved files are mode 0600.
//
// Exit status 0 when the component ran (whatever its error level) or every module registered,
// 2 otherwise.
#include <cstdio>
#include <cstring>
#include <string>

#include "orderpipe/runner.h"
#include "platform/com/hresult.h"
#include "platform/module.h"

namespace {

using platform::com::HRESULT;

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s MODULE {CLSID} ORDER_FILE [OPTION...]\n"
               "       %s --progid PROGID ORDER_FILE [OPTION...]\n"
               "       %s --register MODULE... | --unregister MODULE...\n"
               "options: --transaction --load-stream FILE --save-stream FILE --config FILE --save-config FILE\n"
               "         --show-settings\n",
               program, program, program);
  return 2;
}

// Calls DllRegisterServer or DllUnregisterServer of each module.
int register_modules(const char* program, const char* entry, int count, char** modules) {
  int status = 0;
  for (int i = 0; i < count; ++i) {
    platform::Module module;
    if (!module.load(modules[i])) {
      std::fprintf(stderr, "%s: cannot load %s: %s\n", program, modules[i], platform::module_error().c_str());
      status = 2;
      continue;
    }
    auto* call = module.function<HRESULT()>(entry);
    if (call == nullptr) {
      std::fprintf(stderr, "%s: %s has no %s\n", program, modules[i], entry);
      status = 2;
      continue;
    }
    const HRESULT hr = call();
    std::printf("%s %s: 0x%08X\n", entry, modules[i], static_cast<unsigned>(hr));
    if (platform::com::FAILED(hr)) status = 2;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--register") == 0) {
    return register_modules(argv[0], "DllRegisterServer", argc - 2, argv + 2);
  }
  if (argc >= 3 && std::strcmp(argv[1], "--unregister") == 0) {
    return register_modules(argv[0], "DllUnregisterServer", argc - 2, argv + 2);
  }
  if (argc < 4) return usage(argv[0]);
  orderpipe::RunOptions options;
  if (std::strcmp(argv[1], "--progid") == 0) {
    options.progid = argv[2];
    if (options.progid.empty()) return usage(argv[0]);
  } else {
    options.module_path = argv[1];
    if (!platform::com::guid_from_string(argv[2], &options.clsid)) {
      std::fprintf(stderr, "%s: not a class identifier: %s\n", argv[0], argv[2]);
      return 2;
    }
  }
  const char* order_path = argv[3];
  for (int i = 4; i < argc; ++i) {
    const std::string option = argv[i];
    std::string* file = option == "--load-stream"   ? &options.load_stream
                        : option == "--save-stream" ? &options.save_stream
                        : option == "--config"      ? &options.config
                        : option == "--save-config" ? &options.save_config
                                                    : nullptr;
    if (file != nullptr) {
      if (i + 1 >= argc || argv[i + 1][0] == '\0') return usage(argv[0]);
      *file = argv[++i];
    } else if (option == "--transaction") {
      options.in_transaction = true;
    } else if (option == "--show-settings") {
      options.show_settings = true;
    } else {
      return usage(argv[0]);
    }
  }
  orderpipe::OrderFile file;
  std::string error;
  if (!orderpipe::ReadOrderFile(order_path, &file, &error)) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], order_path, error.c_str());
    return 2;
  }
  orderpipe::RunOutcome outcome;
  if (!orderpipe::RunComponent(options, file, &outcome, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 2;
  }
  std::fputs(orderpipe::FormatOutcome(outcome, options.in_transaction).c_str(), stdout);
  return 0;
}
