#include "shiphub/tables/script_store.h"

#include <strings.h>
#include <sys/random.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "foundation/server/server_log.h"
#include "shiphub/tables/hub_data.h"
#include "shiphub/tables/script_files.h"

namespace shiphub {
namespace {

constexpr const char* kScriptDirectory = ".";

std::mutex g_files;

bool random_salt(uint8_t (&salt)[kScriptSaltSize]) {
  size_t filled = 0;
  while (filled < sizeof salt) {
    ssize_t got = ::getrandom(salt + filled, sizeof salt - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    filled += static_cast<size_t>(got);
  }
  return true;
}

int16_t write_sealed(const ScriptText& script, uint16_t number) {
  uint8_t salt[kScriptSaltSize];
  if (!random_salt(salt)) return kStatusWriteFailure;
  return write_script_file(kScriptDirectory, number, seal_script(script, salt));
}

bool same(const std::string& first, const std::string& second) {
  return strcasecmp(first.c_str(), second.c_str()) == 0;
}

// The stored names as the index keeps them, for comparing with a file's.
bool names_match(const ScriptText& script, const ScriptEntry& entry) {
  const ScriptEntry stored = fitted(ScriptEntry{script.application, script.machine, script.name, 0, 0});
  return same(stored.application, entry.application) && same(stored.machine, entry.machine) &&
         same(stored.name, entry.name);
}

// An older file: its body under the entry's names, sealed in place.
void convert(ScriptText* script, ScriptEntry entry) {
  if (write_sealed(*script, entry.file_number) != 0) {
    foundation::srv_logf(foundation::kLogError, "Unable to seal script file %s", script_file_name(entry.file_number).c_str());
    return;
  }
  entry.flags |= kScriptSealed;
  if (!hub_data().scripts.store(entry)) foundation::srv_log("Unable to save the script index", foundation::kLogError);
}

}  // namespace

int16_t store_script(const ScriptText& script) {
  std::lock_guard<std::mutex> lock(g_files);
  ScriptIndex& index = hub_data().scripts;
  std::optional<ScriptEntry> entry = index.find(script.application, script.machine, script.name);
  if (!entry) {
    if (index.entries().size() >= kMaxScripts) return kStatusTableFull;
    const uint16_t number = lowest_unused_script_number(kScriptDirectory);
    if (number == 0) return kStatusTableFull;
    entry = ScriptEntry{script.application, script.machine, script.name, number, 0};
  }
  if (int16_t status = write_sealed(script, entry->file_number); status != 0) return status;
  entry->flags |= kScriptSealed;
  return index.store(*entry) ? 0 : kStatusWriteFailure;
}

int16_t load_script(const std::string& application, const std::string& machine, const std::string& name,
                    ScriptText* script) {
  std::lock_guard<std::mutex> lock(g_files);
  std::optional<ScriptEntry> entry = hub_data().scripts.find(application, machine, name);
  if (!entry) return kStatusNoScript;
  std::vector<uint8_t> bytes;
  if (int16_t status = read_script_file(kScriptDirectory, entry->file_number, &bytes); status != 0) return status;
  if (std::optional<ScriptText> sealed = unseal_script(bytes)) {
    if (!names_match(*sealed, *entry)) return kStatusNoScript;
    *script = std::move(*sealed);
    return 0;
  }
  if (entry->flags & kScriptSealed) return kStatusNoScript;
  *script = ScriptText{entry->application, entry->machine, entry->name, unsealed_body(bytes)};
  convert(script, *entry);
  return 0;
}

int16_t delete_script(const std::string& application, const std::string& machine, const std::string& name) {
  std::lock_guard<std::mutex> lock(g_files);
  ScriptIndex& index = hub_data().scripts;
  std::optional<ScriptEntry> entry = index.find(application, machine, name);
  if (!entry) return kStatusNoScript;
  if (!index.remove(*entry)) return kStatusWriteFailure;
  delete_script_file(kScriptDirectory, entry->file_number);
  return 0;
}

}  // namespace shiphub
