// NEXBASE.so and its neighbours loaded once for the process.
#include "loaded_nexbase.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "nexus_test_env.h"

namespace adminlib::testing {
namespace {

namespace fs = std::filesystem;

// Removes the scratch directory when the tests are done.
class LoadedSettings : public ::testing::Environment {
 public:
  // Destroying the settings puts the environment variables back and deletes the directory. The
  // object itself belongs to the test framework once it is registered.
  void TearDown() override { settings.reset(); }
  std::unique_ptr<ScratchSettings> settings;
};

// Null until loaded_settings() is first called, then the same object for the rest of the process.
LoadedSettings* g_environment = nullptr;

}  // namespace

const ScratchSettings& loaded_settings() {
  if (g_environment == nullptr) {
    g_environment = new LoadedSettings;
    ::testing::AddGlobalTestEnvironment(g_environment);
    // Creating the settings changes the environment, and the setup then writes the INI and table
    // files into the new directory.
    g_environment->settings = std::make_unique<ScratchSettings>("adminlib-loaded");
    write_nexus_setup(*g_environment->settings, false);
  }
  return *g_environment->settings;
}

platform::Module* loaded_module(const std::string& name) {
  // Called for its effect: the environment and QLTTAX.INI must be in place before a library loads
  // and reads them.
  loaded_settings();
  // Libraries stay loaded for the process, as in a caller's: their file layers' descriptors live
  // as long as they do.
  static auto& modules = *new std::map<std::string, platform::Module>;
  platform::Module& module = modules[name];
  // A failed load leaves an unloaded entry in the map, so a later call for the same name tries
  // again.
  if (!module.loaded()) {
    const char* bin = std::getenv("BIN_DIR");
    if (!module.load(std::string(bin != nullptr ? bin : ".") + "/" + name)) {
      ADD_FAILURE() << platform::module_error();
      return nullptr;
    }
  }
  // Map entries don't move when others are added, so the pointer stays good.
  return &module;
}

std::string Nexbase::error() const {
  char text[NEXBASE_ERROR_TEXT_MAX + 1];
  io_err(text);
  return text;
}

const Nexbase& fresh_nexbase() {
  // Bound once, by position: the order here must follow the order of the members of Nexbase.
  static const Nexbase nexbase = [] {
    platform::Module* m = loaded_module("NEXBASE.so");
    return Nexbase{
        bind<decltype(NIOOPEN)>(m, "NIOOPEN"),           bind<decltype(NIOCLOSE)>(m, "NIOCLOSE"),
        bind<decltype(PCCOPEN)>(m, "PCCOPEN"),           bind<decltype(PCCCLOSE)>(m, "PCCCLOSE"),
        bind<decltype(NEXBASE_IO_ERR)>(m, "NEXBASE_IO_ERR"),
        bind<decltype(NIOAMERCH)>(m, "NIOAMERCH"),       bind<decltype(NIORMERCH)>(m, "NIORMERCH"),
        bind<decltype(NIORNEXMERCH)>(m, "NIORNEXMERCH"), bind<decltype(NIOASTNEX)>(m, "NIOASTNEX"),
        bind<decltype(NIORSTNEX)>(m, "NIORSTNEX"),       bind<decltype(NIORNEXSTNEX)>(m, "NIORNEXSTNEX"),
        bind<decltype(NIOALONEX)>(m, "NIOALONEX"),       bind<decltype(NIORLONEX)>(m, "NIORLONEX"),
        bind<decltype(NIORNEXLONEX)>(m, "NIORNEXLONEX"), bind<decltype(NIOAPROD)>(m, "NIOAPROD"),
        bind<decltype(NIORPROD)>(m, "NIORPROD"),         bind<decltype(NIODELNEX)>(m, "NIODELNEX"),
        bind<decltype(NIODELALL)>(m, "NIODELALL"),
    };
  }();
  // The pointer is null when binding failed. Results are ignored, since there may be nothing open
  // to close.
  if (nexbase.close != nullptr) {
    nexbase.close();
    nexbase.pcc_close();
  }
  // Files are removed only after both closes.
  for (const auto& entry : fs::directory_iterator(loaded_settings().dir("out"))) fs::remove(entry.path());
  return nexbase;
}

}  // namespace adminlib::testing
