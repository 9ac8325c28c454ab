// The tax jobs' parameter card exports: each pair over its card operations, the plain forms with
// the 125-byte state buffer the callers pass.
#include <algorithm>
#include <cstddef>

#include "adminlib/tax_cards.h"
#include "adminlib/toolkit.h"
#include "adminlib/toolkit_errors.h"
#include "export_call.h"
#include "platform/export.h"

using namespace adminlib;

namespace {

// Passes the caller's parameters to the set and get operations of the job cards and returns 1 for
// success or 0 for failure. A plain export calls its _SIZED twin with a fixed state buffer size;
// the twin turns that size into a std::size_t and runs the card operation inside card_call. The
// load, update and report product exports share one pair of operations, told apart by a
// ProductCard value. Failures run under toolkit_tax_error, the record whose text CALL_TIOGERR
// copies.
constexpr std::int32_t kStateBuffer = 125;

// Negative sizes become 0 before the cast; without the clamp, -1 would turn into the largest
// std::size_t and the buffer would seem limitless. 125 stays 125.
std::size_t size_of(std::int32_t size) { return static_cast<std::size_t>(std::max<std::int32_t>(size, 0)); }

template <typename Body>
std::uint8_t card_call(Body&& body) {
  // The return type is spelled out because 1 : 0 alone would make the lambda return int rather
  // than the exports' std::uint8_t.
  return guarded_fresh_call<std::uint8_t>(toolkit_tax_error(), 0, [&]() -> std::uint8_t { return body() ? 1 : 0; });
}

}  // namespace

// states is a writable pointer even though this is a setter, because set_product_card is handed it
// as char*; codes, in contrast, is const.
extern "C" API_EXPORT std::uint8_t SETPRDLOADPARMS_SIZED(char all, char range, std::int32_t code_count, const char* codes,
                                                   std::int32_t state_count, char* states, std::int32_t states_size,
                                                   char flag) {
  return card_call([&] {
    // ProductCard::load is all that separates this call from the update and report setters, so a
    // change to the argument list has to be repeated in those two.
    return set_product_card(ProductCard::load, all, range, code_count, codes, state_count, states, size_of(states_size),
                            flag);
  });
}
// The caller passes no size, so states must point to at least 125 bytes.
extern "C" API_EXPORT std::uint8_t SETPRDLOADPARMS(char all, char range, std::int32_t code_count, const char* codes,
                                             std::int32_t state_count, char* states, char flag) {
  // kStateBuffer is signed like states_size, so it takes the same path through size_of as a
  // caller's own size.
  return SETPRDLOADPARMS_SIZED(all, range, code_count, codes, state_count, states, kStateBuffer, flag);
}
// Each value comes back through a pointer, and these are handed to get_product_card as received,
// with no null check at this level.
extern "C" API_EXPORT std::uint8_t GETPRDLOADPARMS_SIZED(char* all, char* range, std::int32_t* code_count, char* codes,
                                                   std::int32_t* state_count, char* states, std::int32_t states_size,
                                                   char* flag) {
  // The lambda captures by reference, which works because the body is run before the export
  // returns.
  return card_call([&] {
    return get_product_card(ProductCard::load, all, range, code_count, codes, state_count, states, size_of(states_size),
                            flag);
  });
}
// states receives the result here, so a buffer shorter than 125 bytes would be described to the
// operation as larger than it is.
extern "C" API_EXPORT std::uint8_t GETPRDLOADPARMS(char* all, char* range, std::int32_t* code_count, char* codes,
                                             std::int32_t* state_count, char* states, char* flag) {
  return GETPRDLOADPARMS_SIZED(all, range, code_count, codes, state_count, states, kStateBuffer, flag);
}

// Takes the same arguments in the same order as the load setter; all and range are both char, so
// exchanging them would compile unnoticed.
extern "C" API_EXPORT std::uint8_t SETPRDUPDTPARMS_SIZED(char all, char range, std::int32_t code_count, const char* codes,
                                                   std::int32_t state_count, char* states, std::int32_t states_size,
                                                   char flag) {
  return card_call([&] {
    // code_count describes codes and state_count describes states; both are signed and are passed
    // on without a range check.
    return set_product_card(ProductCard::update, all, range, code_count, codes, state_count, states, size_of(states_size),
                            flag);
  });
}
extern "C" API_EXPORT std::uint8_t SETPRDUPDTPARMS(char all, char range, std::int32_t code_count, const char* codes,
                                             std::int32_t state_count, char* states, char flag) {
  return SETPRDUPDTPARMS_SIZED(all, range, code_count, codes, state_count, states, kStateBuffer, flag);
}
// code_count and state_count are outputs here, unlike in the setter, while states_size remains an
// input that describes the caller's buffer.
extern "C" API_EXPORT std::uint8_t GETPRDUPDTPARMS_SIZED(char* all, char* range, std::int32_t* code_count, char* codes,
                                                   std::int32_t* state_count, char* states, std::int32_t states_size,
                                                   char* flag) {
  return card_call([&] {
    return get_product_card(ProductCard::update, all, range, code_count, codes, state_count, states, size_of(states_size),
                            flag);
  });
}
// Only the states buffer has a size in this interface; codes has none in either form, so its
// capacity is a matter between the caller and get_product_card.
extern "C" API_EXPORT std::uint8_t GETPRDUPDTPARMS(char* all, char* range, std::int32_t* code_count, char* codes,
                                             std::int32_t* state_count, char* states, char* flag) {
  return GETPRDUPDTPARMS_SIZED(all, range, code_count, codes, state_count, states, kStateBuffer, flag);
}

// The value must stay ProductCard::report in both this export and its getter, or a card written by
// one would not be the card read by the other.
extern "C" API_EXPORT std::uint8_t SETPRDRPTPARMS_SIZED(char all, char range, std::int32_t code_count, const char* codes,
                                                   std::int32_t state_count, char* states, std::int32_t states_size,
                                                   char flag) {
  return card_call([&] {
    return set_product_card(ProductCard::report, all, range, code_count, codes, state_count, states, size_of(states_size),
                            flag);
  });
}
extern "C" API_EXPORT std::uint8_t SETPRDRPTPARMS(char all, char range, std::int32_t code_count, const char* codes,
                                             std::int32_t state_count, char* states, char flag) {
  return SETPRDRPTPARMS_SIZED(all, range, code_count, codes, state_count, states, kStateBuffer, flag);
}
// Returns 0 when get_product_card reports failure, so callers should test the result before using
// the outputs.
extern "C" API_EXPORT std::uint8_t GETPRDRPTPARMS_SIZED(char* all, char* range, std::int32_t* code_count, char* codes,
                                                   std::int32_t* state_count, char* states, std::int32_t states_size,
                                                   char* flag) {
  return card_call([&] {
    return get_product_card(ProductCard::report, all, range, code_count, codes, state_count, states, size_of(states_size),
                            flag);
  });
}
extern "C" API_EXPORT std::uint8_t GETPRDRPTPARMS(char* all, char* range, std::int32_t* code_count, char* codes,
                                             std::int32_t* state_count, char* states, char* flag) {
  return GETPRDRPTPARMS_SIZED(all, range, code_count, codes, state_count, states, kStateBuffer, flag);
}

// Carries states and a flag but no product codes, and so has an operation of its own instead of a
// ProductCard value.
extern "C" API_EXPORT std::uint8_t SETTAXUPDTPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size,
                                                   char flag) {
  return card_call([&] { return set_tax_update_card(state_count, states, size_of(states_size), flag); });
}
extern "C" API_EXPORT std::uint8_t SETTAXUPDTPARMS(std::int32_t state_count, char* states, char flag) {
  return SETTAXUPDTPARMS_SIZED(state_count, states, kStateBuffer, flag);
}
// The returned number is only the status; the number of states comes back through state_count.
extern "C" API_EXPORT std::uint8_t GETTAXUPDTPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size,
                                                   char* flag) {
  return card_call([&] { return get_tax_update_card(state_count, states, size_of(states_size), flag); });
}
extern "C" API_EXPORT std::uint8_t GETTAXUPDTPARMS(std::int32_t* state_count, char* states, char* flag) {
  return GETTAXUPDTPARMS_SIZED(state_count, states, kStateBuffer, flag);
}

// Has the same signature as SETTAXUPDTPARMS_SIZED but calls set_tax_load_card, so a mix-up between
// the two would not show at compile time.
extern "C" API_EXPORT std::uint8_t SETTAXLOADPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size,
                                                   char flag) {
  return card_call([&] { return set_tax_load_card(state_count, states, size_of(states_size), flag); });
}
extern "C" API_EXPORT std::uint8_t SETTAXLOADPARMS(std::int32_t state_count, char* states, char flag) {
  return SETTAXLOADPARMS_SIZED(state_count, states, kStateBuffer, flag);
}
// Must stay paired with set_tax_load_card's export: the update getter has an identical signature
// but calls a different operation.
extern "C" API_EXPORT std::uint8_t GETTAXLOADPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size,
                                                   char* flag) {
  return card_call([&] { return get_tax_load_card(state_count, states, size_of(states_size), flag); });
}
extern "C" API_EXPORT std::uint8_t GETTAXLOADPARMS(std::int32_t* state_count, char* states, char* flag) {
  return GETTAXLOADPARMS_SIZED(state_count, states, kStateBuffer, flag);
}

// There is no state list here, hence no sized twin; entries is read only and count is passed on
// unchecked.
extern "C" API_EXPORT std::uint8_t SETADMINCODEPARMS(const char* entries, std::int32_t count) {
  return card_call([&] { return set_admin_code_card(entries, count); });
}
// count is an output pointer while capacity is the caller's limit, passed on as a signed number
// without going through size_of.
extern "C" API_EXPORT std::uint8_t GETADMINCODEPARMS(char* entries, std::int32_t* count, std::int32_t capacity) {
  return card_call([&] { return get_admin_code_card(entries, count, capacity); });
}

// detail, sort and flag are three chars in a row, so only their order keeps them apart; the plain
// form and the card operation use the same order.
extern "C" API_EXPORT std::uint8_t SETTAXRPTPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size,
                                                       char detail, char sort, char flag) {
  return card_call([&] { return set_tax_report_card(state_count, states, size_of(states_size), detail, sort, flag); });
}
extern "C" API_EXPORT std::uint8_t SETTAXRPTPARMS(std::int32_t state_count, char* states, char detail, char sort,
                                                 char flag) {
  return SETTAXRPTPARMS_SIZED(state_count, states, kStateBuffer, detail, sort, flag);
}
// detail and sort come back through char pointers, placed before flag just as in the setter.
extern "C" API_EXPORT std::uint8_t GETTAXRPTPARMS_SIZED(std::int32_t* state_count, char* states,
                                                       std::int32_t states_size, char* detail, char* sort, char* flag) {
  return card_call([&] { return get_tax_report_card(state_count, states, size_of(states_size), detail, sort, flag); });
}
extern "C" API_EXPORT std::uint8_t GETTAXRPTPARMS(std::int32_t* state_count, char* states, char* detail, char* sort,
                                                 char* flag) {
  return GETTAXRPTPARMS_SIZED(state_count, states, kStateBuffer, detail, sort, flag);
}

// Gathers eleven single-character options into AuditReportFlags, while the dates, company and
// states travel separately.
extern "C" API_EXPORT std::uint8_t SETAUDITRPTPARMS_SIZED(char compressed, const char* from_date, const char* to_date,
                                                         char date_type, char division, char detail, char rounded,
                                                         char summary, char sales, char use, char rental, char service,
                                                         char consumer, const char* company, std::int32_t state_count,
                                                         char* states, std::int32_t states_size, char flag) {
  // The values are matched by position and all are char, so this order must follow the struct's
  // fields; a swap of, say, sales and use would compile and silently exchange the two.
  const AuditReportFlags flags{compressed, date_type, division, detail, rounded, summary,
                               sales,      use,       rental,   service, consumer};
  return card_call([&] {
    return set_audit_report_card(flags, from_date, to_date, company, state_count, states, size_of(states_size), flag);
  });
}
// With eighteen arguments, mostly chars, the forwarding order matters: kStateBuffer goes between
// states and flag, where the sized form expects states_size.
extern "C" API_EXPORT std::uint8_t SETAUDITRPTPARMS(char compressed, const char* from_date, const char* to_date,
                                                   char date_type, char division, char detail, char rounded,
                                                   char summary, char sales, char use, char rental, char service,
                                                   char consumer, const char* company, std::int32_t state_count,
                                                   char* states, char flag) {
  return SETAUDITRPTPARMS_SIZED(compressed, from_date, to_date, date_type, division, detail, rounded, summary, sales,
                                use, rental, service, consumer, company, state_count, states, kStateBuffer, flag);
}
// The eleven option pointers must all be valid, because they are written after the card call
// without a test, whatever its result.
extern "C" API_EXPORT std::uint8_t GETAUDITRPTPARMS_SIZED(char* compressed, char* from_date, char* to_date,
                                                         char* date_type, char* division, char* detail, char* rounded,
                                                         char* summary, char* sales, char* use, char* rental,
                                                         char* service, char* consumer, char* company,
                                                         std::int32_t* state_count, char* states,
                                                         std::int32_t states_size, char* flag) {
  // The empty braces zero every option, so if the read fails before filling them the caller
  // receives '\0' values rather than leftover memory.
  AuditReportFlags flags{};
  // The status is kept in a variable because the options still have to be copied out of the local
  // struct before returning.
  const std::uint8_t read = card_call([&] {
    return get_audit_report_card(flags, from_date, to_date, company, state_count, states, size_of(states_size), flag);
  });
  *compressed = flags.compressed;
  *date_type = flags.date_type;
  *division = flags.division;
  *detail = flags.detail;
  *rounded = flags.rounded;
  *summary = flags.summary;
  *sales = flags.sales;
  *use = flags.use;
  *rental = flags.rental;
  *service = flags.service;
  *consumer = flags.consumer;
  // The outputs have been written by now even when this is 0, so their being set is no sign of
  // success.
  return read;
}
// Passes on the same pointers, so the rule that the option addresses must be valid holds here too.
extern "C" API_EXPORT std::uint8_t GETAUDITRPTPARMS(char* compressed, char* from_date, char* to_date, char* date_type,
                                                   char* division, char* detail, char* rounded, char* summary,
                                                   char* sales, char* use, char* rental, char* service, char* consumer,
                                                   char* company, std::int32_t* state_count, char* states,
                                                   char* flag) {
  return GETAUDITRPTPARMS_SIZED(compressed, from_date, to_date, date_type, division, detail, rounded, summary, sales,
                                use, rental, service, consumer, company, state_count, states, kStateBuffer, flag);
}

// The card travels as one block with no length, so its layout and size have to be agreed with
// set_audit_query_card.
extern "C" API_EXPORT std::uint8_t SETTAX032PARMS(char* card) {
  return card_call([&] { return set_audit_query_card(card); });
}
// card is filled in place and no capacity is passed, so the caller has to supply a block as large
// as get_audit_query_card writes.
extern "C" API_EXPORT std::uint8_t GETTAX032PARMS(char* card) {
  return card_call([&] { return get_audit_query_card(card); });
}
// Shares its signature with SETTAX032PARMS but reaches another card operation, so the blocks
// should not be assumed interchangeable.
extern "C" API_EXPORT std::uint8_t SETTAX999PARMS(char* card) {
  return card_call([&] { return set_audit999_card(card); });
}
extern "C" API_EXPORT std::uint8_t GETTAX999PARMS(char* card) {
  return card_call([&] { return get_audit999_card(card); });
}
