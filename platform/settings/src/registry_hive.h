// One hive in memory: the tree of keys and values, read from and written to the text format that
// registry.h describes, and the path look-ups the key calls make.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

struct Value {
  std::string name;
  uint32_t type = 0;
  std::vector<uint8_t> data;
};

struct Node {
  std::string name;
  std::vector<Value> values;  // in the order first set
  std::vector<Node> subkeys;  // in case-blind order of name

  Node* find_subkey(std::string_view key);
  const Node* find_subkey(std::string_view key) const;
  // The subkey, added in its place when missing; created tells which.
  Node& subkey(std::string_view key, bool* created = nullptr);
  bool remove_subkey(std::string_view key);

  const Value* find_value(std::string_view value_name) const;
  void set_value(std::string_view value_name, uint32_t type, std::vector<uint8_t> data);
  bool remove_value(std::string_view value_name);
};

using Path = std::vector<std::string>;

// Splits "A\B\C" into names; false for an empty name inside (a single trailing '\' is allowed).
bool split_path(std::string_view text, Path* path);

const Node* find(const Node& root, const Path& path);
Node* find(Node& root, const Path& path);

// Reads a hive's text, skipping lines it cannot read.
Node parse(std::string_view text);
std::string serialize(const Node& root);

}  // namespace platform::registry
