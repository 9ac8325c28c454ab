// Binding and stopping the record manager.
#include <cstdio>
#include <thread>

#include "foundation/tm/tm_engine.h"
#include "foundation/tm/tm_log.h"
#include "foundation/ipc/token_stubs.h"
#include "platform/module.h"
#include "tm_engine_binding.h"

namespace {

constexpr const char* kLibrary = "WBTRV32";
constexpr int kVersionAttempts = 30;
constexpr std::chrono::milliseconds kVersionInterval{990};

// Windows' numbers for a module that is not there and an export that is not in it, as the messages
// have always shown them.
constexpr int kModuleNotFound = 126;
// A number for the message text only; it equals kTrnConflictingTask but has nothing to do with it.
constexpr int kProcedureNotFound = 127;

// The record manager's module, held for the life of the process.
platform::Module& engine_module() {
  static platform::Module module;
  return module;
}

// Returns a reference to the pointer, so that binding and stopping can replace the list itself.
TokenList*& token_list() {
  static TokenList* list = nullptr;
  return list;
}

}  // namespace

TokenList* trn_token_list() { return token_list(); }

namespace trn_btrieve {

Entry& entry() {
  static Entry bound = nullptr;
  return bound;
}

int16_t call(uint16_t op, void* position_block, void* data, uint32_t* data_length, void* key, int8_t key_number) {
  Entry e = entry();
  // Before a library is bound this answers 20 instead of jumping through a null pointer, so
  // callers need no check of their own.
  return e ? e(op, position_block, data, data_length, key, kKeyLength, key_number) : kNotBound;
}

}  // namespace trn_btrieve

// Works on a local module and stores it only when both the load and the lookup succeeded, so a
// failed attempt leaves an earlier binding as it was.
int trn_bind_library(const char* library, char* message, size_t size) {
  platform::Module module;
  if (!module.load(library)) {
    std::snprintf(message, size, "Unable to load %s.DLL (%d).", library, kModuleNotFound);
    return 0;
  }
  auto bound = reinterpret_cast<trn_btrieve::Entry>(module.symbol("BTRCALL"));
  if (bound == nullptr) {
    std::snprintf(message, size, "Unable to link to %s.DLL function (%d).", library, kProcedureNotFound);
    return 0;
  }
  // The entry point lies inside the module, which therefore has to outlive this function.
  engine_module() = std::move(module);
  trn_btrieve::entry() = bound;
  return 1;
}

// Calls the given entry directly rather than the bound one. Block, length and key are set up
// afresh for each attempt, since a call may change them.
bool trn_wait_for_engine(trn_btrieve::Entry entry, int attempts, std::chrono::milliseconds interval) {
  for (int i = 0; i < attempts; ++i) {
    uint8_t block[trn_btrieve::kPositionBlockSize] = {};
    uint8_t version[15] = {};
    uint32_t length = sizeof version;
    char key[trn_btrieve::kKeyLength] = {};
    if (entry(trn_btrieve::kVersion, block, version, &length, key, trn_btrieve::kKeyLength, 0) == trn_btrieve::kOk)
      return true;
    // No pause follows the last attempt: 30 attempts at 990 ms sleep 29 times, about 28.7 s plus
    // the calls themselves.
    if (i + 1 < attempts) std::this_thread::sleep_for(interval);
  }
  return false;
}

int trn_bind_engine(char* message, size_t size, bool log) {
  if (log) {
    trn_log("");
    trn_log("Record manager WBTRV32, on SQLite");
  }
  // A list left by an earlier attempt is used again, because a failure further down does not free
  // it.
  if (token_list() == nullptr) token_list() = foundation::tok_init_instance();
  if (token_list() == nullptr) {
    std::snprintf(message, size, "Unable to initialize token instance in Transaction Manager.");
    return 0;
  }
  if (!trn_bind_library(kLibrary, message, size)) return 0;
  if (!trn_wait_for_engine(trn_btrieve::entry(), kVersionAttempts, kVersionInterval)) {
    std::snprintf(message, size, "Timeout making B_VERSION call in Transaction Manager.");
    return 0;
  }
  return 1;
}

void trn_stop_engine() {
  if (token_list() != nullptr) foundation::tok_dispose_instance(token_list());
  // Cleared so that a second stop does not dispose of the list twice and a later bind makes a new
  // one.
  token_list() = nullptr;
  uint8_t block[trn_btrieve::kPositionBlockSize] = {};
  uint32_t length = 0;
  char key[trn_btrieve::kKeyLength] = {};
  // The result is ignored, and the entry stays bound afterwards.
  trn_btrieve::call(trn_btrieve::kStop, block, nullptr, &length, key, 0);
}
