// Helpers shared by the kit's tests: hex and random bytes, a scratch directory, an allocator that
// fails on request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kit/kit_memory.h"

namespace paykit_test {

std::vector<std::uint8_t> from_hex(const std::string& hex);
std::string to_hex(const std::uint8_t* bytes, std::size_t length);
inline std::string to_hex(const std::vector<std::uint8_t>& bytes) { return to_hex(bytes.data(), bytes.size()); }

// A generator seeded from getrandom; the seed is printed so a failing case can be replayed.
std::mt19937_64& random_engine();
std::vector<std::uint8_t> random_bytes(std::size_t length);

// A fresh directory under /tmp, removed with everything in it at the end of the scope.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& content);

// Sets the kit's reply limit (MAXREPLY in the registry of REGISTRY_DIR) for the scope; 0 removes
// the value, so that the default applies.
class ReplyLimitSetting {
 public:
  explicit ReplyLimitSetting(std::uint32_t bytes);
  ~ReplyLimitSetting();
  ReplyLimitSetting(const ReplyLimitSetting&) = delete;
  ReplyLimitSetting& operator=(const ReplyLimitSetting&) = delete;
};

// Lets the first `allowed` kit allocations succeed and fails every one after, while in scope.
class FailingAllocator {
 public:
  explicit FailingAllocator(int allowed);
  ~FailingAllocator();
  bool failed() const;

 private:
  paykit::KitMemoryOverride restore_;
};

// Runs body with 0, 1, 2, ... allocations allowed until it runs without an injected failure;
// body is given the allowance and whether this run succeeded. Returns the number of runs.
template <typename Body>
int for_each_allocation_failure(Body body) {
  for (int allowed = 0;; ++allowed) {
    bool failed;
    {
      FailingAllocator allocator(allowed);
      body(allowed);
      failed = allocator.failed();
    }
    if (!failed) return allowed + 1;
  }
}

}  // namespace paykit_test
