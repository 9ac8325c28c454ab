// Create: a new record file from a file definition and its key definitions. The file is
// built complete under a temporary name beside the final one, synced, and renamed into place, so
// that a crash leaves either the old file or the whole new one, never a half-made file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "key_def.h"
#include "record_file.h"

namespace btrieve {

// Reads a Create definition: kOk and the definitions, or the status that refuses it.
int16_t parse_create_spec(const uint8_t* spec, size_t length, FileDef& def, std::vector<KeyDef>& keys);

// Builds the file at path (already absolute). An existing file is replaced unless replace is false
// (kFileExists); one that another process has open is kept (kFileInUse).
int16_t create_record_file(const std::string& path, const FileDef& def, const std::vector<KeyDef>& keys,
                           bool replace);

// The rollback journal SQLite keeps beside a database, and whether it is hot (would be played back
// at the next read; a journal that cannot be read counts as hot): a database is never renamed or
// replaced while its journal is hot, since the journal would then be played back into whatever file
// comes to bear its name.
std::string journal_path(const std::string& database);
bool journal_is_hot(const std::string& database);

}  // namespace btrieve
