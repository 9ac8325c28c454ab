// One record file: a SQLite database, attached to the engine's connection under its own schema
// name, with its definitions, its records and one table per key.
//
// Tables: file_def (record length, page size, file flags), key_segment (the segment definitions
// by key and key number), records (pos, the physical position, and the record bytes), and for each
// key key_<id> (key blob, pos) ordered by blob and then position, so duplicates keep the order of
// their insertion (positions only grow and are never given out twice).
//
// Every method returns a status; none wraps itself in a transaction: the engine brackets each
// operation in a savepoint so that an operation that fails halfway changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "key_def.h"
#include "sqlite_handle.h"

namespace btrieve {

// Marks a SQLite database as a record file of this format.
constexpr int32_t kApplicationId = 0x57425452;
constexpr int32_t kFormatVersion = 1;

struct FileDef {
  uint32_t record_length = 0;  // fixed length, or the fixed part of a variable-length record
  uint16_t page_size = 0;
  uint16_t flags = 0;
  bool variable_length() const;
  // kOk when data is an acceptable record for this file, else kDataBufferLength.
  int16_t check_record_length(size_t length) const;
};

// The SQL text that creates a record file's tables in the schema given ("main" for a new file).
std::string create_tables_sql(const std::string& schema, const FileDef& def, const std::vector<KeyDef>& keys);
// The SQL that creates one key's table and records its segments.
std::string create_key_sql(const std::string& schema, const KeyDef& key, size_t key_number);

// Maps a SQLite result code to the status a caller is given.
int16_t status_from_sqlite(int rc);

class RecordFile {
 public:
  enum class Seek { kGreaterOrEqual, kGreater, kLessOrEqual, kLess, kFirst, kLast, kAfter, kBefore };

  // Reads the definitions of the database attached as schema, checks them and prepares the
  // statements. kOk, kNotARecordFile for a file that is not a record file, or another status.
  static int16_t load(const Connection& db, const std::string& schema, std::unique_ptr<RecordFile>& out);

  const FileDef& def() const { return def_; }
  size_t key_count() const { return keys_.size(); }
  const KeyDef& key(size_t number) const { return keys_[number].def; }
  const std::string& schema() const { return schema_; }

  int16_t fetch(int64_t pos, std::string& data);  // kInvalidRecordAddress when there is none
  int16_t insert(std::string_view data, int64_t& pos);
  int16_t update(int64_t pos, std::string_view old_data, std::string_view new_data);
  int16_t remove(int64_t pos, std::string_view data);

  // The key entry chosen by how, relative to blob (and pos for kAfter and kBefore); kEndOfFile when
  // there is none.
  int16_t seek(size_t key_number, Seek how, std::string_view blob, int64_t pos, std::string& found_blob,
               int64_t& found_pos);
  // The record physically after pos (0 for the first); kEndOfFile when there is none.
  int16_t step_after(int64_t pos, int64_t& found_pos, std::string& data);

  int16_t count(int64_t& records);
  int16_t unique_values(size_t key_number, int64_t& values);

  // Adds a supplemental index built from every record; kDuplicateKey when the index refuses
  // duplicates and the records hold some.
  int16_t add_index(KeyDef key);
  // Drops a supplemental index; the keys after it move down one number.
  int16_t drop_index(size_t key_number);

  // Finalises every statement (before the database is detached).
  void release_statements();

 private:
  struct KeyStatements {
    Statement insert, remove, seek[8], unique_values;
  };
  struct Key {
    KeyDef def;
    KeyStatements sql;
  };

  RecordFile(const Connection& db, std::string schema) : db_(db), schema_(std::move(schema)) {}
  int16_t prepare_file_statements();
  int16_t prepare_key_statements(Key& key);
  int16_t load_definitions();
  int16_t add_key_entry(Key& key, std::string_view blob, int64_t pos);
  int16_t remove_key_entry(Key& key, std::string_view blob, int64_t pos);

  const Connection& db_;
  std::string schema_;
  FileDef def_;
  std::vector<Key> keys_;  // by key number
  Statement fetch_, insert_, update_, remove_, step_, count_;
};

}  // namespace btrieve
