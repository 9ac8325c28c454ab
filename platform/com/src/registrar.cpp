// Registry scripts: split into tokens, read into a tree of keys, then applied either way.
#include "platform/com/registrar.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace platform::com {
namespace {

// Applies a registry script in stages: the text is split into tokens with variables filled in, a
// recursive parser builds a tree of keys and values, and the tree is walked to register or
// unregister it. Parsing finishes before the registry is touched, so a malformed script changes
// nothing. A registry error during the walk stops it where it is, and the changes already made
// remain. Registering works from parent to child; unregistering clears the children first, so that
// a key can be removed once it is empty.
struct Value {
  std::string name;  // empty for the default value
  uint32_t type = REG_SZ;
  std::vector<uint8_t> data;
  std::string text;  // for REG_SZ
  uint32_t number = 0;  // for REG_DWORD
};

// One key of the script with everything nested below it. The mark decides how much is deleted:
// force_remove drops the whole tree in both directions, no_remove keeps the key itself when
// unregistering, and plain removes it only if no subkeys remain.
struct Key {
  enum class Mark { plain, no_remove, force_remove } mark = Mark::plain;
  std::string name;
  std::optional<Value> default_value;
  std::vector<Value> values;
  std::vector<Key> keys;
};

struct Root {
  RegRoot root;
  std::vector<Key> keys;
};

// The quoted flag outlives the quotes, since the parser treats an unquoted { or val as syntax and
// a quoted one as a name or data.
struct Token {
  std::string text;
  bool quoted = false;
};

bool equals_folded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

// Replaces each %name% with its variable's value, ignoring ASCII case; the first match wins. An
// unknown name or a lone % fails the script. Inserted values aren't scanned again, so a % inside
// one stays as it is.
bool substitute(std::string_view text, std::span<const ScriptVariable> variables, std::string* out) {
  out->clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out->push_back(text[i]);
      continue;
    }
    const std::size_t end = text.find('%', i + 1);
    if (end == std::string_view::npos) return false;
    const std::string_view name = text.substr(i + 1, end - i - 1);
    // Two percent signs in a row stand for one: "50%%" gives "50%".
    if (name.empty()) {
      out->push_back('%');
    } else {
      bool found = false;
      for (const ScriptVariable& variable : variables) {
        if (equals_folded(variable.name, name)) {
          out->append(variable.value);
          found = true;
          break;
        }
      }
      if (!found) return false;
    }
    i = end;
  }
  return true;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool tokenize(std::string_view script, std::span<const ScriptVariable> variables, std::vector<Token>* tokens) {
  std::size_t i = 0;
  while (true) {
    while (i < script.size() && is_space(script[i])) ++i;
    if (i == script.size()) return true;
    Token token;
    std::string raw;
    if (script[i] == '\'') {
      token.quoted = true;
      ++i;
      while (true) {
        if (i == script.size()) return false;
        if (script[i] == '\'') {
          // A doubled quote inside quotes is one literal quote: 'it''s' reads as it's. A single
          // one ends the token.
          if (i + 1 < script.size() && script[i + 1] == '\'') {
            raw.push_back('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        raw.push_back(script[i++]);
      }
    } else {
      while (i < script.size() && !is_space(script[i])) raw.push_back(script[i++]);
    }
    // Variables are filled in after splitting, so a path with spaces or quotes in its value stays
    // within one token.
    if (!substitute(raw, variables, &token.text)) return false;
    tokens->push_back(std::move(token));
  }
}

class Parser {
 public:
  explicit Parser(const std::vector<Token>& tokens) : tokens_(tokens) {}

  bool parse(std::vector<Root>* roots) {
    while (position_ < tokens_.size()) {
      Root root;
      // A root takes no values of its own: with a null values list, val directly below it is read
      // as a key name.
      if (!root_named(next().text, &root.root) || !keys_block(&root.keys, nullptr)) return false;
      roots->push_back(std::move(root));
    }
    return true;
  }

 private:
  static bool root_named(const std::string& name, RegRoot* root) {
    if (equals_folded(name, "HKCR") || equals_folded(name, "HKEY_CLASSES_ROOT")) {
      *root = HKEY_CLASSES_ROOT;
    } else if (equals_folded(name, "HKLM") || equals_folded(name, "HKEY_LOCAL_MACHINE")) {
      *root = HKEY_LOCAL_MACHINE;
    } else if (equals_folded(name, "HKCU") || equals_folded(name, "HKEY_CURRENT_USER")) {
      *root = HKEY_CURRENT_USER;
    } else {
      return false;
    }
    return true;
  }

  bool at_end() const { return position_ >= tokens_.size(); }
  const Token& next() { return tokens_[position_++]; }
  // Only unquoted tokens match, which is how a script can have a key really called 'NoRemove' or
  // 'val'.
  bool next_is(std::string_view word) const {
    return !at_end() && !tokens_[position_].quoted && equals_folded(tokens_[position_].text, word);
  }
  bool take(std::string_view word) {
    if (!next_is(word)) return false;
    ++position_;
    return true;
  }

  // "{" then keys (and values, when values is given) up to "}".
  bool keys_block(std::vector<Key>* keys, std::vector<Value>* values) {
    if (!take("{")) return false;
    while (!take("}")) {
      // Input that ends before the closing brace is an error. This must come before the calls
      // below, which read the next token.
      if (at_end()) return false;
      if (values != nullptr && next_is("val")) {
        ++position_;
        Value value;
        if (at_end()) return false;
        value.name = next().text;
        if (!take("=") || !typed_value(&value)) return false;
        values->push_back(std::move(value));
        continue;
      }
      Key key;
      if (!one_key(&key)) return false;
      keys->push_back(std::move(key));
    }
    return true;
  }

  bool one_key(Key* key) {
    // At most one mark is read; the token after it is the name.
    if (take("NoRemove")) {
      key->mark = Key::Mark::no_remove;
    } else if (take("ForceRemove")) {
      key->mark = Key::Mark::force_remove;
    }
    if (at_end()) return false;
    const Token& name = next();
    // An unquoted brace or equals sign here means the name was left out.
    if (!name.quoted && (name.text == "{" || name.text == "}" || name.text == "=")) return false;
    key->name = name.text;
    // The parts are optional but ordered: the name, then "=" with the default value, then a block
    // of values and subkeys.
    if (take("=")) {
      Value value;
      if (!typed_value(&value)) return false;
      key->default_value = std::move(value);
    }
    if (next_is("{")) return keys_block(&key->keys, &key->values);
    return true;
  }

  bool typed_value(Value* value) {
    // The type letter must be unquoted and its data quoted, even for a number, as in d '1'.
    if (at_end() || tokens_[position_].quoted) return false;
    const std::string type = next().text;
    if (at_end() || !tokens_[position_].quoted) return false;
    const std::string& data = next().text;
    if (equals_folded(type, "s")) {
      value->type = REG_SZ;
      value->text = data;
      return true;
    }
    if (equals_folded(type, "d")) {
      value->type = REG_DWORD;
      char* end = nullptr;
      // Base 0 lets the prefix choose: '16', '0x10' and '020' all give 16. The whole text must be
      // consumed, and a result above 32 bits is refused.
      const unsigned long long number = std::strtoull(data.c_str(), &end, 0);
      if (data.empty() || *end != 0 || number > 0xFFFFFFFFull) return false;
      value->number = static_cast<uint32_t>(number);
      return true;
    }
    if (equals_folded(type, "b")) {
      value->type = REG_BINARY;
      if (data.size() % 2 != 0) return false;
      // Two hex digits make one byte, so '0aff' becomes 0A FF. Empty data is allowed and gives an
      // empty value.
      for (std::size_t i = 0; i < data.size(); i += 2) {
        char* end = nullptr;
        const std::string pair = data.substr(i, 2);
        const unsigned long byte = std::strtoul(pair.c_str(), &end, 16);
        // strtoul accepts a sign, so "-1" would otherwise pass as a byte.
        if (*end != 0 || pair[0] == '-' || pair[0] == '+') return false;
        value->data.push_back(static_cast<uint8_t>(byte));
      }
      return true;
    }
    return false;
  }

  const std::vector<Token>& tokens_;
  std::size_t position_ = 0;
};

HRESULT from_win32(long error) { return HRESULT_FROM_WIN32(static_cast<uint32_t>(error)); }

long set_value(RegKey& key, const Value& value) {
  switch (value.type) {
    case REG_SZ:
      return key.set_string(value.name, value.text);
    case REG_DWORD:
      return key.set_dword(value.name, value.number);
    default:
      return key.set_value(value.name, value.type, value.data.data(), static_cast<uint32_t>(value.data.size()));
  }
}

long register_key(const RegKey& parent, const Key& key) {
  if (key.mark == Key::Mark::force_remove) {
    // The old tree goes first, so nothing from an earlier registration survives beside the new
    // values. Its absence is no error.
    const long deleted = delete_key_tree(parent, key.name);
    if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND) return deleted;
  }
  RegKey opened;
  if (const long error = opened.create(parent, key.name); error != ERROR_SUCCESS) return error;
  if (key.default_value) {
    if (const long error = set_value(opened, *key.default_value); error != ERROR_SUCCESS) return error;
  }
  for (const Value& value : key.values) {
    if (const long error = set_value(opened, value); error != ERROR_SUCCESS) return error;
  }
  for (const Key& child : key.keys) {
    if (const long error = register_key(opened, child); error != ERROR_SUCCESS) return error;
  }
  return ERROR_SUCCESS;
}

long unregister_key(const RegKey& parent, const Key& key) {
  if (key.mark == Key::Mark::force_remove) {
    const long deleted = delete_key_tree(parent, key.name);
    return deleted == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : deleted;
  }
  RegKey opened;
  const long error = opened.open(parent, key.name);
  // A key already gone counts as done, so unregistering twice succeeds.
  if (error == ERROR_FILE_NOT_FOUND) return ERROR_SUCCESS;
  if (error != ERROR_SUCCESS) return error;
  // Children come before the emptiness test below, which would otherwise find the script's own
  // subkeys and keep the key.
  for (const Key& child : key.keys) {
    if (const long failed = unregister_key(opened, child); failed != ERROR_SUCCESS) return failed;
  }
  for (const Value& value : key.values) {
    const long deleted = opened.delete_value(value.name);
    if (deleted != ERROR_SUCCESS && deleted != ERROR_FILE_NOT_FOUND) return deleted;
  }
  // Only the key itself is spared; its listed subkeys and values have been dealt with by now.
  if (key.mark == Key::Mark::no_remove) return ERROR_SUCCESS;
  std::string first_subkey;
  const long listed = opened.enum_key(0, &first_subkey);
  if (listed == ERROR_SUCCESS) return ERROR_SUCCESS;  // another owner's keys are still below it
  if (listed != ERROR_NO_MORE_ITEMS) return listed;
  opened.close();
  const long deleted = RegKey(parent).delete_key(key.name);
  return deleted == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : deleted;
}

HRESULT run(std::string_view script, std::span<const ScriptVariable> variables, bool registering) {
  std::vector<Token> tokens;
  std::vector<Root> roots;
  try {
    // Both steps must succeed for the whole script before the first key is applied.
    if (!tokenize(script, variables, &tokens) || !Parser(tokens).parse(&roots)) return E_INVALIDARG;
    for (const Root& root : roots) {
      for (const Key& key : root.keys) {
        const long error = registering ? register_key(RegKey(root.root), key) : unregister_key(RegKey(root.root), key);
        if (error != ERROR_SUCCESS) return from_win32(error);
      }
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace

HRESULT register_script(std::string_view script, std::span<const ScriptVariable> variables) {
  return run(script, variables, true);
}

HRESULT unregister_script(std::string_view script, std::span<const ScriptVariable> variables) {
  return run(script, variables, false);
}

// Deletes a key and all below it, deepest first, because the registry won't delete a key that has
// subkeys through a plain delete. A missing key is reported as ERROR_FILE_NOT_FOUND, which the
// callers above take as success.
long delete_key_tree(const RegKey& parent, std::string_view subkey) {
  RegKey key;
  if (const long error = key.open(parent, subkey); error != ERROR_SUCCESS) return error;
  std::string child;
  // Always the first: each deletion moves the next one up.
  while (true) {
    const long listed = key.enum_key(0, &child);
    if (listed == ERROR_NO_MORE_ITEMS) break;
    if (listed != ERROR_SUCCESS) return listed;
    // A failure has to end the loop: the child would still be first, and the loop would meet it
    // forever.
    if (const long error = delete_key_tree(key, child); error != ERROR_SUCCESS) return error;
  }
  key.close();
  return RegKey(parent).delete_key(subkey);
}

}  // namespace platform::com
