// Opening and closing the nexus database and the product code conversion file.
#include "adminlib/nexus_database.h"

#include "adminlib/nexus_tables.h"
#include "taxdata/directories.h"
#include "taxdata/key_descriptions.h"
#include "taxdata/nexus_files.h"
#include "taxdata/prodconv_data.h"

namespace adminlib {
namespace {

constexpr int kOut = 1;
constexpr int kToolkitOut = 10;
constexpr char kSkipTxnexadm = 'i';

}  // namespace

bool nio_open(char mode) {
  // QLTTAX.INI may name other directories since the last open (the program's setup window).
  taxdata::reset_directory_caches();
  NexusTables& tables = nexus_tables();
  tables.txnexadm = {};
  // The file layer's open loads the state table; the tables of QLTIN come first, so that a
  // failure there leaves no record file created.
  bool ok = netioseq_load_descriptions(tables.descriptions, &tables.descriptions_path) &&
            netioseq_load_txlocadm(tables.txlocadm);
  if (ok && mode != kSkipTxnexadm) ok = netioseq_load_txnexadm(tables.txnexadm);
  if (ok) ok = taxdata::netio_open_nexus_files(mode);
  if (!ok) tables.txnexadm = {};
  return ok;
}

bool nio_close() {
  nexus_tables().txnexadm = {};
  return taxdata::netio_close_nexus_files();
}

taxdata::IoFileDesc& prodconv_descriptor() {
  // Never destroyed: a file still open at exit is left to the operating system.
  static taxdata::IoFileDesc& desc =
      *new taxdata::IoFileDesc(taxdata::Structure::userprod_data, "prodconv", kOut, sizeof(taxdata::prodconv_data), 20);
  return desc;
}

bool pcc_open(char mode) {
  taxdata::reset_directory_caches();
  taxdata::IoFileDesc& desc = prodconv_descriptor();
  desc.directory = mode == 't' || mode == 'o' ? kToolkitOut : kOut;
  const char open_mode = mode == 't' || mode == 'u' ? 'u' : 'r';
  taxdata::IoFileDesc* const list[] = {&desc};
  const taxdata::KeyDescription keys[] = {taxdata::keys::prodconv};
  return taxdata::netio_open_files(list, keys, open_mode, taxdata::netio_get_dir);
}

bool pcc_close() { return taxdata::netio_close_file(prodconv_descriptor()); }

}  // namespace adminlib
