// RegKey: each call reads the hive file as one snapshot, each change is one locked
// read-modify-write of it.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "dir_lookup.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "registry_hive.h"
#include "settings_file.h"

namespace platform {
namespace {

using registry::Node;
using registry::Path;

std::string hive_path(bool machine) {
  return registry_directory() + (machine ? "/HKEY_LOCAL_MACHINE.txt" : "/HKEY_CURRENT_USER.txt");
}

long load(bool machine, Node* hive) {
  std::string text;
  int error = settings_file::read(hive_path(machine), &text);
  if (error != 0 && error != ENOENT) return ERROR_REGISTRY_IO_FAILED;
  *hive = registry::parse(text);
  return ERROR_SUCCESS;
}

// Runs edit on the hive under the lock; the hive is written when edit succeeds and says it
// changed something.
long change(bool machine, const std::function<long(Node& hive, bool* changed)>& edit) {
  if (make_directories(registry_directory()) != 0) return ERROR_REGISTRY_IO_FAILED;
  long result = ERROR_SUCCESS;
  int error = settings_file::update(hive_path(machine), [&](std::string& content, bool) {
    Node hive = registry::parse(content);
    bool changed = false;
    result = edit(hive, &changed);
    if (result != ERROR_SUCCESS || !changed) return false;
    content = registry::serialize(hive);
    return true;
  });
  return error != 0 ? ERROR_REGISTRY_IO_FAILED : result;
}

// The node of an open key; a root that its hive does not hold yet reads as empty.
const Node* locate(const Node& hive, const Path& path, bool is_root, long* error) {
  static const Node kEmpty;
  const Node* node = registry::find(hive, path);
  if (!node && is_root) node = &kEmpty;
  if (!node) *error = ERROR_KEY_DELETED;
  return node;
}

Path joined(const Path& base, const Path& more) {
  Path path = base;
  path.insert(path.end(), more.begin(), more.end());
  return path;
}

bool is_string_type(uint32_t type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

}  // namespace

std::string registry_directory() {
  const char* dir = std::getenv("REGISTRY_DIR");
  std::string path = dir && *dir ? dir : windows_directory() + "/registry";
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

RegKey::RegKey(RegRoot root) : open_(true), root_(true), machine_hive_(root != RegRoot::current_user) {
  if (root == RegRoot::classes_root) path_ = {"Software", "Classes"};
}

void RegKey::close() { *this = RegKey(); }

long RegKey::create(const RegKey& parent, std::string_view subkey, bool* created) {
  if (!parent.open_) return ERROR_INVALID_HANDLE;
  Path sub;
  if (!registry::split_path(subkey, &sub)) return ERROR_BAD_PATHNAME;
  RegKey key = parent;
  bool made = false;
  long result = change(parent.machine_hive_, [&](Node& hive, bool* changed) {
    if (!parent.root_ && !registry::find(hive, parent.path_)) return ERROR_KEY_DELETED;
    Node* node = &hive;
    key.path_.clear();
    for (const std::string& name : joined(parent.path_, sub)) {
      bool is_new = false;
      node = &node->subkey(name, &is_new);
      made |= is_new;
      key.path_.push_back(node->name);
    }
    *changed = made;
    return ERROR_SUCCESS;
  });
  if (result != ERROR_SUCCESS) return result;
  key.root_ = parent.root_ && sub.empty();
  *this = std::move(key);
  if (created) *created = made;
  return ERROR_SUCCESS;
}

long RegKey::open(const RegKey& parent, std::string_view subkey) {
  if (!parent.open_) return ERROR_INVALID_HANDLE;
  Path sub;
  if (!registry::split_path(subkey, &sub)) return ERROR_BAD_PATHNAME;
  Node hive;
  if (long error = load(parent.machine_hive_, &hive)) return error;
  long error = ERROR_SUCCESS;
  const Node* node = locate(hive, parent.path_, parent.root_, &error);
  if (!node) return error;
  RegKey key = parent;
  for (const std::string& name : sub) {
    node = node->find_subkey(name);
    if (!node) return ERROR_FILE_NOT_FOUND;
    key.path_.push_back(node->name);
  }
  key.root_ = parent.root_ && sub.empty();
  *this = std::move(key);
  return ERROR_SUCCESS;
}

long RegKey::query_value(std::string_view name, uint32_t* type, void* data, uint32_t* size) const {
  if (!open_) return ERROR_INVALID_HANDLE;
  if (data && !size) return ERROR_INVALID_PARAMETER;
  Node hive;
  if (long error = load(machine_hive_, &hive)) return error;
  long error = ERROR_SUCCESS;
  const Node* node = locate(hive, path_, root_, &error);
  if (!node) return error;
  const registry::Value* value = node->find_value(name);
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (type) *type = value->type;
  if (!size) return ERROR_SUCCESS;
  auto needed = static_cast<uint32_t>(value->data.size());
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data && needed) std::memcpy(data, value->data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

long RegKey::set_value(std::string_view name, uint32_t type, const void* data, uint32_t size) {
  if (!open_) return ERROR_INVALID_HANDLE;
  if (!data && size) return ERROR_INVALID_PARAMETER;
  const auto* bytes = static_cast<const uint8_t*>(data);
  std::vector<uint8_t> copy(bytes, bytes + size);
  return change(machine_hive_, [&](Node& hive, bool* changed) {
    Node* node = registry::find(hive, path_);
    if (!node && !root_) return ERROR_KEY_DELETED;
    if (!node) {
      node = &hive;
      for (const std::string& key_name : path_) node = &node->subkey(key_name);
    }
    node->set_value(name, type, std::move(copy));
    *changed = true;
    return ERROR_SUCCESS;
  });
}

long RegKey::delete_value(std::string_view name) {
  if (!open_) return ERROR_INVALID_HANDLE;
  return change(machine_hive_, [&](Node& hive, bool* changed) {
    Node* node = registry::find(hive, path_);
    if (!node) return root_ ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    if (!node->remove_value(name)) return ERROR_FILE_NOT_FOUND;
    *changed = true;
    return ERROR_SUCCESS;
  });
}

long RegKey::delete_key(std::string_view subkey) {
  if (!open_) return ERROR_INVALID_HANDLE;
  Path sub;
  if (!registry::split_path(subkey, &sub)) return ERROR_BAD_PATHNAME;
  if (sub.empty() && root_) return ERROR_ACCESS_DENIED;
  Path target = joined(path_, sub);
  if (target.empty()) return ERROR_ACCESS_DENIED;
  return change(machine_hive_, [&](Node& hive, bool* changed) {
    if (!root_ && !registry::find(hive, path_)) return ERROR_KEY_DELETED;
    Path above(target.begin(), target.end() - 1);
    Node* parent = registry::find(hive, above);
    Node* node = parent ? parent->find_subkey(target.back()) : nullptr;
    if (!node) return ERROR_FILE_NOT_FOUND;
    if (!node->subkeys.empty()) return ERROR_ACCESS_DENIED;
    parent->remove_subkey(target.back());
    *changed = true;
    return ERROR_SUCCESS;
  });
}

long RegKey::enum_key(uint32_t index, std::string* name) const {
  if (!open_) return ERROR_INVALID_HANDLE;
  Node hive;
  if (long error = load(machine_hive_, &hive)) return error;
  long error = ERROR_SUCCESS;
  const Node* node = locate(hive, path_, root_, &error);
  if (!node) return error;
  if (index >= node->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  *name = node->subkeys[index].name;
  return ERROR_SUCCESS;
}

long RegKey::enum_value(uint32_t index, std::string* name, uint32_t* type, std::vector<uint8_t>* data) const {
  if (!open_) return ERROR_INVALID_HANDLE;
  Node hive;
  if (long error = load(machine_hive_, &hive)) return error;
  long error = ERROR_SUCCESS;
  const Node* node = locate(hive, path_, root_, &error);
  if (!node) return error;
  if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  const registry::Value& value = node->values[index];
  *name = value.name;
  if (type) *type = value.type;
  if (data) *data = value.data;
  return ERROR_SUCCESS;
}

long RegKey::set_string(std::string_view name, std::string_view text, uint32_t type) {
  std::string bytes(text);
  bytes += '\0';
  return set_value(name, type, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

long RegKey::query_string(std::string_view name, std::string* text) const {
  uint32_t type = 0;
  uint32_t size = 0;
  if (long error = query_value(name, &type, nullptr, &size)) return error;
  if (!is_string_type(type)) return ERROR_UNSUPPORTED_TYPE;
  std::string bytes(size, '\0');
  // The value may grow between the two reads; ask again with the new size.
  long error;
  while ((error = query_value(name, &type, bytes.data(), &size)) == ERROR_MORE_DATA) bytes.resize(size);
  if (error != ERROR_SUCCESS) return error;
  if (!is_string_type(type)) return ERROR_UNSUPPORTED_TYPE;
  bytes.resize(size);
  while (!bytes.empty() && bytes.back() == '\0') bytes.pop_back();
  *text = std::move(bytes);
  return ERROR_SUCCESS;
}

long RegKey::set_dword(std::string_view name, uint32_t value) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
  return set_value(name, REG_DWORD, bytes, sizeof bytes);
}

long RegKey::query_dword(std::string_view name, uint32_t* value) const {
  uint32_t type = 0;
  uint8_t bytes[4];
  uint32_t size = sizeof bytes;
  long error = query_value(name, &type, bytes, &size);
  if (error == ERROR_MORE_DATA || (error == ERROR_SUCCESS && (type != REG_DWORD || size != 4))) {
    return ERROR_UNSUPPORTED_TYPE;
  }
  if (error != ERROR_SUCCESS) return error;
  *value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return ERROR_SUCCESS;
}

}  // namespace platform
