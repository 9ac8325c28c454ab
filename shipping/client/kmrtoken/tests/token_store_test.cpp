// The buffer of a token list: its growth and shrinking in steps of 8192, the item layout, the
// NUL kept after the payload, and payloads taken from outside bytes and their check.
#include "token_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "token_find.h"

namespace kmrtoken {
namespace {

// Checks how a list's buffer grows, shrinks and lays out its items, and how bytes from outside
// become its payload. The buffer starts with four header bytes, followed by the items, each a
// two-byte id, its text and a NUL. Appending returns the new payload length, or 0 when the id is
// refused. Receiving takes a fixed order: ask for an area, fill it, then commit the number of
// bytes, which checks them. The tests also look at the list's fields directly, so they depend on
// this layout.
class TokenStore : public ::testing::Test {
 protected:
  void TearDown() override { tok_release(list_); }
  uint32_t add(int16_t id, const std::string& text) { return tok_append(list_, id, text.c_str(), TokenFamily::kOrdinary); }
  std::string payload() const { return std::string(tok_payload(list_), list_->payload_length); }

  TokenList* list_ = tok_create();
};

TEST_F(TokenStore, NewListHasNoBufferAndFirstAddAllocatesOneStep) {
  EXPECT_EQ(list_->buffer, nullptr);
  EXPECT_EQ(list_->capacity, 0u);
  // Two id bytes, two characters and the NUL make 5.
  EXPECT_EQ(add(78, "01"), 5u);
  EXPECT_NE(list_->buffer, nullptr);
  EXPECT_EQ(list_->capacity, 8192u);
}

TEST_F(TokenStore, ExactFitKeepsCapacityAndOneByteMoreGrows) {
  add(1, "a");  // 4 payload bytes
  // Takes off the header (4), the first item (4) and this item's own id and NUL (3), which leaves
  // 8181 characters and fills the step to the last byte. The NUL kept after the payload is not
  // counted in the capacity.
  std::string fill(8192 - 4 - 4 - 3, 'x');
  add(2, fill);
  EXPECT_EQ(list_->payload_length + 4, 8192u);
  EXPECT_EQ(list_->capacity, 8192u);

  tok_empty(list_);
  add(1, "a");
  // One more character needs 8193 bytes, so the capacity goes up to two steps.
  add(2, fill + "y");
  EXPECT_EQ(list_->capacity, 16384u);
}

TEST_F(TokenStore, LongMessageShrinksBackAfterEmptying) {
  add(1, std::string(20000, 'z'));
  // 20000 characters with id, NUL and header need 20007 bytes, which rounds up to three steps of
  // 8192.
  EXPECT_EQ(list_->capacity, 24576u);
  tok_empty(list_);
  EXPECT_EQ(list_->capacity, 24576u);
  // Emptying alone keeps the large buffer; the next append brings it back to the one step it
  // needs.
  add(2, "short");
  EXPECT_EQ(list_->capacity, 8192u);
  EXPECT_EQ(payload(), std::string("\x02\x00short\x00", 8));
}

TEST_F(TokenStore, ItemsAreLittleEndianIdThenTextAndNul) {
  add(0x0102, "AB");
  add(-2, "");
  add(0, "z");
  // The id -2 is stored as 0xFFFE, low byte first. The literal is split because a hex escape would
  // otherwise take the following A and B as more digits, and the length is given because the bytes
  // contain NULs. The items take 5, 3 and 4 bytes.
  EXPECT_EQ(payload(), std::string("\x02\x01" "AB\x00" "\xFE\xFF\x00" "\x00\x00z\x00", 12));
}

TEST_F(TokenStore, PayloadIsAlwaysFollowedByNul) {
  add(5, "abc");
  // Spoils the byte after the payload, so the test passes only if the next append writes a new NUL
  // at the new end.
  list_->buffer[4 + list_->payload_length] = 'X';
  add(6, "d");
  EXPECT_EQ(list_->buffer[4 + list_->payload_length], '\0');
  list_->buffer[4 + list_->payload_length] = 'X';
  tok_empty(list_);
  EXPECT_EQ(list_->buffer[4], '\0');
}

// A refused append returns 0 and leaves the payload alone. Id 0 and negative ids count as
// ordinary; the last append adds three bytes to 8 and gives 11.
TEST_F(TokenStore, FamiliesRefuseEachOthersIds) {
  EXPECT_EQ(tok_append(list_, 32001, "x", TokenFamily::kOrdinary), 0u);
  EXPECT_EQ(tok_append(list_, 32000, "x", TokenFamily::kExtended), 0u);
  EXPECT_EQ(tok_append(list_, 0, "x", TokenFamily::kExtended), 0u);
  EXPECT_EQ(list_->payload_length, 0u);
  EXPECT_EQ(tok_append(list_, 32000, "x", TokenFamily::kOrdinary), 4u);
  EXPECT_EQ(tok_append(list_, 32001, "y", TokenFamily::kExtended), 8u);
  EXPECT_EQ(tok_append(list_, -5, "", TokenFamily::kOrdinary), 11u);
}

TEST_F(TokenStore, EmptyingKeepsBufferAndResetsHints) {
  add(78, "a");
  add(78, "b");
  const char* text;
  // Sets both hints before emptying: this read makes a cache entry and the next one moves the
  // walk. Hints that outlived the items would point at bytes that no longer belong to them.
  tok_find_item(list_, 78, 1, &text, TokenFamily::kOrdinary);
  tok_find_item(list_, 0, 1, &text, TokenFamily::kOrdinary);
  char* buffer = list_->buffer;
  tok_empty(list_);
  EXPECT_EQ(list_->buffer, buffer);
  EXPECT_EQ(list_->payload_length, 0u);
  EXPECT_EQ(list_->cache_count, 0);
  EXPECT_EQ(list_->walk_occurrence, 0u);
  EXPECT_EQ(list_->walk_offset, 0u);
}

struct ReceivedCase {
  const char* name;
  std::string bytes;
  bool accepted;
};

class TokenReceive : public TokenStore, public ::testing::WithParamInterface<ReceivedCase> {};

TEST_P(TokenReceive, TakesWholeItemsOnly) {
  // Old content shows that a refused payload leaves the list empty instead of bringing the earlier
  // items back.
  add(9, "old content");
  const ReceivedCase& c = GetParam();
  char* area = tok_receive_area(list_, static_cast<uint32_t>(c.bytes.size()));
  std::memcpy(area, c.bytes.data(), c.bytes.size());
  EXPECT_EQ(tok_commit_received(list_, static_cast<uint32_t>(c.bytes.size())), c.accepted);
  if (c.accepted) {
    EXPECT_EQ(payload(), c.bytes);
  } else {
    EXPECT_EQ(list_->payload_length, 0u);
  }
  EXPECT_EQ(list_->buffer[4 + list_->payload_length], '\0');
}

// Lengths are given because the bytes contain NULs. In the last case the first three bytes form a
// whole item with empty text, and the single byte left over makes the payload invalid.
INSTANTIATE_TEST_SUITE_P(
    Payloads, TokenReceive,
    ::testing::Values(ReceivedCase{"Empty", std::string(), true},
                      ReceivedCase{"OneItem", std::string("\x4E\x00" "GND\x00", 6), true},
                      ReceivedCase{"TwoItems", std::string("\x01\x00\x00\x02\x00xy\x00", 8), true},
                      ReceivedCase{"LastItemWithoutNul", std::string("\x01\x00\x00\x02\x00xy", 7), false},
                      ReceivedCase{"OnlyAnId", std::string("\x01\x00", 2), false},
                      ReceivedCase{"HalfAnId", std::string("\x01", 1), false},
                      ReceivedCase{"NulInsideIdOfTruncatedItem", std::string("\x01\x00\x00\x00", 4), false}),
    [](const ::testing::TestParamInfo<ReceivedCase>& info) { return std::string(info.param.name); });

// The item walk as the layout states it, one item after the other.
bool walks_to_the_end(const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < 3) return false;
    // The search starts after the two id bytes, since a zero there belongs to the id and does not
    // end the item. The smallest item is three bytes, hence the check above.
    const size_t nul = bytes.find('\0', at + 2);
    if (nul == std::string::npos) return false;
    at = nul + 1;
  }
  return true;
}

// Payloads of items of every short length, with NUL id bytes, empty texts, runs of NULs that
// reach from the end to the start, and cut items: the check agrees with the walk on all.
TEST_F(TokenStore, PayloadCheckAgreesWithTheItemWalk) {
  // The shapes hit the ends of the check: whole items, a lone id at the end, a missing last NUL,
  // no NUL at all. A run of NULs is valid only when its length is a multiple of three, so 6 passes
  // and 7 does not.
  std::vector<std::string> payloads;
  for (size_t text = 0; text < 140; ++text) {
    const std::string item = std::string("\x00\x00", 2) + std::string(text, 'a') + '\0';
    payloads.push_back(item);
    payloads.push_back(item + item);
    payloads.push_back(item + std::string("\x07\x00", 2));
    payloads.push_back((item + item).substr(0, item.size() * 2 - 1));
    payloads.push_back(std::string(text, 'b'));
    payloads.push_back(std::string(text, '\0'));
    std::string markers;
    for (size_t n = 0; n < text; ++n) markers += std::string("\x05\x00\x00", 3);
    payloads.push_back(markers);
    payloads.push_back(markers.substr(0, markers.size() / 2));
    payloads.push_back(std::string("\x00\x01", 2) + markers);
  }
  uint32_t seed = 12345;
  // A small generator with unsigned wraparound gives the same bytes on every run.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  for (int n = 0; n < 2000; ++n) {
    std::string bytes(next() % 300, 'x');
    for (char& c : bytes) c = next() % 5 == 0 ? '\0' : static_cast<char>('A' + next() % 26);
    payloads.push_back(bytes);
  }
  for (const std::string& bytes : payloads) {
    EXPECT_EQ(tok_payload_is_valid(bytes.data(), static_cast<uint32_t>(bytes.size())), walks_to_the_end(bytes))
        << ::testing::PrintToString(bytes);
  }
}

TEST_F(TokenStore, CommitBeyondTheReceiveAreaIsRefused) {
  tok_receive_area(list_, 3);
  // The header takes four bytes of the capacity, so a payload as long as the whole capacity can
  // never fit.
  EXPECT_FALSE(tok_commit_received(list_, list_->capacity));
  EXPECT_EQ(list_->payload_length, 0u);
}

TEST_F(TokenStore, WireMessageCarriesThePayloadLength) {
  size_t size = 0;
  EXPECT_EQ(tok_wire_message(list_, &size), nullptr);
  add(0x0203, std::string(300, 'q'));
  const char* message = tok_wire_message(list_, &size);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(size, 4u + 303u);
  // The payload is 2 + 300 + 1 = 303 bytes, or 0x12F, sent as four bytes with the lowest first;
  // the id 0x0203 follows in the same order.
  EXPECT_EQ(std::string(message, 6), std::string("\x2F\x01\x00\x00\x03\x02", 6));
}

}  // namespace
}  // namespace kmrtoken
