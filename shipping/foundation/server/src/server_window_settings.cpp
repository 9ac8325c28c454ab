// The log window's registry values: encoding, defaults and the placement written only on change.
#include "foundation/server/server_window_settings.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/module.h"
#include "platform/registry.h"

namespace foundation {
namespace {

// Keeps the log window's font and placement as binary registry values of a fixed size, under a key
// named after the window's caption, and finds the log directory from the same key. Reads go
// through read_exact() and fall back on defaults when a value is absent or has another size;
// writes encode into a byte buffer and pass it to write_value(), which reports no failure. Each
// encoder and the code that reads its bytes share one layout by offset, so they have to change
// together.
constexpr int32_t kDefaultFontHeight = 14;
constexpr char kDefaultFace[] = "Fixedsys";

// Lowest byte first, whatever the machine's own order: 14 becomes 0E 00 00 00 and -1 becomes FF FF
// FF FF.
void put32(uint8_t* out, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t get32(const uint8_t* in) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in[i]) << (8 * i);
  return static_cast<int32_t>(bits);
}

// The value's bytes when it has exactly size of them.
bool read_exact(const std::string& caption, const char* name, uint8_t* out, uint32_t size) {
  platform::RegKey key;
  if (key.open(platform::HKEY_LOCAL_MACHINE, server_registry_key(caption)) != platform::ERROR_SUCCESS) return false;
  uint32_t stored = 0;
  // Asks for the size alone, so a value longer than the caller's buffer is refused before anything
  // is copied into it.
  if (key.query_value(name, nullptr, nullptr, &stored) != platform::ERROR_SUCCESS || stored != size) return false;
  // The size is checked again because the value may be replaced between the two queries.
  return key.query_value(name, nullptr, out, &stored) == platform::ERROR_SUCCESS && stored == size;
}

void write_value(const std::string& caption, const char* name, const uint8_t* bytes, uint32_t size) {
  platform::RegKey key;
  if (key.create(platform::HKEY_LOCAL_MACHINE, server_registry_key(caption)) != platform::ERROR_SUCCESS) return;
  (void)key.set_value(name, platform::REG_BINARY, bytes, size);  // the window opens at its default place next time
}

// Five 32-bit numbers fill bytes 0 to 19, eight single-byte fields 20 to 27, and the face name
// starts at 28; decode_font() reads the same offsets.
void encode(const LogFont& font, uint8_t* out) {
  put32(out, font.height);
  put32(out + 4, font.width);
  put32(out + 8, font.escapement);
  put32(out + 12, font.orientation);
  put32(out + 16, font.weight);
  const uint8_t flags[8] = {font.italic,        font.underline,      font.strike_out, font.char_set,
                            font.out_precision, font.clip_precision, font.quality,    font.pitch_and_family};
  std::memcpy(out + 20, flags, sizeof flags);
  std::memcpy(out + 28, font.face_name, sizeof font.face_name);
}

LogFont decode_font(const uint8_t* in) {
  LogFont font{};
  font.height = get32(in);
  font.width = get32(in + 4);
  font.escapement = get32(in + 8);
  font.orientation = get32(in + 12);
  font.weight = get32(in + 16);
  font.italic = in[20];
  font.underline = in[21];
  font.strike_out = in[22];
  font.char_set = in[23];
  font.out_precision = in[24];
  font.clip_precision = in[25];
  font.quality = in[26];
  font.pitch_and_family = in[27];
  std::memcpy(font.face_name, in + 28, sizeof font.face_name);
  font.face_name[sizeof font.face_name - 1] = '\0';  // a stored face without its end stays readable
  return font;
}

// Five 32-bit numbers, 20 bytes in all; read_window_placement() takes them back in this order.
void encode(const WindowPlacement& placement, uint8_t* out) {
  put32(out, placement.show_state);
  put32(out + 4, placement.left);
  put32(out + 8, placement.top);
  put32(out + 12, placement.width);
  put32(out + 16, placement.height);
}

}  // namespace

std::string server_registry_key(const std::string& caption) { return "Software\\Dravenport\\" + caption; }

LogFont read_log_font(const std::string& caption) {
  uint8_t bytes[sizeof(LogFont)];
  if (read_exact(caption, "FONT", bytes, sizeof bytes)) return decode_font(bytes);
  LogFont font{};
  font.height = kDefaultFontHeight;
  // The size counts the terminating zero: 9 bytes for the 8 letters.
  std::memcpy(font.face_name, kDefaultFace, sizeof kDefaultFace);
  return font;
}

void write_log_font(const std::string& caption, const LogFont& font) {
  uint8_t bytes[sizeof(LogFont)];
  encode(font, bytes);
  write_value(caption, "FONT", bytes, sizeof bytes);
}

// A font height may be negative; -14 and 14 both give a line height of 14.
int log_font_line_height(const LogFont& font) { return std::abs(font.height); }

WindowPlacement read_window_placement(const std::string& caption) {
  uint8_t bytes[sizeof(WindowPlacement)];
  if (!read_exact(caption, "PLACEMENT", bytes, sizeof bytes)) {
    return {kShowNormal, kDefaultPosition, kDefaultPosition, kDefaultPosition, kDefaultPosition};
  }
  WindowPlacement placement{get32(bytes), get32(bytes + 4), get32(bytes + 8), get32(bytes + 12), get32(bytes + 16)};
  // Applies to stored sizes only: the defaults were returned above, so kDefaultPosition reaches
  // the caller unchanged. The stored position is not limited.
  if (placement.width < kMinWindowWidth) placement.width = kMinWindowWidth;
  if (placement.height < kMinWindowHeight) placement.height = kMinWindowHeight;
  return placement;
}

// True when the placement differed from the stored one or none was stored, whether or not the
// registry took the write.
bool save_window_placement(const std::string& caption, const WindowPlacement& placement) {
  uint8_t bytes[sizeof(WindowPlacement)];
  encode(placement, bytes);
  uint8_t stored[sizeof(WindowPlacement)];
  // Both sides are in encoded form, so equal bytes mean equal placements.
  if (read_exact(caption, "PLACEMENT", stored, sizeof stored) && std::memcmp(stored, bytes, sizeof bytes) == 0) {
    return false;
  }
  write_value(caption, "PLACEMENT", bytes, sizeof bytes);
  return true;
}

std::string server_log_directory(const std::string& caption) {
  platform::RegKey key;
  std::string directory;
  // An empty LOGDIR counts as no setting, like a missing key or value.
  if (key.open(platform::HKEY_LOCAL_MACHINE, server_registry_key(caption)) == platform::ERROR_SUCCESS &&
      key.query_string("LOGDIR", &directory) == platform::ERROR_SUCCESS && !directory.empty()) {
    return directory;
  }
  return platform::program_directory();
}

}  // namespace foundation
