// The sequential files the nexus database loads with its record files, all from QLTIN: the nexus
// descriptions (nexdesc), the line of locally administered states (txlocadm) and the list of
// local jurisdictions (txnexadm).
//
// Failures are left in the nexus side's last I/O error record under the source "netioseq".
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace adminlib {

inline constexpr std::size_t kNexusDescriptionRows = 20;
inline constexpr std::size_t kTxlocadmWidth = 100;

struct NexusDescription {
  char code[2];
  char text[256];
};
static_assert(sizeof(NexusDescription) == 258);

// Rows in file order; the first row whose first byte is zero ends the table.
using NexusDescriptionTable = std::array<NexusDescription, kNexusDescriptionRows>;

struct TxnexadmEntry {
  char code_1[2];
  char code_2[2];
  char kind;
  char name[26];
};
static_assert(sizeof(TxnexadmEntry) == 31);

struct NexusTables {
  NexusDescriptionTable descriptions = {};
  std::string descriptions_path;  // the nexdesc they were read from
  char txlocadm[kTxlocadmWidth] = {};
  std::vector<TxnexadmEntry> txnexadm;
};

// The tables of this library's nexus database (the descriptions stay after a close).
NexusTables& nexus_tables();

// Zeroes the table, then fills one row per line; a line beyond the last row that is not blank
// fails with "Array bounds exceeded" rather than being dropped. path: the file's full name, when
// it could be built.
bool netioseq_load_descriptions(NexusDescriptionTable& table, std::string* path = nullptr);

// The first line, blank-padded; an empty file is "Invalid data".
bool netioseq_load_txlocadm(char (&line)[kTxlocadmWidth]);

// One entry per line; an empty file gives an empty list. On failure the list is empty.
bool netioseq_load_txnexadm(std::vector<TxnexadmEntry>& list);

}  // namespace adminlib
