// ENUM of the fixed lists, the version, the formats and documents, and the countries of the name
// and address services.
#include "foundation/ipc/address_stubs.h"
#include "hub_handlers.h"
#include "hub_tokens.h"
#include "kmrnaadt/name_address.h"
#include "kmrtoken/token_ids.h"
#include "shiphub/tables/fixed_lists.h"

namespace shiphub {
namespace {

constexpr int16_t kHubVersion = 6;
// The report's printer check accepts only this same number as FORMAT, from a constant of its own
// in script_report.cpp; the two must change together.
constexpr int16_t kStandardFormat = 100;
constexpr int16_t kScriptDocument = 1;

}  // namespace

// Each term adds the same four items, so the nth ID, SYMBOL, SHORTNAME and NAME belong together.
// Leaving one out for a single term would shift the pairing of all later ones.
int16_t hub_enum_paytypes(TokenList*, TokenList* reply, HubConnection&) {
  for (const PaymentTerm& term : payment_terms()) {
    add_short(reply, TOKEN_ID, term.id);
    add_text(reply, TOKEN_SYMBOL, term.symbol);
    add_text(reply, TOKEN_SHORTNAME, term.short_name);
    add_text(reply, TOKEN_NAME, term.name);
  }
  return 0;
}

int16_t hub_enum_package_types(TokenList*, TokenList* reply, HubConnection&) {
  for (const PackageType& type : package_types()) {
    add_short(reply, TOKEN_ID, type.id);
    add_text(reply, TOKEN_SYMBOL, type.symbol);
    add_text(reply, TOKEN_NAME, type.name);
  }
  return 0;
}

int16_t hub_enum_commitments(TokenList*, TokenList* reply, HubConnection&) {
  for (const Commitment& commitment : commitments()) {
    add_short(reply, TOKEN_ID, commitment.id);
    add_text(reply, TOKEN_SYMBOL, commitment.symbol);
    add_text(reply, TOKEN_NAME, commitment.name);
  }
  return 0;
}

int16_t hub_enum_version(TokenList*, TokenList* reply, HubConnection&) {
  add_short(reply, TOKEN_ID, kHubVersion);
  return 0;
}

// Answers ENUM STOCK with success and an empty reply, where having no row would give
// kStatusNoHandler.
int16_t hub_enum_nothing(TokenList*, TokenList*, HubConnection&) { return 0; }

int16_t hub_enum_formats(TokenList*, TokenList* reply, HubConnection&) {
  add_short(reply, TOKEN_ID, kStandardFormat);
  add_text(reply, TOKEN_NAME, "Standard");
  return 0;
}

// NAME goes ahead of ID here, the reverse of the other lists.
int16_t hub_enum_documents(TokenList*, TokenList* reply, HubConnection&) {
  add_text(reply, TOKEN_NAME, "Script");
  add_short(reply, TOKEN_ID, kScriptDocument);
  return 0;
}

int16_t hub_enum_countries(TokenList*, TokenList* reply, HubConnection&) {
  // The index is a position in the country table; the id sent to the client comes from the row.
  for (int16_t index = 0; index < kCountryCount; ++index) {
    const CountryRow* country = foundation::na_get_country_info(index, -1, nullptr, nullptr);
    // A missing row ends the list early: the countries already added stay in the reply and the
    // status is still 0.
    if (country == nullptr) break;
    add_short(reply, TOKEN_ID, country->id);
    add_text(reply, TOKEN_SYMBOL, country->symbol);
    add_text(reply, TOKEN_NAME, country->name);
  }
  return 0;
}

}  // namespace shiphub
