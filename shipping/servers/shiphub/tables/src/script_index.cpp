#include "shiphub/tables/script_index.h"

#include <strings.h>

#include "byte_fields.h"

namespace shiphub {
namespace {

constexpr size_t kApplicationSize = 16, kMachineSize = 33, kNameSize = 64;
constexpr size_t kMachineOffset = kApplicationSize;
constexpr size_t kNameOffset = kMachineOffset + kMachineSize;
constexpr size_t kNumberOffset = kNameOffset + kNameSize;
constexpr size_t kFlagsOffset = kNumberOffset + 2;
static_assert(kFlagsOffset + 4 == kScriptIndexRowSize);

bool same(const std::string& first, const std::string& second) {
  return strcasecmp(first.c_str(), second.c_str()) == 0;
}

std::string cut(std::string text, size_t size) {
  if (text.size() >= size) text.resize(size - 1);
  return text;
}

}  // namespace

ScriptEntry fitted(ScriptEntry entry) {
  entry.application = cut(entry.application, kApplicationSize);
  entry.machine = cut(entry.machine, kMachineSize);
  entry.name = cut(entry.name, kNameSize);
  return entry;
}

std::vector<uint8_t> script_index_to_bytes(std::span<const ScriptEntry> entries) {
  std::vector<uint8_t> bytes(entries.size() * kScriptIndexRowSize, 0);
  uint8_t* row = bytes.data();
  for (const ScriptEntry& entry : entries) {
    set_field_text(row, kApplicationSize, entry.application);
    set_field_text(row + kMachineOffset, kMachineSize, entry.machine);
    set_field_text(row + kNameOffset, kNameSize, entry.name);
    put16(row + kNumberOffset, entry.file_number);
    put32(row + kFlagsOffset, entry.flags);
    row += kScriptIndexRowSize;
  }
  return bytes;
}

std::optional<std::vector<ScriptEntry>> script_index_from_bytes(std::span<const uint8_t> bytes) {
  if (bytes.size() % kScriptIndexRowSize != 0 || bytes.size() / kScriptIndexRowSize > kMaxScripts) {
    return std::nullopt;
  }
  std::vector<ScriptEntry> entries;
  for (size_t at = 0; at < bytes.size(); at += kScriptIndexRowSize) {
    const uint8_t* row = bytes.data() + at;
    ScriptEntry entry;
    entry.application = field_text(row, kApplicationSize);
    entry.machine = field_text(row + kMachineOffset, kMachineSize);
    entry.name = field_text(row + kNameOffset, kNameSize);
    entry.file_number = get16(row + kNumberOffset);
    entry.flags = get32(row + kFlagsOffset);
    entries.push_back(entry);
  }
  return entries;
}

bool ScriptIndex::load(foundation::ResourceAccess& resources) {
  std::lock_guard<std::mutex> lock(mutex_);
  resources_ = &resources;
  entries_.clear();
  std::optional<std::vector<uint8_t>> bytes = resources.read(kScriptIndexResource);
  if (!bytes) return true;
  std::optional<std::vector<ScriptEntry>> entries = script_index_from_bytes(*bytes);
  if (!entries) return false;
  entries_ = std::move(*entries);
  return true;
}

std::vector<ScriptEntry> ScriptIndex::entries() {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_;
}

std::vector<ScriptEntry>::iterator ScriptIndex::position(const ScriptEntry& entry) {
  const ScriptEntry wanted = fitted(entry);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (same(it->application, wanted.application) && same(it->machine, wanted.machine) && same(it->name, wanted.name)) {
      return it;
    }
  }
  return entries_.end();
}

std::optional<ScriptEntry> ScriptIndex::find(const std::string& application, const std::string& machine,
                                             const std::string& name) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = position(ScriptEntry{application, machine, name, 0, 0});
  if (it == entries_.end()) return std::nullopt;
  return *it;
}

bool ScriptIndex::save() {
  return resources_ != nullptr && resources_->write(kScriptIndexResource, script_index_to_bytes(entries_));
}

bool ScriptIndex::store(const ScriptEntry& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::vector<ScriptEntry> before = entries_;
  if (auto it = position(entry); it != entries_.end()) {
    *it = fitted(entry);
  } else {
    entries_.push_back(fitted(entry));
  }
  if (save()) return true;
  entries_ = before;
  return false;
}

bool ScriptIndex::remove(const ScriptEntry& entry) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = position(entry);
  if (it == entries_.end()) return true;
  const std::vector<ScriptEntry> before = entries_;
  entries_.erase(it);
  if (save()) return true;
  entries_ = before;
  return false;
}

}  // namespace shiphub
