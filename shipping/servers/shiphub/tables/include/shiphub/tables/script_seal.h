// The sealed form of a stored script: a 32-bit magic 0x4E89A012, the file's total length (32
// bits), 40 random bytes, then the application, machine, script name and body as NUL-ended
// texts; every byte from the ninth on is combined (XOR) with a 36-byte keystream that starts at
// the position length mod 36. The seal only keeps scripts from casual reading.
//
// Older files hold the body alone, every byte from 32 to 223 inverted.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace shiphub {

inline constexpr uint32_t kScriptMagic = 0x4E89A012;
inline constexpr size_t kScriptSaltSize = 40;
inline constexpr size_t kScriptKeystreamSize = 36;

struct ScriptText {
  std::string application;
  std::string machine;
  std::string name;
  std::string body;
};

std::span<const uint8_t, kScriptKeystreamSize> script_keystream();

std::vector<uint8_t> seal_script(const ScriptText& script, std::span<const uint8_t, kScriptSaltSize> salt);
// The texts of a sealed file; nothing when the magic, the length or the four texts are wrong.
std::optional<ScriptText> unseal_script(std::span<const uint8_t> bytes);
// The body of an older unsealed file (the inversion undone), up to its first NUL byte: a body is a
// text, as the sealed form keeps it.
std::string unsealed_body(std::span<const uint8_t> bytes);

}  // namespace shiphub
