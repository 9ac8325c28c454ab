// DES: the round function works on S-box groups cut from two rotations of the right half, and
// combined S-box-and-P tables; the bit permutations are byte-indexed tables. All tables are built
// at compile time from the standard's own tables below.
#include "kit/des.h"

#include <array>

#include "kit/secure_memory.h"

namespace paykit {
namespace {

using Block = std::uint64_t;  // bit 1 of DES is bit 63

// Entry i, counted from 1, names the input bit that becomes output bit i, with bit 1 at the high
// end. The leading 58 therefore moves input bit 58 to the top. The other permutation and choice
// tables read the same way.
constexpr std::uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
    62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
    57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
    61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

constexpr std::uint8_t kRoundPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23,
                                                26, 5, 18, 31, 10, 2,  8,  24, 14, 32, 27,
                                                3,  9, 19, 13, 30, 6,  22, 11, 4,  25};

// The first 28 entries fill half c and the last 28 fill half d. Bits 8, 16 and so on up to 64 do
// not appear, so the lowest bit of each key byte has no effect on the schedule.
constexpr std::uint8_t kKeyChoice1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                          10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                          63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                          14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

// Picks 48 of the 56 bits of c and d joined. The first 24 entries are at most 28 and draw on c
// alone; the rest draw on d alone.
constexpr std::uint8_t kKeyChoice2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10,
                                          23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
                                          41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48,
                                          44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// The shifts add up to 28, so both halves are back at their starting position after the last
// round.
constexpr std::uint8_t kKeyShifts[kDesRounds] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Indexed by box, row and column; each value is four bits wide.
constexpr std::uint8_t kSBoxes[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}}};

// Bit n (1-based, from the high end) of a word of the given width.
constexpr std::uint64_t bit_of(std::uint64_t word, int n, int width) { return (word >> (width - n)) & 1; }

// One 64-bit permutation as eight tables: entry [byte position][byte value] holds that byte's
// bits moved to their places; a permuted block is the OR of eight entries.
using ByteTables = std::array<std::array<Block, 256>, 8>;

constexpr ByteTables make_byte_tables(const std::uint8_t (&source_of)[64]) {
  std::uint8_t target_of[64] = {};  // 1-based output bit of each input bit
  // The source table is turned round so that each input bit knows its target: a first entry of 58
  // sets target_of[57] to 1.
  for (int out = 1; out <= 64; ++out) target_of[source_of[out - 1] - 1] = static_cast<std::uint8_t>(out);
  ByteTables tables{};
  for (int position = 0; position < 8; ++position) {
    for (int value = 0; value < 256; ++value) {
      Block output = 0;
      for (int bit = 0; bit < 8; ++bit) {
        // Bit 0 here is the highest bit of the byte, matching DES numbering. A target of 1 is
        // shifted by 63, to the top of the block.
        if ((value >> (7 - bit)) & 1) output |= Block{1} << (64 - target_of[8 * position + bit]);
      }
      tables[position][value] = output;
    }
  }
  return tables;
}

// Builds the inverse of the initial permutation: because output bit 1 came from bit 58,
// source_of[57] becomes 1. The struct is there because a function cannot return a plain array.
constexpr auto make_final_permutation() {
  struct Table {
    std::uint8_t source_of[64];
  } inverse{};
  for (int out = 1; out <= 64; ++out) inverse.source_of[kInitialPermutation[out - 1] - 1] = out;
  return inverse;
}

constexpr auto kFinalPermutationTable = make_final_permutation();
constexpr ByteTables kInitialTables = make_byte_tables(kInitialPermutation);
constexpr ByteTables kFinalTables = make_byte_tables(kFinalPermutationTable.source_of);

// S-box group i looked up and put through P: [group][6-bit input].
using SpTables = std::array<std::array<std::uint32_t, 64>, 8>;

constexpr SpTables make_sp_tables() {
  SpTables tables{};
  for (int group = 0; group < 8; ++group) {
    for (int input = 0; input < 64; ++input) {
      // The outer two of the six bits choose the row and the middle four the column. Input 27
      // (011011) gives row 1 and column 13, which in the first box holds 5.
      const int row = ((input >> 4) & 2) | (input & 1);
      const int column = (input >> 1) & 15;
      // Each box's result is placed in its own nibble, group 0 highest, before the permutation.
      // The eight tables thus fill separate output bits and their entries can be combined without
      // carries or overlap.
      const std::uint32_t substituted = std::uint32_t{kSBoxes[group][row][column]} << (28 - 4 * group);
      std::uint32_t permuted = 0;
      for (int out = 1; out <= 32; ++out) {
        permuted |= static_cast<std::uint32_t>(bit_of(substituted, kRoundPermutation[out - 1], 32)) << (32 - out);
      }
      tables[group][input] = permuted;
    }
  }
  return tables;
}

constexpr SpTables kSp = make_sp_tables();

// Table 0 takes the highest byte of the block, the same byte order in which make_byte_tables
// numbered the positions.
inline Block permute(const ByteTables& tables, Block block) {
  return tables[0][block >> 56] | tables[1][(block >> 48) & 0xff] | tables[2][(block >> 40) & 0xff] |
         tables[3][(block >> 32) & 0xff] | tables[4][(block >> 24) & 0xff] |
         tables[5][(block >> 16) & 0xff] | tables[6][(block >> 8) & 0xff] | tables[7][block & 0xff];
}

// n must be 1 to 31, because a shift by the full 32 bits is undefined.
inline std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// The round function: group i of the expansion is the low six bits of R rotated right by
// 27 - 4i, so the even groups come from one rotation and the odd ones from another.
inline std::uint32_t feistel(std::uint32_t right, std::uint32_t key_even, std::uint32_t key_odd) {
  // After this rotation groups 0, 2, 4 and 6 start at bits 24, 16, 8 and 0. Group 2, for example,
  // needs a rotation by 19, which is 3 plus a shift of 16. The round key words use the same
  // layout, so one XOR keys four groups.
  const std::uint32_t even = rotr(right, 3) ^ key_even;
  const std::uint32_t odd = rotr(right, 31) ^ key_odd;
  // The mask drops the two bits above each group, which belong to neighbouring positions of the
  // right half.
  return kSp[0][(even >> 24) & 63] ^ kSp[2][(even >> 16) & 63] ^ kSp[4][(even >> 8) & 63] ^
         kSp[6][even & 63] ^ kSp[1][(odd >> 24) & 63] ^ kSp[3][(odd >> 16) & 63] ^
         kSp[5][(odd >> 8) & 63] ^ kSp[7][odd & 63];
}

// Sixteen rounds on halves already through the initial permutation; leaves them swapped, as the
// final permutation (or the next pass) expects.
inline void sixteen_rounds(const DesSchedule& schedule, std::uint32_t& left, std::uint32_t& right) {
  // Two rounds per pass let the halves trade roles in the code instead of being swapped after each
  // round. This relies on an even round count.
  for (int round = 0; round < kDesRounds; round += 2) {
    left ^= feistel(right, schedule.even[round], schedule.odd[round]);
    right ^= feistel(left, schedule.even[round + 1], schedule.odd[round + 1]);
  }
  const std::uint32_t swap = left;
  left = right;
  right = swap;
}

// The first byte lands at the top, so its high bit is bit 1 of DES whatever the byte order of the
// machine.
inline Block load_block(const std::uint8_t* p) {
  Block block = 0;
  for (int i = 0; i < 8; ++i) block = (block << 8) | p[i];
  return block;
}

inline void store_block(std::uint8_t* p, Block block) {
  for (int i = 7; i >= 0; --i, block >>= 8) p[i] = static_cast<std::uint8_t>(block);
}

}  // namespace

// Splits the chosen key bits into two halves, rotates them for each round and picks 48 bits, then
// spreads these over two words in the layout feistel expects. Any change to the layout must be
// made in both places.
void des_schedule(DesSchedule* schedule, const std::uint8_t key[8]) {
  const Block whole = load_block(key);
  std::uint32_t c = 0, d = 0;  // 28-bit halves
  for (int i = 0; i < 28; ++i) {
    c = (c << 1) | static_cast<std::uint32_t>(bit_of(whole, kKeyChoice1[i], 64));
    d = (d << 1) | static_cast<std::uint32_t>(bit_of(whole, kKeyChoice1[i + 28], 64));
  }
  for (int round = 0; round < kDesRounds; ++round) {
    for (int s = 0; s < kKeyShifts[round]; ++s) {
      // A rotation within 28 bits: the top bit returns at the bottom, and the mask clears the copy
      // pushed up to bit 28.
      c = ((c << 1) | (c >> 27)) & 0x0fffffff;
      d = ((d << 1) | (d >> 27)) & 0x0fffffff;
    }
    // With c above d, numbers 1 to 28 in kKeyChoice2 address c and 29 to 56 address d.
    const std::uint64_t cd = (std::uint64_t{c} << 28) | d;
    std::uint64_t round_key = 0;  // 48 bits
    for (int i = 0; i < 48; ++i) round_key = (round_key << 1) | bit_of(cd, kKeyChoice2[i], 56);
    std::uint32_t even = 0, odd = 0;
    for (int group = 0; group < 8; ++group) {
      // Group 0 is the top six bits of the round key, reached by a shift of 42; group 7 needs no
      // shift.
      const std::uint32_t bits = static_cast<std::uint32_t>(round_key >> (42 - 6 * group)) & 63;
      // Neighbouring groups share a position but go to different words: 0 and 1 both use shift 24,
      // 6 and 7 both use 0.
      const int shift = 24 - 8 * (group / 2);
      if (group % 2 == 0) {
        even |= bits << shift;
      } else {
        odd |= bits << shift;
      }
    }
    schedule->even[round] = even;
    schedule->odd[round] = odd;
  }
  c = d = 0;
  secure_wipe(&c, sizeof c);
  secure_wipe(&d, sizeof d);
}

// Running the same rounds with the keys in reverse order undoes them, so decryption needs no code
// of its own. The two schedules must be different objects: in place, early entries would be
// overwritten before the later rounds read them.
void des_reverse_schedule(DesSchedule* reversed, const DesSchedule& schedule) {
  for (int round = 0; round < kDesRounds; ++round) {
    reversed->even[round] = schedule.even[kDesRounds - 1 - round];
    reversed->odd[round] = schedule.odd[kDesRounds - 1 - round];
  }
}

// The input is loaded whole before anything is stored, so in and out may be the same buffer.
void des_block(const DesSchedule& schedule, const std::uint8_t in[8], std::uint8_t out[8]) {
  const Block permuted = permute(kInitialTables, load_block(in));
  std::uint32_t left = static_cast<std::uint32_t>(permuted >> 32);
  std::uint32_t right = static_cast<std::uint32_t>(permuted);
  sixteen_rounds(schedule, left, right);
  store_block(out, permute(kFinalTables, (Block{left} << 32) | right));
}

// Applies three schedules in the order given and knows nothing of direction; des3_cbc_start
// reverses schedules where a pass must decrypt. The halves stay in registers or locals between
// passes, and out is written only at the end, so it may be the same buffer as in.
void des3_block(const DesSchedule& first, const DesSchedule& second, const DesSchedule& third,
                const std::uint8_t in[8], std::uint8_t out[8]) {
  // The final permutation of one pass and the initial one of the next cancel out.
  const Block permuted = permute(kInitialTables, load_block(in));
  std::uint32_t left = static_cast<std::uint32_t>(permuted >> 32);
  std::uint32_t right = static_cast<std::uint32_t>(permuted);
  sixteen_rounds(first, left, right);
  sixteen_rounds(second, left, right);
  sixteen_rounds(third, left, right);
  store_block(out, permute(kFinalTables, (Block{left} << 32) | right));
}

}  // namespace paykit
