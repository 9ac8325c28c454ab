// The nexus database as the nexus form reaches it: the company profile and state nexus records of
// NEXBASE, opened and closed around each command. The program's store binds NEXBASE.so by name
// (nexbase_store.h); the form's tests hand in one of their own.
//
// Reads follow the library: positioned false is an exact read of the key's fields, true the next
// (direction 0) or previous record; a found record replaces the caller's. end is set when nothing
// was found or nothing follows. Updates with current true rewrite the record read last.
#pragma once

#include <string>

#include "taxdata/loclnexus.h"
#include "taxdata/merchant_profile.h"
#include "taxdata/prodconv_data.h"
#include "taxdata/stnexus.h"

namespace nexus {

class NexusStore {
 public:
  virtual ~NexusStore() = default;

  // False when the library cannot be bound; why receives the reason.
  virtual bool Bound(std::string* why) = 0;

  virtual bool Open(char mode) = 0;  // 'o' read, 't' update
  virtual bool Close() = 0;

  virtual bool ReadProfile(taxdata::merchant_profile& record, bool positioned, int direction, bool& end, int key) = 0;
  virtual bool AddProfile(const taxdata::merchant_profile& record) = 0;
  virtual bool UpdateProfile(const taxdata::merchant_profile& record, bool current, bool& end) = 0;

  virtual bool ReadStateNexus(taxdata::stnexus& record, bool positioned, int direction, bool& end, int key) = 0;
  virtual bool AddStateNexus(const taxdata::stnexus& record) = 0;

  // --- State and local nexus, deletions and the conversion file ---
  // Deletes with current true remove the record read last; a false result with end set means no
  // record was current or none follows the deleted one, with end clear a write error.
  virtual bool UpdateStateNexus(const taxdata::stnexus& record, bool current, bool& end) = 0;
  virtual bool DeleteStateNexus(const taxdata::stnexus& record, bool current, bool& end) = 0;
  virtual bool ReadLocalNexus(taxdata::loclnexus& record, bool positioned, int direction, bool& end, int key) = 0;
  virtual bool AddLocalNexus(const taxdata::loclnexus& record) = 0;
  virtual bool DeleteLocalNexus(const taxdata::loclnexus& record, bool current, bool& end) = 0;
  virtual bool DeleteProfile(const taxdata::merchant_profile& record, bool current, bool& end) = 0;
  virtual bool OpenConversions(char mode) = 0;  // 'o' read, 't' update
  virtual bool CloseConversions() = 0;
  virtual bool ReadConversion(taxdata::prodconv_data& record, bool positioned, int direction, bool& end, int key) = 0;
  virtual bool DeleteConversion(const taxdata::prodconv_data& record, bool& end) = 0;  // the one read last

  // The library's text of its last failure ("No I/O Error" when none).
  virtual std::string LastError() = 0;
};

// An open database that is closed on every way out. Close() closes it at the point the caller
// reports on; after that the guard does nothing.
class OpenDatabase {
 public:
  OpenDatabase(NexusStore& store, char mode) : store_(store), open_(store.Open(mode)) {}
  ~OpenDatabase() {
    if (open_) store_.Close();
  }
  OpenDatabase(const OpenDatabase&) = delete;
  OpenDatabase& operator=(const OpenDatabase&) = delete;

  bool opened() const { return open_; }
  // True when it was closed; false when closing failed or it was not open.
  bool Close() {
    if (!open_) return false;
    open_ = false;
    return store_.Close();
  }

 private:
  NexusStore& store_;
  bool open_;
};

}  // namespace nexus
