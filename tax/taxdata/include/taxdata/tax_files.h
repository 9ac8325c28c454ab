// The engine's keyed tax files: product taxability and tax master files at three levels, and the
// product code conversion file, all in QLTOUT and never created here; and the descriptors of the
// update jobs' work files in QLTTEMP.
//
// Levels are '1' state, '2' county, '3' local. Every failure is left in the tax side's last I/O
// error record with the file's full name.
#pragma once

#include "taxdata/io_file_desc.h"

namespace taxdata {

enum class TaxFile { prdstpf, prdcnpf, prdlopf, taxstpf, taxcnpf, taxlopf, prodconv, ptmpupd, ttmpupd, tmpdb030 };

IoFileDesc& taxiodb_descriptor(TaxFile file);

// Mode 'r' or 'u'; true when all three files are open (none is when one fails).
[[nodiscard]] bool taxiodb_open_product_files(char mode);
bool taxiodb_close_product_files();
[[nodiscard]] bool taxiodb_open_taxmst_files(char mode);
bool taxiodb_close_taxmst_files();

// Reads a record of an open descriptor into its record buffer and, when given, into buffer:
// mode 0 first, 1 next, 2 nearest (equal or greater, else the last), 3 equal, 4 equal or else the
// next smaller; modes 2 to 4 search with the key fields in the descriptor's record buffer. end is
// set when there is no such record.
[[nodiscard]] bool taxiodb_read_record(IoFileDesc& desc, char* buffer, bool& end, int mode);

// record holds the key fields on entry (112 bytes for levels 1 and 2, 120 for 3) and the record
// found on return. Mode 0 reads the equal key; mode 1 browses: the first record when the product
// code is blank, the next one when the rest of the key is filled, else the first at or after it.
[[nodiscard]] bool taxiodb_read_product(char* record, char level, int key, int mode, bool& end);

// As taxiodb_read_product on the tax master files (188, 184 and 204 bytes). A local record that
// only holds a place in the file is passed over.
[[nodiscard]] bool taxiodb_read_tax_master(char* record, char level, int key, int mode, bool& end);

[[nodiscard]] bool taxiodb_open_prodconv();
bool taxiodb_close_prodconv();

inline constexpr int kConversionFound = 1;
inline constexpr int kConversionNotFound = 0;
inline constexpr int kConversionNotOpen = 70;

// The tax product code of a company's own product code: its record under the business location,
// else under the blank location. out receives the code's five characters and 20 blanks.
[[nodiscard]] int taxiodb_convert_product_code(const char (&company_id)[20], const char (&business_location)[13],
                                 const char (&user_code)[25], char (&out)[25]);

}  // namespace taxdata
