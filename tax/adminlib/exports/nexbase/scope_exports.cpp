// NIODELNEX and NIODELALL.
#include "adminlib/scope_delete.h"
#include "platform/export.h"
#include "status.h"

using namespace adminlib;

namespace {

// Runs a scoped delete for the record and hands its counts back through optional pointers. The two
// exports share one template: a bool picks nio_delete_all or nio_delete_nexus, and a callback
// knows which counts the export returns.
template <typename Store>
NexStatus delete_in_scope(merchant_profile* record, std::int32_t scope, bool profiles_too, Store store) {
  return nexbase_call([&] {
    // Leaves before store runs, so a null record leaves the caller's counts untouched.
    if (!addresses_given(record, record)) return false;
    ScopeCounts counts;
    const bool ok = profiles_too ? nio_delete_all(*record, character_of(scope), counts)
                                 : nio_delete_nexus(*record, character_of(scope), counts);
    // Stored before ok is returned, so the counts reach the caller even when the delete reports
    // failure.
    store(counts);
    return ok;
  });
}

// A null address means the caller does not want that count.
void store_count(std::int32_t* to, std::int32_t count) {
  if (to != nullptr) *to = count;
}

}  // namespace

extern "C" {

API_EXPORT NexStatus NIODELNEX(merchant_profile* record, std::int32_t* state_nexus_count,
                               std::int32_t* local_nexus_count, std::int32_t scope) {
  return delete_in_scope(record, scope, false, [&](const ScopeCounts& counts) {
    store_count(state_nexus_count, counts.state_nexus);
    store_count(local_nexus_count, counts.local_nexus);
  });
}

API_EXPORT NexStatus NIODELALL(merchant_profile* record, std::int32_t* profile_count, std::int32_t* state_nexus_count,
                               std::int32_t* local_nexus_count, std::int32_t scope) {
  return delete_in_scope(record, scope, true, [&](const ScopeCounts& counts) {
    store_count(profile_count, counts.profiles);
    store_count(state_nexus_count, counts.state_nexus);
    store_count(local_nexus_count, counts.local_nexus);
  });
}

}  // extern "C"
