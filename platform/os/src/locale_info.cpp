// Monetary values of the environment's locale.
#include "platform/locale_info.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <climits>

namespace platform {
namespace {

constexpr const char* kDefaultSymbol = "USD";
constexpr int kDefaultDigits = 2;

struct Monetary {
  std::string symbol;
  int digits = kDefaultDigits;
};

Monetary read_monetary() {
  Monetary monetary{kDefaultSymbol, kDefaultDigits};
  locale_t locale = newlocale(LC_MONETARY_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return monetary;  // an environment naming a missing locale
  // The international symbol is the code and a separator ("USD ").
  std::string symbol = nl_langinfo_l(INT_CURR_SYMBOL, locale);
  while (!symbol.empty() && !std::isalpha(static_cast<unsigned char>(symbol.back()))) symbol.pop_back();
  const char* digits = nl_langinfo_l(INT_FRAC_DIGITS, locale);
  if (!symbol.empty()) {
    monetary.symbol = symbol;
    monetary.digits = digits != nullptr && digits[0] != CHAR_MAX ? digits[0] : kDefaultDigits;
  }
  freelocale(locale);
  return monetary;
}

}  // namespace

std::string system_locale_info(LCTYPE kind) {
  switch (kind) {
    case LOCALE_SINTLSYMBOL: return read_monetary().symbol;
    case LOCALE_ICURRDIGITS: return std::to_string(read_monetary().digits);
    default: return std::string();
  }
}

}  // namespace platform
