// The common course of a calculation export that builds both blocks from its caller's records:
// clear, copy in, dispatch, copy everything back whatever the status, all under the guard.
#pragma once

#include <cstdint>
#include <cstring>

#include "blocks.h"
#include "dispatcher.h"
#include "export_call.h"
#include "taxdata/field.h"
#include "record_transfer.h"

namespace taxengine {

inline bool is_open_function(const char* zip_code) {
  return std::memcmp(zip_code, "OPEN ", 5) == 0 || std::memcmp(zip_code, "OPENN", 5) == 0;
}

// function_code is the caller's five-character function code field (upper-cased in place);
// transfer(p, direction) moves the caller's records; adjust(p) runs after the copy in;
// fail(code) leaves a return code in the caller's codes record, when there is one.
template <typename TransferFn, typename AdjustFn, typename FailFn>
[[nodiscard]] uint8_t run_calc_export(char* function_code, int32_t mode, TransferFn&& transfer, AdjustFn&& adjust,
                                      FailFn&& fail) {
  taxdata::field_upper(function_code, 5);
  return guarded_call<uint8_t>(
      [&] {
        if (is_open_function(function_code)) guard_open_call();
        Tax010Parm p;
        JurisBlock j;
        tax010_clear_block(p);
        tax010_clear_result(j);
        transfer(p, Direction::in);
        adjust(p);
        int32_t dispatch_mode = mode;
        const uint8_t status = tax010_dispatch(p, dispatch_mode, j);
        transfer(p, Direction::out);
        return status;
      },
      [&] { fail(QLT_RC_INTERNAL); }, uint8_t{0});
}

// A call that lacks a record it needs: nothing runs, the caller's codes record (when there is
// one) says why.
template <typename FailFn>
[[nodiscard]] uint8_t refuse_missing_record(const char* what, FailFn&& fail) {
  return guarded_call<uint8_t>(
      [&] {
        note_internal_failure(what);
        fail(QLT_RC_INTERNAL);
        return uint8_t{0};
      },
      [&] { fail(QLT_RC_INTERNAL); }, uint8_t{0});
}

}  // namespace taxengine
