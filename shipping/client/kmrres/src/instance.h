// One process's instance of the resource manager: its files, their record indexes and loaded
// data, and its hold on the shared table. Every operation runs under the shared mutex.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kmrres/resources.h"
#include "resource_file.h"
#include "table_link.h"

namespace kmrres {

class Instance {
 public:
  // Attaches to the shared table (clearing what processes that died left in it) and takes the
  // next instance id.
  Instance(ResourceMessageCallback callback, uint32_t flags);
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  uint32_t id() const { return id_; }
  // Takes this instance's files and loaded resources out of the table and frees them.
  void end();

  uint32_t is_logged(const char* path);
  uint32_t log(const char* path);
  [[nodiscard]] bool clear(uint32_t file_id);
  [[nodiscard]] bool use(uint32_t file_id);
  [[nodiscard]] bool hide(uint32_t file_id);
  [[nodiscard]] bool show(uint32_t file_id);
  [[nodiscard]] bool protect(uint32_t file_id);

  bool exists(int16_t id);
  bool is_huge(int16_t id);
  bool in_use(int16_t id);
  uint32_t size_of(int16_t id);
  void* get(int16_t id);
  [[nodiscard]] bool preload(int16_t id);
  [[nodiscard]] bool release(int16_t id);
  [[nodiscard]] bool save(int16_t id);
  void* resize(int16_t id, uint32_t size);
  [[nodiscard]] bool add(uint32_t file_id, int16_t id, const void* data, uint32_t size, bool huge);
  [[nodiscard]] bool remove(int16_t id);

 private:
  struct LoggedFile {
    uint32_t id = 0;
    std::string native_path;
    int fd = -1;
    std::vector<IndexEntry> index;
  };
  struct Found {
    LoggedFile* file;
    size_t position;
    IndexEntry& entry() const { return file->index[position]; }
  };
  class Locked;

  std::optional<Found> lookup(int16_t id);
  LoggedFile* own_file(uint32_t file_id);
  // Sets or clears bits of the file's flags in the table; false for a file not ours.
  [[nodiscard]] bool change_flags(uint32_t file_id, uint8_t set, uint8_t clear);
  void open_file(LoggedFile& file, const char* code);
  void close_file(LoggedFile& file);
  void load(LoggedFile& file, IndexEntry& entry);
  void free_data(LoggedFile& file, IndexEntry& entry);
  // Frees unused loaded data of this instance until size more bytes fit the memory limit.
  void make_room(uint64_t size);
  bool free_one_unused();
  void drop_file(uint32_t file_id);
  void update_count(const LoggedFile& file);
  void rewrite(LoggedFile& file, const FileEdit& edit, const char* code);

  ResourceMessageCallback callback_;
  bool count_uses_;
  std::unique_ptr<TableLink> link_;
  uint32_t id_ = 0;
  std::map<uint32_t, LoggedFile> files_;
};

}  // namespace kmrres
