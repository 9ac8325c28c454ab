// Reading the module's version block once per class and sharing it among the class's objects.
#include "version_record.h"

#include <cstdio>
#include <mutex>

#include "build_identity.h"

namespace cardpipe {
namespace {

// Builds a record from the module's path and version block and lends it out as a shared pointer.
// The cache holds only weak pointers, so the objects alone keep a record alive.
std::string dotted(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ') continue;
    out += c == ',' ? '.' : c;
  }
  return out;
}

VersionRecord read_record() {
  VersionRecord record;
  record.file_name = ModulePath();
  const std::optional<platform::VersionInfo> version = ModuleVersion();
  // Without a version block the record holds just the path, and its other texts stay empty.
  if (!version) return record;
  record.product_name = version->value("ProductName");
  record.product_version = dotted(version->value("ProductVersion"));
  record.legal_copyright = version->value("LegalCopyright");
  if (version->file_version) {
    const auto& n = *version->file_version;
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", n[0], n[1], n[2], n[3]);
    record.file_version = text;
  }
  return record;
}

std::mutex g_records_mutex;  // objects are made on any thread

}  // namespace

std::shared_ptr<const VersionRecord> AcquireVersionRecord(ComponentClass component_class) {
  static std::weak_ptr<const VersionRecord> records[2];
  // The lock covers both the look-up and the reading, so two first objects cannot each make a
  // record.
  std::lock_guard<std::mutex> lock(g_records_mutex);
  std::weak_ptr<const VersionRecord>& slot = records[component_class == ComponentClass::kDirect ? 0 : 1];
  // This gives null before the first use and again after the last holder has gone; the module is
  // then read anew.
  std::shared_ptr<const VersionRecord> record = slot.lock();
  if (!record) {
    record = std::make_shared<const VersionRecord>(read_record());
    slot = record;
  }
  return record;
}

}  // namespace cardpipe
