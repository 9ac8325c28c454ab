// The arrival date of a domestic DHL package: the commitment's days counted over the days the
// carrier delivers, from the ship date, around weekends and the holidays of the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "expquote/rating/dhl_item_checks.h"
#include "foundation/base/date.h"

namespace {

// Fields other than the date stay zero, so equal days convert to equal numbers and the holiday
// lookup can compare them directly.
uint32_t day(int16_t year, int16_t month, int16_t date) {
  foundation::DateRec rec{};
  rec.year = year;
  rec.month = month;
  rec.day = date;
  return foundation::date_to_long(rec);
}

// The reverse of day(), so that a failed check prints a readable date and not a day number.
std::string text_of(uint32_t value) {
  foundation::DateRec rec{};
  foundation::date_from_long(value, &rec);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", rec.year, rec.month, rec.day);
  return text;
}

TEST(DhlCommitment, CountsTheDaysOfItsDayClass) {
  // Pairs of commitment and expected days. 100 still counts as two days while 115 already counts
  // as three, and 30000, used below for the international case, also gives three.
  const std::pair<int16_t, int> cases[] = {{40, 1}, {55, 1},  {80, 2},  {95, 2},   {120, 3},
                                           {140, 4}, {100, 2}, {115, 3}, {30000, 3}};
  for (const auto& [commitment, days] : cases) EXPECT_EQ(dhl::dhl_commitment_days(commitment), days) << commitment;
}

TEST(DhlArrival, CountsDeliveryDaysFromTheShipDate) {
  // Friday 25 December 2026 and Friday 1 January 2027 are holidays.
  const std::vector<uint32_t> holidays{day(2026, 12, 25), day(2027, 1, 1)};
  dhl::ItemEnvironment environment;
  // The lambda holds the list by reference, so the list has to outlive the environment.
  environment.is_holiday = [&](uint32_t date) {
    return std::find(holidays.begin(), holidays.end(), date) != holidays.end();
  };
  struct Case {
    const char* what;
    uint32_t ship;
    int16_t commitment;
    bool saturday_delivery;
    int16_t status;
    const char* arrive;
  };
  // Monday 28 December with commitment 140 needs four delivery days: the 29th, 30th and 31st
  // count, Friday the 1st is a holiday, the weekend is passed over, and Monday 4 January is the
  // fourth. With Saturday delivery, Friday the 18th plus one day may land on Saturday the 19th;
  // when the count ends on another weekday the status is 37.
  const Case cases[] = {
      {"Monday, next day", day(2026, 12, 28), 40, false, 0, "2026-12-29"},
      {"Monday, next day by five", day(2026, 12, 28), 55, false, 0, "2026-12-29"},
      {"Monday, second day by noon", day(2026, 12, 28), 80, false, 0, "2026-12-30"},
      {"Monday, second day by five", day(2026, 12, 28), 95, false, 0, "2026-12-30"},
      {"Monday, three days", day(2026, 12, 28), 120, false, 0, "2026-12-31"},
      {"Monday, four days over New Year's Day and the weekend", day(2026, 12, 28), 140, false, 0, "2027-01-04"},
      {"Friday, next day over the weekend", day(2026, 12, 18), 40, false, 0, "2026-12-21"},
      {"Friday, second day over the weekend", day(2026, 12, 18), 95, false, 0, "2026-12-22"},
      {"Thursday, next day over a Friday holiday", day(2026, 12, 31), 55, false, 0, "2027-01-04"},
      {"Wednesday, second day over Christmas", day(2026, 12, 23), 95, false, 0, "2026-12-28"},
      {"Saturday pickup, next day", day(2026, 12, 19), 40, false, 0, "2026-12-21"},
      {"Friday, Saturday delivery next day", day(2026, 12, 18), 40, true, 0, "2026-12-19"},
      {"Thursday, Saturday delivery on the second day", day(2026, 12, 17), 95, true, 0, "2026-12-19"},
      {"Saturday delivery landing on a Tuesday", day(2026, 12, 28), 40, true, 37, ""},
      {"Saturday delivery landing on a Wednesday", day(2026, 12, 28), 95, true, 37, ""},
      {"an international shipment", day(2026, 12, 28), 30000, false, 0, "2026-12-31"},
  };
  for (const Case& c : cases) {
    uint32_t arrive = 0;
    EXPECT_EQ(dhl::dhl_arrival(environment, c.ship, c.commitment, c.saturday_delivery, &arrive), c.status) << c.what;
    // A refused case has no expected date, so arrive is compared only when the status is 0.
    if (c.status == 0) {
      EXPECT_EQ(text_of(arrive), c.arrive) << c.what;
    }
  }
}

}  // namespace
