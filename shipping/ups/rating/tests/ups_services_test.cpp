/*
 * Compares the domestic-service check with an explicit list for numbers -1 to 30, so numbers
 * outside the list must give false.
 */
#include <gtest/gtest.h>

#include "ups/rating/ups_services.h"

namespace {

TEST(UpsServices, DomesticServices) {
  for (int16_t service = -1; service <= 30; ++service) {
    bool domestic = service == 1 || service == 2 || service == 3 || service == 4 || service == 8 || service == 24 ||
                    service == 25;
    EXPECT_EQ(ups::ups_is_domestic_service(service), domestic) << service;
  }
}

}  // namespace
