// How every export runs its work: no exception crosses the C boundary. One that escapes (memory
// for the matches could not be had) is recorded as a memory failure and answered with fail().
#pragma once

#include <exception>

#include "zip/io/errors.h"

namespace zipengine {

template <typename Result, typename Body, typename Fail>
Result guarded_call(Body&& body, Fail&& fail) noexcept {
  try {
    return body();
  } catch (...) {
    zipio::toolkit_set_error(zipio::io_kind::data, zipio::IoOp::allocating, __LINE__, "qltzip", "",
                             zipio::data_detail::memory);
  }
  return fail();
}

}  // namespace zipengine
