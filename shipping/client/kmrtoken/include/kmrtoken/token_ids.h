// The token ids of the shipping family's token lists, TOKEN_<NAME> for every name of the token
// name table. Ids 1 to 32000 are ordinary, 32001 to 32767 extended; 0 stands for any id in the
// plain reads (the walk).
#pragma once

#include <cstdint>

enum TokenId : int16_t {
#define TOKEN_NAME(id, name) TOKEN_##name = id,
#include "kmrtoken/token_names.def"
#undef TOKEN_NAME
};

inline constexpr int16_t kLastOrdinaryTokenId = 32000;
