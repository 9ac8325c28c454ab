// The file and loaded-resource lists of the shared table.
#include "table_entries.h"

#include <signal.h>
#include <strings.h>

#include <cerrno>
#include <cstring>

namespace kmrres {
namespace {

// Edits the two packed arrays of the shared table in place, closing each gap by moving later
// entries down and zeroing the freed last slot. Counts are read through a clamp, so a stored count
// beyond the array never leads outside it. The order of the file list carries meaning, with the
// first entry the most recent, while loaded entries refer to files by id alone. Removing a file
// therefore leaves its loaded entries behind unless remove_loaded_of_file is called as well, as
// sweep_dead_owners does.
int file_count(const SharedTable& table) { return table.file_count <= kMaxFiles ? table.file_count : kMaxFiles; }
int loaded_count(const SharedTable& table) {
  return table.loaded_count <= kMaxLoaded ? table.loaded_count : kMaxLoaded;
}

bool process_alive(uint32_t pid) {
  // To kill, 0 and negative numbers mean process groups, so such values count as dead instead of
  // being probed.
  if (pid == 0 || pid > static_cast<uint32_t>(INT32_MAX)) return false;
  // Signal 0 delivers nothing and only tests for the process; EPERM means that it exists but may
  // not be signalled by us.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void remove_loaded_at(SharedTable& table, int position) {
  int count = loaded_count(table);
  // With 5 entries and position 1, the 3 entries after it move down; for the last position nothing
  // moves.
  std::memmove(&table.loaded[position], &table.loaded[position + 1],
               sizeof(LoadedEntry) * static_cast<size_t>(count - position - 1));
  std::memset(&table.loaded[count - 1], 0, sizeof(LoadedEntry));
  table.loaded_count = static_cast<uint16_t>(count - 1);
}

}  // namespace

int find_file(const SharedTable& table, uint32_t file_id) {
  for (int i = 0; i < file_count(table); ++i)
    if (table.files[i].file_id == file_id) return i;
  return -1;
}

int find_path(const SharedTable& table, const char* path) {
  for (int i = 0; i < file_count(table); ++i)
    if (strncasecmp(table.files[i].path, path, kPathField) == 0) return i;
  return -1;
}

void insert_first(SharedTable& table, const FileEntry& entry) {
  int count = file_count(table);
  // A full list is left as it is with no sign to the caller, who must check for room beforehand.
  if (count == kMaxFiles) return;
  std::memmove(&table.files[1], &table.files[0], sizeof(FileEntry) * static_cast<size_t>(count));
  table.files[0] = entry;
  table.file_count = static_cast<uint16_t>(count + 1);
}

void move_first(SharedTable& table, int position) {
  // Copied out first because the move overwrites this slot: for position 3, entries 0 to 2 slide
  // to 1 to 3.
  FileEntry entry = table.files[position];
  std::memmove(&table.files[1], &table.files[0], sizeof(FileEntry) * static_cast<size_t>(position));
  table.files[0] = entry;
}

void remove_file(SharedTable& table, int position) {
  int count = file_count(table);
  std::memmove(&table.files[position], &table.files[position + 1],
               sizeof(FileEntry) * static_cast<size_t>(count - position - 1));
  std::memset(&table.files[count - 1], 0, sizeof(FileEntry));
  table.file_count = static_cast<uint16_t>(count - 1);
}

bool add_loaded(SharedTable& table, uint32_t instance, uint32_t file_id, int16_t record_id, uint32_t size) {
  int count = loaded_count(table);
  if (count == kMaxLoaded) return false;
  table.loaded[count] = LoadedEntry{instance, file_id, record_id, size};
  table.loaded_count = static_cast<uint16_t>(count + 1);
  return true;
}

void remove_loaded(SharedTable& table, uint32_t instance, uint32_t file_id, int16_t record_id) {
  for (int i = 0; i < loaded_count(table); ++i) {
    const LoadedEntry& entry = table.loaded[i];
    if (entry.instance == instance && entry.file_id == file_id && entry.record_id == record_id) {
      remove_loaded_at(table, i);
      // Stops at the first match; the removal has shifted the array under the entry reference.
      return;
    }
  }
}

void remove_loaded_of_file(SharedTable& table, uint32_t file_id) {
  // Runs backwards, since a removal moves later entries down into places already visited.
  for (int i = loaded_count(table) - 1; i >= 0; --i)
    if (table.loaded[i].file_id == file_id) remove_loaded_at(table, i);
}

void resize_loaded(SharedTable& table, uint32_t instance, uint32_t file_id, int16_t record_id, uint32_t size) {
  for (int i = 0; i < loaded_count(table); ++i) {
    LoadedEntry& entry = table.loaded[i];
    if (entry.instance == instance && entry.file_id == file_id && entry.record_id == record_id) entry.size = size;
  }
}

uint64_t loaded_bytes(const SharedTable& table) {
  // 64 bits, because the 32-bit sizes of up to 400 entries can add up to more than 32 bits hold.
  uint64_t total = 0;
  for (int i = 0; i < loaded_count(table); ++i) total += table.loaded[i].size;
  return total;
}

int sweep_dead_owners(SharedTable& table) {
  int swept = 0;
  for (int i = file_count(table) - 1; i >= 0; --i) {
    if (process_alive(table.files[i].owner_pid)) continue;
    remove_loaded_of_file(table, table.files[i].file_id);
    remove_file(table, i);
    ++swept;
  }
  // Catches entries whose file was not in the list at all, which the loop over files cannot reach.
  for (int i = loaded_count(table) - 1; i >= 0; --i)
    if (find_file(table, table.loaded[i].file_id) < 0) remove_loaded_at(table, i);
  // Writes the clamped counts back, so a count that was out of bounds is put right in the table
  // itself.
  table.file_count = static_cast<uint16_t>(file_count(table));
  table.loaded_count = static_cast<uint16_t>(loaded_count(table));
  return swept;
}

}  // namespace kmrres
