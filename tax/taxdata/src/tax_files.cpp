// The engine's keyed tax files: descriptors, opening, the reads by level and the product code
// conversion.
#include "taxdata/tax_files.h"

#include <cstring>

#include "taxdata/layer_side.h"
#include "recfile/isam.h"
#include "taxdata/prodconv_data.h"
#include "taxdata/tl_tax_mst.h"

namespace taxdata {
namespace {


// Reads keyed product, tax and conversion files through shared descriptors, with the files opened
// and closed in groups. For a read by level, the caller's record brings the key fields in; it is
// copied to the descriptor's buffer, a key is selected, and the blank fields decide between a
// first, nearest or next read. All of these go through taxiodb_read_record, which sorts the
// library's result into found, end or failure. A found record is copied back over the caller's, so
// passing it in again continues the walk.
constexpr int kOut = 1;
constexpr int kTemp = 2;
constexpr int kNotMoved = -1;  // the walk found no further record
constexpr int kSearchEqualOrSmaller = 3;

// Never destroyed: a file still open at exit is left to the operating system instead of being
// closed after the record file library's own state is gone.
IoFileDesc* const g_files = new IoFileDesc[10]{
    {Structure::ProdStPF, "prdstpf", kOut, 112, 10},
    {Structure::ProdCnPF, "prdcnpf", kOut, 112, 10},
    {Structure::ProdLoPF, "prdlopf", kOut, 120, 20},
    {Structure::TSTaxMst, "taxstpf", kOut, 188, 10},
    {Structure::TCTaxMst, "taxcnpf", kOut, 184, 10},
    {Structure::TLTaxMst, "taxlopf", kOut, 204, 20},
    {Structure::prodconv_data, "prodconv", kOut, 92, 20},
    {Structure::ProdUp, "ptmpupd", kTemp, 101, 0},
    {Structure::TaxTran, "ttmpupd", kTemp, 181, 20},
    {Structure::AuditTmpRc, "tmpdb030", kTemp, 280, 0},
};

// The groups point into g_files by position, as taxiodb_descriptor does with the value of TaxFile,
// so the order of g_files must not change alone.
IoFileDesc* const g_products[] = {&g_files[0], &g_files[1], &g_files[2]};
IoFileDesc* const g_masters[] = {&g_files[3], &g_files[4], &g_files[5]};
IoFileDesc* const g_prodconv[] = {&g_files[6]};

bool blank(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != ' ') return false;
  return true;
}

void fail(const IoFileDesc& desc, std::uint32_t kind, IoOp operation, std::uint32_t detail, int line) {
  taxio_set_error(kind, operation, line, "taxiodb", desc.full_name, detail);
}

// The descriptor of a level's file, or none with the error recorded.
IoFileDesc* level_file(IoFileDesc* const (&files)[3], char level, int line) {
  // Level '2' gives index 1, the second file of the group. Callers get a null pointer for other
  // levels and only need to return, as the error is already recorded.
  if (level >= '1' && level <= '3') return files[level - '1'];
  taxio_set_error(io_kind::layer, IoOp::reading, line, "taxiodb", "", layer_detail::invalid_record_type);
  return nullptr;
}

// Selects key on the file unless it is selected already. A failure is recorded when
// always_record, else only when the record file library has a code for it; the key is
// remembered only once it is selected, so that a later read cannot walk along another key.
bool select_key(IoFileDesc& desc, int key, bool always_record) {
  if (desc.selected_key == key) return true;
  // The handle is dereferenced here, so callers check that the file is open first.
  if (recfile::isam_select_key(*desc.handle, key) >= 0) {
    desc.selected_key = key;
    return true;
  }
  if (always_record || record_library_code() != 0)
    fail(desc, io_kind::record_file, IoOp::reading, record_library_code(), __LINE__);
  return false;
}

// These are this layer's own modes: 3 means an equal read here, while the library's search mode 3,
// passed to isam_read_key, means equal or smaller.
enum ReadMode { kFirst = 0, kNext = 1, kNearest = 2, kEqual = 3, kEqualOrSmaller = 4 };

// Reads of a level's file share their end: a found record is copied back to the caller.
bool read_into(IoFileDesc& desc, char* record, bool& end, int mode) {
  if (!taxiodb_read_record(desc, nullptr, end, mode)) return false;
  // At the end the caller's record keeps the key it came with.
  if (!end) std::memcpy(record, desc.record.get(), desc.record_length);
  return true;
}

bool placeholder(const std::uint8_t* record) {
  // Copied into a real TLTaxMst because the buffer is plain bytes with no promised alignment.
  TLTaxMst r;
  std::memcpy(&r, record, sizeof r);
  return is_placeholder(r);
}

}  // namespace

IoFileDesc& taxiodb_descriptor(TaxFile file) { return g_files[static_cast<int>(file)]; }

bool taxiodb_open_product_files(char mode) { return taxiodb_open_files(g_products, mode, taxio_get_dir); }
bool taxiodb_close_product_files() { return taxiodb_close_files(g_products); }
bool taxiodb_open_taxmst_files(char mode) { return taxiodb_open_files(g_masters, mode, taxio_get_dir); }
bool taxiodb_close_taxmst_files() { return taxiodb_close_files(g_masters); }
// Always opened for reading; the other two groups take the caller's mode.
bool taxiodb_open_prodconv() { return taxiodb_open_files(g_prodconv, 'r', taxio_get_dir); }
bool taxiodb_close_prodconv() { return taxiodb_close_files(g_prodconv); }

bool taxiodb_read_record(IoFileDesc& desc, char* buffer, bool& end, int mode) {
  // Three outcomes: true with end false is a record, true with end true is no record, and false is
  // a recorded failure.
  end = false;
  if (!desc.handle) {
    fail(desc, io_kind::data, IoOp::reading, data_detail::not_open, __LINE__);
    return false;
  }
  int result;
  switch (mode) {
    case kFirst: result = recfile::isam_read_first(*desc.handle, desc.record.get()); break;
    case kNext: result = recfile::isam_read_next(*desc.handle, desc.record.get()); break;
    case kNearest: result = recfile::isam_read_nearest(*desc.handle, desc.record.get()); break;
    case kEqual: result = recfile::isam_read_equal(*desc.handle, desc.record.get()); break;
    case kEqualOrSmaller: result = recfile::isam_read_key(*desc.handle, desc.record.get(), kSearchEqualOrSmaller); break;
    default:
      taxio_io_message(desc, DescriptorError::read_mode, __LINE__, "taxiodb");
      return false;
  }
  // A positive result with this status means the walk did not move. It must become 0 before the
  // length test, or the record already in the buffer would pass as a new one.
  if (result > 0 && recfile::isam_last_status(*desc.handle) == kNotMoved) result = 0;
  const std::uint32_t length =
      desc.record_length ? desc.record_length : static_cast<std::uint32_t>(recfile::isam_record_length(*desc.handle));
  // The result has to equal the record length: for a 112-byte file, 112 is a record, 0 the end,
  // and 100 or a negative number a failure.
  if (result > 0 && static_cast<std::uint32_t>(result) == length) {
    if (buffer) std::memcpy(buffer, desc.record.get(), length);
    return true;
  }
  if (result == 0) {
    end = true;
    return true;
  }
  taxio_io_message(desc, DescriptorError::read, __LINE__, "taxiodb");
  return false;
}

bool taxiodb_read_product(char* record, char level, int key, int mode, bool& end) {
  end = false;
  IoFileDesc* desc = level_file(g_products, level, __LINE__);
  if (!desc) return false;
  if (!desc->handle) {
    fail(*desc, io_kind::data, IoOp::reading, data_detail::not_open, __LINE__);
    return false;
  }
  // The whole record goes into the buffer, so the caller's must be at least record_length bytes
  // long.
  std::memcpy(desc->record.get(), record, desc->record_length);
  if (!select_key(*desc, key, true)) return false;
  if (mode == 0) return read_into(*desc, record, end, kEqual);
  if (mode != 1) {
    fail(*desc, io_kind::layer, IoOp::reading, layer_detail::invalid_read_type, __LINE__);
    return false;
  }
  // With the first five bytes blank, the walk starts at the first record of the key.
  if (blank(record, 5)) return read_into(*desc, record, end, kFirst);
  // A completely filled key is taken as the last record returned, so the walk moves on; a partly
  // filled one is a starting point to search from. At level '2', blanks in bytes 7-9 give a
  // nearest read and a value there gives a next read.
  bool filled = !blank(record + 5, 2);
  if (level == '2') filled = filled && !blank(record + 7, 3);
  if (level == '3') filled = filled && !blank(record + 7, 14);
  return read_into(*desc, record, end, filled ? kNext : kNearest);
}

bool taxiodb_read_tax_master(char* record, char level, int key, int mode, bool& end) {
  end = false;
  IoFileDesc* desc = level_file(g_masters, level, __LINE__);
  if (!desc) return false;
  if (!desc->handle) {
    fail(*desc, io_kind::data, IoOp::reading, data_detail::not_open, __LINE__);
    return false;
  }
  std::memcpy(desc->record.get(), record, desc->record_length);
  if (!select_key(*desc, key, false)) return false;
  int read;
  if (mode == 0) {
    read = kEqual;
  } else if (mode != 1) {
    fail(*desc, io_kind::layer, IoOp::reading, layer_detail::invalid_read_type, __LINE__);
    return false;
  } else if (blank(record, 2)) {
    read = kFirst;
  } else if (level == '1') {
    // A level '1' key with its first two bytes filled has nothing further to check, so the walk
    // simply moves on.
    read = kNext;
  } else if (level == '2') {
    read = blank(record + 2, 3) ? kNearest : kNext;
  } else {
    // Which fields must be filled depends on the key: key 1 also needs bytes 9-34 and key 2 bytes
    // 35-37. With key 2 and only bytes 35-37 blank, the read is nearest; with key 1 those bytes
    // are not looked at.
    const bool zip_or_geo_blank = blank(record + 2, 5) || blank(record + 7, 2);
    bool partial = zip_or_geo_blank;
    if (key == 1) partial = partial || blank(record + 9, 26);
    if (key == 2) partial = partial || blank(record + 35, 3);
    read = partial ? kNearest : kNext;
  }
  if (!taxiodb_read_record(*desc, nullptr, end, read)) return false;
  // A level '3' placeholder is passed over with one step to the next record. That step can reach
  // the end, which is why end is tested again before the copy.
  if (!end && level == '3' && placeholder(desc->record.get()) && !taxiodb_read_record(*desc, nullptr, end, kNext))
    return false;
  if (!end) std::memcpy(record, desc->record.get(), desc->record_length);
  return true;
}

// Looks for a conversion under the given location, then under a blank one; out is written only
// when kConversionFound is returned.
int taxiodb_convert_product_code(const char (&company_id)[20], const char (&business_location)[13],
                                 const char (&user_code)[25], char (&out)[25]) {
  IoFileDesc& desc = *g_prodconv[0];
  if (!desc.handle) return kConversionNotOpen;
  constexpr int kConversionKey = 3;

  // One lookup: the record with the largest first code not above the user's code under location.
  auto lookup = [&](const char* location, prodconv_data& found) -> int {
    prodconv_data key;
    std::memset(&key, ' ', sizeof key);
    std::memcpy(key.company_id, company_id, sizeof key.company_id);
    std::memcpy(key.business_location, location, sizeof key.business_location);
    std::memcpy(key.first_code, user_code, sizeof key.first_code);
    std::memcpy(desc.record.get(), &key, sizeof key);
    if (!select_key(desc, kConversionKey, true)) return -1;
    bool end = false;
    // The equal-or-smaller read finds the range that could hold the code: with a record from "100"
    // to "199", both "150" and "250" land on it, and the test against last_code below then refuses
    // "250".
    const bool ok = taxiodb_read_record(desc, nullptr, end, kEqualOrSmaller);
    if (ok && !end) std::memcpy(&found, desc.record.get(), sizeof found);
    // The nearest smaller record may belong to another company or location, so the owner is
    // compared before the codes.
    const bool same_owner = ok && !end && std::memcmp(found.company_id, key.company_id, 20) == 0 &&
                            std::memcmp(found.business_location, key.business_location, 13) == 0;
    // Key 0 is selected again before the result is judged, so the returns below all leave it to
    // the next user of the file.
    select_key(desc, 0, true);
    if (!ok) return -1;
    if (!same_owner) return 0;
    // A blank last code marks a single code, which must match exactly instead of by range.
    const bool single = blank(found.last_code, 25);
    const bool match = single ? std::memcmp(found.first_code, user_code, 25) == 0
                              : std::memcmp(found.first_code, user_code, 25) <= 0 &&
                                    std::memcmp(user_code, found.last_code, 25) <= 0;
    return match ? 1 : 0;
  };

  prodconv_data found;
  int result = lookup(business_location, found);
  // Only a plain miss (0) is tried again; a failure (-1) is not, nor is a location that was blank
  // already.
  if (result == 0 && !blank(business_location, 13)) {
    static constexpr char kBlankLocation[13] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    result = lookup(kBlankLocation, found);
  }
  // A failure and a miss both come back as kConversionNotFound.
  if (result <= 0) return kConversionNotFound;
  std::memset(out, ' ', sizeof out);
  // The tax code fills the first five characters, and the other twenty stay blank.
  std::memcpy(out, found.tax_product_code, 5);
  return kConversionFound;
}

}  // namespace taxdata
