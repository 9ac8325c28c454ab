// The blocks of a file as the file holds them, kept in memory between operations so that reads
// of slots and nodes need no system call: up to a fixed number of 4 KB blocks, replaced by a
// clock. Writes to the file copy their bytes into the blocks it holds; a file that someone else
// may have changed forgets them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace recfile {

class BlockCache {
 public:
  static constexpr size_t kBlock = 4096;
  static constexpr size_t kMaxBlocks = 8192;  // 32 MB

  // Blocks start at base, where the slots or nodes begin: the headers before it are read as they
  // are each time.
  explicit BlockCache(uint64_t base) : base_(base) {}

  // Reads length bytes at offset, through the blocks; false when the file holds fewer.
  bool read(int fd, void* bytes, size_t length, uint64_t offset);
  // The file now holds these bytes at offset.
  void wrote(const void* bytes, size_t length, uint64_t offset);
  void forget();

 private:
  struct Block {
    uint64_t number = 0;
    size_t valid = 0;  // bytes the file held in it (less at its end)
    bool used = false;
    std::unique_ptr<uint8_t[]> bytes;
  };
  Block* load(int fd, uint64_t number);

  uint64_t base_;
  std::vector<Block> blocks_;
  std::unordered_map<uint64_t, size_t> where_;  // block number -> index in blocks_
  size_t hand_ = 0;
};

}  // namespace recfile
