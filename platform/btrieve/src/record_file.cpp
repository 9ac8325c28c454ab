// A record file's tables, definitions and statements. Definitions read from a file are checked as
// strictly as those a caller gives, so that a damaged or foreign file is refused, not trusted.
#include "record_file.h"

#include <cstdio>

#include "btrieve/btrieve.h"

namespace btrieve {
namespace {

// Keeps a record file's rows and its key tables in step, through SQL built on a schema name and
// statements prepared once per file. load() is the way in: it reads and checks the definitions,
// then prepares the statements that the other methods run. insert, update and remove change the
// records table and the key tables, deriving each key blob from the record bytes with
// raw_from_record and encode. seek answers from a key table with a blob and a position, and fetch
// turns a position into record bytes. keys_ mirrors the key_segment table, so add_index and
// drop_index change both.
std::string key_table(const std::string& schema, int64_t id) {
  char name[64];
  std::snprintf(name, sizeof name, "\"%s\".key_%lld", schema.c_str(), static_cast<long long>(id));
  return name;
}

// The double quotes make SQLite read the schema name as an identifier, even if it is also a
// keyword. The name itself is not escaped, so it must not contain a double quote.
std::string quoted(const std::string& schema) { return "\"" + schema + "\""; }

// Rebuilds the 16-byte definition of a stored segment, so that stored definitions go through
// the same checks as given ones.
void segment_spec(uint8_t* spec, int64_t position, int64_t length, int64_t flags, int64_t type) {
  // Clears the whole spec first, so the bytes outside the four fields below are zero whatever the
  // buffer held. The casts that follow drop high bits (65537 would become 1), so the caller checks
  // the ranges before it comes here.
  std::fill(spec, spec + kSpecSize, uint8_t{0});
  spec_put16(spec + key_spec::kPosition, static_cast<uint16_t>(position));
  spec_put16(spec + key_spec::kLength, static_cast<uint16_t>(length));
  spec_put16(spec + key_spec::kFlags, static_cast<uint16_t>(flags));
  spec[key_spec::kType] = static_cast<uint8_t>(type);
}

// Both ends count as inside. It compares in int64_t, the type the columns are read as, so a value
// is judged before a narrowing cast can change it.
bool in_range(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

}  // namespace

bool FileDef::variable_length() const { return flags & kFileVariableLength; }

// With a record_length of 100, a fixed-length file takes 100 bytes and nothing else, while a
// variable-length file refuses 99 and takes 100 up to kMaxRecordLength.
int16_t FileDef::check_record_length(size_t length) const {
  if (variable_length()) return (length >= record_length && length <= kMaxRecordLength) ? kOk : kDataBufferLength;
  return length == record_length ? kOk : kDataBufferLength;
}

// SQLITE_ROW and SQLITE_DONE both become kOk, so a caller for whom one of them means "not found"
// must test for it before mapping the rest.
int16_t status_from_sqlite(int rc) {
  // The connection turns on extended result codes, which keep the primary code in the low byte. A
  // primary key conflict arrives as 1555, and 1555 & 0xff is 19, SQLITE_CONSTRAINT; without the
  // mask it would fall through to kIoError.
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW: return kOk;
    case SQLITE_FULL: return kDiskFull;
    case SQLITE_NOTADB: return kNotARecordFile;
    // This is how a unique key refuses a second entry: the primary key on k in its table fails,
    // and add_key_entry passes the result through here.
    case SQLITE_CONSTRAINT: return kDuplicateKey;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return kFileInUse;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return kAccessDenied;
    default: return kIoError;
  }
}

// The table's primary key decides whether duplicates are possible. With (k, pos), the same blob
// may stand at positions 3 and 7; with k alone, the second insert fails. The table is named by
// key.id while the rows carry key_number, so a key can be renumbered without renaming its table.
// The text holds several statements and has to go through exec, since prepare compiles only the
// first.
std::string create_key_sql(const std::string& schema, const KeyDef& key, size_t key_number) {
  std::string sql = "CREATE TABLE " + key_table(schema, key.id) +
                    (key.duplicates ? "(k BLOB NOT NULL, pos INTEGER NOT NULL, PRIMARY KEY(k, pos)) WITHOUT ROWID;"
                                    : "(k BLOB NOT NULL PRIMARY KEY, pos INTEGER NOT NULL) WITHOUT ROWID;");
  for (size_t i = 0; i < key.segments.size(); ++i) {
    const Segment& s = key.segments[i];
    char row[256];
    std::snprintf(row, sizeof row,
                  "INSERT INTO %s.key_segment(key_id, key_number, segment, position, length, flags, type) "
                  "VALUES(%lld, %zu, %zu, %u, %u, %u, %u);",
                  quoted(schema).c_str(), static_cast<long long>(key.id), key_number, i, s.position, s.length, s.flags,
                  s.type);
    sql += row;
  }
  return sql;
}

// Joins the whole layout into one text for exec. The ids in keys must differ from one another,
// because they name the key tables and lead the primary key of key_segment.
std::string create_tables_sql(const std::string& schema, const FileDef& def, const std::vector<KeyDef>& keys) {
  const std::string s = quoted(schema);
  char head[512];
  std::snprintf(head, sizeof head,
                "PRAGMA %s.application_id = %d; PRAGMA %s.user_version = %d;"
                "CREATE TABLE %s.file_def(id INTEGER PRIMARY KEY CHECK(id = 1), record_length INTEGER NOT NULL,"
                " page_size INTEGER NOT NULL, file_flags INTEGER NOT NULL);"
                "INSERT INTO %s.file_def VALUES(1, %u, %u, %u);",
                s.c_str(), kApplicationId, s.c_str(), kFormatVersion, s.c_str(), s.c_str(), def.record_length,
                def.page_size, def.flags);
  std::string sql = head;
  sql += "CREATE TABLE " + s +
         ".key_segment(key_id INTEGER NOT NULL, key_number INTEGER NOT NULL, segment INTEGER NOT NULL,"
         " position INTEGER NOT NULL, length INTEGER NOT NULL, flags INTEGER NOT NULL, type INTEGER NOT NULL,"
         " PRIMARY KEY(key_id, segment));";
  // Positions are never reused, so a saved position never finds another record in its place.
  sql += "CREATE TABLE " + s + ".records(pos INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL);";
  // Comes last because create_key_sql inserts into key_segment, which must exist by then. The
  // index in keys becomes the key number.
  for (size_t i = 0; i < keys.size(); ++i) sql += create_key_sql(schema, keys[i], i);
  return sql;
}

// Assigns out only when every step has succeeded; on failure the half-loaded object is destroyed
// with its statements and out keeps its old value. The file holds a reference to db, so the
// connection object must outlive it. Definitions come before statements, because the key tables'
// names and the form of their queries depend on them.
int16_t RecordFile::load(const Connection& db, const std::string& schema, std::unique_ptr<RecordFile>& out) {
  std::unique_ptr<RecordFile> file(new RecordFile(db, schema));
  if (int16_t status = file->load_definitions(); status != kOk) return status;
  if (int16_t status = file->prepare_file_statements(); status != kOk) return status;
  for (Key& key : file->keys_) {
    if (int16_t status = file->prepare_key_statements(key); status != kOk) return status;
  }
  out = std::move(file);
  return kOk;
}

// Fills def_ and keys_ from the stored tables. The record length has to be known before the keys
// are parsed, since parse_key_spec is given it. Definitions that fail a check give
// kNotARecordFile.
int16_t RecordFile::load_definitions() {
  const std::string s = quoted(schema_);
  {
    Statement id = db_.prepare("PRAGMA " + s + ".application_id");
    if (!id) return kNotARecordFile;
    // Declared after the statement it uses, so it is destroyed first: the reset must run before
    // the statement is finalised. The same order holds wherever a local Statement is used here.
    StatementUse use(id);
    int rc = use.step();
    // A file that SQLite can't read as a database shows up only when the first statement runs.
    // Both codes for that become kNotARecordFile; other failures, such as a busy file, keep their
    // own status.
    if (rc != SQLITE_ROW) return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? kNotARecordFile : status_from_sqlite(rc);
    if (use.int_column(0) != kApplicationId) return kNotARecordFile;
  }
  {
    Statement read = db_.prepare("SELECT record_length, page_size, file_flags FROM " + s + ".file_def WHERE id = 1");
    if (!read) return kNotARecordFile;
    StatementUse use(read);
    if (use.step() != SQLITE_ROW) return kNotARecordFile;
    int64_t length = use.int_column(0), page = use.int_column(1), flags = use.int_column(2);
    if (!in_range(length, 1, kMaxRecordLength) || !in_range(page, 0, 0xffff) || !in_range(flags, 0, 0xffff))
      return kNotARecordFile;
    def_.record_length = static_cast<uint32_t>(length);
    def_.page_size = static_cast<uint16_t>(page);
    def_.flags = static_cast<uint16_t>(flags);
  }
  Statement read = db_.prepare("SELECT key_id, key_number, segment, position, length, flags, type FROM " + s +
                               ".key_segment ORDER BY key_number, segment");
  if (!read) return kNotARecordFile;
  StatementUse use(read);
  // Rows come key by key; each key's segment definitions are rebuilt and parsed as given ones.
  std::vector<uint8_t> specs;
  // No key has been started yet. The first row with number 0 differs from -1 and so opens a key,
  // while finish_key finds specs empty and does nothing.
  int64_t current_id = 0, current_number = -1;
  // Turns the rows gathered in specs into one Key and empties specs for the next. It runs when the
  // key number changes and once more after the last row, which no later row would close.
  auto finish_key = [&]() -> int16_t {
    if (specs.empty()) return kOk;
    Key key;
    size_t consumed = 0;
    // The parse must use up every gathered byte. If it ends early, the stored rows do not form
    // exactly one key.
    if (parse_key_spec(specs.data(), specs.size(), def_.record_length, key.def, consumed) != kOk ||
        consumed != specs.size())
      return kNotARecordFile;
    key.def.id = current_id;
    // The flag is read from the first segment only; add_index sets it on all segments, so a
    // supplemental index is known again after a reload.
    key.def.supplemental = key.def.segments.front().flags & kKeySupplemental;
    keys_.push_back(std::move(key));
    specs.clear();
    return kOk;
  };
  int rc;
  while ((rc = use.step()) == SQLITE_ROW) {
    int64_t id = use.int_column(0), number = use.int_column(1), segment = use.int_column(2);
    if (number != current_number) {
      if (finish_key() != kOk) return kNotARecordFile;
      // finish_key has just stored the previous key, so keys_.size() is the number due next. After
      // keys 0 and 1 a row numbered 3 is refused, as is a key whose first row is not segment 0.
      if (number != static_cast<int64_t>(keys_.size()) || segment != 0) return kNotARecordFile;
      current_id = id;
      current_number = number;
    } else if (id != current_id || segment != static_cast<int64_t>(specs.size() / kSpecSize)) {
      return kNotARecordFile;
    }
    int64_t position = use.int_column(3), length = use.int_column(4), flags = use.int_column(5),
            type = use.int_column(6);
    // Has to come before segment_spec, whose casts would turn an out-of-range value into a
    // plausible one.
    if (!in_range(position, 0, 0xffff) || !in_range(length, 0, 0xffff) || !in_range(flags, 0, 0xffff) ||
        !in_range(type, 0, 0xff))
      return kNotARecordFile;
    specs.resize(specs.size() + kSpecSize);
    segment_spec(specs.data() + specs.size() - kSpecSize, position, length, flags, type);
  }
  // The loop also ends on an error. The last key is completed only if the rows really ran out.
  if (rc != SQLITE_DONE) return status_from_sqlite(rc);
  return finish_key() == kOk ? kOk : kNotARecordFile;
}

// A statement fails to prepare when its table or column is missing, so checking the six handles
// also checks the layout of the records table.
int16_t RecordFile::prepare_file_statements() {
  const std::string s = quoted(schema_);
  fetch_ = db_.prepare("SELECT data FROM " + s + ".records WHERE pos = ?1");
  insert_ = db_.prepare("INSERT INTO " + s + ".records(data) VALUES(?1)");
  update_ = db_.prepare("UPDATE " + s + ".records SET data = ?1 WHERE pos = ?2");
  remove_ = db_.prepare("DELETE FROM " + s + ".records WHERE pos = ?1");
  // Looks for the next position above ?1 rather than ?1 + 1, so gaps left by deleted records are
  // skipped: with records 1 and 3, stepping from 1 finds 3.
  step_ = db_.prepare("SELECT pos, data FROM " + s + ".records WHERE pos > ?1 ORDER BY pos LIMIT 1");
  count_ = db_.prepare("SELECT count(*) FROM " + s + ".records");
  return (fetch_ && insert_ && update_ && remove_ && step_ && count_) ? kOk : kNotARecordFile;
}

// The key's table must already exist, so add_index creates it first. seek picks a statement by the
// numeric value of Seek, and a new enumerator needs both a slot in the array and a statement here.
int16_t RecordFile::prepare_key_statements(Key& key) {
  const std::string t = key_table(schema_, key.def.id);
  const std::string select = "SELECT k, pos FROM " + t;
  // The sort order picks the duplicate that is found. With entries (A,3), (A,7) and (B,5),
  // kGreaterOrEqual on A gives (A,3), kLessOrEqual on A gives (A,7) and kGreater gives (B,5).
  const char* up = " ORDER BY k, pos LIMIT 1";
  const char* down = " ORDER BY k DESC, pos DESC LIMIT 1";
  KeyStatements& sql = key.sql;
  sql.insert = db_.prepare("INSERT INTO " + t + "(k, pos) VALUES(?1, ?2)");
  sql.remove = db_.prepare("DELETE FROM " + t + " WHERE k = ?1 AND pos = ?2");
  sql.seek[static_cast<int>(Seek::kGreaterOrEqual)] = db_.prepare(select + " WHERE k >= ?1" + up);
  sql.seek[static_cast<int>(Seek::kGreater)] = db_.prepare(select + " WHERE k > ?1" + up);
  sql.seek[static_cast<int>(Seek::kLessOrEqual)] = db_.prepare(select + " WHERE k <= ?1" + down);
  sql.seek[static_cast<int>(Seek::kLess)] = db_.prepare(select + " WHERE k < ?1" + down);
  sql.seek[static_cast<int>(Seek::kFirst)] = db_.prepare(select + up);
  sql.seek[static_cast<int>(Seek::kLast)] = db_.prepare(select + down);
  // A unique key has one entry per blob, so its neighbours are found by the blob alone.
  sql.seek[static_cast<int>(Seek::kAfter)] =
      db_.prepare(select + (key.def.duplicates ? " WHERE (k, pos) > (?1, ?2)" : " WHERE k > ?1") + up);
  sql.seek[static_cast<int>(Seek::kBefore)] =
      db_.prepare(select + (key.def.duplicates ? " WHERE (k, pos) < (?1, ?2)" : " WHERE k < ?1") + down);
  // With duplicates, the entries (A,3), (A,7) and (B,5) hold two values, so repeats are removed
  // before counting. In a unique key each row is a value already.
  sql.unique_values = db_.prepare(key.def.duplicates ? "SELECT count(*) FROM (SELECT DISTINCT k FROM " + t + ")"
                                                     : "SELECT count(*) FROM " + t);
  if (!sql.insert || !sql.remove || !sql.unique_values) return kNotARecordFile;
  for (const Statement& stmt : sql.seek)
    if (!stmt) return kNotARecordFile;
  return kOk;
}

// Clearing keys_ finalises the key statements and also discards the key definitions, so
// key_count() is 0 afterwards. Assigning an empty Statement finalises the one held before. The
// object can't serve record operations after this.
void RecordFile::release_statements() {
  keys_.clear();
  fetch_ = Statement();
  insert_ = Statement();
  update_ = Statement();
  remove_ = Statement();
  step_ = Statement();
  count_ = Statement();
}

// data is assigned before its length is checked, so it may hold bytes even when the status is
// kIoError.
int16_t RecordFile::fetch(int64_t pos, std::string& data) {
  StatementUse use(fetch_);
  use.bind(1, pos);
  int rc = use.step();
  if (rc == SQLITE_DONE) return kInvalidRecordAddress;
  if (rc != SQLITE_ROW) return status_from_sqlite(rc);
  // Copies the bytes, because the column's view is valid only until the statement is reset at the
  // end of this scope.
  data.assign(use.blob_column(0));
  // A stored record shorter than the file's record length cannot come from this engine.
  return def_.check_record_length(data.size()) == kOk ? kOk : kIoError;
}

int16_t RecordFile::add_key_entry(Key& key, std::string_view blob, int64_t pos) {
  StatementUse use(key.sql.insert);
  use.bind(1, blob);
  use.bind(2, pos);
  return status_from_sqlite(use.step());
}

// The entry is found by blob and position together, so one duplicate goes and the others stay.
int16_t RecordFile::remove_key_entry(Key& key, std::string_view blob, int64_t pos) {
  StatementUse use(key.sql.remove);
  use.bind(1, blob);
  use.bind(2, pos);
  int rc = use.step();
  if (rc != SQLITE_DONE) return status_from_sqlite(rc);
  // A delete that matches nothing still ends in SQLITE_DONE. Checking the change count reveals a
  // key table that does not agree with the record.
  return sqlite3_changes(db_.get()) == 1 ? kOk : kIoError;
}

// The record goes in first, because its new position is needed for the key entries. A refused
// duplicate is therefore noticed after the record row exists, and pos has been set by then even
// though the status is a failure.
int16_t RecordFile::insert(std::string_view data, int64_t& pos) {
  {
    StatementUse use(insert_);
    use.bind(1, data);
    if (int rc = use.step(); rc != SQLITE_DONE) return status_from_sqlite(rc);
  }
  pos = sqlite3_last_insert_rowid(db_.get());
  // Positions travel as 4 bytes.
  if (pos <= 0 || pos > 0xffffffffLL) return kDiskFull;
  for (Key& key : keys_) {
    std::string raw = key.def.raw_from_record(data);
    if (int16_t status = add_key_entry(key, key.def.encode(reinterpret_cast<const uint8_t*>(raw.data())), pos);
        status != kOk)
      return status;
  }
  return kOk;
}

// old_data must be the bytes now stored at pos, since the old key entries are located by blobs
// computed from it.
int16_t RecordFile::update(int64_t pos, std::string_view old_data, std::string_view new_data) {
  std::vector<std::pair<std::string, std::string>> blobs;  // old and new blob by key number
  // Works out all blobs before touching a table, so kKeyNotModifiable is returned with nothing
  // changed, whichever key causes it.
  for (Key& key : keys_) {
    std::string old_raw = key.def.raw_from_record(old_data), new_raw = key.def.raw_from_record(new_data);
    std::string old_blob = key.def.encode(reinterpret_cast<const uint8_t*>(old_raw.data()));
    std::string new_blob = key.def.encode(reinterpret_cast<const uint8_t*>(new_raw.data()));
    if (old_blob != new_blob && !key.def.modifiable) return kKeyNotModifiable;
    blobs.emplace_back(std::move(old_blob), std::move(new_blob));
  }
  for (size_t i = 0; i < keys_.size(); ++i) {
    // An unchanged key keeps its entry. Only keys whose encoded blob differs are rewritten, and
    // the position stays the same, so a changed entry sorts among its new duplicates by pos.
    if (blobs[i].first == blobs[i].second) continue;
    if (int16_t status = remove_key_entry(keys_[i], blobs[i].first, pos); status != kOk) return status;
    if (int16_t status = add_key_entry(keys_[i], blobs[i].second, pos); status != kOk) return status;
  }
  StatementUse use(update_);
  use.bind(1, new_data);
  use.bind(2, pos);
  if (int rc = use.step(); rc != SQLITE_DONE) return status_from_sqlite(rc);
  return sqlite3_changes(db_.get()) == 1 ? kOk : kInvalidRecordAddress;
}

// data must be the stored record, as the key entries are found through blobs made from it; with
// other bytes remove_key_entry may find no entry and return kIoError.
int16_t RecordFile::remove(int64_t pos, std::string_view data) {
  for (Key& key : keys_) {
    std::string raw = key.def.raw_from_record(data);
    if (int16_t status = remove_key_entry(key, key.def.encode(reinterpret_cast<const uint8_t*>(raw.data())), pos);
        status != kOk)
      return status;
  }
  StatementUse use(remove_);
  use.bind(1, pos);
  if (int rc = use.step(); rc != SQLITE_DONE) return status_from_sqlite(rc);
  return sqlite3_changes(db_.get()) == 1 ? kOk : kInvalidRecordAddress;
}

// key_number must be below key_count(); it is not checked here. found_blob and found_pos are
// written only when an entry is found.
int16_t RecordFile::seek(size_t key_number, Seek how, std::string_view blob, int64_t pos, std::string& found_blob,
                         int64_t& found_pos) {
  StatementUse use(keys_[key_number].sql.seek[static_cast<int>(how)]);
  // Binds just the parameters the chosen statement has: none for kFirst and kLast, and the
  // position only for kAfter and kBefore on a key with duplicates. SQLite copies the blob when it
  // is bound, so blob may refer to the string passed as found_blob.
  if (how != Seek::kFirst && how != Seek::kLast) use.bind(1, blob);
  if (keys_[key_number].def.duplicates && (how == Seek::kAfter || how == Seek::kBefore)) use.bind(2, pos);
  int rc = use.step();
  if (rc == SQLITE_DONE) return kEndOfFile;
  if (rc != SQLITE_ROW) return status_from_sqlite(rc);
  found_blob.assign(use.blob_column(0));
  found_pos = use.int_column(1);
  return kOk;
}

// Reads position and record in one query, so no fetch is needed afterwards. Both outputs are set
// before the length check.
int16_t RecordFile::step_after(int64_t pos, int64_t& found_pos, std::string& data) {
  StatementUse use(step_);
  use.bind(1, pos);
  int rc = use.step();
  if (rc == SQLITE_DONE) return kEndOfFile;
  if (rc != SQLITE_ROW) return status_from_sqlite(rc);
  found_pos = use.int_column(0);
  data.assign(use.blob_column(1));
  return def_.check_record_length(data.size()) == kOk ? kOk : kIoError;
}

int16_t RecordFile::count(int64_t& records) {
  StatementUse use(count_);
  int rc = use.step();
  if (rc != SQLITE_ROW) return status_from_sqlite(rc);
  records = use.int_column(0);
  return kOk;
}

int16_t RecordFile::unique_values(size_t key_number, int64_t& values) {
  StatementUse use(keys_[key_number].sql.unique_values);
  int rc = use.step();
  if (rc != SQLITE_ROW) return status_from_sqlite(rc);
  values = use.int_column(0);
  return kOk;
}

// Creates the table and its segment rows, then fills the table from the records. The key joins
// keys_ only at the end, so a failed build leaves the list in memory as it was.
int16_t RecordFile::add_index(KeyDef def) {
  const std::string s = quoted(schema_);
  {
    // Takes the highest id plus one, not the number of keys. After key 1 of ids 0, 1 and 2 is
    // dropped, two keys remain, and id 2 would clash with the existing table; the query gives 3.
    // With no keys it gives 0.
    Statement next_id = db_.prepare("SELECT coalesce(max(key_id), -1) + 1 FROM " + s + ".key_segment");
    if (!next_id) return kIoError;
    StatementUse use(next_id);
    if (int rc = use.step(); rc != SQLITE_ROW) return status_from_sqlite(rc);
    def.id = use.int_column(0);
  }
  def.supplemental = true;
  // The segment flags are what create_key_sql stores, so the mark must be on them as well as in
  // def.supplemental, which has no column of its own.
  for (Segment& segment : def.segments) segment.flags |= kKeySupplemental;
  // keys_.size() is the first free number, so the new index goes after the existing keys.
  if (int rc = db_.exec(create_key_sql(schema_, def, keys_.size())); rc != SQLITE_OK) return status_from_sqlite(rc);

  Key key;
  key.def = std::move(def);
  if (int16_t status = prepare_key_statements(key); status != kOk) return kIoError;
  Statement all = db_.prepare("SELECT pos, data FROM " + s + ".records ORDER BY pos");
  if (!all) return kIoError;
  StatementUse use(all);
  int rc;
  while ((rc = use.step()) == SQLITE_ROW) {
    std::string_view data = use.blob_column(1);
    if (def_.check_record_length(data.size()) != kOk) return kIoError;
    // The view in data lasts only until the next step, so the entry is built and inserted within
    // the same pass.
    std::string raw = key.def.raw_from_record(data);
    if (int16_t status =
            add_key_entry(key, key.def.encode(reinterpret_cast<const uint8_t*>(raw.data())), use.int_column(0));
        status != kOk)
      return status;
  }
  if (rc != SQLITE_DONE) return status_from_sqlite(rc);
  keys_.push_back(std::move(key));
  return kOk;
}

// key_number must be below key_count(). The ids of the remaining keys do not change: dropping
// number 1 of ids 0, 1 and 2 leaves id 2 with number 1, still using its own table.
int16_t RecordFile::drop_index(size_t key_number) {
  const std::string s = quoted(schema_);
  const int64_t id = keys_[key_number].def.id;
  char sql[512];
  std::snprintf(sql, sizeof sql,
                "DROP TABLE %s; DELETE FROM %s.key_segment WHERE key_id = %lld;"
                "UPDATE %s.key_segment SET key_number = key_number - 1 WHERE key_number > %zu;",
                key_table(schema_, id).c_str(), s.c_str(), static_cast<long long>(id), s.c_str(), key_number);
  if (int rc = db_.exec(sql); rc != SQLITE_OK) return status_from_sqlite(rc);
  // Done only after the SQL has succeeded. The erase shifts later keys down by one, just as the
  // UPDATE did in the file, and finalises the dropped key's statements.
  keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(key_number));
  return kOk;
}

}  // namespace btrieve
