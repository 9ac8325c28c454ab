// The wire bytes of token lists checked against an encoder and decoder written apart from the
// library (tests/token_wire.py, Python's struct module).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "token_find.h"
#include "token_store.h"

namespace kmrtoken {
namespace {

using Item = std::pair<int16_t, std::string>;

std::string hex(const std::string& bytes) {
  // The loop variable below is unsigned so that bytes from 0x80 up give an index of 8 to 15 here
  // instead of a negative one.
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The script's text form, used both as input for encoding and as the expected output of decoding:
// "78 474e44" for id 78 with "GND". An empty text leaves the space after the id with nothing
// behind it.
std::string item_lines(const std::vector<Item>& items) {
  std::string lines;
  for (const Item& item : items) lines += std::to_string(item.first) + " " + hex(item.second) + "\n";
  return lines;
}

class TokenWire : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name into this array, so it must be a writable copy and not a
    // pointer to the literal.
    char dir[] = "/tmp/token_wire_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    tok_release(list_);
    std::system(("rm -rf " + dir_).c_str());
  }

  // Runs the script; gives what it printed, or fails the test when it fails.
  std::string run(const std::string& arguments, const std::string& input = "") {
    std::string input_file = dir_ + "/input";
    // The temporary stream is closed at the end of this statement, so the input is complete on
    // disk before the shell opens it.
    std::ofstream(input_file) << input;
    std::string command = "python3 " + script_ + " " + arguments + " < " + input_file;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string output;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
    // pclose returns the status of the command, so a script that fails is reported here even if it
    // printed something first.
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
  }

  std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Takes a message file into the list the way a reader of a connection does.
  bool receive(const std::string& message) {
    if (message.size() < 4) return false;
    // The length is little-endian: bytes 10 27 00 00 mean 0x2710, or 10000. The top byte is
    // widened before its shift because a value from 0x80 up would not fit a signed int.
    uint32_t length = static_cast<uint8_t>(message[0]) | static_cast<uint8_t>(message[1]) << 8 |
                      static_cast<uint8_t>(message[2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(message[3])) << 24;
    EXPECT_EQ(length, message.size() - 4);
    // The order matters: reserve room for the payload, copy it in from behind the four length
    // bytes, then commit. The commit checks the items, and its result tells whether the message
    // was accepted.
    char* area = tok_receive_area(list_, length);
    message.copy(area, length, 4);
    return tok_commit_received(list_, length);
  }

  std::string dir_;
  const std::string script_ = TOKEN_WIRE_SCRIPT;
  TokenList* list_ = tok_create();
};

// Edge cases side by side: an empty text, a negative id, the ids 32000 and 32001 on either side of
// the family border, bytes above 0x7F, id 88 twice, a text of 9000 bytes and the highest 16-bit
// id.
const std::vector<Item> kItems = {
    {78, "GND"},  {88, "12.345"},          {9, ""},       {-3, "negative id"},
    {32000, "x"}, {32001, "extended"},     {1, "\x80\xFF\x01 high bytes"},
    {88, std::string(9000, 'w')},          {0x7FFF, "last id"},
};

TEST_F(TokenWire, IndependentDecoderReadsTheLibrarysBytes) {
  for (const Item& item : kItems)
    tok_append(list_, item.first, item.second.c_str(),
               item.first > kLastOrdinaryTokenId ? TokenFamily::kExtended : TokenFamily::kOrdinary);
  size_t size = 0;
  const char* message = tok_wire_message(list_, &size);
  std::string path = dir_ + "/message";
  std::ofstream(path, std::ios::binary).write(message, static_cast<std::streamsize>(size));
  EXPECT_EQ(run("decode " + path), item_lines(kItems));
}

TEST_F(TokenWire, LibraryReadsTheIndependentEncodersBytes) {
  std::string path = dir_ + "/message";
  run("encode " + path, item_lines(kItems));
  ASSERT_TRUE(receive(read_file(path)));
  std::vector<Item> ordinary, extended;
  // A search covers one family at a time, so the expected items are divided the same way, each
  // group keeping its message order.
  for (const Item& item : kItems) (item.first > kLastOrdinaryTokenId ? extended : ordinary).push_back(item);
  const char* text;
  for (uint32_t n = 0; n < ordinary.size(); ++n) {
    // Id 0 matches whatever id comes next, so occurrence n is simply the nth item of the family
    // and the call returns the id it found there.
    EXPECT_EQ(tok_find_item(list_, 0, n, &text, TokenFamily::kOrdinary), ordinary[n].first);
    EXPECT_EQ(text, ordinary[n].second);
  }
  // One past the last item gives 0, which shows that no extended item was counted among the
  // ordinary ones.
  EXPECT_EQ(tok_find_item(list_, 0, static_cast<uint32_t>(ordinary.size()), &text, TokenFamily::kOrdinary), 0);
  for (const Item& item : extended) {
    EXPECT_EQ(tok_find_item(list_, item.first, 0, &text, TokenFamily::kExtended), item.first);
    EXPECT_EQ(text, item.second);
  }
}

TEST_F(TokenWire, EmptyListIsFourZeroBytes) {
  // Filling and then emptying the list leaves one that has held data, so the zero length must come
  // from its present state.
  tok_append(list_, 1, "gone", TokenFamily::kOrdinary);
  tok_empty(list_);
  size_t size = 0;
  const char* message = tok_wire_message(list_, &size);
  EXPECT_EQ(std::string(message, size), std::string(4, '\0'));
  std::string path = dir_ + "/message";
  run("encode " + path, "");
  EXPECT_EQ(read_file(path), std::string(4, '\0'));
  EXPECT_TRUE(receive(read_file(path)));
  EXPECT_EQ(list_->payload_length, 0u);
}

TEST_F(TokenWire, MessageWhoseLastItemLacksItsNulIsRefused) {
  std::string path = dir_ + "/message";
  run("encode-cut " + path, item_lines({{78, "GND"}, {88, "unterminated"}}));
  EXPECT_FALSE(receive(read_file(path)));
  EXPECT_EQ(list_->payload_length, 0u);
  // Starts as something other than "" so that the last check proves the failed search set the
  // pointer itself.
  const char* text = "stale";
  // Item 78 was complete, but one bad item refuses the whole message, so it cannot be found
  // either.
  EXPECT_EQ(tok_find_item(list_, 78, 0, &text, TokenFamily::kOrdinary), 0);
  EXPECT_STREQ(text, "");
}

}  // namespace
}  // namespace kmrtoken
