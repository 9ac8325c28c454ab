// LOAD: a shipper's chart source (RATE), a commitment table from an import file (COMMITMENT)
// or the zone charts again (BULK).
//
// LOAD RATE takes 197 FILENAME only as a bare file name inside the import directory
// (KESMOOR_IMPORT_DIR, else the current directory), where the old-discount conversion writes its
// "DISC%d.DAT" files too; anything else is 27 "File not identified".
#pragma once

#include <cstdint>

#include "ups/data/ups_server_state.h"

struct TokenList;

namespace ups {

[[nodiscard]] int16_t ups_load_request(TokenList* request, TokenList* reply, UpsConnectionContext& context);

}  // namespace ups
