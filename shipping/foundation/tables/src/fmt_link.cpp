// Linking the format modules of a carrier from the module directory.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fmt_table_store.h"
#include "foundation/base/file_checks.h"
#include "foundation/base/memory.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/server/server_log.h"
#include "foundation/ipc/token_stubs.h"
#include "foundation/base/version_stamp.h"
#include "platform/module.h"
#include "platform/os.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

constexpr char kFormatSuffix[] = ".FMT";

// Every module ever linked: the libraries stay loaded until the process ends.
std::vector<platform::Module>& kept_modules() {
  static std::vector<platform::Module> modules;
  return modules;
}

// The module files of the directory, by name.
std::vector<std::string> module_files(const std::string& directory) {
  std::vector<std::string> names;
  char* block = fio_list_files((directory + "/*" + kFormatSuffix).c_str(), 0);
  for (const char* name = block; name != nullptr && *name != '\0'; name += std::strlen(name) + 1) {
    names.emplace_back(name);
  }
  mem_free(block);
  return names;
}

// A regular file that neither its group nor others may change: anyone who could write it could
// run code inside the server.
bool safe_to_load(const std::string& path) {
  int fd = platform::os().open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st {};
  bool safe = platform::os().fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
  platform::os().close(fd);
  return safe;
}

bool carries_carrier(const platform::Module& module, int16_t carrier) {
  auto id = platform::find_resource(module.resources(), RESOURCE_RCDATA, kFormatIdResource);
  if (!id || id->size() < sizeof(FormatModuleId)) return false;
  const uint8_t* b = id->data();
  uint32_t magic = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  uint16_t code = static_cast<uint16_t>(b[4] | b[5] << 8);
  return magic == kFormatMagic && code == static_cast<uint16_t>(carrier);
}

std::string text_of(TokenList* list, int16_t id) {
  const char* text = "";
  if (tok_get_string(list, id, 0, &text) == 0 || text == nullptr) return std::string();
  return text;
}

// Adds one entry per export of the module, in ordinal order.
void link_exports(const platform::Module& module, const std::string& file_name, ResourceBinding* binding,
                  TokenList* scratch) {
  std::string base = file_name.substr(0, file_name.size() - (sizeof kFormatSuffix - 1));
  char version[32];
  if (ver_read_stamp(module.path().c_str(), version, sizeof version - 1) == 0) std::strcpy(version, "Unknown");
  std::vector<FormatEntry>& table = fmt_entries();
  for (uint32_t ordinal = 1;; ++ordinal) {
    auto* procedure = module.function<FormatModuleProc>(ordinal);
    if (procedure == nullptr) break;
    if (ordinal == 1) procedure(FMT_INIT, nullptr, nullptr, nullptr, binding);

    FormatEntry entry{};
    tok_start_add(scratch);
    procedure(FMT_DESCRIBE, nullptr, scratch, nullptr, nullptr);
    tok_get_short(scratch, tokens::kId, 0, 0, 1, &entry.document);
    tok_get_short(scratch, tokens::kType, 0, 0, 1, &entry.type);
    std::snprintf(entry.name, sizeof entry.name, "%s.%u", base.c_str(), ordinal);
    entry.procedure = procedure;
    table.insert(table.end() - 1, entry);

    char line[200];
    std::snprintf(line, sizeof line, "  %-12s  Version %-10s #%-2u- %s - ", file_name.c_str(), version, ordinal,
                  text_of(scratch, tokens::kName).c_str());
    tok_start_add(scratch);
    procedure(FMT_VARIANT, nullptr, scratch, nullptr, nullptr);
    srv_log((std::string(line) + text_of(scratch, tokens::kName)).c_str(), kLogPlain);
  }
}

}  // namespace

std::vector<FormatEntry>& fmt_entries() {
  static std::vector<FormatEntry> entries(1, FormatEntry{});
  return entries;
}

std::string fmt_module_directory() {
  const char* setting = std::getenv("KESMOOR_FORMAT_DIR");
  return setting != nullptr && *setting != '\0' ? std::string(setting) : platform::program_directory();
}

const FormatEntry* fmt_link_modules(int16_t carrier) {
  fmt_free_modules();
  srv_log("", kLogPlain);
  srv_log("Linking format modules... ", kLogPlain);
  TokenList* scratch = tok_init_instance();
  if (scratch == nullptr) return fmt_table();

  ResourceBinding held{};
  ResourceBinding* binding = res_get_binding(&held) != 0 ? &held : nullptr;
  const std::string directory = fmt_module_directory();
  for (const std::string& name : module_files(directory)) {
    std::string path = directory + "/" + name;
    if (!safe_to_load(path)) continue;
    platform::Module module;
    if (!module.load(path) || !carries_carrier(module, carrier)) continue;
    link_exports(module, name, binding, scratch);
    kept_modules().push_back(std::move(module));
  }
  tok_dispose_instance(scratch);
  return fmt_table();
}

void fmt_free_modules() { fmt_entries().assign(1, FormatEntry{}); }

const FormatEntry* fmt_table() { return fmt_entries().data(); }

}  // namespace foundation
