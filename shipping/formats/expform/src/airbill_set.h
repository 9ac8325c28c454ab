// The packages a request names by its repeated 256 MSN, in airbill order: sorted by airbill number
// and then by sequence number, so that the packages of one airbill follow each other. The
// commercial invoice (EXPTRADE) builds its own copy of this too.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/tables/dhl_package_record.h"
#include "foundation/tables/dhl_shipper_record.h"
#include "foundation/tables/fmt_contract.h"
#include "foundation/tm/tm_item.h"

struct TokenList;

namespace expform {

struct AirbillPackage {
  TransactionItemPtr tree;
  foundation::DhlPackageRecord record;
};

struct AirbillSet {
  std::vector<AirbillPackage> packages;
  foundation::DhlShipperRecord shipper{};
};

enum class PieceListing { kRefused, kTaken };

// 0; 3 without MSN; 35 for a package that is not there; the shipper lookup's status; with
// kRefused, 180 when the first package lists its pieces by airbill (it takes the label, not an
// airbill).
int16_t read_airbill_set(TokenList* request, const foundation::FormatHostData* host, PieceListing listing,
                         AirbillSet& set);

// The end of the airbill that starts at begin.
size_t airbill_end(const AirbillSet& set, size_t begin);

}  // namespace expform
