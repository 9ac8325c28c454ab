// One end of a connection that carries frames: a named pipe of the platform (a message pipe) or
// a stream socket. Reads gather a frame from as many pieces as it comes in.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace platform::hosts {

class FrameLink {
 public:
  enum Kind : uint16_t { kPipe = 1, kSocket = 2 };

  FrameLink() = default;
  FrameLink(Kind kind, int handle) : kind_(kind), handle_(handle) {}

  bool open() const { return handle_ >= 0; }
  // The whole frame of the payload; false when it could not be written.
  bool write(const std::string& payload);
  // The next frame's payload; false when the other end has gone, a frame is broken or longer than
  // kMaxFramePayload, or stop was set (checked every 200 ms while nothing comes).
  bool read(std::string* payload, const std::atomic<bool>* stop = nullptr);
  void close();

 private:
  // Up to size bytes as they come: 0 when the other end has gone or on an error.
  size_t read_some(char* buffer, size_t size);

  Kind kind_ = kPipe;
  int handle_ = -1;
  std::string pending_;  // bytes read past the last frame
};

}  // namespace platform::hosts
