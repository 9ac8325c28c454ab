// The nexus database as NEXBASE opens it: the company profile, state nexus and local nexus files
// with the tables of QLTIN, and, on its own, the product code conversion file.
//
// Modes are characters: for the nexus set 't' update in TOOLKITOUT, 'o' read in TOOLKITOUT, any
// other read in QLTOUT, and every mode but 'i' loads the txnexadm list; for the conversion file
// 't' update in TOOLKITOUT, 'o' read in TOOLKITOUT, 'u' update in QLTOUT, any other read in QLTOUT.
// Missing record files are created empty with their keys. Failures are left in the nexus side's
// last I/O error record.
#pragma once

#include "taxdata/io_file_desc.h"

namespace adminlib {

bool nio_open(char mode);
// Frees the txnexadm list and closes the three record files; false when a close failed.
bool nio_close();

bool pcc_open(char mode);
bool pcc_close();

// The conversion file's descriptor ("prodconv", checked as "userprod_data").
taxdata::IoFileDesc& prodconv_descriptor();

}  // namespace adminlib
