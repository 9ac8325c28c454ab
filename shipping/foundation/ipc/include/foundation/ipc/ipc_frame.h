// One message on a connection: a 4-byte little-endian payload length, then the payload. The
// same on every kind of connection; a length of 0 is a valid empty message.
//
// Reads and writes are exact-length loops over a FrameChannel, so a frame may arrive in any
// number of pieces. On a message pipe a reader takes each message whole in one receive instead:
// the message tells its size, so no read of the length comes first; a message that runs past
// the end of its frame is refused, as no writer of this system sends one. A reader takes no
// payload longer than the payload limit: peers announce lengths, and a length is no reason to
// reserve memory. A refused or broken frame leaves the connection out of step; its owner closes
// that connection and goes on serving the others.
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
  virtual uint32_t read(void* buffer, uint32_t size, uint32_t* got) = 0;
  // Writes all size bytes: 0 or the error.
  virtual uint32_t write(const void* buffer, uint32_t size) = 0;
  // An error after which the bytes read still count (more data on a message pipe).
  virtual bool read_goes_on(uint32_t error) const = 0;
  // An error of the length read that means the peer has gone (a reset socket).
  virtual bool read_means_closed(uint32_t error) const = 0;
  // Whether the transport keeps message boundaries, so that read_whole may be used.
  virtual bool takes_whole_messages() const = 0;
  // Takes one whole message: 0 or the error (also for a message longer than size), *got its
  // size (0 with 0: the peer closed).
  virtual uint32_t read_whole(void* buffer, uint32_t size, uint32_t* got) = 0;
};

// Where a frame's payload goes once its length is known: room for that many bytes, or null to
// refuse the length.
using FramePayloadRoom = std::function<char*(uint32_t length)>;

void frame_put_length(uint32_t length, unsigned char out[kFrameLengthBytes]);
uint32_t frame_get_length(const unsigned char bytes[kFrameLengthBytes]);

// Reads the 4 length bytes.
FrameResult frame_read_length(FrameChannel& channel, uint32_t* length);
// Reads exactly size bytes, asking for at most chunk bytes at a time (0: no limit).
FrameResult frame_read_exact(FrameChannel& channel, void* buffer, uint32_t size, uint32_t chunk);
// Reads one frame: whole messages where the channel takes them (the first into a buffer the
// reading thread keeps, the rest straight into the payload), else the length and then exactly
// the payload.
FrameResult frame_read(FrameChannel& channel, const FramePayloadRoom& room);
// Writes the length, then the payload in pieces of at most chunk bytes (0: one write).
FrameResult frame_write(FrameChannel& channel, const void* payload, uint32_t length, uint32_t chunk);

}  // namespace foundation
