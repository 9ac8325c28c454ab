// The descriptors of the three zip record files, their create, open and close, and the update
// work file's records. The zip master and the county file, which loads build anew beside the old
// ones, first finish a switch of a new file that a crash cut short.
#include <cstring>

#include "recfile/isam.h"
#include "staged_switch.h"
#include "zip_side.h"
#include "zip/io/field.h"
#include "zip/io/zipiodb.h"

namespace zipio {
namespace {

using detail::kZipSide;
using taxdata::IoFileDesc;
using taxdata::Structure;

constexpr std::uint32_t kCachePages = 20;
constexpr const char* kCountyName = "cntyind";
constexpr const char* kZipMasterName = "zipindx";

IoFileDesc g_county{Structure::CntyInd, kCountyName, kZipOut, sizeof(CountyRec), kCachePages};
IoFileDesc g_zip{Structure::ZipMastI, kZipMasterName, kZipOut, sizeof(ZipMasterRec), kCachePages};
IoFileDesc g_temp{Structure::ZipTemp, "ziptind", kZipOut, sizeof(ZipUpdateRec), kCachePages};

bool open_descriptor(IoFileDesc& desc, char mode) { return taxdata::try_open_file(kZipSide, desc, mode, zipio_get_dir); }
bool close_descriptor(IoFileDesc& desc) { return taxdata::close_file(kZipSide, desc, true); }

// A file that loads replace: its own name's switch finished before it is opened or built anew
// (the descriptor may name the work file meanwhile).
bool open_staged(IoFileDesc& desc, const char* own_name, char mode) {
  taxdata::netio_reset_file(desc);
  return detail::finish_staged_switch(own_name, desc.directory) && open_descriptor(desc, mode);
}

bool create_staged(IoFileDesc& desc, const char* own_name, taxdata::KeyDescription keys) {
  taxdata::netio_reset_file(desc);
  return detail::finish_staged_switch(own_name, desc.directory) &&
         taxdata::create_file(kZipSide, desc, keys, zipio_get_dir);
}

}  // namespace

IoFileDesc& zipiodb_descriptor(ZipFile file) {
  switch (file) {
    case ZipFile::county: return g_county;
    case ZipFile::zip_master: return g_zip;
    case ZipFile::temp: break;
  }
  return g_temp;
}

bool zipiodb_create_zip() { return create_staged(g_zip, kZipMasterName, keys::zipindx); }
bool zipiodb_create_county() { return create_staged(g_county, kCountyName, keys::cntyind); }
bool zipiodb_create_temp() { return taxdata::create_file(kZipSide, g_temp, keys::ziptind, zipio_get_dir); }

bool zipiodb_open_zip(char mode) { return open_staged(g_zip, kZipMasterName, mode); }
bool zipiodb_open_county(char mode) { return open_staged(g_county, kCountyName, mode); }
bool zipiodb_open_temp(char mode) { return open_descriptor(g_temp, mode); }

bool zipiodb_close_zip() { return close_descriptor(g_zip); }
bool zipiodb_close_county() { return close_descriptor(g_county); }
bool zipiodb_close_temp() { return close_descriptor(g_temp); }

bool zipiodb_add_temp(const ZipUpdateRec& record) {
  if (!g_temp.handle) {
    detail::not_open(g_temp, IoOp::writing, __LINE__);
    return false;
  }
  std::memcpy(g_temp.record.get(), &record, sizeof record);
  if (recfile::isam_add(*g_temp.handle, g_temp.record.get()) == static_cast<int>(sizeof record)) return true;
  detail::record_file_failure(g_temp, IoOp::writing, __LINE__);
  return false;
}

bool zipiodb_read_temp(ZipUpdateRec& record, bool& end) {
  end = false;
  if (!g_temp.handle) {
    detail::not_open(g_temp, IoOp::reading, __LINE__);
    return false;
  }
  recfile::IsamFile& file = *g_temp.handle;
  const bool first = is_blank(record.state_code);
  const int result = first ? recfile::isam_read_first(file, g_temp.record.get())
                           : recfile::isam_read_next(file, g_temp.record.get());
  if (result < 0) {
    detail::record_file_failure(g_temp, IoOp::reading, __LINE__);
    return false;
  }
  if (result == 0 || (!first && recfile::isam_last_status(file) == recfile::kStatusEnd)) {
    end = true;
    return false;
  }
  std::memcpy(&record, g_temp.record.get(), sizeof record);
  return true;
}

bool zipiodb_delete_temp() {
  taxdata::PathBuffer path;
  if (!zipio_get_dir(g_temp.base_name, path, g_temp.directory)) return false;
  if (recfile::isam_delete_files(path) >= 0) return true;
  toolkit_set_error(io_kind::record_file, IoOp::deleting, __LINE__, "zipiodb", path, taxdata::record_library_code());
  return false;
}

}  // namespace zipio
