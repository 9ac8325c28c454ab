// Writing and sorting the package list.
#include "foundation/base/package_list.h"

#include <cstdio>
#include <cstring>

#include "foundation/base/file_io.h"
#include "foundation/base/native_path.h"
#include "foundation/base/text_fields.h"
#include "platform/os.h"

namespace foundation {
namespace {

constexpr int16_t kOpenFailed = 45;
constexpr int16_t kWriteFailed = 50;
constexpr int16_t kNothingToPrint = 180;

void store_le(uint8_t* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}
uint32_t load_le(const uint8_t* in) {
  return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 | static_cast<uint32_t>(in[2]) << 16 |
         static_cast<uint32_t>(in[3]) << 24;
}

// A text into a NUL-filled field, at most its size less one.
template <size_t N>
void put_text(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  if (text != nullptr) str_copy_max(field, text, N - 1);
}

}  // namespace

const SortKey kPackageListKeys[5] = {
    {sizeof PackageListRecord::station, offsetof(PackageListRecord, station), kSortKeyBytes},
    {sizeof PackageListRecord::key, offsetof(PackageListRecord, key), kSortKeyBytes},
    {sizeof PackageListRecord::msn, offsetof(PackageListRecord, msn), kSortKeyNumber},
    {sizeof PackageListRecord::position, offsetof(PackageListRecord, position), kSortKeyNumber},
    {0, 0, 0}};

int32_t package_list_msn(const PackageListRecord& record) { return static_cast<int32_t>(load_le(record.msn)); }
uint32_t package_list_position(const PackageListRecord& record) { return load_le(record.position); }

PackageListWriter::~PackageListWriter() { discard(); }

int16_t PackageListWriter::create(const char* name) {
  discard();
  str_copy_max(name_, name, sizeof name_ - 1);
  records_ = 0;
  unbundled_labels_ = 0;
  if (std::strlen(name) >= sizeof name_ || fio_create(name_, &handle_) != 1) {
    handle_ = -1;
    name_[0] = '\0';
    return kOpenFailed;
  }
  return 0;
}

int16_t PackageListWriter::add(const PackageListEntry& entry) {
  if (handle_ < 0) return kWriteFailed;
  PackageListRecord record{};
  put_text(record.station, entry.station);
  char key[32];
  if (!entry.domestic_label)
    std::snprintf(key, sizeof key, "%s", entry.airbill != nullptr ? entry.airbill : "");
  else if (entry.bundle_id != 0)
    std::snprintf(key, sizeof key, "B%09ld", static_cast<long>(entry.bundle_id));
  else
    std::snprintf(key, sizeof key, "P%09ld", ++unbundled_labels_);
  put_text(record.key, key);
  store_le(record.msn, static_cast<uint32_t>(entry.msn));
  store_le(record.position, entry.position);
  size_t done = 0;
  if (fio_write(handle_, &record, sizeof record, &done) != 1 || done != sizeof record) return kWriteFailed;
  ++records_;
  return 0;
}

int16_t PackageListWriter::finish() {
  if (handle_ < 0) return kWriteFailed;
  const int closed = fio_close(handle_);
  handle_ = -1;
  int16_t status = 0;
  if (closed != 1)
    status = kWriteFailed;
  else if (records_ == 0)
    status = kNothingToPrint;
  else if (fio_sort_records(name_, sizeof(PackageListRecord), 1, 0, kPackageListKeys) != 0)
    status = kWriteFailed;
  if (status != 0) discard();
  name_[0] = '\0';
  return status;
}

void PackageListWriter::discard() {
  if (handle_ >= 0) fio_close(handle_);
  handle_ = -1;
  if (name_[0] != '\0') platform::os().unlink(native_path(name_).c_str());
  name_[0] = '\0';
}

}  // namespace foundation
