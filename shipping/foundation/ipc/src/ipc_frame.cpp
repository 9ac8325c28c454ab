// Exact-length frame transfers over a channel.
#include "foundation/ipc/ipc_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace foundation {
namespace {

// give_back's error on a channel that read nothing ahead.
constexpr uint32_t kCannotGiveBack = 0xFFFFFFFF;

}  // namespace

void frame_put_length(uint32_t length, unsigned char out[kFrameLengthBytes]) {
  for (uint32_t i = 0; i < kFrameLengthBytes; ++i) out[i] = static_cast<unsigned char>(length >> (8 * i));
}

uint32_t frame_get_length(const unsigned char bytes[kFrameLengthBytes]) {
  uint32_t length = 0;
  for (uint32_t i = 0; i < kFrameLengthBytes; ++i) length |= uint32_t{bytes[i]} << (8 * i);
  return length;
}

bool frame_length_allowed(uint64_t length) { return length <= frame_payload_limit(); }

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

uint32_t FrameChannel::read_whole_split(void* buffer, uint32_t size, void* overflow, uint32_t overflow_size,
                                        uint32_t* got) {
  std::vector<unsigned char> whole(size_t{size} + overflow_size);
  const uint32_t error = read_whole(whole.data(), static_cast<uint32_t>(whole.size()), got);
  const uint32_t first = std::min(*got, size);
  if (first > 0) std::memcpy(buffer, whole.data(), first);
  if (*got > first) std::memcpy(overflow, whole.data() + first, *got - first);
  return error;
}

uint32_t FrameChannel::read_ahead(void* buffer, uint32_t, uint32_t due, uint32_t* got) { return read(buffer, due, got); }

uint32_t FrameChannel::give_back(const void*, uint32_t size) { return size == 0 ? 0 : kCannotGiveBack; }

namespace {

// Where a frame lands when its reader keeps no buffer for it: the length alone.
struct HeaderOnly {
  char bytes[kFrameLengthBytes];
  FrameLanding landing() { return {bytes, kFrameLengthBytes}; }
};

// The frame's first bytes land in the area, whose first 4 are the length. The payload bytes that
// landed stand in front of the room (the landing area's own, or copied there when the area held
// only the length); the rest is read exactly.
FrameResult read_exact_frame(FrameChannel& channel, const FramePayloadRoom& room, FrameLanding landing) {
  uint32_t have = 0;
  while (have < kFrameLengthBytes) {
    uint32_t got = 0;
    uint32_t error = channel.read_ahead(landing.area + have, landing.size - have, kFrameLengthBytes - have, &got);
    if (error != 0 && !channel.read_goes_on(error)) {
      return have == 0 && got == 0 && channel.read_means_closed(error) ? FrameResult::kClosed : FrameResult::kError;
    }
    if (got == 0) return have == 0 ? FrameResult::kClosed : FrameResult::kError;
    have += got;
  }
  const uint32_t length = frame_get_length(reinterpret_cast<unsigned char*>(landing.area));
  const uint32_t landed = have - kFrameLengthBytes;
  // What came past the frame belongs to the next one; it must go back before the room moves it.
  if (landed > length) {
    if (channel.give_back(landing.area + kFrameLengthBytes + length, landed - length) != 0) return FrameResult::kError;
    have = kFrameLengthBytes + length;
  }
  char* payload = room(length);
  if (payload == nullptr) return FrameResult::kError;
  const uint32_t taken = have - kFrameLengthBytes;
  return frame_read_exact(channel, payload + taken, length - taken, 0);
}

FrameResult read_frame_of_messages(FrameChannel& channel, const FramePayloadRoom& room, FrameLanding landing) {
  // What runs past the landing area until the length is known: at most one message, which this
  // layer's writers never make longer than kFrameMessageBytes. On the stack, where it costs
  // nothing while no message runs past the area (a thread-local one would escape the sanitizers'
  // leak check, which cannot walk the thread storage of a library loaded at run time).
  unsigned char spill[kFrameMessageBytes];
  uint32_t have = 0;
  while (have < kFrameLengthBytes) {
    const uint32_t area_left = landing.size - have;
    const uint32_t spill_size = area_left < kFrameMessageBytes ? kFrameMessageBytes - area_left : 0;
    uint32_t got = 0;
    uint32_t error = channel.read_whole_split(landing.area + have, area_left, spill, spill_size, &got);
    if (error != 0 || got == 0) {
      const bool nothing_yet = have == 0 && got == 0;
      return nothing_yet && (error == 0 || channel.read_means_closed(error)) ? FrameResult::kClosed
                                                                              : FrameResult::kError;
    }
    have += got;
  }
  const uint32_t length = frame_get_length(reinterpret_cast<unsigned char*>(landing.area));
  if (have - kFrameLengthBytes > length) return FrameResult::kError;
  char* payload = room(length);
  if (payload == nullptr) return FrameResult::kError;
  // Only the message that completed the length can have run past the area.
  if (have > landing.size) {
    std::memcpy(payload + (landing.size - kFrameLengthBytes), spill, have - landing.size);
  }
  // Once the length is known, a message holds nothing but payload: it goes straight there, and
  // one longer than what is due fails the read.
  for (uint32_t taken = have - kFrameLengthBytes; taken < length;) {
    uint32_t got = 0;
    uint32_t error = channel.read_whole_split(payload + taken, length - taken, nullptr, 0, &got);
    if (error != 0 || got == 0) return FrameResult::kError;
    taken += got;
  }
  return FrameResult::kOk;
}

}  // namespace

FrameResult frame_read(FrameChannel& channel, const FramePayloadRoom& room, FrameLanding landing) {
  HeaderOnly header;
  if (landing.area == nullptr || landing.size < kFrameLengthBytes) landing = header.landing();
  return channel.takes_whole_messages() ? read_frame_of_messages(channel, room, landing)
                                        : read_exact_frame(channel, room, landing);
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
