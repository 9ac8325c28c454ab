// QLTTAXOPEN, QLTTAXCLOSE and QLTTAXCALC: each builds the blocks, runs the dispatcher under the
// guard and copies the results back.
#include <cstring>

#include "blocks.h"
#include "calc_records.h"
#include "dispatcher.h"
#include "export_call.h"
#include "taxdata/field.h"
#include "platform/export.h"
#include "qlttax/qlttax.h"

namespace taxengine {
namespace {

// Offers open, close and calculate calls over the same steps: test for an open code, clear two
// local blocks, fill the parameter block, dispatch and return the status. Open and close put just
// a function code in the block, while QLTTAXCALC moves its records in before the dispatch and out
// after it. The dispatch runs under the guard, so calls reach the shared engine one at a time.
bool is_open_code(const char* zip_code) {
  return std::memcmp(zip_code, "OPEN ", 5) == 0 || std::memcmp(zip_code, "OPENN", 5) == 0;
}

// An open or close request through empty blocks.
uint8_t function_request(const char (&code)[6]) {
  return guarded_call<uint8_t>(
      [&] {
        if (is_open_code(code)) guard_open_call();
        Tax010Parm p;
        JurisBlock j;
        tax010_clear_block(p);
        tax010_clear_result(j);
        // The length is that of the block's field, which must not exceed the six characters of
        // code, terminator included.
        std::memcpy(p.zip_code, code, sizeof p.zip_code);
        int32_t mode = QLT_MODE_BLANK;
        return tax010_dispatch(p, mode, j);
      },
      [] {}, uint8_t{0});
}

}  // namespace
}  // namespace taxengine

using namespace taxengine;

// The trailing blank brings the code to the five characters is_open_code compares, and the literal
// to the six-element array function_request takes.
extern "C" API_EXPORT uint8_t QLTTAXOPEN(void) { return function_request("OPEN "); }

extern "C" API_EXPORT uint8_t QLTTAXCLOSE(void) { return function_request("CLOSE"); }

extern "C" API_EXPORT uint8_t QLTTAXCALC(CalcAddressRec* address, ShortAmountsRec* amounts, CalcProductRec* product,
                                         CalcOverrideRec* overrides, CalcCustomerRec* customer, ShortCodesRec* codes,
                                         ShortTaxesRec* taxes, ShortRatesRec* rates) {
  const CalcRecords records{address, amounts, product, overrides, customer, codes, taxes, rates};
  const auto fail = [codes] {
    if (codes != nullptr) codes->return_code = QLT_RC_INTERNAL;
  };
  // The function code is read from the address record, so a null one has to be refused before
  // field_upper touches it.
  if (address == nullptr) {
    return guarded_call<uint8_t>(
        [&] {
          note_internal_failure("no address record");
          fail();
          return uint8_t{0};
        },
        fail, uint8_t{0});
  }
  // Done before the comparison below, so that "open " in small letters also counts as an open
  // request.
  taxdata::field_upper(address->zip_code);
  return guarded_call<uint8_t>(
      [&] {
        if (is_open_code(address->zip_code)) guard_open_call();
        Tax010Parm p;
        JurisBlock j;
        tax010_clear_block(p);
        tax010_clear_result(j);
        transfer_calc_records(records, p, Direction::in);
        int32_t mode = QLT_MODE_TAX;
        const uint8_t status = tax010_dispatch(p, mode, j);
        // An exception in the dispatch skips this step, and fail then writes the return code
        // alone.
        transfer_calc_records(records, p, Direction::out);
        return status;
      },
      fail, uint8_t{0});
}
