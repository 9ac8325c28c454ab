// TEMPORARY: the keyed record file operations until the library lands on main.
#pragma once
#include <cstdint>
namespace recfile {
struct IsamFile;
struct KeySegment {
  int16_t offset;
  int16_t length;
  uint16_t flags;
};
int isam_create(const char* name, int record_length, const KeySegment* keys);
IsamFile* isam_open(const char* name, int access);
int isam_close(IsamFile* file);
int isam_add(IsamFile* file, char* record);
int isam_read_first(IsamFile* file, char* buffer);
int isam_read_next(IsamFile* file, char* buffer);
int isam_read_key(IsamFile* file, char* buffer, int mode);
int isam_read_equal(IsamFile* file, char* buffer);
int isam_read_nearest(IsamFile* file, char* buffer);
int isam_select_key(IsamFile* file, int key);
int isam_set_buffers(IsamFile* file, int key, int kind, int pages);
int isam_record_length(IsamFile* file);
int isam_last_status(IsamFile* file);
char* isam_alloc_record(IsamFile* file, int size);
void isam_free_record(char* buffer);
bool isam_file_exists(const char* name);
int isam_delete_files(const char* name);
}  // namespace recfile
