// DENSEMRK.INI, read again for every print request: the module's own switches beside the engine's
// keys.
#pragma once

#include <cstdint>

namespace densemrk {

struct MaxiOptions {
  bool n_of_n = true;          // N_OF_N: the package count at the top of the label
  bool print_intl = false;     // PRINT_INTL: labels for the international services 10 to 14
  bool print_maxicode = true;  // PRINT_MAXICODE: the symbol
  uint16_t map_printer = 0;    // MAP_PRINTER: the model whose commands the label is written in; 0 none
};

// A missing file leaves the options as they are.
void read_maxi_options(const char* name, MaxiOptions& options);

}  // namespace densemrk
