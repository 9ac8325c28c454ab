// Requests for the dispatcher tests: blocks with a function code or a plain tax line.
#pragma once

#include <cstring>
#include <string>

#include "blocks.h"
#include "dispatcher.h"
#include "qlttax/parameter_block.h"

namespace taxengine::testing {

template <std::size_t N>
void put(char (&field)[N], const std::string& text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text.data(), text.size() < N ? text.size() : N);
}

// The blocks are packed; tests keep them 8-aligned, so that the comparisons of their numbers
// (which take references) see aligned values.
struct Request {
  alignas(8) Tax010Parm p;
  alignas(8) JurisBlock j;
  int32_t mode = QLT_MODE_TAX;

  Request() {
    tax010_clear_block(p);
    tax010_clear_result(j);
  }
  // A line of state 05 that passes validation and the address check.
  static Request line() {
    Request r;
    put(r.p.state_code, "05");
    put(r.p.zip_code, "90001");
    r.p.calc_type = 'G';
    r.p.gross_amount = 100.0;
    put(r.p.invoice_date, "20240115");
    return r;
  }
  static Request function(const std::string& code) {
    Request r;
    put(r.p.zip_code, code);
    r.mode = QLT_MODE_BLANK;
    return r;
  }
  uint8_t run() { return tax010_dispatch(p, mode, j); }
};

inline uint8_t open_engine(char open_option = ' ') {
  Request r = Request::function("OPEN ");
  r.p.open_option = open_option;
  return r.run();
}
inline uint8_t close_engine() { return Request::function("CLOSE").run(); }

}  // namespace taxengine::testing
