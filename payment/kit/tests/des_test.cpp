// DES and triple-DES CBC: published vectors, libcrypto on random inputs, padding and errors.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <string>
#include <vector>

#include "kit/des.h"
#include "kit/des3_cbc.h"
#include "support/test_support.h"

namespace paykit {
namespace {

using Bytes = std::vector<std::uint8_t>;
using paykit_test::from_hex;
using paykit_test::to_hex;

std::string des_hex(const std::string& key, const std::string& plain) {
  DesSchedule schedule;
  des_schedule(&schedule, from_hex(key).data());
  std::uint8_t out[8];
  des_block(schedule, from_hex(plain).data(), out);
  return to_hex(out, 8);
}

KeyMaterial key_material(const Bytes& keys, const Bytes& iv) {
  KeyMaterial key{kKeyMaterialTripleDesCbc, 32, {}, {}};
  std::memcpy(key.iv, iv.data(), 8);
  std::memcpy(key.keys, keys.data(), 24);
  return key;
}

Bytes encrypt(const Bytes& plain, const KeyMaterial& key) {
  Bytes out(des3_padded_length(plain.size()));
  std::size_t length = 0;
  EXPECT_EQ(des3_cbc_encrypt(plain.data(), plain.size(), &key, out.size(), out.data(), &length), 0);
  out.resize(length);
  return out;
}

int decrypt(const Bytes& cipher, const KeyMaterial& key, Bytes* plain) {
  plain->assign(cipher.size(), 0);
  std::size_t length = 0;
  const int result = des3_cbc_decrypt(cipher.data(), cipher.size(), &key, plain->size(), plain->data(), &length);
  plain->resize(result == 0 ? length : 0);
  return result;
}

TEST(Des, PublishedSingleDesVectors) {
  EXPECT_EQ(des_hex("133457799bbcdff1", "0123456789abcdef"), "85e813540f0ab405");
  EXPECT_EQ(des_hex("0000000000000000", "0000000000000000"), "8ca64de9c1b123a7");
  EXPECT_EQ(des_hex("ffffffffffffffff", "ffffffffffffffff"), "7359b2163e4edc58");
  EXPECT_EQ(des_hex("0123456789abcdef", "4e6f772069732074"), "3fa40e8a984d4815");
  // The parity bits do not matter.
  EXPECT_EQ(des_hex("123456789abcdef0", "4e6f772069732074"), des_hex("133557799bbddff1", "4e6f772069732074"));
}

TEST(Des, ReversedScheduleDecrypts) {
  DesSchedule schedule, reversed;
  des_schedule(&schedule, from_hex("133457799bbcdff1").data());
  des_reverse_schedule(&reversed, schedule);
  std::uint8_t out[8];
  des_block(reversed, from_hex("85e813540f0ab405").data(), out);
  EXPECT_EQ(to_hex(out, 8), "0123456789abcdef");
}

TEST(TripleDes, Sp80067ExampleThreeKeys) {
  DesSchedule k1, k2, k3, k1r, k2r, k3r;
  des_schedule(&k1, from_hex("0123456789abcdef").data());
  des_schedule(&k2, from_hex("23456789abcdef01").data());
  des_schedule(&k3, from_hex("456789abcdef0123").data());
  des_reverse_schedule(&k1r, k1);
  des_reverse_schedule(&k2r, k2);
  des_reverse_schedule(&k3r, k3);
  const Bytes plain = from_hex("5468652071756663" "6b2062726f776e20" "666f78206a756d70");
  const std::string expected = "a826fd8ce53b855f" "cce21c8112256fe6" "68d5c05dd9b6b900";
  std::string cipher, back;
  for (int block = 0; block < 3; ++block) {
    std::uint8_t out[8], again[8];
    des3_block(k1, k2r, k3, plain.data() + 8 * block, out);
    des3_block(k3r, k2, k1r, out, again);
    cipher += to_hex(out, 8);
    back += to_hex(again, 8);
  }
  EXPECT_EQ(cipher, expected);
  EXPECT_EQ(back, to_hex(plain));
}

TEST(TripleDes, ThreeEqualKeysIsSingleDes) {
  const Bytes key = from_hex("133457799bbcdff1");
  Bytes keys;
  for (int i = 0; i < 3; ++i) keys.insert(keys.end(), key.begin(), key.end());
  const Bytes cipher = encrypt(from_hex("0123456789abcdef"), key_material(keys, Bytes(8, 0)));
  ASSERT_EQ(cipher.size(), 16u);
  EXPECT_EQ(to_hex(cipher).substr(0, 16), "85e813540f0ab405");
}

Bytes oracle(bool encrypting, const Bytes& in, const Bytes& keys, const Bytes& iv) {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  Bytes out(in.size() + 16);
  int length = 0, tail = 0;
  EXPECT_EQ(EVP_CipherInit_ex(context, EVP_des_ede3_cbc(), nullptr, keys.data(), iv.data(), encrypting ? 1 : 0), 1);
  EXPECT_EQ(EVP_CipherUpdate(context, out.data(), &length, in.data(), static_cast<int>(in.size())), 1);
  EXPECT_EQ(EVP_CipherFinal_ex(context, out.data() + length, &tail), 1);
  EVP_CIPHER_CTX_free(context);
  out.resize(static_cast<std::size_t>(length + tail));
  return out;
}

TEST(TripleDes, CbcAgreesWithLibcryptoOnRandomInputs) {
  auto& engine = paykit_test::random_engine();
  for (int round = 0; round < 200; ++round) {
    const Bytes keys = paykit_test::random_bytes(24);
    const Bytes iv = paykit_test::random_bytes(8);
    const Bytes plain = paykit_test::random_bytes(round < 40 ? static_cast<std::size_t>(round) : engine() % 3000);
    const KeyMaterial key = key_material(keys, iv);
    const Bytes cipher = encrypt(plain, key);
    EXPECT_EQ(to_hex(cipher), to_hex(oracle(true, plain, keys, iv))) << plain.size();
    Bytes back;
    EXPECT_EQ(decrypt(oracle(true, plain, keys, iv), key, &back), 0);
    EXPECT_EQ(back, plain);
  }
}

TEST(TripleDes, PaddingAlwaysAddsOneToEightBytes) {
  const KeyMaterial key = key_material(paykit_test::random_bytes(24), paykit_test::random_bytes(8));
  struct Case {
    std::size_t plain, cipher;
  } cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {9, 16}, {15, 16}, {16, 24}};
  for (const Case& c : cases) EXPECT_EQ(encrypt(Bytes(c.plain, 'x'), key).size(), c.cipher) << c.plain;
}

// Cipher text whose last block decrypts to a chosen final byte.
Bytes cipher_ending_in(std::uint8_t last, const KeyMaterial& key) {
  Bytes block(8, 0x41);
  block[7] = last;
  Bytes cipher = encrypt(block, key);  // two blocks: ours, then a full padding block
  cipher.resize(8);
  return cipher;
}

TEST(TripleDes, DecryptionChecksBlocksAndPadding) {
  const KeyMaterial key = key_material(paykit_test::random_bytes(24), paykit_test::random_bytes(8));
  Bytes plain;
  EXPECT_EQ(decrypt(cipher_ending_in(9, key), key, &plain), CBC_E_BAD_PADDING);
  EXPECT_EQ(decrypt(cipher_ending_in(0, key), key, &plain), CBC_E_BAD_PADDING);
  EXPECT_EQ(decrypt(cipher_ending_in(8, key), key, &plain), 0);
  EXPECT_TRUE(plain.empty());
  EXPECT_EQ(decrypt(cipher_ending_in(3, key), key, &plain), 0);
  EXPECT_EQ(plain, Bytes(5, 0x41));
  Bytes cipher = encrypt(Bytes(20, 'p'), key);
  cipher.pop_back();
  EXPECT_EQ(decrypt(cipher, key, &plain), CBC_E_NOT_WHOLE_BLOCKS);
  EXPECT_EQ(decrypt(Bytes(), key, &plain), CBC_E_NOT_WHOLE_BLOCKS);
}

TEST(TripleDes, RefusesBadKeyMaterialAndSmallOutputs) {
  KeyMaterial key = key_material(paykit_test::random_bytes(24), paykit_test::random_bytes(8));
  std::uint8_t out[32];
  std::size_t length = 0;
  const std::uint8_t plain[16] = {};
  EXPECT_EQ(des3_cbc_encrypt(plain, 16, nullptr, sizeof out, out, &length), DES3_E_MISSING_ARGUMENT);
  EXPECT_EQ(des3_cbc_encrypt(plain, 16, &key, 23, out, &length), DES3_E_CAPACITY);
  EXPECT_EQ(des3_cbc_encrypt(plain, 16, &key, 24, out, &length), 0);
  EXPECT_EQ(length, 24u);
  EXPECT_EQ(des3_cbc_decrypt(out, 24, &key, 23, out, &length), DES3_E_CAPACITY);
  key.type = 1;
  EXPECT_EQ(des3_cbc_encrypt(plain, 16, &key, sizeof out, out, &length), DES3_E_KEY_TYPE);
  EXPECT_EQ(des3_cbc_decrypt(out, 24, &key, sizeof out, out, &length), DES3_E_KEY_TYPE);
}

TEST(TripleDes, ModeLayerInPiecesMatchesOneCallAndReportsFullOutputs) {
  const KeyMaterial key = key_material(paykit_test::random_bytes(24), paykit_test::random_bytes(8));
  const Bytes plain = paykit_test::random_bytes(100);
  const Bytes whole = encrypt(plain, key);
  Des3CbcContext context;
  des3_cbc_start(&context, key, CbcDirection::kEncrypt);
  Bytes out(whole.size());
  std::size_t used = 0;
  for (std::size_t at = 0; at < plain.size(); at += 13) {
    std::size_t written = 0;
    const std::size_t take = std::min<std::size_t>(13, plain.size() - at);
    ASSERT_EQ(des3_cbc_update(&context, plain.data() + at, take, out.data() + used, out.size() - used, &written), 0);
    used += written;
  }
  std::size_t written = 0;
  ASSERT_EQ(des3_cbc_finish(&context, out.data() + used, out.size() - used, &written), 0);
  EXPECT_EQ(out, whole);

  des3_cbc_start(&context, key, CbcDirection::kEncrypt);
  EXPECT_EQ(des3_cbc_update(&context, plain.data(), 16, out.data(), 15, &written), CBC_E_OUTPUT_FULL);
  EXPECT_EQ(des3_cbc_update(&context, plain.data(), 4, out.data(), 0, &written), 0);
  EXPECT_EQ(des3_cbc_finish(&context, out.data(), 7, &written), CBC_E_BLOCK_INCOMPLETE);
}

}  // namespace
}  // namespace paykit
