// SHIPHUB's stored script files from outside bytes. The rest of the input after the first byte is
// the file of a script the index lists (bit 0 of the first byte: as sealed), and the server loads
// it as a client's GET SCRIPT does: a sealed file comes back as its texts, sealed again with its
// own salt it gives the same bytes; an older file is sealed on the way and then loads as the same
// script; either lays out in pages of exactly the length asked (the first byte's other bits). The
// same bytes are also read as the script index resource: rows that read write back as their texts
// fitted to the row, and read back the same.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shiphub/tables/hub_data.h"
#include "memory_resources.h"
#include "scratch_directory.h"
#include "shiphub/tables/script_files.h"
#include "shiphub/tables/script_index.h"
#include "script_report.h"
#include "shiphub/tables/script_seal.h"
#include "shiphub/tables/script_store.h"

namespace {

using namespace shiphub;

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr uint16_t kFileNumber = 1;
constexpr int16_t kNoScript = 114, kCannotOpen = 45, kCannotRead = 46;

// The server's directory (the scripts live in its current directory) and its index, once.
void set_up() {
  static const bool done = [] {
    const std::filesystem::path& root = fuzz::scratch_directory("script-files-fuzz");
    ::setenv("WINDIR", root.c_str(), 1);
    ::setenv("REGISTRY_DIR", (root / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (root / "pipes").c_str(), 1);
    std::filesystem::current_path(root);
    static MemoryResources resources;
    check(hub_data().scripts.load(resources));
    return true;
  }();
  (void)done;
}

bool same_script(const ScriptText& a, const ScriptText& b) {
  return a.application == b.application && a.machine == b.machine && a.name == b.name && a.body == b.body;
}

// The salt of a sealed file, its combination with the keystream undone apart from the server's code.
std::vector<uint8_t> salt_of(std::span<const uint8_t> sealed) {
  const std::span<const uint8_t, kScriptKeystreamSize> keystream = script_keystream();
  std::vector<uint8_t> salt(kScriptSaltSize);
  const size_t start = sealed.size() % kScriptKeystreamSize;
  for (size_t i = 0; i < kScriptSaltSize; ++i) salt[i] = sealed[8 + i] ^ keystream[(start + i) % kScriptKeystreamSize];
  return salt;
}

void check_pages(const ScriptText& script, int length) {
  const std::vector<ReportPage> pages = script_report_pages(script, length, kMinPageWidth, "03/01/2026");
  check(!pages.empty());
  for (const ReportPage& page : pages) check(page.lines.size() == static_cast<size_t>(length));
}

void check_sealed(std::span<const uint8_t> bytes) {
  const std::optional<ScriptText> script = unseal_script(bytes);
  if (!script) return;
  const std::vector<uint8_t> salt = salt_of(bytes);
  const std::vector<uint8_t> again = seal_script(*script, std::span<const uint8_t, kScriptSaltSize>(salt.data(), salt.size()));
  check(std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()));
}

void check_index(std::span<const uint8_t> bytes) {
  const std::optional<std::vector<ScriptEntry>> entries = script_index_from_bytes(bytes);
  if (!entries) return;
  const std::vector<uint8_t> written = script_index_to_bytes(*entries);
  const std::optional<std::vector<ScriptEntry>> back = script_index_from_bytes(written);
  check(back && back->size() == entries->size());
  for (size_t i = 0; i < entries->size(); ++i) {
    const ScriptEntry a = fitted((*entries)[i]);  // a text that fills its field is stored cut
    const ScriptEntry& b = (*back)[i];
    check(a.application == b.application && a.machine == b.machine && a.name == b.name &&
          a.file_number == b.file_number && a.flags == b.flags);
  }
  check(script_index_to_bytes(*back) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  set_up();
  const std::span<const uint8_t> bytes(data + 1, size - 1);
  const int length = kMinPageLength + data[0] / 2 % 64;
  check_sealed(bytes);
  check_index(bytes);

  const ScriptEntry entry{"SHIPPING", "STATION1", "Daily close", kFileNumber, (data[0] & 1) != 0 ? kScriptSealed : 0};
  check(hub_data().scripts.store(entry));
  {
    std::ofstream out(script_file_name(kFileNumber), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ScriptText script;
  const int16_t status = load_script(entry.application, entry.machine, entry.name, &script);
  check(status == 0 || status == kNoScript || status == kCannotOpen || status == kCannotRead);
  if (status == 0) {
    ScriptText again;
    check(load_script(entry.application, entry.machine, entry.name, &again) == 0 && same_script(script, again));
    check_pages(script, length);
  }
  check(delete_script(entry.application, entry.machine, entry.name) == 0);
  check(!std::filesystem::exists(script_file_name(kFileNumber)));
  return 0;
}
