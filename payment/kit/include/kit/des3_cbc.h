// Triple DES (EDE, three keys) in CBC mode with PKCS #5 block padding.
//
// Encryption always adds 1 to 8 padding bytes, each holding their count, so the cipher text is
// the plain length rounded up to the next multiple of 8 (plus 8 when it was one already).
// Decryption holds the last block back and drops as many bytes as its last byte says (1 to 8).
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/des.h"

namespace paykit {

constexpr std::uint8_t kKeyMaterialTripleDesCbc = 2;

// Key material of one message: the IV and the keys K1, K2, K3. Wiped by its user after use.
struct KeyMaterial {
  std::uint8_t type;    // kKeyMaterialTripleDesCbc; anything else is refused
  std::uint8_t length;  // of what follows: 32
  std::uint8_t iv[8];
  std::uint8_t keys[24];
};
static_assert(sizeof(KeyMaterial) == 34, "KeyMaterial is a 34-byte record");

constexpr int DES3_E_MISSING_ARGUMENT = -3;
constexpr int DES3_E_KEY_TYPE = -62;
constexpr int DES3_E_CAPACITY = -63;

// Results of the mode layer.
constexpr int CBC_E_OUTPUT_FULL = 1;        // the output cannot take the whole blocks
constexpr int CBC_E_BLOCK_INCOMPLETE = 2;   // the last (padded) block did not fit
constexpr int CBC_E_NOT_WHOLE_BLOCKS = 3;   // cipher text ends inside a block
constexpr int CBC_E_BAD_PADDING = 4;        // last byte 0 or above 8

enum class CbcDirection { kEncrypt, kDecrypt };

// The mode layer's state; wiped when an operation completes.
struct Des3CbcContext {
  DesSchedule first, second, third;  // in the order the passes apply them
  std::uint8_t chain[kDesBlockSize];
  std::uint8_t partial[kDesBlockSize];
  std::size_t partial_used;
  CbcDirection direction;
};

void des3_cbc_start(Des3CbcContext* context, const KeyMaterial& key, CbcDirection direction);
int des3_cbc_update(Des3CbcContext* context, const std::uint8_t* in, std::size_t length,
                    std::uint8_t* out, std::size_t capacity, std::size_t* written);
// Pads and writes the last block, or checks and strips the padding; wipes the context.
int des3_cbc_finish(Des3CbcContext* context, std::uint8_t* out, std::size_t capacity, std::size_t* written);

// The cipher length of a plain text of the given length.
constexpr std::size_t des3_padded_length(std::size_t plain_length) { return (plain_length / 8 + 1) * 8; }

// 0 and the cipher length; -3 missing key material or buffers; -62 type not 2; -63 capacity
// below the padded length; a mode-layer result otherwise.
int des3_cbc_encrypt(const std::uint8_t* plain, std::size_t length, const KeyMaterial* key,
                     std::size_t capacity, std::uint8_t* out, std::size_t* out_length);

// 0 and the plain length; -3; -62; -63 capacity below the cipher length; 1 to 4 from the mode layer.
int des3_cbc_decrypt(const std::uint8_t* cipher, std::size_t length, const KeyMaterial* key,
                     std::size_t capacity, std::uint8_t* out, std::size_t* out_length);

}  // namespace paykit
