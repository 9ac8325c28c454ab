// Exact-length frame transfers over a channel.
#include "foundation/ipc/ipc_frame.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace foundation {

void frame_put_length(uint32_t length, unsigned char out[kFrameLengthBytes]) {
  for (uint32_t i = 0; i < kFrameLengthBytes; ++i) out[i] = static_cast<unsigned char>(length >> (8 * i));
}

uint32_t frame_get_length(const unsigned char bytes[kFrameLengthBytes]) {
  uint32_t length = 0;
  for (uint32_t i = 0; i < kFrameLengthBytes; ++i) length |= uint32_t{bytes[i]} << (8 * i);
  return length;
}

bool frame_length_allowed(uint64_t length) { return length <= frame_payload_limit(); }

FrameResult frame_read_length(FrameChannel& channel, uint32_t* length) {
  *length = 0;
  unsigned char bytes[kFrameLengthBytes];
  uint32_t have = 0;
  while (have < kFrameLengthBytes) {
    uint32_t got = 0;
    uint32_t error = channel.read(bytes + have, kFrameLengthBytes - have, &got);
    if (error != 0 && !channel.read_goes_on(error)) {
      return have == 0 && got == 0 && channel.read_means_closed(error) ? FrameResult::kClosed : FrameResult::kError;
    }
    if (got == 0) return have == 0 ? FrameResult::kClosed : FrameResult::kError;
    have += got;
  }
  *length = frame_get_length(bytes);
  return FrameResult::kOk;
}

FrameResult frame_read_exact(FrameChannel& channel, void* buffer, uint32_t size, uint32_t chunk) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  uint32_t have = 0;
  while (have < size) {
    uint32_t want = size - have;
    if (chunk != 0) want = std::min(want, chunk);
    uint32_t got = 0;
    uint32_t error = channel.read(bytes + have, want, &got);
    if ((error != 0 && !channel.read_goes_on(error)) || got == 0 || got > want) return FrameResult::kError;
    have += got;
  }
  return FrameResult::kOk;
}

namespace {


FrameResult read_exact_frame(FrameChannel& channel, const FramePayloadRoom& room) {
  uint32_t length = 0;
  FrameResult result = frame_read_length(channel, &length);
  if (result != FrameResult::kOk) return result;
  char* payload = room(length);
  if (payload == nullptr) return FrameResult::kError;
  return frame_read_exact(channel, payload, length, 0);
}

FrameResult read_frame_of_messages(FrameChannel& channel, const FramePayloadRoom& room) {
  // Room for one whole message; not thread-local, since the sanitizers' leak check cannot walk the
  // dynamic thread storage of a library loaded at run time.
  const auto message_room = std::make_unique_for_overwrite<unsigned char[]>(kFrameMessageBytes);
  unsigned char* message = message_room.get();
  unsigned char header[kFrameLengthBytes];
  uint32_t header_have = 0;
  char* payload = nullptr;
  bool length_known = false;
  uint32_t length = 0, have = 0;
  while (!length_known || have < length) {
    // Once the length is known, a message holds nothing but payload: it goes straight there, and
    // one longer than what is due fails the read.
    const bool straight = length_known;
    unsigned char* into = straight ? reinterpret_cast<unsigned char*>(payload) + have : message;
    uint32_t got = 0;
    uint32_t error = channel.read_whole(into, straight ? length - have : kFrameMessageBytes, &got);
    if (error != 0 || got == 0) {
      const bool nothing_yet = header_have == 0 && got == 0;
      return nothing_yet && (error == 0 || channel.read_means_closed(error)) ? FrameResult::kClosed
                                                                              : FrameResult::kError;
    }
    const unsigned char* at = into;
    if (!length_known) {
      const uint32_t take = std::min(kFrameLengthBytes - header_have, got);
      std::memcpy(header + header_have, at, take);
      header_have += take;
      at += take;
      got -= take;
      if (header_have < kFrameLengthBytes) continue;
      length = frame_get_length(header);
      payload = room(length);
      if (payload == nullptr) return FrameResult::kError;
      length_known = true;
    }
    if (got > length - have) return FrameResult::kError;
    if (!straight && got > 0) std::memcpy(payload + have, at, got);
    have += got;
  }
  return FrameResult::kOk;
}

}  // namespace

FrameResult frame_read(FrameChannel& channel, const FramePayloadRoom& room) {
  return channel.takes_whole_messages() ? read_frame_of_messages(channel, room) : read_exact_frame(channel, room);
}

FrameResult frame_write(FrameChannel& channel, const void* payload, uint32_t length, uint32_t chunk) {
  unsigned char header[kFrameLengthBytes];
  frame_put_length(length, header);
  if (channel.write(header, kFrameLengthBytes) != 0) return FrameResult::kError;
  const auto* bytes = static_cast<const unsigned char*>(payload);
  uint32_t sent = 0;
  while (sent < length) {
    uint32_t piece = length - sent;
    if (chunk != 0) piece = std::min(piece, chunk);
    if (channel.write(bytes + sent, piece) != 0) return FrameResult::kError;
    sent += piece;
  }
  return FrameResult::kOk;
}

}  // namespace foundation
