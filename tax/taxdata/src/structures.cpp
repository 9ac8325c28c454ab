// Names of the record structures, as the record length message gives them.
#include "taxdata/structures.h"

namespace taxdata {

const char* structure_name(std::uint32_t number) {
  static constexpr const char* kNames[] = {
      "",         "ProdStPF", "ProdCnPF", "ProdLoPF", "ProdUp",     "TSTaxMst",      "TCTaxMst",      "TLTaxMst",
      "TaxTran",  "AuditTmpRc", "prodconv_data", "userprod_data", "merchant_profile", "stnexus", "loclnexus",
      "KEVATec",  "KEVAProd", "KEVARate", "KEVASTRE", "CntyInd",    "ZipMastI",      "ZipTemp",
  };
  return number < sizeof kNames / sizeof kNames[0] ? kNames[number] : "";
}

}  // namespace taxdata
