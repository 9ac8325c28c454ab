/*
 * Checks that ApplySettings writes name and text pairs into both kinds of component, that
 * SettingsOf reads the same pairs back, and that a name without a matching property is refused.
 */
#include <gtest/gtest.h>

#include "shippipe/component_settings.h"

namespace shippipe {
namespace {

TEST(ComponentSettings, RoundTripThroughTheComponents) {
  const orderpipe::TextPairs given = {
      {"ProfileName", "ADMIN"}, {"Debug", "True"}, {"DebugFile", "/tmp/rate.log"}, {"ShippingMethodElement", "shipping_method"},
      {"Order.CONSIGNEE_NAME", "ship_to_name"}, {"Result.TOTAL", "_shipping_total"},
  };
  ComPtr<ShippingComponent> rate = ShippingComponent::make("Rate");
  std::string error;
  ASSERT_TRUE(ApplySettings(given, *rate.get(), &error)) << error;
  EXPECT_EQ(SettingsOf(*rate.get()), given);

  // A "False" and an empty text must come back too, so a setting equal to its default still
  // counts.
  const orderpipe::TextPairs receive_given = {{"InputName", "in"}, {"OutputName", "out"}, {"Debug", "False"}, {"DebugFile", ""}};
  ComPtr<ReceiveComponent> receive = ReceiveComponent::make();
  ASSERT_TRUE(ApplySettings(receive_given, *receive.get(), &error)) << error;
  EXPECT_EQ(SettingsOf(*receive.get()), receive_given);
}

TEST(ComponentSettings, RefuseNamesWithoutAProperty) {
  ComPtr<ShippingComponent> rate = ShippingComponent::make("Rate");
  std::string error;
  EXPECT_FALSE(ApplySettings({{"Colour", "red"}}, *rate.get(), &error));
  EXPECT_EQ(error, "no property Colour");
  ComPtr<ReceiveComponent> receive = ReceiveComponent::make();
  // ProfileName exists on the shipping component, so names are checked against the component at
  // hand.
  EXPECT_FALSE(ApplySettings({{"ProfileName", "x"}}, *receive.get(), &error));
}

}  // namespace
}  // namespace shippipe
