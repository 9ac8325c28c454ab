// Framing: the length and payload read exactly however the bytes are split, closes before and
// within a frame, the errors each kind tolerates, frames of whole messages, the pieces of a
// write, and the payload limit.
#include "foundation/ipc/ipc_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/win_errors.h"
#include "scratch_files.h"

namespace {

using namespace foundation;
namespace win = platform::win;

// Hands out the bytes in the pieces given (each read takes at most one piece, as a message pipe
// does), then reports a close; a piece may carry an error instead of bytes.
class ScriptedChannel : public FrameChannel {
 public:
  // An error beside bytes is returned with the last of those bytes; an error alone takes a read of
  // its own. A piece with neither reads as a close in mid-script.
  struct Piece {
    std::string bytes;
    uint32_t error = 0;
  };
  // The flag chooses the behaviour of the whole channel: as a pipe it reports unread rest of a
  // message and is read message by message; as a socket it is a plain stream where a reset may
  // count as a close.
  explicit ScriptedChannel(std::vector<Piece> pieces, bool pipe = true) : pieces_(pieces.begin(), pieces.end()), pipe_(pipe) {}

  uint32_t read(void* buffer, uint32_t size, uint32_t* got) override {
    *got = 0;
    // Noted before anything else, so a read that finds a close or an error counts too.
    asked.push_back(size);
    // Success with no bytes is how a close is reported.
    if (pieces_.empty()) return 0;
    Piece& piece = pieces_.front();
    if (piece.error != 0 && piece.bytes.empty()) {
      uint32_t error = piece.error;
      pieces_.pop_front();
      return error;
    }
    uint32_t n = std::min<uint32_t>(size, static_cast<uint32_t>(piece.bytes.size()));
    std::memcpy(buffer, piece.bytes.data(), n);
    piece.bytes.erase(0, n);
    // The rest stays at the front for the next read. A 104-byte piece read with room for 4 gives 4
    // bytes and ERROR_MORE_DATA on a pipe, but 4 bytes and 0 on a socket, which has no message
    // boundaries.
    if (!piece.bytes.empty()) {
      *got = n;
      return pipe_ ? win::ERROR_MORE_DATA : 0;
    }
    // Copied out first: piece refers to the front element, which pop_front destroys.
    uint32_t error = piece.error;
    pieces_.pop_front();
    *got = n;
    return error;
  }
  uint32_t write(const void* buffer, uint32_t size) override {
    if (fail_writes) return win::ERROR_BROKEN_PIPE;
    // Each call is kept as an entry of its own, so tests can check how a frame was cut into writes
    // and not just its bytes.
    writes.emplace_back(static_cast<const char*>(buffer), size);
    return 0;
  }
  // Only a pipe may go on after ERROR_MORE_DATA; on a socket the same code is a failure.
  bool read_goes_on(uint32_t error) const override { return pipe_ && error == win::ERROR_MORE_DATA; }
  // Tells a reset from other errors; whether it ends the channel cleanly depends on where in the
  // frame it comes, which frame_read decides.
  bool read_means_closed(uint32_t error) const override { return !pipe_ && error == win::WSAECONNRESET; }
  bool takes_whole_messages() const override { return pipe_; }
  // The front piece whole, as a plain receive of a message pipe takes it.
  uint32_t read_whole(void* buffer, uint32_t size, uint32_t* got) override {
    *got = 0;
    asked.push_back(size);
    if (pieces_.empty()) return 0;
    // Taken off the queue before its size is checked, so a message too long for the buffer is lost
    // whole and no part of it is delivered.
    Piece piece = pieces_.front();
    pieces_.pop_front();
    if (piece.bytes.size() > size) return win::ERROR_INVALID_DATA;
    std::memcpy(buffer, piece.bytes.data(), piece.bytes.size());
    *got = static_cast<uint32_t>(piece.bytes.size());
    return piece.error;
  }

  // The sizes asked for by read and read_whole together; the number of entries is the number of
  // reads made.
  std::vector<uint32_t> asked;
  std::vector<std::string> writes;
  bool fail_writes = false;

 private:
  std::deque<Piece> pieces_;
  bool pipe_;
};

std::string length_bytes(uint32_t n) {
  unsigned char bytes[4];
  frame_put_length(n, bytes);
  return std::string(reinterpret_cast<char*>(bytes), 4);
}

// One frame through frame_read into a string; lengths above refuse_above are refused.
struct ReadFrame {
  FrameResult result;
  std::string payload;
};
// The channel keeps its place between calls, so calling this again on the same channel reads the
// next frame.
ReadFrame read_frame(FrameChannel& channel, uint32_t refuse_above = 0xFFFFFFFF) {
  ReadFrame frame{FrameResult::kError, {}};
  // Called once the length is known and before the payload is stored: it returns the room for the
  // payload, or null to refuse the frame.
  frame.result = frame_read(channel, [&](uint32_t length) -> char* {
    if (length > refuse_above) return nullptr;
    frame.payload.assign(length, '\0');
    // For a length of 0 this is still a non-null pointer, so an empty frame is not mistaken for a
    // refused one.
    return frame.payload.data();
  });
  return frame;
}

TEST(FrameLength, LittleEndianBothWays) {
  unsigned char bytes[4];
  frame_put_length(0x01020304, bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 4), std::string("\x04\x03\x02\x01", 4));
  EXPECT_EQ(frame_get_length(bytes), 0x01020304u);
}

TEST(FrameRead, TheLengthInAnyNumberOfPieces) {
  const std::string length = length_bytes(20);
  const std::string payload = "the payload after it";
  // The last two splits matter most: there one piece holds both length and payload bytes, so what
  // comes after the length must reach the payload and not be dropped.
  const std::vector<std::vector<ScriptedChannel::Piece>> splits = {
      {{length}, {payload}},
      {{length.substr(0, 1)}, {length.substr(1)}, {payload}},
      {{length.substr(0, 3)}, {length.substr(3)}, {payload}},
      {{length.substr(0, 1)}, {length.substr(1, 1)}, {length.substr(2, 1)}, {length.substr(3)}, {payload}},
      {{length.substr(0, 2)}, {length.substr(2) + payload}},
      {{length + payload}},
  };
  // The same splits serve as pipe messages and as arrivals on a stream. The channel copies the
  // pieces, so the table is not used up.
  for (bool pipe : {true, false}) {
    for (const auto& split : splits) {
      ScriptedChannel channel(split, pipe);
      ReadFrame got = read_frame(channel);
      EXPECT_EQ(got.result, FrameResult::kOk) << (pipe ? "pipe, " : "socket, ") << split.size() << " pieces";
      EXPECT_EQ(got.payload, payload) << (pipe ? "pipe, " : "socket, ") << split.size() << " pieces";
    }
  }
}

TEST(FrameRead, TenThousandBytesArriveIntactHoweverTheyAreSplit) {
  std::string payload(10000, '\0');
  // Neighbouring bytes differ and the pattern repeats only after 256, so a piece that is lost,
  // doubled or put in the wrong place shows in the comparison.
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 7 + 3);
  // Sizes below, at and above the 4096 asked for at a time. The piece of 10000 is read in three
  // parts, 4096 + 4096 + 1808, with ERROR_MORE_DATA after the first two; 9999 leaves a single byte
  // for the last piece.
  for (size_t piece : {size_t{1}, size_t{13}, size_t{1808}, size_t{4096}, size_t{9999}, size_t{10000}}) {
    std::vector<ScriptedChannel::Piece> pieces;
    for (size_t at = 0; at < payload.size(); at += piece) pieces.push_back({payload.substr(at, piece)});
    ScriptedChannel channel(pieces);
    std::string got(payload.size(), 'x');
    EXPECT_EQ(frame_read_exact(channel, got.data(), 10000, 4096), FrameResult::kOk) << piece;
    EXPECT_EQ(got, payload) << piece;
    // The last argument of frame_read_exact caps each single read, however much is still wanted.
    for (uint32_t asked : channel.asked) EXPECT_LE(asked, 4096u);
  }
}

// The place decides: an end before the first byte of a frame is an orderly close, an end after it
// is an error. A reset follows the same rule, but only on a socket; on a pipe it is an error even
// before the length.
TEST(FrameRead, ClosesAndErrors) {
  struct Case {
    const char* name;
    std::vector<ScriptedChannel::Piece> pieces;
    bool pipe;
    FrameResult result;
  } cases[] = {
      {"closed before anything", {}, true, FrameResult::kClosed},
      {"socket closed before anything", {}, false, FrameResult::kClosed},
      {"closed inside the length", {{"\x05\x00"}}, true, FrameResult::kError},
      {"socket closed inside the length", {{"\x05\x00"}}, false, FrameResult::kError},
      {"pipe error", {{"", win::ERROR_ACCESS_DENIED}}, true, FrameResult::kError},
      {"pipe error inside the length", {{"\x05\x00"}, {"", win::ERROR_ACCESS_DENIED}}, true, FrameResult::kError},
      {"reset socket before the length", {{"", win::WSAECONNRESET}}, false, FrameResult::kClosed},
      {"reset socket inside the length", {{"\x05\x00"}, {"", win::WSAECONNRESET}}, false, FrameResult::kError},
      {"reset counts only on sockets", {{"", win::WSAECONNRESET}}, true, FrameResult::kError},
      {"more data counts only on pipes", {{"\x01\x00\x00\x00", win::ERROR_MORE_DATA}}, false, FrameResult::kError},
  };
  for (Case& c : cases) {
    ScriptedChannel channel(c.pieces, c.pipe);
    EXPECT_EQ(read_frame(channel).result, c.result) << c.name;
  }
}

// frame_read_exact is told how many bytes must come, so an end after 60 of 100 is an error.
TEST(FrameRead, APayloadCutShortIsAnError) {
  ScriptedChannel closed({{std::string(60, 'a')}});
  std::string buffer(100, '\0');
  EXPECT_EQ(frame_read_exact(closed, buffer.data(), 100, 0), FrameResult::kError);

  // The reset that passes for a close between frames does not do so here, because bytes are still
  // owed.
  ScriptedChannel reset({{std::string(60, 'a')}, {"", win::WSAECONNRESET}}, false);
  EXPECT_EQ(frame_read_exact(reset, buffer.data(), 100, 0), FrameResult::kError);

  // With nothing to read the channel is not asked at all, which is why the null buffer is allowed.
  // A read here could wait for, or take, bytes of the next frame.
  ScriptedChannel nothing_needed({});
  EXPECT_EQ(frame_read_exact(nothing_needed, nullptr, 0, 0), FrameResult::kOk);
  EXPECT_TRUE(nothing_needed.asked.empty());
}

TEST(FrameReadOfMessages, EachMessageIsTakenWholeInOneRead) {
  const std::string payload(3000, 'w');
  const std::string frame = length_bytes(3000) + payload;
  struct Case {
    const char* name;
    std::vector<ScriptedChannel::Piece> pieces;
    // One read for each message. In the last case the first three messages bring a byte of the
    // length each, and the fourth brings the last one with all 3000 payload bytes: 4 reads.
    size_t reads;
  } cases[] = {
      {"the frame as one message", {{frame}}, 1},
      {"the length, then the payload", {{length_bytes(3000)}, {payload}}, 2},
      {"the payload in three messages", {{length_bytes(3000) + payload.substr(0, 1000)}, {payload.substr(1000, 1000)}, {payload.substr(2000)}}, 3},
      {"the length split over two messages", {{frame.substr(0, 2)}, {frame.substr(2)}}, 2},
      {"one byte a message at first", {{frame.substr(0, 1)}, {frame.substr(1, 1)}, {frame.substr(2, 1)}, {frame.substr(3)}}, 4},
  };
  for (Case& c : cases) {
    ScriptedChannel channel(c.pieces);
    ReadFrame got = read_frame(channel);
    EXPECT_EQ(got.result, FrameResult::kOk) << c.name;
    EXPECT_EQ(got.payload, payload) << c.name;
    EXPECT_EQ(channel.asked.size(), c.reads) << c.name;
    // The length is not known yet at the first read, and a message larger than the room offered is
    // lost, so the room must be enough for a full record.
    EXPECT_GE(channel.asked.front(), kFrameMessageBytes) << c.name << ": room for any message at first";
  }
}

TEST(FrameReadOfMessages, ManySizesInARowOnOneChannel) {
  // The sizes lie around the record limit. With the 4 length bytes, kFrameMessageBytes - 4 fills
  // one record exactly, kFrameMessageBytes spills 4 bytes into a second, and 3 *
  // kFrameMessageBytes + 17 takes four records, the last of 21 bytes.
  const std::vector<uint32_t> sizes = {0, 1, 5, 4095, 4096, 4097, kFrameMessageBytes - 4, kFrameMessageBytes,
                                       3 * kFrameMessageBytes + 17, 2, 0};
  std::vector<ScriptedChannel::Piece> pieces;
  std::vector<std::string> payloads;
  for (uint32_t size : sizes) {
    std::string payload(size, '\0');
    // The size is part of the pattern, so bytes left over from another frame do not pass for this
    // one's.
    for (uint32_t i = 0; i < size; ++i) payload[i] = static_cast<char>(i * 31 + size);
    payloads.push_back(payload);
    // As a pipe write sends it: records of at most kFrameMessageBytes.
    const std::string frame = length_bytes(size) + payload;
    // The cut counts from the length bytes, so the first record holds the length and at most
    // kFrameMessageBytes - 4 bytes of payload.
    for (size_t at = 0; at < frame.size(); at += kFrameMessageBytes) pieces.push_back({frame.substr(at, kFrameMessageBytes)});
  }
  ScriptedChannel channel(pieces);
  for (size_t n = 0; n < sizes.size(); ++n) {
    ReadFrame got = read_frame(channel);
    // Stops at the first failure: once a frame is misread, the following reads are out of step and
    // say nothing.
    ASSERT_EQ(got.result, FrameResult::kOk) << sizes[n];
    EXPECT_EQ(got.payload, payloads[n]) << sizes[n];
  }
  // A close right after the last frame shows that the frames used up their bytes exactly.
  EXPECT_EQ(read_frame(channel).result, FrameResult::kClosed);
}

// The number of reads is checked beside the result: a close costs one more read than the messages
// before it, while a bad message or a refused length must end the frame at once. A message of 108
// bytes for a frame of 104 is an error; the 4 extra bytes are not kept for the next frame.
TEST(FrameReadOfMessages, ClosesErrorsAndRefusals) {
  const std::string frame = length_bytes(100) + std::string(100, 'p');
  struct Case {
    const char* name;
    std::vector<ScriptedChannel::Piece> pieces;
    FrameResult result;
    size_t reads;
  } cases[] = {
      {"closed before anything", {}, FrameResult::kClosed, 1},
      {"closed inside the length", {{frame.substr(0, 3)}}, FrameResult::kError, 2},
      {"closed inside the payload", {{frame.substr(0, 60)}}, FrameResult::kError, 2},
      {"a transport error first", {{"", win::ERROR_ACCESS_DENIED}}, FrameResult::kError, 1},
      {"a transport error inside the payload", {{frame.substr(0, 60)}, {"", win::ERROR_ACCESS_DENIED}}, FrameResult::kError, 2},
      {"a message running into the next frame", {{frame + length_bytes(0)}}, FrameResult::kError, 1},
      {"a later message running into the next frame", {{length_bytes(100)}, {std::string(104, 'p')}}, FrameResult::kError, 2},
      {"a message longer than the kept buffer", {{length_bytes(kFrameMessageBytes) + std::string(kFrameMessageBytes, 'l')}}, FrameResult::kError, 1},
      {"a refused length reads no further", {{length_bytes(1000)}, {std::string(1000, 'r')}}, FrameResult::kError, 1},
  };
  for (Case& c : cases) {
    ScriptedChannel channel(c.pieces);
    // Lengths up to 999 are accepted here, so the 1000 of the last case is refused and its payload
    // message is left unread.
    EXPECT_EQ(read_frame(channel, 999).result, c.result) << c.name;
    EXPECT_EQ(channel.asked.size(), c.reads) << c.name;
  }
}

TEST(FrameReadOfStreams, TheLengthThenExactlyThePayload) {
  const std::string payload(300, 's');
  // The first piece joins the length to 100 payload bytes, and the empty frame follows as a piece
  // of its own.
  ScriptedChannel channel({{length_bytes(300) + payload.substr(0, 100)}, {payload.substr(100)}, {length_bytes(0)}}, false);
  ReadFrame got = read_frame(channel);
  EXPECT_EQ(got.result, FrameResult::kOk);
  EXPECT_EQ(got.payload, payload);
  // Asking for just 4 bytes leaves the payload in the stream, to be read straight into the
  // caller's buffer.
  EXPECT_EQ(channel.asked.front(), 4u) << "a stream is read for its length first";
  EXPECT_EQ(read_frame(channel).payload, "");
  // The empty frame's 4 bytes must be gone by now, or this read would find them instead of the
  // close.
  EXPECT_EQ(read_frame(channel).result, FrameResult::kClosed);

  ScriptedChannel refused({{length_bytes(5000)}}, false);
  EXPECT_EQ(read_frame(refused, 4999).result, FrameResult::kError);
}

TEST(FrameWrite, LengthThenPayloadInPieces) {
  ScriptedChannel channel({});
  std::string payload(10000, 'p');
  EXPECT_EQ(frame_write(channel, payload.data(), 10000, 4096), FrameResult::kOk);
  // One write for the length and three for the payload: 4096 + 4096 + 1808 = 10000.
  ASSERT_EQ(channel.writes.size(), 4u);
  EXPECT_EQ(channel.writes[0], length_bytes(10000));
  EXPECT_EQ(channel.writes[1].size(), 4096u);
  EXPECT_EQ(channel.writes[2].size(), 4096u);
  EXPECT_EQ(channel.writes[3].size(), 1808u);

  ScriptedChannel whole({});
  EXPECT_EQ(frame_write(whole, payload.data(), 10000, 0), FrameResult::kOk);
  EXPECT_EQ(whole.writes.size(), 2u) << "no chunk size: the payload goes as one write";

  // An empty payload makes no write of its own, so the null pointer is never read and only the
  // length goes out.
  ScriptedChannel empty({});
  EXPECT_EQ(frame_write(empty, nullptr, 0, 4096), FrameResult::kOk);
  ASSERT_EQ(empty.writes.size(), 1u);
  // The size 4 is needed: without it the string would end at the first zero and be empty.
  EXPECT_EQ(empty.writes[0], std::string("\0\0\0\0", 4));

  ScriptedChannel broken({});
  broken.fail_writes = true;
  EXPECT_EQ(frame_write(broken, payload.data(), 10, 0), FrameResult::kError);
}

TEST(FramePayloadLimit, SixteenMebibytesUnlessTheRegistrySaysOtherwise) {
  // Set up before the first registry access; the first check relies on MAXPAYLOAD not being there.
  ScratchFiles scratch;
  EXPECT_EQ(read_frame_payload_limit(), kDefaultFramePayloadLimit);
  // The limit itself is still allowed; one byte more is not.
  EXPECT_TRUE(frame_length_allowed(kDefaultFramePayloadLimit));
  EXPECT_FALSE(frame_length_allowed(kDefaultFramePayloadLimit + 1));
  EXPECT_FALSE(frame_length_allowed(0xFFFFFFFFull));

  platform::RegKey key;
  ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport"), platform::ERROR_SUCCESS);
  ASSERT_EQ(key.set_dword("MAXPAYLOAD", 4096), platform::ERROR_SUCCESS);
  EXPECT_EQ(read_frame_payload_limit(), 4096u);
  // Taken literally, 0 would let only empty frames through.
  ASSERT_EQ(key.set_dword("MAXPAYLOAD", 0), platform::ERROR_SUCCESS);
  EXPECT_EQ(read_frame_payload_limit(), kDefaultFramePayloadLimit) << "0 keeps the default";
  // Replaces the number with a string of digits, which is not converted.
  ASSERT_EQ(key.set_string("MAXPAYLOAD", "4096"), platform::ERROR_SUCCESS);
  EXPECT_EQ(read_frame_payload_limit(), kDefaultFramePayloadLimit) << "a value of the wrong type is not taken";
}

}  // namespace
