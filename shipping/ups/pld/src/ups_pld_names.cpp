// PLD file names and the file names clients give, checked with the Transaction Manager's rule.
#include "ups/pld/ups_pld_names.h"

#include <cstring>

#include "foundation/tm/tm_file_names.h"
#include "foundation/tm/tm_request_listings.h"
#include "ups/data/ups_server_state.h"
// The Transaction Manager's own check of the close-out and PLD names clients hand back.

namespace ups {

namespace {

// Derives PLD and close-out names from each other and checks names that clients send. The checks
// rest on trn_checked_close_out_path and the transactions directory in the server state, while the
// renaming is plain text work on the part after the last slash, found here.
size_t name_start(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

bool pld_checked_close_out(const char* given, std::string& path) {
  return trn_checked_close_out_path(given, ups_server().transactions_directory, false, path);
}

bool pld_checked_pld_file(const char* given, std::string& path) {
  std::string checked;
  if (!trn_checked_close_out_path(given, ups_server().transactions_directory, true, checked)) return false;
  // The size test must come first, since size() - 4 would wrap round on a shorter name. The
  // extension has to be in capitals.
  if (checked.size() < 4 || checked.compare(checked.size() - 4, 4, ".PLD") != 0) return false;
  path = checked;
  return true;
}

bool pld_checked_record_file(const char* given, std::string& path, bool& transactions) {
  if (given == nullptr) return false;
  const std::string& directory = ups_server().transactions_directory;
  char name[64] = {};
  if (trn_file_name(name, sizeof name, kTrnTransactionsFile, "", kUpsCarrier, 0, 0, 0) == 0) return false;
  std::string text(given);
  // The transactions file may be given bare or with its directory; other names must pass as a
  // close-out.
  if (text == name || text == directory + name) {
    path = directory + name;
    transactions = true;
    return true;
  }
  transactions = false;
  return pld_checked_close_out(given, path);
}

// Changes index 6 of the name and whatever follows the eight characters and dot: "/d/ABCDEFGH.SHP"
// with 'X' and "PLD" becomes "/d/ABCDEFXH.PLD". A name shorter than nine characters comes back
// unchanged.
std::string pld_renamed(const std::string& path, char seventh, const char* extension) {
  std::string renamed = path;
  size_t start = name_start(path);
  if (renamed.size() >= start + 9) {
    renamed[start + 6] = seventh;
    renamed.replace(start + 9, std::string::npos, extension);
  }
  return renamed;
}

char pld_seventh(const std::string& path) {
  size_t start = name_start(path);
  return path.size() > start + 6 ? path[start + 6] : '\0';
}

}  // namespace ups
