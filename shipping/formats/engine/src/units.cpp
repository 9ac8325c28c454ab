// Rotation codes and text sizes.
#include "units.h"

#include <algorithm>
#include <iterator>

namespace labelengine {
namespace {

// The rows are filled by position, in the order of RotationCodes; for instance 90 degrees is 'R'
// in ZPL and 1 in SBPL.
constexpr RotationCodes kRotations[] = {
    {0, 1, 'N', 2, "R180 ", 180, 0},
    {90, 2, 'R', 1, "R270 ", 270, 3},
    {180, 3, 'I', 0, "S ", 0, 2},
    {270, 4, 'B', 3, "R90 ", 90, 1},
};

constexpr int32_t kTextSizes[] = {8, 10, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72};

}  // namespace

// Only exact matches count: 360 or -90 gives null.
const RotationCodes* rotation_codes(int32_t degrees) {
  for (const RotationCodes& codes : kRotations)
    if (codes.degrees == degrees) return &codes;
  return nullptr;
}

bool is_text_size(int32_t points) {
  return std::find(std::begin(kTextSizes), std::end(kTextSizes), points) != std::end(kTextSizes);
}

}  // namespace labelengine
