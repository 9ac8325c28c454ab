// Key descriptions of the tax family's keyed files, exactly as the files are created.
#include "taxdata/key_descriptions.h"

namespace taxdata::keys {

const recfile::KeyDescEntry npcomprf[] = {
    {0, 1, 1},    {1, 20, 32},  {21, 2, 32}, {23, 13, 32},  // 0 default mark, company, state, location
    {23, 13, 129},                                          // 1 location
    {1, 20, 129},                                           // 2 company
    {1, 20, 129}, {21, 2, 32},                              // 3 company, state
    {1, 20, 1},   {23, 13, 32},                             // 4 company, location
    {0, 1, 129},  {1, 20, 32},                              // 5 default mark, company
    {0, 1, 193},  {1, 20, 32},                              // 6 the same, descending
    {-1, 0, 0},
};

const recfile::KeyDescEntry npstnex[] = {
    {0, 20, 1},   {20, 2, 32}, {22, 13, 32},  // 0 company, state, location
    {0, 20, 129},                             // 1 company
    {0, 20, 129}, {20, 2, 32},                // 2 company, state
    {0, 20, 129}, {22, 13, 32},               // 3 company, location
    {-1, 0, 0},
};

const recfile::KeyDescEntry nplocnex[] = {
    {0, 20, 1},   {49, 13, 32},  {20, 2, 32}, {22, 1, 32}, {23, 26, 32},  // 0 company, location, state, level, name
    {0, 20, 129},                                                         // 1 company
    {0, 20, 129}, {20, 2, 32},                                            // 2 company, state
    {0, 20, 129}, {49, 13, 160},                                          // 3 company, location
    {0, 20, 129}, {49, 13, 160}, {20, 2, 160},                            // 4 company, location, state
    {-1, 0, 0},
};

const recfile::KeyDescEntry prodconv[] = {
    {0, 20, 1},   {20, 13, 32},  {33, 25, 32}, {83, 9, 32},  // 0 company, location, first code, tax code
    {0, 20, 129},                                            // 1 company
    {0, 20, 129}, {20, 13, 160},                             // 2 company, location
    {0, 20, 129}, {20, 13, 160}, {33, 25, 32},               // 3 company, location, first code
    {0, 20, 129}, {20, 13, 160}, {83, 9, 32},                // 4 company, location, tax code
    {-1, 0, 0},
};

const recfile::KeyDescEntry prdstpf[] = {{0, 5, 1}, {5, 2, 32}, {-1, 0, 0}};
const recfile::KeyDescEntry prdcnpf[] = {{0, 5, 1}, {5, 2, 32}, {7, 3, 32}, {-1, 0, 0}};
const recfile::KeyDescEntry prdlopf[] = {{0, 5, 1}, {5, 2, 32}, {7, 14, 32}, {-1, 0, 0}};
const recfile::KeyDescEntry taxstpf[] = {{0, 2, 1}, {-1, 0, 0}};
const recfile::KeyDescEntry taxcnpf[] = {{0, 5, 1}, {-1, 0, 0}};

const recfile::KeyDescEntry taxlopf[] = {
    {0, 9, 1},                              // 0 state, zip, geo
    {0, 2, 1}, {9, 26, 32}, {2, 7, 32},     // 1 state, city name, zip and geo
    {0, 2, 1}, {35, 3, 32}, {2, 7, 32},     // 2 state, county, zip and geo
    {-1, 0, 0},
};

const recfile::KeyDescEntry ptmpupd[] = {{1, 5, 1}, {6, 2, 32}, {8, 1, 32}, {9, 14, 32}, {-1, 0, 0}};
const recfile::KeyDescEntry ttmpupd[] = {{1, 2, 129}, {3, 1, 32}, {4, 7, 32}, {-1, 0, 0}};

}  // namespace taxdata::keys
