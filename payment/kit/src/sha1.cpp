// SHA-1: 80 rounds over a 16-word rolling schedule, fully unrolled.
#include "kit/sha1.h"

#include <algorithm>
#include <cstring>

#include "kit/secure_memory.h"

namespace paykit {
namespace {

inline std::uint32_t rotl(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline std::uint32_t load_be32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

inline void store_be32(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

// Word i of the schedule from i >= 16 on, kept in 16 slots.
#define SHA1_W(i) (w[(i) & 15] = rotl(w[((i) + 13) & 15] ^ w[((i) + 8) & 15] ^ w[((i) + 2) & 15] ^ w[(i) & 15], 1))
#define SHA1_CH(b, c, d) ((((c) ^ (d)) & (b)) ^ (d))
#define SHA1_PARITY(b, c, d) ((b) ^ (c) ^ (d))
#define SHA1_MAJ(b, c, d) (((b) & (c)) | (((b) | (c)) & (d)))
#define SHA1_ROUND(f, k, wi, a, b, c, d, e) \
  do {                                      \
    e += rotl(a, 5) + f(b, c, d) + (k) + (wi); \
    b = rotl(b, 30);                        \
  } while (0)

// Five rounds rotate the roles of a..e back to where they started.
#define SHA1_FIVE(f, k, i, W)                    \
  SHA1_ROUND(f, k, W(i), a, b, c, d, e);         \
  SHA1_ROUND(f, k, W((i) + 1), e, a, b, c, d);   \
  SHA1_ROUND(f, k, W((i) + 2), d, e, a, b, c);   \
  SHA1_ROUND(f, k, W((i) + 3), c, d, e, a, b);   \
  SHA1_ROUND(f, k, W((i) + 4), b, c, d, e, a)

#define SHA1_W0(i) (w[i])

void compress(std::uint32_t state[5], const std::uint8_t* data, std::size_t blocks) {
  constexpr std::uint32_t k1 = 0x5A827999, k2 = 0x6ED9EBA1, k3 = 0x8F1BBCDC, k4 = 0xCA62C1D6;
  for (; blocks > 0; --blocks, data += kSha1BlockSize) {
    std::uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = load_be32(data + 4 * i);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    SHA1_FIVE(SHA1_CH, k1, 0, SHA1_W0);
    SHA1_FIVE(SHA1_CH, k1, 5, SHA1_W0);
    SHA1_FIVE(SHA1_CH, k1, 10, SHA1_W0);
    SHA1_ROUND(SHA1_CH, k1, w[15], a, b, c, d, e);
    SHA1_ROUND(SHA1_CH, k1, SHA1_W(16), e, a, b, c, d);
    SHA1_ROUND(SHA1_CH, k1, SHA1_W(17), d, e, a, b, c);
    SHA1_ROUND(SHA1_CH, k1, SHA1_W(18), c, d, e, a, b);
    SHA1_ROUND(SHA1_CH, k1, SHA1_W(19), b, c, d, e, a);
    SHA1_FIVE(SHA1_PARITY, k2, 20, SHA1_W);
    SHA1_FIVE(SHA1_PARITY, k2, 25, SHA1_W);
    SHA1_FIVE(SHA1_PARITY, k2, 30, SHA1_W);
    SHA1_FIVE(SHA1_PARITY, k2, 35, SHA1_W);
    SHA1_FIVE(SHA1_MAJ, k3, 40, SHA1_W);
    SHA1_FIVE(SHA1_MAJ, k3, 45, SHA1_W);
    SHA1_FIVE(SHA1_MAJ, k3, 50, SHA1_W);
    SHA1_FIVE(SHA1_MAJ, k3, 55, SHA1_W);
    SHA1_FIVE(SHA1_PARITY, k4, 60, SHA1_W);
    SHA1_FIVE(SHA1_PARITY, k4, 65, SHA1_W);
    SHA1_FIVE(SHA1_PARITY, k4, 70, SHA1_W);
    SHA1_FIVE(SHA1_PARITY, k4, 75, SHA1_W);
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    secure_wipe(w, sizeof w);
  }
}

}  // namespace

void sha1_init(Sha1Context* context) {
  context->state[0] = 0x67452301;
  context->state[1] = 0xEFCDAB89;
  context->state[2] = 0x98BADCFE;
  context->state[3] = 0x10325476;
  context->state[4] = 0xC3D2E1F0;
  context->bits_low = 0;
  context->bits_high = 0;
  context->block_used = 0;
}

void sha1_update(Sha1Context* context, const void* data, std::size_t length) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const std::uint64_t bits = (std::uint64_t{context->bits_high} << 32 | context->bits_low) +
                             (static_cast<std::uint64_t>(length) << 3);
  context->bits_low = static_cast<std::uint32_t>(bits);
  context->bits_high = static_cast<std::uint32_t>(bits >> 32);
  if (context->block_used > 0) {
    const std::size_t take = std::min<std::size_t>(kSha1BlockSize - context->block_used, length);
    std::memcpy(context->block + context->block_used, bytes, take);
    context->block_used += static_cast<std::uint32_t>(take);
    bytes += take;
    length -= take;
    if (context->block_used < kSha1BlockSize) return;
    compress(context->state, context->block, 1);
    context->block_used = 0;
  }
  const std::size_t whole = length / kSha1BlockSize;
  compress(context->state, bytes, whole);
  bytes += whole * kSha1BlockSize;
  length -= whole * kSha1BlockSize;
  std::memcpy(context->block, bytes, length);
  context->block_used = static_cast<std::uint32_t>(length);
}

void sha1_final(Sha1Context* context, std::uint8_t digest[kSha1DigestSize]) {
  std::uint8_t length_be[8];
  store_be32(length_be, context->bits_high);
  store_be32(length_be + 4, context->bits_low);
  static constexpr std::uint8_t kPad[kSha1BlockSize] = {0x80};
  const std::size_t used = context->block_used;
  const std::size_t pad = used < 56 ? 56 - used : 120 - used;
  sha1_update(context, kPad, pad);
  sha1_update(context, length_be, sizeof length_be);
  for (int i = 0; i < 5; ++i) store_be32(digest + 4 * i, context->state[i]);
  secure_wipe(context, sizeof *context);
}

void sha1(const void* data, std::size_t length, std::uint8_t digest[kSha1DigestSize]) {
  Sha1Context context;
  sha1_init(&context);
  sha1_update(&context, data, length);
  sha1_final(&context, digest);
}

}  // namespace paykit
