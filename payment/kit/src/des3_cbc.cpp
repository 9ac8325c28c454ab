// CBC mode over the three-key EDE block, with block padding.
#include "kit/des3_cbc.h"

#include <algorithm>
#include <cstring>

#include "kit/secure_memory.h"

namespace paykit {
namespace {

// Runs triple DES in CBC mode, either piecewise or in one call that goes through the same steps.
// The context carries the three schedules, the chaining block and up to eight waiting bytes from
// one call to the next. It must be started first, may be updated repeatedly, and is wiped by
// finishing, so it needs a new start after that. Encryption adds one to eight padding bytes;
// decryption holds back a block until the end to remove them.
void xor_block(std::uint8_t* target, const std::uint8_t* with) {
  for (int i = 0; i < kDesBlockSize; ++i) target[i] ^= with[i];
}

void encrypt_block(Des3CbcContext* context, const std::uint8_t* plain, std::uint8_t* out) {
  std::uint8_t block[kDesBlockSize];
  std::memcpy(block, plain, kDesBlockSize);
  xor_block(block, context->chain);
  des3_block(context->first, context->second, context->third, block, out);
  // The next block is mixed with this ciphertext, so blocks must be processed in order.
  std::memcpy(context->chain, out, kDesBlockSize);
  secure_wipe(block, sizeof block);
}

void decrypt_block(Des3CbcContext* context, const std::uint8_t* cipher, std::uint8_t* out) {
  std::uint8_t saved[kDesBlockSize];
  std::memcpy(saved, cipher, kDesBlockSize);  // cipher and out may be the same buffer
  des3_block(context->first, context->second, context->third, saved, out);
  xor_block(out, context->chain);
  // The chain needs the ciphertext, which out may have overwritten, hence the saved copy.
  std::memcpy(context->chain, saved, kDesBlockSize);
}

int check_key(const KeyMaterial* key) {
  if (key == nullptr) return DES3_E_MISSING_ARGUMENT;
  if (key->type != kKeyMaterialTripleDesCbc) return DES3_E_KEY_TYPE;
  return 0;
}

// Finish gets only the room that update left. out_length is set on success alone, though out may
// already hold blocks when an error is returned.
int run(CbcDirection direction, const std::uint8_t* in, std::size_t length, const KeyMaterial& key,
        std::size_t capacity, std::uint8_t* out, std::size_t* out_length) {
  Des3CbcContext context;
  des3_cbc_start(&context, key, direction);
  std::size_t body = 0;
  int result = des3_cbc_update(&context, in, length, out, capacity, &body);
  std::size_t tail = 0;
  if (result == 0) {
    result = des3_cbc_finish(&context, out + body, capacity - body, &tail);
  } else {
    // Finish wipes the context itself; when it is not reached, the key schedules must be cleared
    // here.
    secure_wipe(&context, sizeof context);
  }
  if (result == 0) *out_length = body + tail;
  return result;
}

}  // namespace

void des3_cbc_start(Des3CbcContext* context, const KeyMaterial& key, CbcDirection direction) {
  DesSchedule k1, k2, k3;
  des_schedule(&k1, key.keys);
  des_schedule(&k2, key.keys + 8);
  des_schedule(&k3, key.keys + 16);
  // Encryption is encrypt, decrypt, encrypt, so the middle schedule is reversed.
  if (direction == CbcDirection::kEncrypt) {
    context->first = k1;
    des_reverse_schedule(&context->second, k2);
    context->third = k3;
  } else {
    // Decryption undoes the passes last key first: decrypt with k3, encrypt with k2, decrypt with
    // k1.
    des_reverse_schedule(&context->first, k3);
    context->second = k2;
    des_reverse_schedule(&context->third, k1);
  }
  secure_wipe(&k1, sizeof k1);
  secure_wipe(&k2, sizeof k2);
  secure_wipe(&k3, sizeof k3);
  std::memcpy(context->chain, key.iv, kDesBlockSize);
  context->partial_used = 0;
  context->direction = direction;
}

int des3_cbc_update(Des3CbcContext* context, const std::uint8_t* in, std::size_t length,
                    std::uint8_t* out, std::size_t capacity, std::size_t* written) {
  const bool decrypting = context->direction == CbcDirection::kDecrypt;
  // Decryption keeps the last whole block back for the padding check at the end.
  const std::size_t pending = context->partial_used + length;
  std::size_t blocks_out = pending / kDesBlockSize;
  // With 16 bytes waiting, one block goes out and eight bytes stay. With 20, two go out, since the
  // four left over show that neither was the last.
  if (decrypting && pending % kDesBlockSize == 0 && blocks_out > 0) --blocks_out;
  // Tested before any input is taken, so a refused call leaves the context as it was.
  if (blocks_out * kDesBlockSize > capacity) return CBC_E_OUTPUT_FULL;

  std::size_t produced = 0;
  for (std::size_t block = 0; block < blocks_out; ++block) {
    // This is zero when decryption kept a full block: that block goes out first, without touching
    // the new input.
    const std::size_t take = kDesBlockSize - context->partial_used;
    std::memcpy(context->partial + context->partial_used, in, take);
    in += take;
    length -= take;
    context->partial_used = 0;
    if (decrypting) {
      decrypt_block(context, context->partial, out + produced);
    } else {
      encrypt_block(context, context->partial, out + produced);
    }
    produced += kDesBlockSize;
  }
  // At most eight bytes remain here. The test also avoids a copy from a null input of length zero.
  if (length > 0) std::memcpy(context->partial + context->partial_used, in, length);
  context->partial_used += length;
  *written = produced;
  return 0;
}

int des3_cbc_finish(Des3CbcContext* context, std::uint8_t* out, std::size_t capacity, std::size_t* written) {
  int result = 0;
  *written = 0;
  std::uint8_t block[kDesBlockSize];
  if (context->direction == CbcDirection::kEncrypt) {
    // Five waiting bytes get three bytes of value 3. With none waiting, a whole block of eights is
    // added, so the end can always be recognised.
    const std::size_t pad = kDesBlockSize - context->partial_used;
    std::memset(context->partial + context->partial_used, static_cast<int>(pad), pad);
    if (capacity < kDesBlockSize) {
      result = CBC_E_BLOCK_INCOMPLETE;
    } else {
      encrypt_block(context, context->partial, out);
      *written = kDesBlockSize;
    }
  } else if (context->partial_used != kDesBlockSize) {
    // Empty input also ends here, because valid ciphertext has at least one block.
    result = CBC_E_NOT_WHOLE_BLOCKS;
  } else {
    decrypt_block(context, context->partial, block);
    const std::uint8_t pad = block[kDesBlockSize - 1];
    // A pad above eight makes this unsigned subtraction wrap, so kept may be used only after the
    // range test below. A pad of 3 keeps five bytes.
    const std::size_t kept = kDesBlockSize - pad;
    if (pad == 0 || pad > kDesBlockSize) {
      result = CBC_E_BAD_PADDING;
    } else if (kept > capacity) {
      result = CBC_E_OUTPUT_FULL;
    } else {
      std::memcpy(out, block, kept);
      *written = kept;
    }
  }
  secure_wipe(block, sizeof block);
  secure_wipe(context, sizeof *context);
  return result;
}

int des3_cbc_encrypt(const std::uint8_t* plain, std::size_t length, const KeyMaterial* key,
                     std::size_t capacity, std::uint8_t* out, std::size_t* out_length) {
  if (const int refused = check_key(key)) return refused;
  if ((plain == nullptr && length > 0) || out == nullptr || out_length == nullptr) {
    return DES3_E_MISSING_ARGUMENT;
  }
  // Padding makes the result longer than the input, 16 bytes for 8 of plain text.
  if (capacity < des3_padded_length(length)) return DES3_E_CAPACITY;
  return run(CbcDirection::kEncrypt, plain, length, *key, capacity, out, out_length);
}

int des3_cbc_decrypt(const std::uint8_t* cipher, std::size_t length, const KeyMaterial* key,
                     std::size_t capacity, std::uint8_t* out, std::size_t* out_length) {
  if (const int refused = check_key(key)) return refused;
  if ((cipher == nullptr && length > 0) || out == nullptr || out_length == nullptr) {
    return DES3_E_MISSING_ARGUMENT;
  }
  // Asks for room for the full ciphertext length, although removing the padding leaves at least
  // one byte less.
  if (capacity < length) return DES3_E_CAPACITY;
  return run(CbcDirection::kDecrypt, cipher, length, *key, capacity, out, out_length);
}

}  // namespace paykit
