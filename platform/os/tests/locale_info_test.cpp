// Locale information: the monetary values of the environment's locale, and the stand-in values of
// a locale without a currency.
#include "platform/locale_info.h"

#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>
#include <string>

namespace {

// Sets LC_ALL for the scope of a test.
class LocaleEnvironment {
 public:
  explicit LocaleEnvironment(const char* value) {
    // The old value is copied into a string before setenv runs, because the pointer from getenv
    // need not survive a change to the environment.
    if (const char* old = std::getenv("LC_ALL")) saved_ = old, had_ = true;
    setenv("LC_ALL", value, 1);
  }
  ~LocaleEnvironment() {
    // The flag keeps an LC_ALL that was set but empty apart from one that was not set at all.
    if (had_) {
      setenv("LC_ALL", saved_.c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(LocaleInfoTest, LocalesWithoutACurrencyGiveTheUnitedStatesValues) {
  for (const char* name : {"C", "POSIX", "no_SUCH.locale"}) {
    // Made inside the loop, so each name is undone before the next one is set.
    LocaleEnvironment environment(name);
    EXPECT_EQ(platform::system_locale_info(platform::LOCALE_SINTLSYMBOL), "USD") << name;
    EXPECT_EQ(platform::system_locale_info(platform::LOCALE_ICURRDIGITS), "2") << name;
  }
}

TEST(LocaleInfoTest, InstalledLocaleGivesItsOwnCurrency) {
  LocaleEnvironment environment("de_DE.UTF-8");
  // An empty name makes newlocale read the environment, so this asks whether the locale just put
  // in LC_ALL is installed. A null result skips the test, since the currency would not be its own.
  const locale_t installed = newlocale(LC_MONETARY_MASK, "", static_cast<locale_t>(0));
  if (installed == static_cast<locale_t>(0)) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  freelocale(installed);
  EXPECT_EQ(platform::system_locale_info(platform::LOCALE_SINTLSYMBOL), "EUR");
  EXPECT_EQ(platform::system_locale_info(platform::LOCALE_ICURRDIGITS), "2");
}

TEST(LocaleInfoTest, UnknownKindGivesNothing) { EXPECT_EQ(platform::system_locale_info(0x9999), ""); }

}  // namespace
