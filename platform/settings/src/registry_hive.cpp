// The hive tree and its text format: escaping, parsing line by line, writing key by key.
#include "registry_hive.h"

#include <algorithm>
#include <cstdio>

#include "dir_lookup.h"

namespace platform::registry {
namespace {

constexpr std::string_view kEscapedInNames = "%=[]\\;#";
constexpr std::string_view kEscapedInData = "%";

struct TypeName {
  uint32_t type;
  std::string_view name;
};
constexpr TypeName kTypeNames[] = {{0, "none"},   {1, "sz"},    {2, "expand_sz"},
                                   {3, "binary"}, {4, "dword"}, {7, "multi_sz"}};

int compare_ignoring_case(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
    if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void escape_into(std::string& out, std::string_view bytes, std::string_view escaped) {
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f || escaped.find(c) != std::string_view::npos) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool unescape(std::string_view text, std::string* out) {
  out->clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      *out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return false;
    int high = hex_digit(text[i + 1]), low = hex_digit(text[i + 2]);
    if (high < 0 || low < 0) return false;
    *out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return true;
}

bool parse_type(std::string_view text, uint32_t* type) {
  for (const TypeName& known : kTypeNames) {
    if (text == known.name) {
      *type = known.type;
      return true;
    }
  }
  if (text.empty() || text.size() > 10) return false;
  uint64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  if (number > UINT32_MAX) return false;
  *type = static_cast<uint32_t>(number);
  return true;
}

void write_type(std::string& out, uint32_t type) {
  for (const TypeName& known : kTypeNames) {
    if (known.type == type) {
      out += known.name;
      return;
    }
  }
  out += std::to_string(type);
}

// "[A\B]" with each name escaped; "[]" is the root.
bool parse_header(std::string_view line, Path* path) {
  if (line.size() < 2 || line.back() != ']') return false;
  std::string_view inner = line.substr(1, line.size() - 2);
  path->clear();
  if (inner.empty()) return true;
  while (true) {
    size_t slash = inner.find('\\');
    std::string name;
    if (!unescape(inner.substr(0, slash), &name) || name.empty()) return false;
    path->push_back(std::move(name));
    if (slash == std::string_view::npos) return true;
    inner = inner.substr(slash + 1);
  }
}

bool parse_value(std::string_view line, Value* value) {
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  size_t colon = line.find(':', equals);
  if (colon == std::string_view::npos) return false;
  std::string data;
  if (!unescape(line.substr(0, equals), &value->name) ||
      !parse_type(line.substr(equals + 1, colon - equals - 1), &value->type) ||
      !unescape(line.substr(colon + 1), &data)) {
    return false;
  }
  value->data.assign(data.begin(), data.end());
  return true;
}

void serialize_node(std::string& out, const Node& node, std::string& path, bool is_root) {
  if (!is_root || !node.values.empty()) out += "[" + path + "]\n";
  for (const Value& value : node.values) {
    escape_into(out, value.name, kEscapedInNames);
    out += '=';
    write_type(out, value.type);
    out += ':';
    escape_into(out, std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size()),
                kEscapedInData);
    out += '\n';
  }
  for (const Node& child : node.subkeys) {
    size_t length = path.size();
    if (!is_root) path += '\\';
    escape_into(path, child.name, kEscapedInNames);
    serialize_node(out, child, path, false);
    path.resize(length);
  }
}

}  // namespace

Node* Node::find_subkey(std::string_view key) {
  for (Node& child : subkeys) {
    if (equal_ignoring_case(child.name, key)) return &child;
  }
  return nullptr;
}

const Node* Node::find_subkey(std::string_view key) const { return const_cast<Node*>(this)->find_subkey(key); }

Node& Node::subkey(std::string_view key, bool* created) {
  auto place = std::lower_bound(subkeys.begin(), subkeys.end(), key, [](const Node& child, std::string_view k) {
    return compare_ignoring_case(child.name, k) < 0;
  });
  bool is_new = place == subkeys.end() || compare_ignoring_case(place->name, key) != 0;
  if (is_new) {
    place = subkeys.insert(place, Node{});
    place->name = std::string(key);
  }
  if (created) *created = is_new;
  return *place;
}

bool Node::remove_subkey(std::string_view key) {
  for (auto it = subkeys.begin(); it != subkeys.end(); ++it) {
    if (equal_ignoring_case(it->name, key)) {
      subkeys.erase(it);
      return true;
    }
  }
  return false;
}

const Value* Node::find_value(std::string_view value_name) const {
  for (const Value& value : values) {
    if (equal_ignoring_case(value.name, value_name)) return &value;
  }
  return nullptr;
}

void Node::set_value(std::string_view value_name, uint32_t type, std::vector<uint8_t> data) {
  for (Value& value : values) {
    if (equal_ignoring_case(value.name, value_name)) {
      value.type = type;
      value.data = std::move(data);
      return;
    }
  }
  values.push_back(Value{std::string(value_name), type, std::move(data)});
}

bool Node::remove_value(std::string_view value_name) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (equal_ignoring_case(it->name, value_name)) {
      values.erase(it);
      return true;
    }
  }
  return false;
}

bool split_path(std::string_view text, Path* path) {
  path->clear();
  if (text.empty()) return true;
  if (text.back() == '\\') text.remove_suffix(1);
  while (true) {
    size_t slash = text.find('\\');
    std::string_view name = text.substr(0, slash);
    if (name.empty()) return false;
    path->emplace_back(name);
    if (slash == std::string_view::npos) return true;
    text = text.substr(slash + 1);
  }
}

const Node* find(const Node& root, const Path& path) {
  const Node* node = &root;
  for (const std::string& name : path) {
    node = node->find_subkey(name);
    if (!node) return nullptr;
  }
  return node;
}

Node* find(Node& root, const Path& path) { return const_cast<Node*>(find(static_cast<const Node&>(root), path)); }

Node parse(std::string_view text) {
  Node root;
  Node* current = nullptr;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      Path path;
      current = nullptr;
      if (!parse_header(line, &path)) continue;
      current = &root;
      for (const std::string& name : path) current = &current->subkey(name);
      continue;
    }
    Value value;
    if (current && parse_value(line, &value)) current->set_value(value.name, value.type, std::move(value.data));
  }
  return root;
}

std::string serialize(const Node& root) {
  std::string out;
  std::string path;
  serialize_node(out, root, path, true);
  return out;
}

}  // namespace platform::registry
