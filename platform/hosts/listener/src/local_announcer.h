// Posting an announcement to the servers of this machine as they receive it: the text in the
// shared memory "KESMOOR_ANNOUNCE<n>" (2049 bytes), and a datagram of three little-endian 32-bit
// fields {the atom of "KESMOOR_ANNOUNCE", the kind, n (0 without text)} to every server's
// socket ".announce-<pid>" in the pipe directory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class FileMapping;
}

namespace platform::hosts {

class LocalAnnouncer {
 public:
  LocalAnnouncer();
  ~LocalAnnouncer();
  LocalAnnouncer(const LocalAnnouncer&) = delete;
  LocalAnnouncer& operator=(const LocalAnnouncer&) = delete;

  // The number of servers reached; -1 when the text could not be put in shared memory.
  int post(uint32_t kind, const std::string* text);

 private:
  static constexpr int kKeptTexts = 16;  // a server reads a text soon; older ones are let go

  uint16_t atom_ = 0;
  uint32_t next_ = 0;
  std::unique_ptr<FileMapping> texts_[kKeptTexts];
};

}  // namespace platform::hosts
