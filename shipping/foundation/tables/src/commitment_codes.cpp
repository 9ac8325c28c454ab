// Delivery-commitment codes: the valid ones, their day classes and delivery times.
#include <iterator>

#include "foundation/tables/commitment_table.h"

namespace foundation {
namespace {

// Answers questions about commitment codes from one fixed list, searched by info_of, which gives
// null for an unknown code. Codes 0 and 30000 are valid but have day class 0 and, through hour -1,
// no delivery time.
struct CodeInfo {
  int16_t code;
  int16_t day_class;
  int16_t hour;
  int16_t minute;
};

constexpr CodeInfo kCodes[] = {
    {0, 0, -1, 0},    {9, 1, 8, 0},     {11, 1, 8, 30},   {20, 1, 10, 30},  {40, 1, 12, 0},   {44, 1, 13, 30},
    {48, 1, 15, 0},   {52, 1, 16, 30},  {55, 1, 17, 0},   {60, 1, 23, 59},  {80, 2, 12, 0},   {88, 2, 15, 0},
    {92, 2, 16, 30},  {95, 2, 17, 0},   {100, 2, 23, 59}, {108, 3, 15, 0},  {112, 3, 16, 30}, {115, 3, 17, 0},
    {120, 3, 23, 59}, {132, 4, 16, 30}, {135, 4, 17, 0},  {140, 4, 23, 59}, {160, 5, 23, 59}, {180, 6, 23, 59},
    {200, 7, 23, 59}, {30000, 0, -1, 0},
};

const CodeInfo* info_of(int16_t code) {
  for (const CodeInfo& info : kCodes) {
    if (info.code == code) return &info;
  }
  return nullptr;
}

}  // namespace

int cmt_valid_code(int16_t code) { return info_of(code) != nullptr ? 1 : 0; }

// The time packs the hour in the high byte and the minute in the low one: code 20, 10:30, gives
// 2590. Class 0 alone does not prove a code invalid.
int16_t cmt_class_and_time(int16_t code, int16_t* time) {
  const CodeInfo* info = info_of(code);
  if (time != nullptr) {
    *time = info != nullptr && info->hour >= 0 ? static_cast<int16_t>(info->hour * 256 + info->minute) : -1;
  }
  return info != nullptr ? info->day_class : 0;
}

// Gives the class's 23:59 code, so class 2 yields 100; these values must match the list above.
int16_t cmt_class_code(int16_t day_class) {
  static constexpr int16_t kEndOfDay[] = {60, 100, 120, 140, 160, 180, 200};
  if (day_class < 1 || day_class > static_cast<int16_t>(std::size(kEndOfDay))) return 0;
  return kEndOfDay[day_class - 1];
}

}  // namespace foundation
