// How every export runs its work: with every exception caught before it can cross the C
// boundary, recorded in the side's last-error record as a failed allocation (the only exception
// the operations raise) or as an unknown error.
#pragma once

#include <new>
#include <utility>

#include "taxdata/directories.h"
#include "taxdata/io_error.h"

namespace adminlib {

template <typename Result, typename Body>
Result guarded_call(taxdata::IoErrorRecord& errors, Result failed_value, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    errors.set(taxdata::io_kind::data, taxdata::IoOp::allocating, __LINE__, "netiodb", "",
               taxdata::data_detail::memory);
  } catch (...) {
    errors.set(taxdata::io_kind::layer, taxdata::IoOp::none, __LINE__, "netiodb", "", 0xFFFF);
  }
  return failed_value;
}

// guarded_call for a call that reads QLTTAX.INI afresh first: the program's setup window may have
// named other directories since the last one.
template <typename Result, typename Body>
Result guarded_fresh_call(taxdata::IoErrorRecord& errors, Result failed_value, Body&& body) noexcept {
  taxdata::reset_directory_caches();
  return guarded_call<Result>(errors, failed_value, std::forward<Body>(body));
}

}  // namespace adminlib
