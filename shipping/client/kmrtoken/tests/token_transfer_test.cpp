// Token list transfer on real connections: the wire bytes, the pieces a pipe write goes in,
// frames arriving in any split, many sizes in a row, the receives a message costs, frames sent
// back to back, interrupted and short receives, closes before and within a message, refused
// lengths and malformed payloads, and the asynchronous pair through a completion port.
#include "token_transfer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "foundation/ipc/ipc_frame.h"
#include "foundation/ipc/ipc_pipe.h"
#include "platform/completion_port.h"
#include "platform/ipc.h"
#include "platform/os.h"
#include "token_find.h"
#include "transfer_support.h"

namespace kmrtoken {
namespace {

using foundation::kIpcLocal;
using foundation::kIpcNamedPipe;
using foundation::kIpcSocket;

std::string length_bytes(uint32_t n) {
  unsigned char bytes[4];
  foundation::frame_put_length(n, bytes);
  return std::string(reinterpret_cast<char*>(bytes), 4);
}

// A missing item and an item with empty text both come back as "", because a null text pointer is
// turned into the empty string. Occurrences count from 0, so occurrence 199 is the last of 200
// items with the same id.
std::string text_of(TokenList* list, int16_t id, uint32_t occurrence = 0) {
  const char* text = nullptr;
  tok_find_item(list, id, occurrence, &text, TokenFamily::kOrdinary);
  return text != nullptr ? text : "";
}

// Raw messages as the other end reads them, one pipe message per entry.
std::vector<std::string> read_messages(IpcConnection* end, size_t count) {
  // Each pass offers the whole buffer again, since ipc_read overwrites the count with what it got.
  // An error or a zero-byte read ends the loop early, so the caller may get fewer entries than it
  // asked for and has to check the size before indexing.
  std::vector<std::string> messages;
  std::string buffer(70000, '\0');
  while (messages.size() < count) {
    uint32_t got = static_cast<uint32_t>(buffer.size());
    if (foundation::ipc_read(end, buffer.data(), &got) != 0 || got == 0) break;
    messages.emplace_back(buffer.data(), got);
  }
  return messages;
}

// Members are built in order and destroyed in reverse: dirs_ sets the environment variables before
// any connection exists, and removes the directory only after pair_ has closed its ends.
class Transfer : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = tok_create();
    ASSERT_EQ(foundation::ipc_startup(kIpcSocket, 0), 0u);
  }
  void TearDown() override {
    tok_release(list_);
    foundation::ipc_cleanup(kIpcSocket);
  }

  // Puts bytes on the connection without adding a length, so a test can send broken frames. A
  // failing ASSERT_EQ leaves this helper only; the calling test carries on with the failure
  // recorded.
  void raw(IpcConnection* end, const std::string& bytes) {
    ASSERT_EQ(foundation::ipc_write(end, bytes.data(), static_cast<uint32_t>(bytes.size())), 0u);
  }

  TransferDirectories dirs_;
  ConnectedPair pair_;
  TokenList* list_ = nullptr;
};

TEST_F(Transfer, AnEmptyListIsFourZeroBytes) {
  ASSERT_EQ(pair_.connect(kIpcNamedPipe), 0u);
  // Confirms the starting point: no buffer exists yet, so the write has to produce the four zero
  // bytes without any stored message to take them from.
  ASSERT_EQ(list_->buffer, nullptr);
  EXPECT_EQ(transfer_ipc_write(list_, &pair_.client), kTransferOk) << "a list that never held a buffer";
  EXPECT_EQ(read_messages(&pair_.server, 1), std::vector<std::string>{std::string(4, '\0')});
  EXPECT_EQ(foundation::ipc_peek(&pair_.server), 0u) << "nothing more";

  // The item is there to be lost. Without it, a payload length of 0 after the read would not show
  // that the read had replaced the old content.
  tok_append(list_, 100, "gone", TokenFamily::kOrdinary);
  raw(&pair_.client, std::string(4, '\0'));
  EXPECT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferOk);
  EXPECT_EQ(list_->payload_length, 0u) << "an empty message, not a close";
}

TEST_F(Transfer, APipeWriteGoesInPiecesOfTheBufferSize) {
  ASSERT_EQ(pair_.connect(kIpcNamedPipe), 0u);
  // An item takes two id bytes, its text and a NUL, so 9997 characters make a payload of exactly
  // 10000 bytes.
  tok_append(list_, 100, std::string(9997, 'q').c_str(), TokenFamily::kOrdinary);
  ASSERT_EQ(list_->payload_length, 10000u);
  ASSERT_EQ(transfer_pipe_write(list_, pair_.client.handle), kTransferOk);
  // Four messages: the length travels alone, then the 10000 bytes go as 4096 + 4096 + 1808.
  std::vector<std::string> messages = read_messages(&pair_.server, 4);
  ASSERT_EQ(messages.size(), 4u);
  EXPECT_EQ(messages[0], length_bytes(10000));
  EXPECT_EQ(messages[1].size(), 4096u);
  EXPECT_EQ(messages[2].size(), 4096u);
  EXPECT_EQ(messages[3].size(), 1808u);

  // The same list is written again because read_messages used up the first copy. This time the
  // pipe reader has to join the pieces into one list.
  ASSERT_EQ(transfer_pipe_write(list_, pair_.client.handle), kTransferOk);
  TokenList* received = tok_create();
  EXPECT_EQ(transfer_pipe_read(received, pair_.server.handle), kTransferOk);
  EXPECT_EQ(text_of(received, 100), std::string(9997, 'q'));
  tok_release(received);
}

// The parameter is the connection kind. Tests hand it to pair_.connect and use ipc_is_pipe_kind to
// decide whether transfer_pipe_read, which takes a bare handle, can be tried as well.
class TransferKinds : public Transfer, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(TransferKinds, ListsCrossIntact) {
  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  // Ids run from 1 to 50 and come round ten times, so the list holds repeated ids as well as
  // different ones: id 1 carries "0", "50", "100" and so on.
  for (int i = 0; i < 500; ++i) tok_append(list_, static_cast<int16_t>(1 + i % 50), std::to_string(i).c_str(), TokenFamily::kOrdinary);
  tok_append(list_, 32001, "extended", TokenFamily::kExtended);
  ASSERT_EQ(transfer_ipc_write(list_, &pair_.client), kTransferOk);
  TokenList* received = tok_create();
  ASSERT_EQ(transfer_ipc_read(received, &pair_.server), kTransferOk);
  // This has to be an ASSERT: the memcmp below reads that many bytes from both payloads and would
  // run past the shorter one if the lengths differed.
  ASSERT_EQ(received->payload_length, list_->payload_length);
  EXPECT_EQ(std::memcmp(tok_payload(received), tok_payload(list_), list_->payload_length), 0);
  tok_release(received);
}

TEST_P(TransferKinds, FramesArriveInAnySplit) {
  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  std::string payload;
  // The explicit count of 2 keeps the zero high byte of id 7, which a plain C string would drop.
  // The 200 items come to 80 + 810 + 1000 = 1890 payload bytes, so the whole message is 1894
  // bytes.
  for (int i = 0; i < 200; ++i) payload += std::string("\x07\x00", 2) + "item" + std::to_string(i) + '\0';
  const std::string message = length_bytes(static_cast<uint32_t>(payload.size())) + payload;
  // Written while the other end reads: a pipe holds only so many small messages.
  auto send_in_pieces = [&](size_t piece) {
    // The piece size is captured by value because the thread outlives the call that received it.
    // The message is captured by reference and must stay alive until the writer is joined.
    return std::thread([this, &message, piece] {
      for (size_t at = 0; at < message.size(); at += piece) {
        // substr shortens the last piece by itself: with pieces of 1000 the 1894 bytes go as 1000
        // and 894.
        std::string part = message.substr(at, piece);
        EXPECT_EQ(foundation::ipc_write(&pair_.client, part.data(), static_cast<uint32_t>(part.size())), 0u);
      }
    });
  };
  // The sizes cut the frame in different places. Pieces of 1 spread the length over four writes, 3
  // splits it as 3 + 1, 7 sends it together with the first three payload bytes, and 1000 divides
  // only the payload.
  for (size_t piece : {size_t{1}, size_t{3}, size_t{7}, size_t{1000}}) {
    std::thread writer = send_in_pieces(piece);
    // A failure here must not leave the test before the join: destroying a thread that is still
    // joinable ends the whole program. EXPECT_EQ records the failure and goes on.
    EXPECT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferOk) << piece;
    writer.join();
    EXPECT_EQ(text_of(list_, 7, 199), "item199") << piece;
    if (foundation::ipc_is_pipe_kind(GetParam())) {
      writer = send_in_pieces(piece);
      EXPECT_EQ(transfer_pipe_read(list_, pair_.server.handle), kTransferOk) << piece;
      writer.join();
      EXPECT_EQ(text_of(list_, 7, 0), "item0") << piece;
    }
  }
}

TEST_P(TransferKinds, APeerClosingBeforeAnythingGivesTwo) {
  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  foundation::ipc_close(&pair_.client);
  // A kind of 0 marks the end as closed, so that ConnectedPair::close and its destructor do not
  // close it a second time.
  pair_.client.kind = 0;
  EXPECT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferClosed);
  // The first read has already met the close, so this also checks that a closed pipe goes on
  // reporting the same result, here through the other reader.
  if (foundation::ipc_is_pipe_kind(GetParam())) {
    EXPECT_EQ(transfer_pipe_read(list_, pair_.server.handle), kTransferClosed);
  }
}

TEST_P(TransferKinds, APeerClosingWithinAMessageGivesOneAndAnEmptyList) {
  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  // Old content that must not survive: after the failed read the list has to be empty, holding
  // neither this item nor part of the broken message.
  tok_append(list_, 100, "before", TokenFamily::kOrdinary);
  // The length promises 100 payload bytes but only 60 follow, so the close comes after the reader
  // has accepted the length and begun the payload.
  raw(&pair_.client, length_bytes(100) + std::string(60, 'x'));
  foundation::ipc_close(&pair_.client);
  pair_.client.kind = 0;
  EXPECT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferError);
  EXPECT_EQ(list_->payload_length, 0u);
  EXPECT_EQ(text_of(list_, 100), "");
}

TEST_P(TransferKinds, RefusedAndMalformedMessages) {
  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  raw(&pair_.client, length_bytes(0xFFFFFFFF) + "x");
  EXPECT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferError);
  // The list has not been filled before this point, so a capacity of 0 shows that the length was
  // refused before memory was set aside for it.
  EXPECT_EQ(list_->capacity, 0u) << "a refused length reserves nothing";
  // Each case gets a new connection, so bytes left over from a refused frame cannot be taken for
  // the start of the next one.
  pair_.close();

  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  // One byte over the limit, and no payload is sent. The refusal must rest on the length alone,
  // because a reader that accepted it would wait for bytes that do not come.
  raw(&pair_.client, length_bytes(static_cast<uint32_t>(foundation::kDefaultFramePayloadLimit + 1)));
  EXPECT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferError);
  pair_.close();

  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  // Seven bytes are announced and seven arrive, two for the id and five for "hello". The framing
  // is right and only the content is wrong.
  raw(&pair_.client, length_bytes(7) + std::string("\x64\x00hello", 7));
  EXPECT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferError) << "an item without its NUL";
  EXPECT_EQ(list_->payload_length, 0u);
}

TEST_P(TransferKinds, ManySizesInARowAndMessagesLargerThanAnyBefore) {
  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  // Item counts whose payloads run from empty past the longest pipe message and back.
  const std::vector<int> counts = {0, 1, 700, 9000, 30000, 2, 0, 12000};
  std::vector<TokenList*> sent;
  for (int count : counts) {
    TokenList* list = tok_create();
    for (int i = 0; i < count; ++i) tok_append(list, static_cast<int16_t>(1 + i % 300), std::to_string(i * 7).c_str(), TokenFamily::kOrdinary);
    sent.push_back(list);
  }
  // Writing needs its own thread. The list of 30000 items alone is more than 228,000 bytes, and a
  // blocking write of that size can stall until the other end reads.
  std::thread writer([&] {
    for (TokenList* list : sent) EXPECT_EQ(transfer_ipc_write(list, &pair_.client), kTransferOk);
  });
  // One list receives all the messages, so 2 items follow 30000 and an empty message follows
  // those. A short message must not show remains of a longer one still lying in the buffer.
  for (size_t n = 0; n < counts.size(); ++n) {
    ASSERT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferOk) << counts[n];
    ASSERT_EQ(list_->payload_length, sent[n]->payload_length) << counts[n];
    EXPECT_EQ(std::memcmp(tok_payload(list_), tok_payload(sent[n]), list_->payload_length), 0) << counts[n];
  }
  writer.join();
  for (TokenList* list : sent) tok_release(list);
}

int g_receives = 0;
ssize_t counted_recv(int fd, void* buffer, size_t size, int flags) {
  ++g_receives;
  return ::recv(fd, buffer, size, flags);
}
ssize_t counted_recvmsg(int fd, msghdr* message, int flags) {
  ++g_receives;
  return ::recvmsg(fd, message, flags);
}

TEST_F(Transfer, APipeMessageCostsOneReceive) {
  ASSERT_EQ(pair_.connect(kIpcNamedPipe), 0u);
  // The text has 16 characters, so an item takes 19 bytes and the payload 1900, well within one
  // 4096-byte pipe piece.
  for (int i = 0; i < 100; ++i) tok_append(list_, 100, "a kilobyte or so", TokenFamily::kOrdinary);
  ASSERT_EQ(transfer_ipc_write(list_, &pair_.client), kTransferOk);
  // A second copy is queued so that each of the two readers below has a message of its own.
  ASSERT_EQ(transfer_ipc_write(list_, &pair_.client), kTransferOk);
  TokenList* received = tok_create();
  platform::OsOverride restore;
  platform::os().recv = counted_recv;
  platform::os().recvmsg = counted_recvmsg;
  // The receiving list is new and has no message behind it, yet its first read may cost no more
  // than one receive.
  EXPECT_EQ(transfer_ipc_read(received, &pair_.server), kTransferOk);
  EXPECT_EQ(transfer_pipe_read(received, pair_.server.handle), kTransferOk);
  EXPECT_EQ(g_receives, 2);
  EXPECT_EQ(received->payload_length, list_->payload_length);
  tok_release(received);
}

// The receives of pipe kinds go through this program's system call table (a socket's through the
// socket library's own).
class PipeTransferKinds : public TransferKinds {};

// A list that has carried a message takes the next one in one receive, the length with it.
TEST_P(PipeTransferKinds, AMessageCostsOneReceive) {
  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  for (int i = 0; i < 100; ++i) tok_append(list_, 100, "a kilobyte or so", TokenFamily::kOrdinary);
  TokenList* received = tok_create();
  // This first exchange is not counted. It gives the receiving list a buffer of the right size,
  // which the counted rounds then rely on.
  ASSERT_EQ(transfer_ipc_write(list_, &pair_.client), kTransferOk);
  ASSERT_EQ(transfer_ipc_read(received, &pair_.server), kTransferOk);
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(transfer_ipc_write(list_, &pair_.client), kTransferOk);
    platform::OsOverride restore;
    platform::os().recv = counted_recv;
    platform::os().recvmsg = counted_recvmsg;
    // The counter is shared with other tests and rounds, so it is set back just before the read
    // that is measured.
    g_receives = 0;
    // Round 0 goes through transfer_ipc_read and round 1 through transfer_pipe_read, so both entry
    // points are held to one receive.
    if (round == 1) {
      EXPECT_EQ(transfer_pipe_read(received, pair_.server.handle), kTransferOk);
    } else {
      EXPECT_EQ(transfer_ipc_read(received, &pair_.server), kTransferOk);
    }
    EXPECT_EQ(g_receives, 1) << "round " << round;
    EXPECT_EQ(received->payload_length, list_->payload_length);
  }
  tok_release(received);
}

// Frames sent one after the other are taken apart again: what a read took of the next frame is
// given back to the socket, where a peek sees it and any later read gets it first.
TEST_P(TransferKinds, BackToBackFramesStayApart) {
  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  // A first message through the list leaves it with a buffer, so that a later read has room to
  // take in more than its own frame.
  tok_append(list_, 100, "warm", TokenFamily::kOrdinary);
  ASSERT_EQ(transfer_ipc_write(list_, &pair_.client), kTransferOk);
  ASSERT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferOk);
  const std::string second_payload = std::string("\x65\x00second", 8) + '\0';
  const std::string third_payload = std::string("\x66\x00third", 7) + '\0';
  // The list still holds "warm" from the read above. Unless it is emptied, the next frame would
  // carry both items.
  tok_empty(list_);
  tok_append(list_, 100, "first", TokenFamily::kOrdinary);
  ASSERT_EQ(transfer_ipc_write(list_, &pair_.client), kTransferOk);
  // All three frames are queued before the first is read, which gives a read the chance to run on
  // into its neighbour.
  raw(&pair_.client, length_bytes(static_cast<uint32_t>(second_payload.size())) + second_payload);
  raw(&pair_.client, length_bytes(static_cast<uint32_t>(third_payload.size())) + third_payload);
  ASSERT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferOk);
  EXPECT_EQ(text_of(list_, 100), "first");
  EXPECT_EQ(foundation::ipc_peek(&pair_.server), 1u) << "the next frame waits";
  ASSERT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferOk);
  EXPECT_EQ(text_of(list_, 101), "second");
  // The count goes in as the room available and comes back as the bytes read. Four bytes take the
  // third frame's length and leave its 8 payload bytes (2 + 5 + 1) waiting.
  uint32_t count = 4;
  unsigned char length[4] = {};
  // A pipe says that its message goes on past the 4 bytes.
  const uint32_t more = foundation::ipc_is_pipe_kind(GetParam()) ? platform::win::ERROR_MORE_DATA : 0u;
  ASSERT_EQ(foundation::ipc_read(&pair_.server, length, &count), more);
  ASSERT_EQ(count, 4u);
  EXPECT_EQ(foundation::frame_get_length(length), third_payload.size()) << "a plain read goes on where the frame ended";
}

// Receives that are interrupted change nothing.
int g_calls = 0;
// Odd-numbered calls fail with EINTR and even-numbered ones reach the real recvmsg. A reader that
// repeats the call gets through at once, and one that treats EINTR as an error or a close fails
// the test.
ssize_t interrupted_recvmsg(int fd, msghdr* message, int flags) {
  if (++g_calls % 2 == 1) {
    errno = EINTR;
    return -1;
  }
  return ::recvmsg(fd, message, flags);
}

TEST_P(PipeTransferKinds, InterruptedReceives) {
  ASSERT_EQ(pair_.connect(GetParam()), 0u);
  std::vector<TokenList*> sent;
  // A small list, one of 2000 items, an empty one and a middling one, so that interruptions fall
  // on short messages as well as on one of many thousand bytes.
  for (int count : {3, 2000, 0, 40}) {
    TokenList* list = tok_create();
    for (int i = 0; i < count; ++i) tok_append(list, 7, ("text " + std::to_string(i)).c_str(), TokenFamily::kOrdinary);
    sent.push_back(list);
  }
  std::thread writer([&] {
    for (TokenList* list : sent) EXPECT_EQ(transfer_ipc_write(list, &pair_.client), kTransferOk);
  });
  {
    platform::OsOverride restore;
    platform::os().recvmsg = interrupted_recvmsg;
    for (TokenList* list : sent) {
      ASSERT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferOk);
      ASSERT_EQ(list_->payload_length, list->payload_length);
      EXPECT_EQ(std::memcmp(tok_payload(list_), tok_payload(list), list->payload_length), 0);
    }
  }
  writer.join();
  for (TokenList* list : sent) tok_release(list);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, TransferKinds, ::testing::Values(kIpcNamedPipe, kIpcLocal, kIpcSocket));
// PipeTransferKinds inherits the fixture but not the tests: those declared for TransferKinds run
// under AllKinds only, and this line supplies kinds just to the tests declared with
// TEST_P(PipeTransferKinds, ...).
INSTANTIATE_TEST_SUITE_P(PipeKinds, PipeTransferKinds, ::testing::Values(kIpcNamedPipe, kIpcLocal));

TEST_F(Transfer, ASocketResetBeforeTheLengthGivesTwo) {
  ASSERT_EQ(pair_.connect(kIpcSocket), 0u);
  linger reset{1, 0};
  // Lingering switched on with a time of zero makes the close below reset the connection instead
  // of ending it in order. The reader then meets a connection error rather than end of data, and
  // must still report a close.
  ASSERT_EQ(setsockopt(static_cast<int>(pair_.client.handle), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
  ::close(static_cast<int>(pair_.client.handle));
  // The descriptor was closed directly, past ipc_close, so the pair has to be told. Otherwise its
  // destructor would close that number again.
  pair_.client.kind = 0;
  EXPECT_EQ(transfer_ipc_read(list_, &pair_.server), kTransferClosed);
}

// The asynchronous pair on a server end associated with a completion port.
class AsyncTransfer : public Transfer, public ::testing::WithParamInterface<uint16_t> {
 protected:
  // Makes the connection too, so a test calls this before using pair_. The port reports results
  // through the server's own overlapped structure, which therefore has to stay in place while an
  // operation is pending.
  void associate() {
    ASSERT_EQ(pair_.connect(GetParam()), 0u);
    ASSERT_EQ(platform::CompletionPort::create(&port_), 0u);
    ASSERT_EQ(port_.associate(static_cast<int>(pair_.server.handle), 7, &pair_.server.overlapped), 0u);
  }
  // Waits up to five seconds, so a lost completion fails the test instead of hanging it. ASSERT_EQ
  // cannot be used here because the function returns a value.
  platform::CompletionPacket completion() {
    platform::CompletionPacket packet;
    EXPECT_EQ(port_.get(&packet, 5000), 0u);
    return packet;
  }
  // The connection closes first, then the port it reports to, and last the base class releases the
  // list and cleans up the socket layer.
  void TearDown() override {
    pair_.close();
    port_.close();
    Transfer::TearDown();
  }

  platform::CompletionPort port_;
};

TEST_P(AsyncTransfer, AWriteIsTheLengthAndThePayloadTogether) {
  associate();
  tok_append(list_, 100, "abc", TokenFamily::kOrdinary);
  ASSERT_EQ(transfer_ipc_write_async(list_, &pair_.server), kTransferOk);
  platform::CompletionPacket packet = completion();
  EXPECT_EQ(packet.error, 0u);
  // 4 length bytes, 2 for the id, 3 for "abc" and the NUL make 10, all reported by a single
  // completion.
  EXPECT_EQ(packet.bytes, 10u);
  std::string bytes(10, '\0');
  uint32_t got = 10;
  ASSERT_EQ(foundation::ipc_read(&pair_.client, bytes.data(), &got), 0u);
  // The literal is split after \x00 because "abc" consists of hex digits and would otherwise be
  // read as part of the escape.
  EXPECT_EQ(bytes.substr(0, got), length_bytes(6) + std::string("\x64\x00" "abc\x00", 6));
}

TEST_P(AsyncTransfer, AWriteOfANeverFilledListIsTheEmptyMessage) {
  associate();
  ASSERT_EQ(list_->buffer, nullptr);
  ASSERT_EQ(transfer_ipc_write_async(list_, &pair_.server), kTransferOk);
  EXPECT_EQ(completion().bytes, 4u);
  TokenList* received = tok_create();
  EXPECT_EQ(transfer_ipc_read(received, &pair_.client), kTransferOk);
  EXPECT_EQ(received->payload_length, 0u);
  tok_release(received);
}

TEST_P(AsyncTransfer, AReadFillsTheListWhenItsCompletionComes) {
  associate();
  TokenList* request = tok_create();
  tok_append(request, 100, "first", TokenFamily::kOrdinary);
  tok_append(request, 200, "second", TokenFamily::kOrdinary);
  ASSERT_EQ(transfer_ipc_write(request, &pair_.client), kTransferOk);
  unsigned char length[4];
  uint32_t got = 4;
  // The server reads the length by its own means; on a pipe the rest of the message stays.
  uint32_t error = foundation::ipc_read(&pair_.server, length, &got);
  ASSERT_TRUE(error == 0 || (error == platform::win::ERROR_MORE_DATA && GetParam() != kIpcSocket)) << error;
  ASSERT_EQ(got, 4u);
  // The asynchronous read does not fetch the length itself. The caller passes it in, and the
  // completion then counts the payload bytes without the four already read.
  ASSERT_EQ(transfer_ipc_read_async(list_, &pair_.server, foundation::frame_get_length(length)), kTransferOk);
  EXPECT_EQ(completion().bytes, request->payload_length);
  EXPECT_EQ(text_of(list_, 200), "second");
  tok_release(request);

  // The refusal comes from the call itself, and the two items received before are gone afterwards.
  EXPECT_EQ(transfer_ipc_read_async(list_, &pair_.server, 0xFFFFFFFF), kTransferError) << "over the limit";
  EXPECT_EQ(list_->payload_length, 0u);
}

TEST_P(AsyncTransfer, TheFinishedReadRefusesWhatTheBlockingReadRefuses) {
  associate();
  struct Case {
    const char* what;
    std::string payload;
    uint16_t result;
  } cases[] = {
      {"whole items", std::string("\x64\x00" "hello\0", 8), kTransferOk},
      {"a last item without its NUL", std::string("\x64\x00hello", 7), kTransferError},
      {"a stray byte after the last item", std::string("\x64\x00" "hello\0" "x", 9), kTransferError},
      {"a length too short for an item", std::string("\x64\x00", 2), kTransferError},
  };
  for (const Case& c : cases) {
    // Only the payload is sent, since its length goes straight to the read as an argument.
    raw(&pair_.client, c.payload);
    const uint32_t length = static_cast<uint32_t>(c.payload.size());
    ASSERT_EQ(transfer_ipc_read_async(list_, &pair_.server, length), kTransferOk) << c.what;
    EXPECT_EQ(completion().bytes, length) << c.what;
    // Starting the read and its completion succeed even for malformed payloads, because neither
    // looks at the items. This call does, so the list is not to be used before it returns
    // kTransferOk.
    EXPECT_EQ(transfer_ipc_read_done(list_), c.result) << c.what;
    if (c.result != kTransferOk) { EXPECT_EQ(list_->payload_length, 0u) << c.what; }
  }
  // No completion is fetched for a request of length 0; the finishing call follows directly.
  EXPECT_EQ(transfer_ipc_read_async(list_, &pair_.server, 0), kTransferOk);
  EXPECT_EQ(transfer_ipc_read_done(list_), kTransferOk) << "an empty request";
}

INSTANTIATE_TEST_SUITE_P(PipeAndSocket, AsyncTransfer, ::testing::Values(kIpcNamedPipe, kIpcSocket));

TEST_F(Transfer, AnAsyncReadFromAGonePipeIsAnError) {
  ASSERT_EQ(pair_.connect(kIpcNamedPipe), 0u);
  platform::CompletionPort port;
  ASSERT_EQ(platform::CompletionPort::create(&port), 0u);
  ASSERT_EQ(port.associate(static_cast<int>(pair_.server.handle), 1, &pair_.server.overlapped), 0u);
  // The client goes away before the read is started, so the error has to come from the starting
  // call and not from the port.
  foundation::ipc_close(&pair_.client);
  pair_.client.kind = 0;
  EXPECT_EQ(transfer_ipc_read_async(list_, &pair_.server, 10), kTransferError)
      << "no completion would come for it";
  pair_.close();
  port.close();
}

}  // namespace
}  // namespace kmrtoken
