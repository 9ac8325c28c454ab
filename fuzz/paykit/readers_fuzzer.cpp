// Feeds outside bytes to every reader of the kit: URL-encoded pairs, "name = value" lines, sealed
// blocks, the envelope (whole and in pieces) and the archive. The first byte picks the reader.
// Whatever reads must also write and read back to the same items.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "kit/archive.h"
#include "kit/envelope.h"
#include "kit/message_block.h"
#include "kit/sealed_block.h"
#include "scratch_directory.h"

namespace {

using namespace paykit;

void check(bool condition) {
  if (!condition) std::abort();
}

std::string items_text(const CMessageBlock& block) { return block.WriteText(MB_FORMAT_URLENCODED, nullptr, nullptr); }

// A block that read in a format writes in it and reads back the same, where the format can hold it.
void write_back(const CMessageBlock& block, std::uint16_t format) {
  std::string text;
  if (block.Write(&text, format | MB_REPLACE, "fuzz-key", nullptr) != TGX_S_OK) return;
  CMessageBlock again;
  check(again.Read(text.c_str(), format | MB_REPLACE, "fuzz-key", nullptr) == TGX_S_OK);
  if (format == MB_FORMAT_URLENCODED) check(items_text(again) == items_text(block));
}

void read_block(const std::string& text, std::uint16_t format) {
  CMessageBlock block;
  block.SetItem("existing", "item");
  if (block.Read(text.c_str(), format, "fuzz-key", "fuzz-id") != TGX_S_OK) return;
  write_back(block, MB_FORMAT_URLENCODED);
  write_back(block, MB_FORMAT_LINES);
  write_back(block, MB_FORMAT_ENVELOPE);
}

void read_envelope_in_pieces(const std::string& text) {
  QuorvMessage message;
  for (std::size_t at = 0; at < text.size(); at += 7) {
    if (message.Parse(std::string_view(text).substr(at, 7)) != ENV_OK) return;
  }
  std::string value;
  // Whether a value is found does not matter here, only that looking is safe.
  for (const std::string& key : message.KeyNames()) (void)message.GetValue(key, -1, &value);
}

void load_archive(const std::string& bytes) {
  std::string copy = bytes;
  CArchive archive(&copy, CArchive::kLoad);
  CMessageBlock block;
  try {
    block.Serialize(archive);
  } catch (const ArchiveException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The kit logs what it refuses: into a directory of the run's own, not the shared default.
  return ::setenv("TGXKIT_LOG_DIR", fuzz::scratch_directory("paykit-fuzz").c_str(), 1);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // Texts reach the readers NUL-terminated, so they end at the first NUL.
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string c_text(text.c_str());
  switch (data[0] % 8) {
    case 0: read_block(c_text, MB_FORMAT_URLENCODED); break;
    case 1: read_block(c_text, MB_FORMAT_LINES); break;
    case 2: read_block(c_text, MB_FORMAT_ENCRYPTED); break;
    case 3: read_block(c_text, MB_FORMAT_ENVELOPE); break;
    case 4: read_envelope_in_pieces(text); break;
    case 5: load_archive(text); break;
    case 6: read_block(c_text, MB_FORMAT_URLENCODED | MB_VERIFY); break;
    default: {
      std::string plain;
      (void)DecryptMessageText(c_text.c_str(), "fuzz-key", nullptr, &plain);
      break;
    }
  }
  return 0;
}
