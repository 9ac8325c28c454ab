// Building, storing, listing and looking up delivery-commitment tables.
#include "foundation/tables/commitment_table.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/ipc/token_stubs.h"
#include "ship_token_ids.h"

namespace foundation {
namespace {

constexpr int16_t kService = 78;
constexpr int16_t kInvalidCommand = 3, kInvalidCode = 7, kIncomplete = 29, kNoData = 108, kCount = 125,
                  kTooMuch = 149, kNotSorted = 150, kInvalidCity = 154, kInvalidState = 155, kUnknownError = 999;
constexpr int32_t kZipScale = 10000;
constexpr int32_t kLastZip = 99999;

size_t row_size(int16_t kind) {
  switch (kind) {
    case kCommitDefault: return sizeof(int16_t);
    case kCommitByCity: return sizeof(CommitCityRow);
    case kCommitByZip: return sizeof(CommitZipRow);
    default: return 0;
  }
}

int16_t add_row(CommitmentEdit* edit, const void* row) {
  const auto* bytes = static_cast<const uint8_t*>(row);
  edit->rows.insert(edit->rows.end(), bytes, bytes + row_size(edit->kind));
  ++edit->count;
  return 0;
}

bool full(const CommitmentEdit* edit) { return edit->count >= edit->expected; }

std::string text_item(TokenList* request, uint32_t occurrence) {
  const char* text = "";
  if (tok_get_string(request, tokens::kData, occurrence, &text) == 0 || text == nullptr) return std::string();
  return text;
}

template <typename Row>
std::vector<Row> rows_of(const std::vector<uint8_t>& bytes) {
  std::vector<Row> rows(bytes.size() / sizeof(Row));
  if (!rows.empty()) std::memcpy(rows.data(), bytes.data(), rows.size() * sizeof(Row));
  return rows;
}

// The bytes of a resource; none when it is absent.
std::vector<uint8_t> resource_bytes(ResourceAccess& resources, int16_t id) {
  return resources.read(id).value_or(std::vector<uint8_t>{});
}

}  // namespace

int16_t cmt_begin(int16_t kind, int32_t rows, CommitmentEdit* edit) {
  size_t size = row_size(kind);
  if (size == 0) return kInvalidCommand;
  if (kind == kCommitDefault && rows != 1) return kCount;
  if (rows < 0 || static_cast<size_t>(rows) * size > kCommitTableLimit) return kTooMuch;
  *edit = CommitmentEdit{};
  edit->kind = kind;
  edit->expected = static_cast<size_t>(rows);
  edit->rows.reserve(static_cast<size_t>(rows) * size);
  return 0;
}

int16_t cmt_add_code(int16_t code, CommitmentEdit* edit) {
  if (edit->kind != kCommitDefault) return kInvalidCommand;
  if (full(edit)) return kCount;
  if (!cmt_valid_code(code)) return kInvalidCode;
  return add_row(edit, &code);
}

int16_t cmt_add_city(const char* city, const char* state, int16_t code, CommitmentEdit* edit) {
  if (edit->kind != kCommitByCity) return kInvalidCommand;
  if (full(edit)) return kCount;
  CommitCityRow row{};
  std::string name = city != nullptr ? city : "";
  while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
  if (!name.empty() && name.back() == ',') name.pop_back();
  if (name.empty()) return kInvalidCity;
  std::strncpy(row.city, name.c_str(), sizeof row.city - 1);
  if (state == nullptr || std::strlen(state) != 2 || !std::isalpha(static_cast<unsigned char>(state[0])) ||
      !std::isalpha(static_cast<unsigned char>(state[1]))) {
    return kInvalidState;
  }
  row.state[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(state[0])));
  row.state[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(state[1])));
  if (!cmt_valid_code(code)) return kInvalidCode;
  row.code = code;
  return add_row(edit, &row);
}

int16_t cmt_add_range(int32_t first, int32_t last, int16_t code, CommitmentEdit* edit) {
  if (edit->kind != kCommitByZip) return kInvalidCommand;
  if (full(edit)) return kCount;
  if (first <= 0 || first > kLastZip || last > kLastZip) return kIncomplete;
  if (last < first) return kNotSorted;
  if (!cmt_valid_code(code)) return kInvalidCode;
  CommitZipRow row{first * kZipScale, last * kZipScale, code};
  return add_row(edit, &row);
}

int16_t cmt_read_request(TokenList* request, CommitmentEdit* edit) {
  uint32_t per_row = edit->kind == kCommitDefault ? 1 : 3;
  for (uint32_t i = 0; tok_get(request, tokens::kData, i) != 0; i += per_row) {
    if (per_row == 3 && tok_get(request, tokens::kData, i + 2) == 0) return kCount;
    int16_t code = 0;
    tok_get_short(request, tokens::kData, i + per_row - 1, 0, 1, &code);
    int16_t status = kInvalidCommand;
    if (edit->kind == kCommitDefault) {
      status = cmt_add_code(code, edit);
    } else if (edit->kind == kCommitByCity) {
      status = cmt_add_city(text_item(request, i).c_str(), text_item(request, i + 1).c_str(), code, edit);
    } else if (edit->kind == kCommitByZip) {
      int32_t first = 0, last = 0;
      tok_get_long(request, tokens::kData, i, 0, 1, &first);
      tok_get_long(request, tokens::kData, i + 1, 0, 1, &last);
      status = cmt_add_range(first, last, code, edit);
    }
    if (status != 0) return status;
  }
  return 0;
}

int16_t cmt_store(ResourceAccess& resources, int16_t resource_id, const CommitmentEdit& edit) {
  if (edit.count == 0) return kNoData;
  if (edit.count < edit.expected) return kCount;
  return resources.write(resource_id, edit.rows) ? 0 : kUnknownError;
}

int16_t cmt_table_resource(OriginTable* origins, TokenList* request, int16_t kind, int16_t* resource_id) {
  if (kind < kCommitDefault || kind > kCommitByZip) return kInvalidCommand;
  int16_t origin_id = 0, service_id = 0;
  tok_get_short(request, tokens::kOrigin, 0, 0, 1, &origin_id);
  tok_get_short(request, kService, 0, 0, 1, &service_id);
  Origin* origin = nullptr;
  if (int16_t status = shp_find_origin(origins, origin_id, &origin); status != 0) return status;
  OriginService* service = nullptr;
  if (int16_t status = shp_find_origin_service(origin, service_id, &service); status != 0) return status;
  *resource_id = service->commitments[kind - 1];
  return 0;
}

int16_t cmt_list(TokenList* request, TokenList* reply, ResourceAccess& resources, int16_t resource_id) {
  int16_t kind = 0;
  tok_get_short(request, tokens::kResType, 0, 0, 1, &kind);
  std::vector<uint8_t> bytes = resource_bytes(resources, resource_id);
  char text[16];
  switch (kind) {
    case kCommitDefault: {
      int16_t code = 0;
      if (bytes.size() >= sizeof code) std::memcpy(&code, bytes.data(), sizeof code);
      tok_add_short(reply, tokens::kCount, 0, 1);
      tok_add_short(reply, tokens::kData, 0, code);
      return 0;
    }
    case kCommitByCity: {
      auto rows = rows_of<CommitCityRow>(bytes);
      tok_add_short(reply, tokens::kCount, 0, static_cast<int16_t>(rows.size()));
      for (const CommitCityRow& row : rows) {
        tok_add_string(reply, tokens::kData, std::string(row.city, strnlen(row.city, sizeof row.city)).c_str());
        tok_add_string(reply, tokens::kData, std::string(row.state, strnlen(row.state, sizeof row.state)).c_str());
        tok_add_short(reply, tokens::kData, 0, row.code);
      }
      return 0;
    }
    case kCommitByZip:
      for (const CommitZipRow& row : rows_of<CommitZipRow>(bytes)) {
        std::snprintf(text, sizeof text, "%05ld", static_cast<long>(row.first / kZipScale));
        tok_add_string(reply, tokens::kData, text);
        std::snprintf(text, sizeof text, "%05ld", static_cast<long>(row.last / kZipScale));
        tok_add_string(reply, tokens::kData, text);
        tok_add_short(reply, tokens::kData, 0, row.code);
      }
      return 0;
    default:
      return kInvalidCommand;
  }
}

int16_t cmt_lookup(ResourceAccess& resources, const int16_t tables[3], const char* city, const char* state,
                   int32_t zip_number) {
  if (city != nullptr && state != nullptr && tables[1] != 0) {
    for (const CommitCityRow& row : rows_of<CommitCityRow>(resource_bytes(resources, tables[1]))) {
      bool same_state = std::strlen(state) == 2 && strncasecmp(row.state, state, 2) == 0;
      bool same_city = std::strlen(city) == strnlen(row.city, sizeof row.city) &&
                       strncasecmp(row.city, city, sizeof row.city) == 0;
      if (same_state && same_city) return row.code;
    }
  }
  if (zip_number > 0 && tables[2] != 0) {
    for (const CommitZipRow& row : rows_of<CommitZipRow>(resource_bytes(resources, tables[2]))) {
      // A range covers the ZIP+4 codes of its last ZIP too.
      if (zip_number >= row.first && zip_number <= row.last + (kZipScale - 1)) return row.code;
    }
  }
  int16_t code = 0;
  if (tables[0] != 0) {
    std::vector<uint8_t> bytes = resource_bytes(resources, tables[0]);
    if (bytes.size() >= sizeof code) std::memcpy(&code, bytes.data(), sizeof code);
  }
  return code;
}

}  // namespace foundation
