// Binding and stopping the record manager.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>
#include <thread>

#include "foundation/tm_engine.h"
#include "foundation/tm_log.h"
#include "tm_engine_binding.h"

namespace {

// Loads the record manager, takes its BTRCALL entry point, and repeats a version call until the
// engine answers. The bound entry is shared by the whole process through entry(), so binding has
// to come before the first real request; until then call() returns kNotBound.
constexpr const char* kLibrary = "WBTRV32";
constexpr int kVersionAttempts = 30;
constexpr std::chrono::milliseconds kVersionInterval{990};

// The one place that loads a module by name: beside the program first, then by the loader's search.
void* load_module(const std::string& file, int& error) {
  char exe[PATH_MAX];
  // readlink adds no terminating NUL, so one byte is kept free for it.
  ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n > 0) {
    exe[n] = '\0';
    std::string dir(exe);
    // Keeps the slash: /opt/app/server becomes /opt/app/.
    dir.resize(dir.rfind('/') + 1);
    if (void* handle = dlopen((dir + file).c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
  }
  // dlopen need not set errno. Clearing it keeps an older error out of the message, and ENOENT
  // stands in when none was set.
  errno = 0;
  void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  error = handle ? 0 : (errno ? errno : ENOENT);
  return handle;
}

}  // namespace

namespace trn_btrieve {

Entry& entry() {
  static Entry bound = nullptr;
  return bound;
}

int16_t call(uint16_t op, void* position_block, void* data, uint32_t* data_length, void* key, int8_t key_number) {
  Entry e = entry();
  return e ? e(op, position_block, data, data_length, key, kKeyLength, key_number) : kNotBound;
}

}  // namespace trn_btrieve

int trn_bind_library(const char* library, char* message, size_t size) {
  int error = 0;
  void* handle = load_module(std::string(library) + ".so", error);
  if (handle == nullptr) {
    std::snprintf(message, size, "Unable to load %s.DLL (%d).", library, error);
    return 0;
  }
  auto bound = reinterpret_cast<trn_btrieve::Entry>(dlsym(handle, "BTRCALL"));
  if (bound == nullptr) {
    std::snprintf(message, size, "Unable to link to %s.DLL function (%d).", library, ENOENT);
    // The entry bound earlier, if there is one, stays in place on either failure.
    dlclose(handle);
    return 0;
  }
  // The handle stays open on purpose, since the entry points into the loaded library.
  trn_btrieve::entry() = bound;
  return 1;
}

bool trn_wait_for_engine(trn_btrieve::Entry entry, int attempts, std::chrono::milliseconds interval) {
  for (int i = 0; i < attempts; ++i) {
    uint8_t block[trn_btrieve::kPositionBlockSize] = {};
    uint8_t version[15] = {};
    // Passed by address, so it is set afresh for each attempt, like the buffers.
    uint32_t length = sizeof version;
    char key[trn_btrieve::kKeyLength] = {};
    if (entry(trn_btrieve::kVersion, block, version, &length, key, trn_btrieve::kKeyLength, 0) == trn_btrieve::kOk)
      return true;
    if (i + 1 < attempts) std::this_thread::sleep_for(interval);
  }
  return false;
}

int trn_bind_engine(char* message, size_t size, bool log) {
  if (log) {
    trn_log("");
    trn_log("Record manager WBTRV32, on SQLite");
  }
  if (!trn_bind_library(kLibrary, message, size)) return 0;
  if (!trn_wait_for_engine(trn_btrieve::entry(), kVersionAttempts, kVersionInterval)) {
    std::snprintf(message, size, "Timeout making B_VERSION call in Transaction Manager.");
    return 0;
  }
  return 1;
}

// Does nothing when no engine is bound; the status is dropped.
void trn_stop_engine() {
  uint8_t block[trn_btrieve::kPositionBlockSize] = {};
  uint32_t length = 0;
  char key[trn_btrieve::kKeyLength] = {};
  trn_btrieve::call(trn_btrieve::kStop, block, nullptr, &length, key, 0);
}
