// Walks along the tax master and product files.
#include "record_walk.h"

#include <cstring>

#include "taxdata/tax_files.h"
#include "taxdata/tl_tax_mst.h"

namespace qltreprt {
namespace {

// Steps through the tax master and product files for the reports. The level character selects the
// descriptor, and the position belongs to that descriptor rather than to the walk object, so two
// walks on the same file would disturb each other. A walk calls first once with a partial key in
// the buffer, then next until end is set or a call returns false.
constexpr int kNext = 1;

taxdata::IoFileDesc& file_of(char level) {
  switch (level) {
    case '1': return taxdata::taxiodb_descriptor(taxdata::TaxFile::taxstpf);
    case '2': return taxdata::taxiodb_descriptor(taxdata::TaxFile::taxcnpf);
    default: return taxdata::taxiodb_descriptor(taxdata::TaxFile::taxlopf);
  }
}

taxdata::IoFileDesc& product_file_of(char level) {
  switch (level) {
    case '1': return taxdata::taxiodb_descriptor(taxdata::TaxFile::prdstpf);
    case '2': return taxdata::taxiodb_descriptor(taxdata::TaxFile::prdcnpf);
    default: return taxdata::taxiodb_descriptor(taxdata::TaxFile::prdlopf);
  }
}

bool placeholder(char level, const char* record) {
  if (level != '3') return false;
  taxdata::TLTaxMst r;
  // The caller's buffer is plain characters, so the bytes are copied into a real record before its
  // fields are examined.
  std::memcpy(&r, record, sizeof r);
  return taxdata::is_placeholder(r);
}

}  // namespace

bool MasterWalk::first(char* record, bool& end) {
  return taxdata::taxiodb_read_tax_master(record, level_, key_, 1, end);
}

bool MasterWalk::next(char* record, bool& end) {
  taxdata::IoFileDesc& file = file_of(level_);
  // Repeats only for local placeholders; a read failure leaves the loop at once, and the end flag
  // stops it before the buffer is examined.
  do {
    if (!taxdata::taxiodb_read_record(file, record, end, kNext)) return false;
  } while (!end && placeholder(level_, record));
  return true;
}

bool ProductWalk::first(char* record, bool& end) { return taxdata::taxiodb_read_product(record, level_, 0, 1, end); }

bool ProductWalk::next(char* record, bool& end) {
  return taxdata::taxiodb_read_record(product_file_of(level_), record, end, kNext);
}

}  // namespace qltreprt
