// The table that every instance on the machine shares: logged files, most recently logged or used
// first, and the resources loaded from them, in one named mapping of 19668 bytes.
//
// Addresses and file handles belong to the process that logged a file; the table keeps only what
// other processes can use: ids, the owner (instance and process), counts, flags and the path.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kmrres {

inline constexpr const char* kTableName = "kmrrmsm";
inline constexpr const char* kMutexName = "kmrrmsms";
inline constexpr uint16_t kLayoutVersion = 3;
inline constexpr int kMaxFiles = 50;
inline constexpr int kMaxLoaded = 400;
inline constexpr size_t kPathField = 261;
inline constexpr size_t kMaxPathLength = kPathField - 1;  // the field ends with a NUL
inline constexpr uint32_t kDefaultMemoryLimit = 262144;
inline constexpr uint32_t kLockWaitMs = 60000;

inline constexpr uint8_t kFileVisible = 0x01;
inline constexpr uint8_t kFileLoggedMark = 0x02;  // cleared on logging

#pragma pack(push, 1)

struct FileEntry {
  uint32_t file_id;
  uint32_t owner;        // instance id
  uint32_t owner_pid;    // process of the owner, for finding entries of processes that died
  uint16_t index_count;
  uint8_t flags;
  uint8_t reserved;
  int32_t handle;        // the owner's descriptor of the open file, or -1 while closed
  char path[kPathField];
};

struct LoadedEntry {
  uint32_t instance;
  uint32_t file_id;
  int16_t record_id;
  uint32_t size;  // bytes of loaded data, counted against the memory limit
};

struct SharedTable {
  FileEntry files[kMaxFiles];
  uint16_t file_count;
  uint32_t last_file_id;
  uint16_t version;
  uint32_t last_instance_id;
  uint32_t memory_limit;
  LoadedEntry loaded[kMaxLoaded];
  uint16_t loaded_count;
};

#pragma pack(pop)

static_assert(sizeof(FileEntry) == 281);
static_assert(sizeof(LoadedEntry) == 14);
static_assert(offsetof(SharedTable, file_count) == 14050);
static_assert(offsetof(SharedTable, version) == 14056);
static_assert(offsetof(SharedTable, memory_limit) == 14062);
static_assert(offsetof(SharedTable, loaded) == 14066);
static_assert(sizeof(SharedTable) == 19668);

}  // namespace kmrres
