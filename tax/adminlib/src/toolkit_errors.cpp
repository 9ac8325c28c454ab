// The toolkit library's tax and update-file records.
#include "adminlib/toolkit_errors.h"

namespace adminlib {

// Keeps two error records apart. Tax errors share the taxio record, into which nexus failures are
// copied from netio; update-file errors have their own static record, created on first use.
taxdata::IoErrorRecord& toolkit_tax_error() { return taxdata::taxio_last_error(); }

void toolkit_take_nexus_error() { toolkit_tax_error() = taxdata::netio_last_error(); }

taxdata::IoErrorRecord& toolkit_update_error() {
  static taxdata::IoErrorRecord record;
  return record;
}

void toolkit_set_error(std::uint32_t kind, taxdata::IoOp operation, int line, const char* source, const char* name,
                       std::uint32_t code) {
  toolkit_update_error().set(kind, operation, line, source, name, code);
}

}  // namespace adminlib
