#include "shiphub/tables/script_seal.h"

#include <cstring>

#include "byte_fields.h"

namespace shiphub {
namespace {

constexpr size_t kCombinedFrom = 8;

constexpr uint8_t kKeystream[kScriptKeystreamSize] = {
    0x5A, 0xC3, 0x17, 0x9E, 0x44, 0xB1, 0x2D, 0xE8, 0x73, 0x0F, 0xA6, 0x39, 0xD2, 0x6B, 0x85, 0x1C, 0xF4, 0x50,
    0x2B, 0x97, 0xCE, 0x61, 0x08, 0xBD, 0x36, 0xE3, 0x7A, 0x4F, 0x92, 0x15, 0xAC, 0x68, 0xD9, 0x03, 0xB6, 0x5E,
};

// Combines bytes [8, end) with the keystream; applying it twice restores them.
void combine(std::span<uint8_t> bytes) {
  const size_t start = bytes.size() % kScriptKeystreamSize;
  for (size_t i = kCombinedFrom; i < bytes.size(); ++i) {
    bytes[i] ^= kKeystream[(start + i - kCombinedFrom) % kScriptKeystreamSize];
  }
}

uint8_t inverted(uint8_t byte) { return byte >= 32 && byte <= 223 ? static_cast<uint8_t>(~byte) : byte; }

}  // namespace

std::span<const uint8_t, kScriptKeystreamSize> script_keystream() { return std::span(kKeystream); }

std::vector<uint8_t> seal_script(const ScriptText& script, std::span<const uint8_t, kScriptSaltSize> salt) {
  const std::string* texts[] = {&script.application, &script.machine, &script.name, &script.body};
  size_t size = kCombinedFrom + kScriptSaltSize;
  for (const std::string* text : texts) size += text->size() + 1;
  std::vector<uint8_t> bytes(size, 0);
  put32(bytes.data(), kScriptMagic);
  put32(bytes.data() + 4, static_cast<uint32_t>(size));
  std::memcpy(bytes.data() + kCombinedFrom, salt.data(), kScriptSaltSize);
  size_t at = kCombinedFrom + kScriptSaltSize;
  for (const std::string* text : texts) {
    std::memcpy(bytes.data() + at, text->data(), text->size());
    at += text->size() + 1;  // its NUL is already there
  }
  combine(bytes);
  return bytes;
}

std::optional<ScriptText> unseal_script(std::span<const uint8_t> sealed) {
  if (sealed.size() < kCombinedFrom + kScriptSaltSize || get32(sealed.data()) != kScriptMagic ||
      get32(sealed.data() + 4) != sealed.size()) {
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(sealed.begin(), sealed.end());
  combine(bytes);
  std::string* texts[4];
  ScriptText script;
  texts[0] = &script.application;
  texts[1] = &script.machine;
  texts[2] = &script.name;
  texts[3] = &script.body;
  size_t at = kCombinedFrom + kScriptSaltSize;
  for (std::string* text : texts) {
    size_t end = at;
    while (end < bytes.size() && bytes[end] != 0) ++end;
    if (end == bytes.size()) return std::nullopt;
    text->assign(reinterpret_cast<const char*>(bytes.data() + at), end - at);
    at = end + 1;
  }
  if (at != bytes.size()) return std::nullopt;
  return script;
}

std::string unsealed_body(std::span<const uint8_t> bytes) {
  std::string body;
  body.reserve(bytes.size());
  for (uint8_t byte : bytes) {
    if (byte == 0) break;
    body.push_back(static_cast<char>(inverted(byte)));
  }
  return body;
}

}  // namespace shiphub
