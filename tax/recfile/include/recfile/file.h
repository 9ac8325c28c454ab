// The physical file layer: one data file of fixed-length slots, or one index file holding up to
// max_trees B-trees side by side, with their free lists, the clean/dirty mark and a node cache.
//
// An open file is an OpenFile (the master handle: descriptor, header copy, access flags, lock
// state) owning one TreeHandle per tree slot; a data file has a single handle, tree 0. The B-tree
// and keyed-file layers work through these handles. Functions give 0 or a count on success and -1
// on failure, after recording the error (error.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recfile/format.h"

namespace recfile {

enum AccessFlag : uint16_t {
  kUpdate = 0x01,
  kReadOnly = 0x02,
  kWriteThrough = 0x04,
  kKeepClean = 0x08,
  kRecordLocks = 0x10,
  kExclusive = 0x40,
  kShared = 0x80,
};

enum CacheKind : int { kCacheDefault = 0, kCacheOwn = 1, kCacheShared = 2 };

class NodeCache;
class Change;
class BlockCache;
struct OpenFile;

struct TreeHandle {
  OpenFile* file = nullptr;
  uint16_t index = 0;                // tree slot; 0 is the master (and the only one of a data file)
  std::vector<uint32_t> path;        // node offsets from the root down to the current entry
  std::vector<uint8_t> current_key;  // key_length bytes: where the tree is positioned
  uint16_t caller_key_length = 0;    // key bytes handed back to callers
  uint16_t compare_offset = 0;       // 4 when the tie-breaker leads the key
  uint16_t capacity = 0;             // 2 x order
  bool structure_changed = false;    // this handle added a node since it last positioned
  std::vector<std::vector<uint8_t>> node_areas;  // node images of the operation under way, reused
  int areas_in_use = 0;
  int cache_kind = kCacheOwn;
  std::unique_ptr<NodeCache> own_cache;
  NodeCache* cache = nullptr;

  TreeHandle();
  ~TreeHandle();
  FileHeader& header();
  const FileHeader& header() const;
};

struct OpenFile {
  int fd = -1;
  std::string name;
  std::vector<FileHeader> headers;  // copy of the whole header area; [0] is the master header
  uint16_t access = kShared;
  bool lock_held = false;           // an operation of this handle is under way
  bool os_locked = false;           // ... under the byte-0 file lock (shared files)
  bool owns = false;                // holds the owner lock of an exclusive open
  bool wrote = false;               // changed since the open: synced at the close
  uint16_t seen_change = 0;         // compared with change_count to notice changes
  uint32_t header_area_size = kHeaderSize;
  std::vector<std::unique_ptr<TreeHandle>> trees;
  std::unique_ptr<Change> change;   // the journaled change under way; files opened by flen_open
  std::unique_ptr<BlockCache> blocks;  // the file's blocks as read; files opened by flen_open
  // The files whose changes are committed together with this one's (the parts of a keyed file);
  // none: the file alone.
  std::shared_ptr<std::vector<OpenFile*>> group;

  OpenFile();
  ~OpenFile();  // closes a descriptor that flen_close did not
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  FileHeader& master() { return headers[0]; }
  const FileHeader& master() const { return headers[0]; }
  bool is_data() const { return headers[0].kind == kKindDataFile; }
  bool shared() const { return (access & kShared) != 0; }
  bool read_only() const { return (access & kReadOnly) != 0; }
  // An exclusive writer: its changes are journaled in batches, committed together.
  bool batched() const { return !shared() && !read_only() && change != nullptr; }
  TreeHandle& data() { return *trees[0]; }
};

using FilePtr = std::unique_ptr<OpenFile>;

// Makes a new file: a data file when kind is 6 (size = slot size, record length + 4), else an
// index file with max_trees slots whose tree 0 gets key length size and the kind's flags.
int flen_create(const char* name, uint16_t size, uint16_t kind, uint16_t user_header_size, uint16_t max_trees);
FilePtr flen_open(const char* name, uint16_t access);
int flen_close(FilePtr file);  // always frees; -1 when a write or the close failed
int flen_flush(OpenFile& file);
int flen_add_tree(OpenFile& file, uint16_t key_length, uint16_t flags);  // the tree's number
int flen_read_user_header(OpenFile& file, void* buffer);                 // no buffer: the size
int flen_write_user_header(OpenFile& file, const void* buffer);
int64_t flen_alloc_unit(TreeHandle& tree);  // record number or node offset
int flen_free_unit(TreeHandle& tree, uint32_t unit);
int flen_read_unit(TreeHandle& tree, uint32_t unit, uint8_t* buffer);  // block_size bytes
int flen_write_unit(TreeHandle& tree, uint32_t unit, const uint8_t* buffer);
int64_t flen_used_count(TreeHandle& tree);
int flen_set_cache(TreeHandle* tree, int kind, int pages);  // no tree: the defaults
int btree_order(int order);                                  // 0 queries

// Header area I/O of the file layer, used by the lock layer's refresh and release.
int write_header(OpenFile& file, uint16_t state);
int read_header(OpenFile& file, uint64_t* file_size = nullptr);  // the file's size then

// Node access for the B-tree layer: through the tree's cache, always from the file when shared.
int read_node(TreeHandle& tree, uint32_t offset, uint8_t* buffer);
int write_node(TreeHandle& tree, uint32_t offset, const uint8_t* buffer);

}  // namespace recfile
