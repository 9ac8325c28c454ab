// Point checks of jurisdiction requests and the address check of tax requests.
#include "address_checks.h"

#include <cstring>

#include "blocks.h"
#include "taxdata/field.h"
#include "state_lookup.h"

namespace taxengine {
namespace {

// Row numbers in the state table. check_point skips the ZIP tests for both; the blank city and geo
// test is skipped for Canada alone, and tax010_check_address exempts Canada alone from its digit
// test.
constexpr int kCanada = 52;
constexpr int kMexico = 53;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

struct PointRef {
  Point point;
  // A pointer to member, so that one constant table serves every block: j.*(ref.group) picks the
  // address out of the block at hand.
  AddressGroup JurisBlock::*group;
  int rc_index;
};

// In the order the points are checked.
constexpr PointRef kCheckOrder[] = {
    {Point::ship_to, &JurisBlock::ship_to, QLT_POINT_SHIP_TO},
    {Point::ship_from, &JurisBlock::ship_from, QLT_POINT_SHIP_FROM},
    {Point::order_origin, &JurisBlock::order_origin, QLT_POINT_ORDER_ORIGIN},
    {Point::order_accept, &JurisBlock::order_accept, QLT_POINT_ORDER_ACCEPT},
};

// The point code of one address, 0 or 1 when it passes.
int32_t check_point(EngineState& s, const AddressGroup& g, int& state_number) {
  state_number = state_number_of(s.states, g.state);
  if (state_number < 0) return 2;
  // Runs before the ZIP tests, so an address with neither city nor geo code reports 5 even when
  // its ZIP is bad as well. One of the two fields is enough to pass.
  if (s.state_taxes[state_number].any() && state_number != kCanada && taxdata::field_is_blank(g.city) &&
      taxdata::field_is_blank(g.geo))
    return 5;
  if (state_number != kCanada && state_number != kMexico) {
    if (!taxdata::field_is_numeric(g.zip)) return 3;
    if (!zip_in_state(s.states[state_number], g.zip)) return 4;
  }
  // A blank county passes with code 1, because the caller rejects only codes above 1. It must be
  // tested before the digits, or a blank could be reported as 6.
  if (taxdata::field_is_blank(g.county)) return 1;
  if (!taxdata::field_is_numeric(g.county)) return 6;
  return 0;
}

}  // namespace

void tax010_state_flags(EngineState& s, const taxdata::StateRow& row) {
  const char letter = row.rental_letter;
  // strchr also matches the terminating zero of its list, so a zero letter has to be excluded
  // separately. Letters '1' and '6' set both flags, '2' and '8' only the first, '3' and '7' only
  // the second.
  s.flags.state_flag_1 = std::strchr("1268", letter) != nullptr && letter != '\0';
  s.flags.state_flag_2 = std::strchr("1367", letter) != nullptr && letter != '\0';
}

bool taxjur_points_missing(JurisBlock& j) {
  bool missing = false;
  const std::pair<AddressGroup*, int> points[] = {{&j.ship_from, QLT_POINT_SHIP_FROM},
                                                  {&j.order_origin, QLT_POINT_ORDER_ORIGIN},
                                                  {&j.order_accept, QLT_POINT_ORDER_ACCEPT}};
  // Does not stop at the first missing point, so each of the three gets its own code 9.
  // taxjur_check_points later overwrites these codes for the points it reaches.
  for (const auto& [g, rc_index] : points) {
    if (taxdata::field_is_blank(g->state) || taxdata::field_is_blank(g->zip)) {
      j.point_rc[rc_index] = 9;
      missing = true;
    }
  }
  return missing;
}

// Clears a byte range, so it depends on the member order of JurisBlock: whatever is declared from
// local_point up to, but not including, juris_rc is blanked.
void taxjur_clear_result(EngineState& s, JurisBlock& j) {
  // local_point to sec_city_type: the local and secondary fields and the eight type letters.
  std::memset(block_bytes(j, offsetof(JurisBlock, local_point)), ' ',
              offsetof(JurisBlock, juris_rc) - offsetof(JurisBlock, local_point));
  for (int& n : s.point_state) n = 0;
}

bool taxjur_check_points(EngineState& s, JurisBlock& j, Tax010Parm& p) {
  for (const PointRef& ref : kCheckOrder) {
    int state_number = 0;
    const int32_t rc = check_point(s, j.*(ref.group), state_number);
    j.point_rc[ref.rc_index] = rc;
    // A negative number from a failed lookup is stored as 0. Points after the first failure are
    // not visited and keep the state number they had.
    s.point_state[static_cast<int>(ref.point)] = state_number > 0 ? state_number : 0;
    if (rc > 1) {
      j.juris_rc = QLT_JURIS_BAD_POINT;
      if (p.return_code != QLT_RC_NO_NEXUS) p.return_code = QLT_RC_BAD_POINT;
      return false;
    }
  }
  // The default is written back into the block, so the rules that later read delivery_code see
  // 'D'. A blank use code is accepted but stays blank.
  if (j.delivery_code == ' ') j.delivery_code = 'D';
  if (j.delivery_code != 'D' && j.delivery_code != 'O') {
    j.juris_rc = QLT_JURIS_BAD_DELIVERY;
  } else if (j.use_code != 'R' && j.use_code != 'S' && j.use_code != ' ') {
    j.juris_rc = QLT_JURIS_BAD_USE;
  } else {
    return true;
  }
  p.return_code = QLT_RC_BAD_POINT;
  return false;
}

bool is_military(int state_number, const char* city_name) {
  if (state_number >= 60 && state_number <= 62) return true;
  // "APO " includes the space, so a city such as APOPKA does not count, while "FPO" matches on
  // three characters alone. The name needs at least four readable characters but no terminator.
  const bool military_city = std::memcmp(city_name, "APO ", 4) == 0 || std::memcmp(city_name, "FPO", 3) == 0;
  return military_city && (state_number == 5 || state_number == 10 || state_number == 33);
}

bool tax010_check_address(EngineState& s, Tax010Parm& p) {
  const int n = state_number_of(s.states, p.state_code);
  if (n < 0) {
    p.return_code = QLT_RC_BAD_STATE;
    return false;
  }
  s.line_state = n;
  const taxdata::StateRow& row = s.states[n];
  const bool sec_zip_given = !taxdata::field_is_blank(p.sec_zip_code);
  if (n != kCanada) {
    if (!taxdata::field_is_numeric(p.zip_code) || (sec_zip_given && !taxdata::field_is_numeric(p.sec_zip_code))) {
      p.return_code = QLT_RC_ZIP_NOT_DIGITS;
      // With prizp_flag set the check goes on and can return true with return_code still set, so
      // true alone does not mean that no code was raised. A range failure below replaces this
      // code.
      if (!row.prizp_flag) return false;
    }
  }
  const bool in_range =
      n == kCanada ? is_letter(p.zip_code[0]) || !taxdata::field_is_blank(p.city_name)
                   : zip_in_state(row, p.zip_code) && (!sec_zip_given || zip_in_state(row, p.sec_zip_code));
  if (!in_range) {
    p.return_code = QLT_RC_ZIP_OUTSIDE_STATE;
    if (!row.prizp_flag) return false;
  }
  tax010_state_flags(s, row);
  s.flags.military = is_military(n, p.city_name);
  return true;
}

}  // namespace taxengine
