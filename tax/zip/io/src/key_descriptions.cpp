// Key descriptions of the zip record files.
#include "zip/io/records.h"

namespace zipio::keys {

const recfile::KeyDescEntry zipindx[] = {
    {0, 9, 1},                             // 0 state, ZIP, geo
    {0, 2, 1},  {17, 26, 32}, {2, 7, 32},  // 1 state, city, ZIP, geo
    {-1, 0, 0},
};

const recfile::KeyDescEntry cntyind[] = {{0, 2, 1}, {2, 3, 32}, {-1, 0, 0}};

const recfile::KeyDescEntry ziptind[] = {{1, 9, 1}, {-1, 0, 0}};

}  // namespace zipio::keys
