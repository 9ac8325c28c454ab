// Changes to the shared table's lists, each keeping the counts within their bounds. The caller
// holds the mutex.
#pragma once

#include <cstdint>

#include "shared_table.h"

namespace kmrres {

// The position of a file id in the file list, or -1.
int find_file(const SharedTable& table, uint32_t file_id);
// The position of the file logged under this path by anyone (letters compared without regard to
// case), or -1.
int find_path(const SharedTable& table, const char* path);
// Puts a new entry first; the list must have room.
void insert_first(SharedTable& table, const FileEntry& entry);
void move_first(SharedTable& table, int position);
void remove_file(SharedTable& table, int position);

// Adds a loaded-resource entry; false when the list is full.
[[nodiscard]] bool add_loaded(SharedTable& table, uint32_t instance, uint32_t file_id, int16_t record_id, uint32_t size);
void remove_loaded(SharedTable& table, uint32_t instance, uint32_t file_id, int16_t record_id);
void remove_loaded_of_file(SharedTable& table, uint32_t file_id);
void resize_loaded(SharedTable& table, uint32_t instance, uint32_t file_id, int16_t record_id, uint32_t size);
// The bytes that all loaded entries count.
uint64_t loaded_bytes(const SharedTable& table);

// Takes out the files of processes that no longer run, with their loaded resources, and loaded
// entries whose file is gone. Gives the number of files taken out.
int sweep_dead_owners(SharedTable& table);

}  // namespace kmrres
