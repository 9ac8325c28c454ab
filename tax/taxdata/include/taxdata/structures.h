// The record structures the descriptors name, by number. The number goes into a descriptor and,
// when a file's record length differs from the structure's, into the error text.
#pragma once

#include <cstdint>

namespace taxdata {

enum class Structure : std::uint32_t {
  ProdStPF = 1,
  ProdCnPF = 2,
  ProdLoPF = 3,
  ProdUp = 4,
  TSTaxMst = 5,
  TCTaxMst = 6,
  TLTaxMst = 7,
  TaxTran = 8,
  AuditTmpRc = 9,
  prodconv_data = 10,
  userprod_data = 11,
  merchant_profile = 12,
  stnexus = 13,
  loclnexus = 14,
  KEVATec = 15,
  KEVAProd = 16,
  KEVARate = 17,
  KEVASTRE = 18,
  CntyInd = 19,
  ZipMastI = 20,
  ZipTemp = 21,
};

// The structure's name; empty for a number outside the table.
const char* structure_name(std::uint32_t number);

}  // namespace taxdata
