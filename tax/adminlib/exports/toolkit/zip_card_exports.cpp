// The zip jobs' parameter card exports, the plain forms with the 125-byte state buffer the
// callers pass.
#include <algorithm>
#include <cstddef>

#include "adminlib/toolkit.h"
#include "adminlib/zip_cards.h"
#include "export_call.h"
#include "platform/export.h"
#include "zip/io/errors.h"

using namespace adminlib;

namespace {

// Passes state lists and report options to the zip card operations and returns 1 for success or 0
// for failure. Plain exports fill in a fixed buffer size and call their _SIZED twins, which do the
// work inside card_call. Load and update share one pair of operations selected by a ZipMasterCard
// value; the two reports have their own pairs.
constexpr std::int32_t kStateBuffer = 125;

// Clamping at 0 keeps a negative size such as -1 from becoming an enormous std::size_t.
std::size_t size_of(std::int32_t size) { return static_cast<std::size_t>(std::max<std::int32_t>(size, 0)); }

template <typename Body>
std::uint8_t card_call(Body&& body) {
  // Runs under zipio_last_error, not the tax record, which is the record CALL_ZIOGERR's guard uses
  // too.
  return guarded_call<std::uint8_t>(zipio::zipio_last_error(), 0, [&]() -> std::uint8_t { return body() ? 1 : 0; });
}

}  // namespace

extern "C" API_EXPORT std::uint8_t SETZIPLOADPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size,
                                                   char flag) {
  return card_call([&] {
    // Only ZipMasterCard::load distinguishes this from the update setter, so the setter and getter
    // of each job must name the same value.
    return set_zip_master_card(ZipMasterCard::load, state_count, states, size_of(states_size), flag);
  });
}
// states must point to at least 125 bytes, since that size is assumed rather than passed.
extern "C" API_EXPORT std::uint8_t SETZIPLOADPARMS(std::int32_t state_count, char* states, char flag) {
  return SETZIPLOADPARMS_SIZED(state_count, states, kStateBuffer, flag);
}
// state_count and flag are outputs, while states_size is still an input telling how large states
// is.
extern "C" API_EXPORT std::uint8_t GETZIPLOADPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size,
                                                   char* flag) {
  return card_call([&] {
    return get_zip_master_card(ZipMasterCard::load, state_count, states, size_of(states_size), flag);
  });
}
extern "C" API_EXPORT std::uint8_t GETZIPLOADPARMS(std::int32_t* state_count, char* states, char* flag) {
  return GETZIPLOADPARMS_SIZED(state_count, states, kStateBuffer, flag);
}

// Its signature equals the load setter's, so calling the wrong one compiles and addresses the
// other card.
extern "C" API_EXPORT std::uint8_t SETZIPUPDATEPARMS_SIZED(std::int32_t state_count, char* states, std::int32_t states_size,
                                                   char flag) {
  return card_call([&] {
    return set_zip_master_card(ZipMasterCard::update, state_count, states, size_of(states_size), flag);
  });
}
extern "C" API_EXPORT std::uint8_t SETZIPUPDATEPARMS(std::int32_t state_count, char* states, char flag) {
  return SETZIPUPDATEPARMS_SIZED(state_count, states, kStateBuffer, flag);
}
// The pointers are handed on without a null check at this level.
extern "C" API_EXPORT std::uint8_t GETZIPUPDATEPARMS_SIZED(std::int32_t* state_count, char* states, std::int32_t states_size,
                                                   char* flag) {
  return card_call([&] {
    return get_zip_master_card(ZipMasterCard::update, state_count, states, size_of(states_size), flag);
  });
}
// A caller with a smaller states buffer has to use the sized form and give its real size.
extern "C" API_EXPORT std::uint8_t GETZIPUPDATEPARMS(std::int32_t* state_count, char* states, char* flag) {
  return GETZIPUPDATEPARMS_SIZED(state_count, states, kStateBuffer, flag);
}

// sort, part_city and flag are adjacent chars, so only position tells them apart; the operation
// takes them in this same order.
extern "C" API_EXPORT std::uint8_t SETZIPCODERPTPARMS_SIZED(std::int32_t state_count, char* states,
                                                           std::int32_t states_size, char sort, char part_city,
                                                           char flag) {
  return card_call([&] {
    return set_zip_code_report_card(state_count, states, size_of(states_size), sort, part_city, flag);
  });
}
// kStateBuffer slots in right after states, ahead of the three option characters.
extern "C" API_EXPORT std::uint8_t SETZIPCODERPTPARMS(std::int32_t state_count, char* states, char sort,
                                                     char part_city, char flag) {
  return SETZIPCODERPTPARMS_SIZED(state_count, states, kStateBuffer, sort, part_city, flag);
}
// The two options come back through pointers, in the order the setter took them, and the return
// value carries only the status.
extern "C" API_EXPORT std::uint8_t GETZIPCODERPTPARMS_SIZED(std::int32_t* state_count, char* states,
                                                           std::int32_t states_size, char* sort, char* part_city,
                                                           char* flag) {
  return card_call([&] {
    return get_zip_code_report_card(state_count, states, size_of(states_size), sort, part_city, flag);
  });
}
extern "C" API_EXPORT std::uint8_t GETZIPCODERPTPARMS(std::int32_t* state_count, char* states, char* sort,
                                                     char* part_city, char* flag) {
  return GETZIPCODERPTPARMS_SIZED(state_count, states, kStateBuffer, sort, part_city, flag);
}

// Takes no sort or part_city, and so has the same shape as the load and update setters but its own
// operation.
extern "C" API_EXPORT std::uint8_t SETZIPRANGERPTPARMS_SIZED(std::int32_t state_count, char* states,
                                                            std::int32_t states_size, char flag) {
  return card_call([&] { return set_zip_range_report_card(state_count, states, size_of(states_size), flag); });
}
extern "C" API_EXPORT std::uint8_t SETZIPRANGERPTPARMS(std::int32_t state_count, char* states, char flag) {
  return SETZIPRANGERPTPARMS_SIZED(state_count, states, kStateBuffer, flag);
}
// A states_size of 0 or less reaches the operation as 0, with states still passed along.
extern "C" API_EXPORT std::uint8_t GETZIPRANGERPTPARMS_SIZED(std::int32_t* state_count, char* states,
                                                            std::int32_t states_size, char* flag) {
  return card_call([&] { return get_zip_range_report_card(state_count, states, size_of(states_size), flag); });
}
// Like the other plain getters, it tells the operation that 125 bytes are available, so states
// must really have them.
extern "C" API_EXPORT std::uint8_t GETZIPRANGERPTPARMS(std::int32_t* state_count, char* states, char* flag) {
  return GETZIPRANGERPTPARMS_SIZED(state_count, states, kStateBuffer, flag);
}
