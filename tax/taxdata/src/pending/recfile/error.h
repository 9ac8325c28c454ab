// TEMPORARY: the record file library's error interface until the library lands on main.
#pragma once
#include <cstdint>
namespace recfile {
struct LastError {
  uint16_t code;
  uint16_t line;
  uint16_t function;
  uint16_t unit;
};
LastError last_error();
const char* isam_error_text();
}  // namespace recfile
