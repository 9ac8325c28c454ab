// The DES block cipher (FIPS 46-3) and its three-key EDE form (ANSI X9.52).
//
// Blocks are 8 bytes, bit 1 of DES being the high bit of the first byte. A schedule holds the 16
// round keys, each as two words of four 6-bit groups ready for the round function.
#pragma once

#include <cstdint>

namespace paykit {

constexpr int kDesBlockSize = 8;
constexpr int kDesRounds = 16;

struct DesSchedule {
  std::uint32_t even[kDesRounds];  // S-box groups 1, 3, 5, 7 of each round key
  std::uint32_t odd[kDesRounds];   // S-box groups 2, 4, 6, 8
};

// Round keys of an 8-byte key (the low bit of each byte, the parity bit, is ignored).
void des_schedule(DesSchedule* schedule, const std::uint8_t key[8]);

// The same keys in reverse order: the schedule that decrypts.
void des_reverse_schedule(DesSchedule* reversed, const DesSchedule& schedule);

void des_block(const DesSchedule& schedule, const std::uint8_t in[8], std::uint8_t out[8]);

// Three passes through the three schedules as given: for encryption (K1, K2 reversed, K3), for
// decryption (K3 reversed, K2, K1 reversed).
void des3_block(const DesSchedule& first, const DesSchedule& second, const DesSchedule& third,
                const std::uint8_t in[8], std::uint8_t out[8]);

}  // namespace paykit
