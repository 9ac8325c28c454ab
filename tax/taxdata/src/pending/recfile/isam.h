// TEMPORARY: the keyed record file operations until the library lands on main.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
namespace recfile {
// Declares keyed access to record files through a handle owned by IsamPtr: a key is selected, then
// a read fills the caller's buffer, which for the equal read also brings in the key value.
struct KeyDescEntry {
  int16_t offset;
  int16_t length;
  uint16_t flags;
};
struct IsamFile;
struct IsamDeleter {
  void operator()(IsamFile*) const;
};
using IsamPtr = std::unique_ptr<IsamFile, IsamDeleter>;
int isam_create(const char* name, uint16_t record_length, const KeyDescEntry* keys);
IsamPtr isam_open(const char* name, uint16_t access);
// Takes the pointer by value, so the caller must move its handle in and no longer owns it
// afterwards.
int isam_close(IsamPtr file);
int isam_add(IsamFile& file, uint8_t* record);
int isam_read_first(IsamFile& file, uint8_t* buffer);
int isam_read_next(IsamFile& file, uint8_t* buffer);
int isam_read_key(IsamFile& file, uint8_t* buffer, int mode);
// Callers treat a negative result as failure, 0 as no such record and a positive one as found.
int isam_read_equal(IsamFile& file, uint8_t* buffer);
int isam_read_nearest(IsamFile& file, uint8_t* buffer);
int isam_select_key(IsamFile& file, int key);
int isam_set_buffers(IsamFile* file, int key, int kind, int pages);
int isam_record_length(const IsamFile& file);
int isam_last_status(const IsamFile& file);
uint8_t* isam_alloc_record(const IsamFile* file, size_t size);
void isam_free_record(uint8_t* record);
bool isam_file_exists(const char* name);
int isam_delete_files(const char* name);
}  // namespace recfile
