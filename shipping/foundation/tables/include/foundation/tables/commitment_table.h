// Delivery-commitment tables: which delivery commitment a destination gets. Each origin service
// has three (OriginService::commitments), chosen by 195 RESTYPE:
//   kind 1, the default: one 16-bit commitment code;
//   kind 2, by city: 26-byte rows of city (a trailing comma removed), state and code;
//   kind 3, by ZIP range: 10-byte rows of first and last ZIP x 10000 and code, ascending.
// A table is built in a CommitmentEdit (from a request's items or an import file) and stored
// whole. Statuses: 3 unknown kind, 7 "Invalid delivery commitment code", 29 "Incomplete data",
// 108 "No data was specified", 125 "Unexpected record or token count", 149 "Data exceeds
// storage capacity", 150 "Data not in sorted sequence", 154 "Invalid city", 155 "Invalid state",
// 58 "Unsupported function", 27 "File not identified", 45 "Failed to open file", 2 "Unexpected
// file content".
//
// Import files are read only from the import directory (KESMOOR_IMPORT_DIR, else the current
// directory), and only by a bare file name: a client never names a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/tables/origin_table.h"
#include "foundation/tables/resource_access.h"

struct TokenList;

namespace foundation {

enum CommitmentKind : int16_t { kCommitDefault = 1, kCommitByCity = 2, kCommitByZip = 3 };

#pragma pack(push, 1)
struct CommitCityRow {
  char city[21];
  char state[3];
  int16_t code;
};
struct CommitZipRow {
  int32_t first;  // ZIP x 10000
  int32_t last;
  int16_t code;
};
#pragma pack(pop)
static_assert(sizeof(CommitCityRow) == 26);
static_assert(sizeof(CommitZipRow) == 10);

inline constexpr size_t kCommitTableLimit = 65500;

struct CommitmentEdit {
  int16_t kind = 0;
  size_t expected = 0;  // rows announced at the start
  std::vector<uint8_t> rows;
  size_t count = 0;
};

// 1 for a valid commitment code.
int cmt_valid_code(int16_t code);
// The day class (1 to 7; 0 for codes without one) and the time as hour x 256 + minute (-1 for
// codes without one).
int16_t cmt_class_and_time(int16_t code, int16_t* time);
// The end-of-day code of a day class 1 to 7; 0 for others.
int16_t cmt_class_code(int16_t day_class);

[[nodiscard]] int16_t cmt_begin(int16_t kind, int32_t rows, CommitmentEdit* edit);
[[nodiscard]] int16_t cmt_add_code(int16_t code, CommitmentEdit* edit);
[[nodiscard]] int16_t cmt_add_city(const char* city, const char* state, int16_t code, CommitmentEdit* edit);
// first and last are five-digit ZIP codes.
[[nodiscard]] int16_t cmt_add_range(int32_t first, int32_t last, int16_t code, CommitmentEdit* edit);
// The rows of the request's 153 DATA items: one code each for kind 1, triples for kinds 2 and 3.
[[nodiscard]] int16_t cmt_read_request(TokenList* request, CommitmentEdit* edit);
// Stores the edit's rows as the resource: 108 without rows, 125 with fewer rows than announced.
[[nodiscard]] int16_t cmt_store(ResourceAccess& resources, int16_t resource_id, const CommitmentEdit& edit);

// The resource of the table of a kind for the request's 58 ORIGIN and 78 SERVICE.
[[nodiscard]] int16_t cmt_table_resource(OriginTable* origins, TokenList* request, int16_t kind, int16_t* resource_id);

// The directory import files are read from.
std::string cmt_import_directory();
// Loads the request's 197 FILENAME as the table of kind 195 RESTYPE (2 or 3) into resource_id.
[[nodiscard]] int16_t cmt_load_file(TokenList* request, ResourceAccess& resources, int16_t resource_id);

// The table of kind 195 RESTYPE as 196 COUNT and 153 DATA items.
[[nodiscard]] int16_t cmt_list(TokenList* request, TokenList* reply, ResourceAccess& resources, int16_t resource_id);

// The code for a destination: a city row of the state whose city matches, else the ZIP range
// holding the ZIP (zip_number: the nine-digit number, 60601 counting as 606010000), else the
// default. tables are the service's three resources.
[[nodiscard]] int16_t cmt_lookup(ResourceAccess& resources, const int16_t tables[3], const char* city, const char* state,
                   int32_t zip_number);

}  // namespace foundation
