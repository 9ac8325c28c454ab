// Reading and ordering the request's packages.
#include "airbill_set.h"

#include <algorithm>
#include <cstring>

#include "formats/frame/frame_status.h"
#include "formats/frame/package_reads.h"
#include "foundation/tables/shipper_table.h"

namespace expform {
namespace {

// Loads each requested package with its tree, takes the shipper from the first one, and sorts the
// result so that airbill_end can find each airbill as one unbroken run. Equal airbill numbers fall
// back to the MSN. A failed read returns at once and leaves the set partly filled, so callers may
// use it only after status 0.
bool before(const AirbillPackage& a, const AirbillPackage& b) {
  const int order = std::strncmp(a.record.airbill, b.record.airbill, sizeof a.record.airbill);
  return order != 0 ? order < 0 : a.record.msn < b.record.msn;
}

}  // namespace

int16_t read_airbill_set(TokenList* request, const foundation::FormatHostData* host, PieceListing listing,
                         AirbillSet& set) {
  const uint32_t count = fmtframe::frame_count_msns(request);
  if (count == 0) return fmtframe::kStatusInvalidCommand;
  for (uint32_t n = 0; n < count; ++n) {
    int32_t msn = 0;
    fmtframe::frame_request_msn(request, n, &msn);
    AirbillPackage package;
    if (int16_t status = fmtframe::frame_read_package(host, msn, package.tree); status != 0) return status;
    package.record = fmtframe::frame_package_record<foundation::DhlPackageRecord>(*package.tree);
    package.record.airbill[sizeof package.record.airbill - 1] = '\0';
    package.record.destination[sizeof package.record.destination - 1] = '\0';
    package.record.reference[sizeof package.record.reference - 1] = '\0';
    if (n == 0) {
      const uint8_t* shipper = nullptr;
      if (int16_t status = fmtframe::frame_find_shipper(host, nullptr, package.record.shipper_id, &shipper);
          status != 0)
        return status;
      // Copies the smaller of the two sizes: a shorter table record leaves the remaining members
      // as they were, and a longer one is cut.
      std::memcpy(&set.shipper, shipper, std::min<size_t>(host->shippers->record_size, sizeof set.shipper));
      if (listing == PieceListing::kRefused && package.record.piece_listing != 0) return fmtframe::kStatusNothingToPrint;
    }
    set.packages.push_back(std::move(package));
  }
  // Stability keeps request order for equal keys; an MSN named twice stays as two entries.
  std::stable_sort(set.packages.begin(), set.packages.end(), before);
  return 0;
}

// begin must be a valid index. The result is at least begin + 1, so a caller's loop always
// advances. strcmp relies on the terminator written at reading.
size_t airbill_end(const AirbillSet& set, size_t begin) {
  size_t end = begin + 1;
  while (end < set.packages.size() &&
         std::strcmp(set.packages[end].record.airbill, set.packages[begin].record.airbill) == 0)
    ++end;
  return end;
}

}  // namespace expform
