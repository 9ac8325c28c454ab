// What the record operations share: the descriptor of each record kind, how a read prepares the
// record buffer and moves, and the failures they record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "adminlib/nexus_database.h"
#include "recfile/isam.h"
#include "taxdata/io_error.h"
#include "taxdata/loclnexus.h"
#include "taxdata/merchant_profile.h"
#include "taxdata/nexus_files.h"
#include "taxdata/prodconv_data.h"
#include "taxdata/stnexus.h"

namespace adminlib::detail {

inline bool is_blank(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != ' ') return false;
  return true;
}

template <std::size_t N>
bool is_blank(const char (&field)[N]) {
  return is_blank(field, N);
}

enum class Move { equal, first, next, previous, search };

// Record kinds: the file, the buffer of an exact read (key 0) and the move of a positioned read.
template <typename Record>
struct RecordKind;

template <>
struct RecordKind<taxdata::merchant_profile> {
  static taxdata::IoFileDesc& file() { return taxdata::netio_descriptor(taxdata::NexusFile::npcomprf); }
  static taxdata::merchant_profile exact(const taxdata::merchant_profile& r) {
    taxdata::merchant_profile key;
    std::memset(&key, ' ', sizeof key);
    key.master_flag = r.master_flag;
    std::memcpy(key.company_id, r.company_id, sizeof key.company_id);
    std::memcpy(key.state, r.state, sizeof key.state);
    std::memcpy(key.business_location, r.business_location, sizeof key.business_location);
    return key;
  }
  static Move positioned_move(const taxdata::merchant_profile& r) {
    return is_blank(r.company_id) ? Move::first : Move::next;
  }
};

template <>
struct RecordKind<taxdata::stnexus> {
  static taxdata::IoFileDesc& file() { return taxdata::netio_descriptor(taxdata::NexusFile::npstnex); }
  static taxdata::stnexus exact(const taxdata::stnexus& r) { return r; }
  static Move positioned_move(const taxdata::stnexus& r) {
    if (is_blank(r.company_id)) return Move::first;
    return is_blank(r.state) ? Move::search : Move::next;
  }
};

template <>
struct RecordKind<taxdata::loclnexus> {
  static taxdata::IoFileDesc& file() { return taxdata::netio_descriptor(taxdata::NexusFile::nplocnex); }
  static taxdata::loclnexus exact(const taxdata::loclnexus& r) { return r; }
  static Move positioned_move(const taxdata::loclnexus& r) {
    if (is_blank(r.company_id)) return Move::first;
    return is_blank(r.state) || r.level == ' ' || is_blank(r.name) ? Move::search : Move::next;
  }
};

template <>
struct RecordKind<taxdata::prodconv_data> {
  static taxdata::IoFileDesc& file() { return prodconv_descriptor(); }
};

inline constexpr const char* kSource = "netiodb";

// Library failures (kind 3 with the library's code) and failures of this layer (kind 5).
void fail_library(const taxdata::IoFileDesc& desc, taxdata::IoOp operation, int line);
void fail_data(const taxdata::IoFileDesc& desc, taxdata::IoOp operation, std::uint32_t detail, int line);

// False, recorded as "Attempt to access file that is not open", for a closed file.
bool require_open(const taxdata::IoFileDesc& desc, taxdata::IoOp operation, int line);

// Makes key current; a failure is recorded under operation.
bool select_key(taxdata::IoFileDesc& desc, int key, taxdata::IoOp operation, int line);

// The move with the record buffer holding the search fields: the library's result.
int move(taxdata::IoFileDesc& desc, Move how);

template <typename Record>
void to_buffer(taxdata::IoFileDesc& desc, const Record& record) {
  std::memcpy(desc.record.get(), &record, sizeof record);
}

template <typename Record>
void from_buffer(const taxdata::IoFileDesc& desc, Record& record) {
  std::memcpy(&record, desc.record.get(), sizeof record);
}

}  // namespace adminlib::detail
