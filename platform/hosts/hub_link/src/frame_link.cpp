#include "platform/hosts/frame_link.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "platform/hosts/token_frames.h"
#include "platform/ipc.h"
#include "platform/os.h"
#include "platform/win_errors.h"

namespace platform::hosts {
namespace {

uint32_t length_of(const std::string& bytes) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[0])) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[3])) << 24;
}

}  // namespace

bool FrameLink::write(const std::string& payload) {
  if (handle_ < 0) return false;
  const std::string frame = frame_of(payload);
  if (kind_ == kSocket) return write_all(handle_, frame.data(), frame.size());
  uint32_t written = 0;
  return pipe_write(handle_, frame.data(), static_cast<uint32_t>(frame.size()), &written) == 0 &&
         written == frame.size();
}

size_t FrameLink::read_some(char* buffer, size_t size) {
  if (kind_ == kSocket) {
    for (;;) {
      ssize_t n = os().recv(handle_, buffer, size, 0);
      if (n < 0 && errno == EINTR) continue;
      return n > 0 ? static_cast<size_t>(n) : 0;
    }
  }
  uint32_t got = 0;
  uint32_t error = pipe_read(handle_, buffer, static_cast<uint32_t>(size), &got);
  if (error != 0 && error != win::ERROR_MORE_DATA) return 0;
  return got;
}

bool FrameLink::read(std::string* payload, const std::atomic<bool>* stop) {
  if (handle_ < 0) return false;
  char buffer[65536];
  while (pending_.size() < 4 || pending_.size() < 4 + static_cast<size_t>(length_of(pending_))) {
    if (pending_.size() >= 4 && length_of(pending_) > kMaxFramePayload) return false;
    if (stop != nullptr) {
      pollfd ready = {handle_, POLLIN, 0};
      int n = ::poll(&ready, 1, 200);
      if (*stop) return false;
      if (n == 0 || (n < 0 && errno == EINTR)) continue;
    }
    size_t got = read_some(buffer, sizeof buffer);
    if (got == 0) return false;
    pending_.append(buffer, got);
  }
  const size_t length = length_of(pending_);
  *payload = pending_.substr(4, length);
  pending_.erase(0, 4 + length);
  return true;
}

void FrameLink::close() {
  if (handle_ < 0) return;
  if (kind_ == kSocket) {
    os().close(handle_);
  } else {
    pipe_close(handle_);
  }
  handle_ = -1;
  pending_.clear();
}

}  // namespace platform::hosts
