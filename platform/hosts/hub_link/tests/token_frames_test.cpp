// Token items and frames as the stand-ins write and read them.
#include "platform/hosts/token_frames.h"

#include <gtest/gtest.h>

namespace platform::hosts {
namespace {

TEST(TokenFrames, ItemsSurviveTheirPayload) {
  const TokenItems items = {{297, ""}, {118, "52"}, {-3, "x\xd7y"}};
  TokenItems back;
  ASSERT_TRUE(decode_items(encode_items(items), &back));
  EXPECT_EQ(back, items);
  EXPECT_EQ(item_text(back, 118), "52");
  EXPECT_FALSE(has_item(back, 230));
}

TEST(TokenFrames, PayloadsCutInsideAnItemAreRefused) {
  const std::string payload = encode_items({{152, "0"}});
  TokenItems items;
  EXPECT_FALSE(decode_items(payload.substr(0, payload.size() - 1), &items));
  EXPECT_FALSE(decode_items(std::string(1, '\x98'), &items));
  EXPECT_TRUE(decode_items("", &items));
  EXPECT_TRUE(items.empty());
}

TEST(TokenFrames, TheFrameLeadsWithTheLittleEndianLength) {
  const std::string frame = frame_of(std::string(258, 'a'));
  ASSERT_EQ(frame.size(), 262u);
  EXPECT_EQ(frame.substr(0, 4), std::string("\x02\x01\x00\x00", 4));
}

}  // namespace
}  // namespace platform::hosts
