// Walks along the tax master files.
#include "master_walk.h"

#include <cstring>

#include "taxdata/tax_files.h"
#include "taxdata/tl_tax_mst.h"

namespace qltreprt {
namespace {

// Steps through one tax master file, chosen by the level character, with any level other than '1'
// or '2' meaning the local file. first positions by the partial key in the caller's buffer, and
// next reads on from there, so first must come before next.
constexpr int kNext = 1;

taxdata::IoFileDesc& file_of(char level) {
  switch (level) {
    case '1': return taxdata::taxiodb_descriptor(taxdata::TaxFile::taxstpf);
    case '2': return taxdata::taxiodb_descriptor(taxdata::TaxFile::taxcnpf);
    default: return taxdata::taxiodb_descriptor(taxdata::TaxFile::taxlopf);
  }
}

bool placeholder(char level, const char* record) {
  if (level != '3') return false;
  taxdata::TLTaxMst r;
  std::memcpy(&r, record, sizeof r);
  return taxdata::is_placeholder(r);
}

}  // namespace

bool MasterWalk::first(char* record, bool& end) {
  return taxdata::taxiodb_read_tax_master(record, level_, key_, 1, end);
}

bool MasterWalk::next(char* record, bool& end) {
  taxdata::IoFileDesc& file = file_of(level_);
  do {
    // The end flag is tested before the buffer, which need not hold a new record once the end is
    // reached.
    if (!taxdata::taxiodb_read_record(file, record, end, kNext)) return false;
  } while (!end && placeholder(level_, record));
  return true;
}

}  // namespace qltreprt
