// One message on a connection: a 4-byte little-endian payload length, then the payload. The
// same on every kind of connection; a length of 0 is a valid empty message.
//
// Reads and writes are exact-length loops over a FrameChannel, so a frame may arrive in any
// number of pieces. On a message pipe a reader takes each message whole in one receive instead:
// the message tells its size, so no read of the length comes first; a message that runs past
// the end of its frame is refused, as no writer of this system sends one. On a stream that can
// take bytes back, a reader takes what has come in one receive and gives back what belongs to
// the next frame. A reader that keeps a buffer of its own for whole frames (a token list keeps 4
// spare bytes ahead of its items) lets the frame land there, so that the payload is not copied;
// only what runs past the buffer is. A reader takes no payload longer than the payload limit:
// peers announce lengths, and a length is no reason to reserve memory. A refused or broken frame
// leaves the connection out of step; its owner closes that connection and goes on serving the
// others.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/ipc.h"

namespace foundation {

enum class FrameResult : uint16_t {
  kOk = 0,
  kError = 1,   // a failed transfer, a frame cut short, or a length above the limit
  kClosed = 2,  // the peer closed the connection before any byte of the length
};

inline constexpr uint32_t kFrameLengthBytes = 4;
inline constexpr uint64_t kDefaultFramePayloadLimit = 16 * 1024 * 1024;
// What a whole-message read needs room for: the longest message a pipe write sends as one.
inline constexpr uint32_t kFrameMessageBytes = platform::kMaxPipeMessage;

// The largest payload a reader accepts: the DWORD value "MAXPAYLOAD" of HKEY_LOCAL_MACHINE
// "Software\Dravenport" when it is above 0, else 16 MiB. Read once per process.
uint64_t frame_payload_limit();
// The setting as the registry holds it now.
uint64_t read_frame_payload_limit();
bool frame_length_allowed(uint64_t length);

// One end of a connection as the framing uses it.
class FrameChannel {
 public:
  virtual ~FrameChannel() = default;
  // Reads up to size bytes: 0 or the error, *got the bytes that came (0 with 0: the peer closed).
  [[nodiscard]] virtual uint32_t read(void* buffer, uint32_t size, uint32_t* got) = 0;
  // Writes all size bytes: 0 or the error.
  [[nodiscard]] virtual uint32_t write(const void* buffer, uint32_t size) = 0;
  // An error after which the bytes read still count (more data on a message pipe).
  virtual bool read_goes_on(uint32_t error) const = 0;
  // An error of the length read that means the peer has gone (a reset socket).
  virtual bool read_means_closed(uint32_t error) const = 0;
  // Whether the transport keeps message boundaries, so that read_whole may be used.
  virtual bool takes_whole_messages() const = 0;
  // Takes one whole message: 0 or the error (also for a message longer than size), *got its
  // size (0 with 0: the peer closed).
  [[nodiscard]] virtual uint32_t read_whole(void* buffer, uint32_t size, uint32_t* got) = 0;
  // The same, the message's first size bytes into buffer and the rest into overflow. By default
  // through read_whole and a buffer of both sizes.
  [[nodiscard]] virtual uint32_t read_whole_split(void* buffer, uint32_t size, void* overflow, uint32_t overflow_size, uint32_t* got);
  // Reads at least 1 and up to size bytes, more than the `due` bytes that are sure to be the
  // reader's only where give_back can return them. By default the plain read of `due` bytes.
  [[nodiscard]] virtual uint32_t read_ahead(void* buffer, uint32_t size, uint32_t due, uint32_t* got);
  // Returns bytes read ahead past the frame, for the next read: 0 or the error. By default
  // nothing was read ahead and nothing can be returned.
  [[nodiscard]] virtual uint32_t give_back(const void* bytes, uint32_t size);
};

// Where a frame's payload goes once its length is known: room for that many bytes, or null to
// refuse the length.
using FramePayloadRoom = std::function<char*(uint32_t length)>;

// A reader's own buffer for whole frames: the 4 length bytes, then the payload. With one, the
// room a reader gives for the payload is this buffer's after the length bytes, grown or moved
// with what it held.
struct FrameLanding {
  char* area = nullptr;
  uint32_t size = 0;  // at least kFrameLengthBytes
};

void frame_put_length(uint32_t length, unsigned char out[kFrameLengthBytes]);
uint32_t frame_get_length(const unsigned char bytes[kFrameLengthBytes]);

// Reads exactly size bytes, asking for at most chunk bytes at a time (0: no limit).
[[nodiscard]] FrameResult frame_read_exact(FrameChannel& channel, void* buffer, uint32_t size, uint32_t chunk);
// Reads one frame: whole messages where the channel takes them (the first into the landing
// area, what runs past it into a buffer of the reading thread's stack, the rest straight into
// the payload), else what has come and then exactly the rest of the payload.
[[nodiscard]] FrameResult frame_read(FrameChannel& channel, const FramePayloadRoom& room, FrameLanding landing = {});
// Writes the length, then the payload in pieces of at most chunk bytes (0: one write).
[[nodiscard]] FrameResult frame_write(FrameChannel& channel, const void* payload, uint32_t length, uint32_t chunk);

}  // namespace foundation
