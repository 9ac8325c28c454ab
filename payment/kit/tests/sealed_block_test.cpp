// Sealed blocks: their layout, sizes, key ids and tampering, the session key, and both directions
// checked against the gateway side and against an independent Python peer.
#include "kit/sealed_block.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "kit/base64.h"
#include "kit/message_block.h"
#include "kit/session_key.h"
#include "support/gateway_side.h"
#include "support/test_support.h"

namespace paykit {
namespace {

using paykit_test::GatewayOpenRequest;
using paykit_test::GatewaySealReply;

constexpr const char* kMerchantKey = "merchant-key-0123456789";
// A fixed session key makes the sealed replies repeatable, which the comparison with the Python
// peer relies on. It has the form the kit writes: 24 characters of time, then " #" and a number.
constexpr const char* kSession = "Sat Dec 05 21:49:02 2026 #1234";

// Walks the items by index, so the names come out in the order of the text and the layout can be
// compared as a list.
std::vector<std::string> names_of(const std::string& sealed) {
  CMessageBlock block;
  EXPECT_EQ(block.Read(sealed.c_str(), MB_REPLACE, nullptr, nullptr), 0);
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < block.GetCount(); ++i) {
    std::string name;
    EXPECT_EQ(block.GetKey(i, &name), 0);
    names.push_back(name);
  }
  return names;
}

std::string item(const std::string& sealed, const char* name) {
  CMessageBlock block;
  EXPECT_EQ(block.Read(sealed.c_str(), MB_REPLACE, nullptr, nullptr), 0);
  return block.LookupText(name);
}

// Copies the items one by one instead of changing the text in place, so their order is kept and
// the new value is escaped properly. If the name is not there, the copy holds the same items as
// the original.
std::string with_item(const std::string& sealed, const char* name, const std::string& value) {
  CMessageBlock block;
  EXPECT_EQ(block.Read(sealed.c_str(), MB_REPLACE, nullptr, nullptr), 0);
  std::string rebuilt;
  CMessageBlock copy;
  for (std::int32_t i = 0; i < block.GetCount(); ++i) {
    std::string key;
    EXPECT_EQ(block.GetKey(i, &key), 0);
    copy.Add(key.c_str(), key == name ? value.c_str() : block.LookupText(key.c_str()).c_str());
  }
  return copy.WriteText(MB_FORMAT_URLENCODED, nullptr, nullptr);
}

std::string without_item(const std::string& sealed, const char* name) {
  CMessageBlock block;
  EXPECT_EQ(block.Read(sealed.c_str(), MB_REPLACE, nullptr, nullptr), 0);
  block.Remove(name);
  return block.WriteText(MB_FORMAT_URLENCODED, nullptr, nullptr);
}

// Plays the gateway: seals with the reply keys. By default it names no key id and uses the fixed
// session key.
std::string reply(const std::string& plain, const char* key_id = nullptr, const std::string& session = kSession) {
  std::string sealed;
  EXPECT_EQ(GatewaySealReply(plain, kMerchantKey, key_id, session, &sealed), 0);
  return sealed;
}

TEST(SealedBlock, ItemsComeInTheirOrderAndSizesFollowThePadding) {
  std::string sealed;
  ASSERT_EQ(EncryptMessageText("a=1", kMerchantKey, "QV123", &sealed), 0);
  // The order is part of the format. Without a key id, the null case below, the first item is left
  // out altogether.
  EXPECT_EQ(names_of(sealed), (std::vector<std::string>{"key-id", "version", "session-key", "mac", "message"}));
  EXPECT_EQ(item(sealed, "key-id"), "QV123");
  EXPECT_EQ(item(sealed, "version"), "1.0");
  // Base64 turns each three bytes begun into four characters: the 20-byte digest gives 28, one
  // 8-byte block gives 12 and two blocks give 24.
  EXPECT_EQ(item(sealed, "mac").size(), 28u);
  EXPECT_EQ(item(sealed, "message").size(), 12u);  // 4 plain bytes with the NUL: one block

  ASSERT_EQ(EncryptMessageText("abcdef", kMerchantKey, nullptr, &sealed), 0);
  EXPECT_EQ(names_of(sealed), (std::vector<std::string>{"version", "session-key", "mac", "message"}));
  EXPECT_EQ(item(sealed, "message").size(), 12u);  // 7 bytes: 8
  ASSERT_EQ(EncryptMessageText("abcdefg", kMerchantKey, "", &sealed), 0);
  EXPECT_EQ(item(sealed, "key-id"), "");
  // The text and its NUL fill a block exactly, yet the padding still adds a whole block. It always
  // adds something, so the opening side can tell padding from data.
  EXPECT_EQ(item(sealed, "message").size(), 24u);  // 8 bytes: 16
}

TEST(SealedBlock, SessionKeyShowsLocalTimeAndThread) {
  // 24 characters of time, and 3 for " #7".
  EXPECT_EQ(FormatSessionKey(0, 7).size(), 24u + 3u);
  std::string sealed;
  ASSERT_EQ(EncryptMessageText("x", kMerchantKey, nullptr, &sealed), 0);
  const std::string session = item(sealed, "session-key");
  // At least one digit must follow the mark. The check is fatal because substr throws when its
  // start lies beyond the end.
  ASSERT_GE(session.size(), 27u);
  EXPECT_EQ(session.substr(24, 2), " #");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char year[16];
  std::snprintf(year, sizeof year, "%04d", local.tm_year + 1900);
  // The year is the last four of the 24 time characters, at positions 20 to 23.
  EXPECT_EQ(session.substr(20, 4), year);
}

TEST(SealedBlock, TwoSealsOnAThreadNeverShareASessionKey) {
  // Within one second the second seal waits for the next: keys and IV would repeat otherwise.
  std::string first, second;
  ASSERT_EQ(EncryptMessageText("a=1", kMerchantKey, nullptr, &first), 0);
  ASSERT_EQ(EncryptMessageText("a=1", kMerchantKey, nullptr, &second), 0);
  // Text and key are the same for both seals, so any difference in the messages can come only from
  // the session key.
  EXPECT_NE(item(first, "session-key"), item(second, "session-key"));
  EXPECT_NE(item(first, "message"), item(second, "message"));
  std::string other;
  std::thread([&] { EXPECT_EQ(EncryptMessageText("a=1", kMerchantKey, nullptr, &other), 0); }).join();
  // Compared from position 24, where the thread's part begins: another thread may well seal within
  // the same second, and then only that part differs.
  EXPECT_NE(item(other, "session-key").substr(24), item(second, "session-key").substr(24));
}

TEST(SealedBlock, GatewayOpensWhatTheKitSeals) {
  // Covers an empty text, which still fills one block with its NUL and padding, and one of many
  // blocks.
  for (const std::string& plain : std::vector<std::string>{"", "a=1", "order-id=42&amount=12.50&note=x+y", std::string(3000, 'p')}) {
    std::string sealed, opened;
    ASSERT_EQ(EncryptMessageText(plain.c_str(), kMerchantKey, "id", &sealed), 0);
    ASSERT_EQ(GatewayOpenRequest(sealed, kMerchantKey, &opened), 0);
    EXPECT_EQ(opened, plain);
    EXPECT_EQ(GatewayOpenRequest(sealed, "another key", &opened), TGX_E_CRYPTO_FAILURE);
  }
}

TEST(SealedBlock, KitOpensTheGatewaysReplyButNotItsOwnSeal) {
  std::string plain;
  ASSERT_EQ(DecryptMessageText(reply("status=ok&auth=A1").c_str(), kMerchantKey, nullptr, &plain), 0);
  EXPECT_EQ(plain, "status=ok&auth=A1");
  std::string own;
  ASSERT_EQ(EncryptMessageText("status=ok", kMerchantKey, nullptr, &own), 0);
  // Each direction has keys of its own, so a request sent back to the kit cannot pass for a reply,
  // although the merchant key is the same.
  EXPECT_EQ(DecryptMessageText(own.c_str(), kMerchantKey, nullptr, &plain), TGX_E_CRYPTO_FAILURE);
}

TEST(SealedBlock, KeyIdMustMatchWhenTheTextNamesOne) {
  std::string plain;
  // The id in the text decides. If it names one, the caller must pass the same, and passing none
  // is a mismatch too. An empty id counts as none, and without an id in the text the caller's
  // value is not looked at.
  EXPECT_EQ(DecryptMessageText(reply("a=1", "QV1").c_str(), kMerchantKey, "QV2", &plain), TGX_E_INVALID_KEY_ID);
  EXPECT_EQ(DecryptMessageText(reply("a=1", "QV1").c_str(), kMerchantKey, nullptr, &plain), TGX_E_INVALID_KEY_ID);
  EXPECT_EQ(DecryptMessageText(reply("a=1", "").c_str(), kMerchantKey, nullptr, &plain), 0);
  EXPECT_EQ(DecryptMessageText(reply("a=1", "QV1").c_str(), kMerchantKey, "QV1", &plain), 0);
  EXPECT_EQ(DecryptMessageText(reply("a=1").c_str(), kMerchantKey, "anything", &plain), 0);
}

TEST(SealedBlock, AnyChangedCharacterFailsTheOpening) {
  const std::string sealed = reply("amount=100.00");
  for (const char* name : {"message", "mac", "session-key"}) {
    std::string value = item(sealed, name);
    // Picks a letter that differs from the one in place, so the value always changes: A becomes B,
    // anything else becomes A. Both are valid in Base64, so it is the check of the content that
    // fails, not the decoding.
    value[2] = value[2] == 'A' ? 'B' : 'A';
    std::string plain = "untouched";
    EXPECT_EQ(DecryptMessageText(with_item(sealed, name, value).c_str(), kMerchantKey, nullptr, &plain),
              TGX_E_CRYPTO_FAILURE)
        << name;
    // The output is written only after the opening has succeeded, so a caller's earlier value
    // survives a failure.
    EXPECT_EQ(plain, "untouched");
  }
  std::string plain;
  EXPECT_EQ(DecryptMessageText(sealed.c_str(), "wrong key", nullptr, &plain), TGX_E_CRYPTO_FAILURE);
  // A digest of another length is refused, never copied into the 20-byte field.
  EXPECT_EQ(DecryptMessageText(with_item(sealed, "mac", std::string(400, 'A')).c_str(), kMerchantKey, nullptr, &plain),
            TGX_E_CRYPTO_FAILURE);
  // An item that is present but empty is a crypto failure; one that is absent gives
  // TGX_E_KEY_NOT_FOUND, as the next test shows.
  EXPECT_EQ(DecryptMessageText(with_item(sealed, "message", "").c_str(), kMerchantKey, nullptr, &plain),
            TGX_E_CRYPTO_FAILURE);
}

TEST(SealedBlock, MissingItemsAndArguments) {
  std::string plain;
  const std::string sealed = reply("a=1");
  for (const char* name : {"mac", "message", "session-key"}) {
    EXPECT_EQ(DecryptMessageText(without_item(sealed, name).c_str(), kMerchantKey, nullptr, &plain),
              TGX_E_KEY_NOT_FOUND)
        << name;
  }
  // The version may be missing: opening does not depend on it.
  EXPECT_EQ(DecryptMessageText(without_item(sealed, "version").c_str(), kMerchantKey, nullptr, &plain), 0);
  // An empty text opens to an empty text before any item is looked for, or the missing items would
  // make it fail.
  EXPECT_EQ(DecryptMessageText("", kMerchantKey, nullptr, &plain), 0);
  EXPECT_EQ(plain, "");
  EXPECT_EQ(DecryptMessageText(nullptr, kMerchantKey, nullptr, &plain), TGX_E_INVALIDARG);
  EXPECT_EQ(DecryptMessageText(sealed.c_str(), nullptr, nullptr, &plain), TGX_E_INVALIDARG);
  std::string out;
  EXPECT_EQ(EncryptMessageText(nullptr, kMerchantKey, nullptr, &out), TGX_E_INVALIDARG);
  EXPECT_EQ(EncryptMessageText("a", nullptr, nullptr, &out), TGX_E_INVALIDARG);
  // An empty key is no key: the keys would come from the built-in constants alone.
  out = "kept";
  plain = "kept";
  EXPECT_EQ(EncryptMessageText("a", "", nullptr, &out), TGX_E_INVALIDARG);
  EXPECT_EQ(DecryptMessageText(sealed.c_str(), "", nullptr, &plain), TGX_E_INVALIDARG);
  // The key is checked before the shortcut for an empty text, so an empty key fails even when
  // there is nothing to open.
  EXPECT_EQ(DecryptMessageText("", "", nullptr, &plain), TGX_E_INVALIDARG);
  EXPECT_EQ(DecryptMessageTextAnyKeyId(sealed.c_str(), "", &plain), TGX_E_INVALIDARG);
  EXPECT_EQ(out, "kept");
  EXPECT_EQ(plain, "kept");
}

TEST(SealedBlock, TrailingNewlineOfTheSessionKeyIsDropped) {
  const std::string sealed = reply("a=1", nullptr, kSession);
  std::string plain;
  // The reply was sealed under the session key without the newline. That it opens shows the
  // newline is removed before the keys are derived; kept, it would give other keys.
  ASSERT_EQ(DecryptMessageText(with_item(sealed, "session-key", std::string(kSession) + "\n").c_str(), kMerchantKey,
                               nullptr, &plain),
            0);
  EXPECT_EQ(plain, "a=1");
}

TEST(SealedBlock, SessionKeyTooLongForADigestKeyFails) {
  const std::string long_session(81, 's');
  // 80 characters is the longest session key that still opens here; one more must be refused.
  std::string sealed = reply("a=1", nullptr, std::string(80, 's'));
  std::string plain;
  EXPECT_EQ(DecryptMessageText(sealed.c_str(), kMerchantKey, nullptr, &plain), 0);
  sealed = with_item(sealed, "session-key", long_session);
  EXPECT_EQ(DecryptMessageText(sealed.c_str(), kMerchantKey, nullptr, &plain), TGX_E_CRYPTO_FAILURE);
}

// The independent Python peer, driven through files.
class PythonPeer {
 public:
  PythonPeer() { paykit_test::write_file(scratch_.file("merchant_key"), kMerchantKey); }
  // Runs one mode over `in`; returns the output or "<failed>".
  std::string Run(const std::string& mode, const std::string& in, const char* session = nullptr,
                  const char* key_id = nullptr) {
    paykit_test::write_file(scratch_.file("in"), in);
    // Without a new session key the file of an earlier run stays in place; a mode that seals needs
    // one to be given first.
    if (session != nullptr) paykit_test::write_file(scratch_.file("session_key"), session);
    // The id of an earlier run has to go, or it would be sealed into a text meant to have none.
    std::remove(scratch_.file("key_id").c_str());
    if (key_id != nullptr) paykit_test::write_file(scratch_.file("key_id"), key_id);
    // Old output must not survive, or a run that writes nothing would seem to return the previous
    // result.
    std::remove(scratch_.file("out").c_str());
    // The peer reads the kit's own header of seal constants, so both sides share the values but
    // not the code. Paths are quoted for the shell; the mode is a plain word and needs no quotes.
    const std::string command = std::string("'") + PAYKIT_PYTHON + "' '" + PAYKIT_TOOLS_DIR + "/seal_peer.py' '" +
                                PAYKIT_INCLUDE_DIR + "/kit/seal_constants.h' '" + PAYKIT_OPENSSL + "' " + mode +
                                " '" + scratch_.path() + "'";
    // Any status other than 0 counts as a failure, whether the script refused the text or the
    // shell could not start it. The marker cannot be mistaken for the texts used here.
    if (std::system(command.c_str()) != 0) return "<failed>";
    return paykit_test::read_file(scratch_.file("out"));
  }

 private:
  paykit_test::ScratchDirectory scratch_;
};

TEST(SealedBlockPeer, PythonGatewayOpensTheKitsRequests) {
  PythonPeer peer;
  // The %e9 is an escape for a byte outside ASCII. The sealed text is compared as it stands, so
  // neither side may decode the escape on the way.
  for (const std::string& plain : std::vector<std::string>{"", "a=1", "order-id=42&card-number=4111111111111111&note=%e9+x",
                                  std::string(1000, 'q')}) {
    std::string sealed;
    ASSERT_EQ(EncryptMessageText(plain.c_str(), kMerchantKey, "QV9", &sealed), 0);
    EXPECT_EQ(peer.Run("open-request", sealed), plain);
  }
}

TEST(SealedBlockPeer, KitOpensPythonGatewayReplies) {
  PythonPeer peer;
  for (const std::string& plain : std::vector<std::string>{"", "status=approved&auth-code=A7", std::string(777, 'r')}) {
    const std::string sealed = peer.Run("seal-reply", plain, kSession, "QV9");
    std::string opened;
    ASSERT_EQ(DecryptMessageText(sealed.c_str(), kMerchantKey, "QV9", &opened), 0) << sealed;
    // With the same text, key, key id and session key, sealing has nothing left to vary, so the
    // two results must agree to the last character.
    EXPECT_EQ(opened, plain);
    // The test gateway writes the same text as the independent one.
    EXPECT_EQ(reply(plain, "QV9"), sealed);
  }
}

// The test gateway backs the other tests of this file, so both its directions are checked against
// code written apart from it. Otherwise the kit and its gateway could share a mistake and still
// agree.
TEST(SealedBlockPeer, TestGatewayAgreesWithPythonMerchant) {
  PythonPeer peer;
  // Python seals as the merchant, the test gateway opens it ...
  const std::string request = peer.Run("seal-request", "amount=5.00&x=y", kSession);
  std::string opened;
  ASSERT_EQ(GatewayOpenRequest(request, kMerchantKey, &opened), 0) << request;
  EXPECT_EQ(opened, "amount=5.00&x=y");
  // ... and opens as the merchant what the test gateway sealed.
  EXPECT_EQ(peer.Run("open-reply", reply("result=0")), "result=0");
  // Its request needs the request keys: opened as a reply it fails.
  EXPECT_EQ(peer.Run("open-reply", request), "<failed>");
}

}  // namespace
}  // namespace paykit
