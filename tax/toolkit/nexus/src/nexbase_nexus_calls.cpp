// The NexbaseStore calls of the state and local nexus pages, the deletions and the conversion
// file: NEXBASE.so's exports bound by name at their first use, beside the profile calls.
#include <cstdint>

#include "nexus/nexbase_store.h"
#include "platform/module.h"

namespace nexus {
namespace {

using taxdata::loclnexus;
using taxdata::merchant_profile;
using taxdata::prodconv_data;
using taxdata::stnexus;

// One slot for each export, filled by name in Calls(). A lookup by name carries no type, so the
// widths and parameter order written here are all the compiler knows of the call; a change to one
// must match the library.
struct NexusCalls {
  uint16_t (*NIOUSTNEXALIGNED)(stnexus* record, int32_t current, uint8_t* end);
  uint16_t (*NIODSTNEXALIGNED)(stnexus* record, int32_t current, uint8_t* end);
  uint16_t (*NIORNEXLONEX)(loclnexus* record, int32_t positioned, int32_t direction, uint8_t* end, int32_t key);
  uint16_t (*NIOALONEXALIGNED)(loclnexus* record);
  uint16_t (*NIODLONEXALIGNED)(loclnexus* record, int32_t current, uint8_t* end);
  uint16_t (*NIODMERCHALIGNED)(merchant_profile* record, int32_t current, uint8_t* end);
  uint16_t (*PCCOPEN)(int32_t mode);
  uint16_t (*PCCCLOSE)();
  uint16_t (*NIORPROD)(prodconv_data* record, int32_t positioned, int32_t direction, uint8_t* end, int32_t key);
  uint16_t (*NIODPRODALIGNED)(prodconv_data* record, uint8_t* end);
};

// Function is deduced from the slot, so the slot's declared type decides what type the export is
// taken as. The slot is overwritten even when the lookup gives null.
template <typename Function>
bool Bind(const platform::Module& module, const char* name, Function*& slot) {
  slot = module.function<Function>(name);
  return slot != nullptr;
}

// Null until the library and every export are there.
const NexusCalls* Calls() {
  // The statics last as long as the process, so the library is loaded once. After a failed attempt
  // bound stays false and the next call tries again, skipping the load if the module is already
  // in.
  static platform::Module module;
  static NexusCalls calls{};
  static bool bound = false;
  if (bound) return &calls;
  if (!module.loaded() && !module.load("NEXBASE")) return nullptr;
  NexusCalls& c = calls;
  // The chain stops at the first export not found, which leaves the later slots null. That is why
  // the table is handed out only after the whole chain has passed.
  if (!Bind(module, "NIOUSTNEXALIGNED", c.NIOUSTNEXALIGNED) || !Bind(module, "NIODSTNEXALIGNED", c.NIODSTNEXALIGNED) ||
      !Bind(module, "NIORNEXLONEX", c.NIORNEXLONEX) || !Bind(module, "NIOALONEXALIGNED", c.NIOALONEXALIGNED) ||
      !Bind(module, "NIODLONEXALIGNED", c.NIODLONEXALIGNED) || !Bind(module, "NIODMERCHALIGNED", c.NIODMERCHALIGNED) ||
      !Bind(module, "PCCOPEN", c.PCCOPEN) || !Bind(module, "PCCCLOSE", c.PCCCLOSE) ||
      !Bind(module, "NIORPROD", c.NIORPROD) || !Bind(module, "NIODPRODALIGNED", c.NIODPRODALIGNED))
    return nullptr;
  bound = true;
  return &calls;
}

// The high byte is ignored: 0x0101 counts as success, 0x0100 and 0x0002 as failure.
bool Succeeded(uint16_t status) { return (status & 0xFF) == 1; }

// Runs an export that takes a record copy and the end flag; false when the library is missing.
template <typename Call>
bool WithEnd(bool& end, Call call) {
  // Starting from zero makes end false when the library is missing. The flag is copied out after a
  // failed call too, so a caller can tell a failure with the end flag set from one without it.
  uint8_t end_flag = 0;
  const NexusCalls* calls = Calls();
  // The null test must come first, because the lambda gets the table by reference.
  const bool done = calls && Succeeded(call(*calls, &end_flag));
  end = end_flag != 0;
  return done;
}

}  // namespace

bool NexbaseStore::UpdateStateNexus(const stnexus& record, bool current, bool& end) {
  // The export takes a pointer to a non-const record, so it works on a copy and whatever it writes
  // there is dropped.
  stnexus copy = record;
  return WithEnd(end, [&](const NexusCalls& c, uint8_t* e) { return c.NIOUSTNEXALIGNED(&copy, current ? 1 : 0, e); });
}

bool NexbaseStore::DeleteStateNexus(const stnexus& record, bool current, bool& end) {
  stnexus copy = record;
  return WithEnd(end, [&](const NexusCalls& c, uint8_t* e) { return c.NIODSTNEXALIGNED(&copy, current ? 1 : 0, e); });
}

// No copy here: the library writes straight into the caller's record.
bool NexbaseStore::ReadLocalNexus(loclnexus& record, bool positioned, int direction, bool& end, int key) {
  return WithEnd(end, [&](const NexusCalls& c, uint8_t* e) {
    return c.NIORNEXLONEX(&record, positioned ? 1 : 0, direction, e, key);
  });
}

bool NexbaseStore::AddLocalNexus(const loclnexus& record) {
  loclnexus copy = record;
  const NexusCalls* calls = Calls();
  // This export has no end flag, so the call goes past WithEnd and tests for the library itself.
  return calls && Succeeded(calls->NIOALONEXALIGNED(&copy));
}

bool NexbaseStore::DeleteLocalNexus(const loclnexus& record, bool current, bool& end) {
  loclnexus copy = record;
  return WithEnd(end, [&](const NexusCalls& c, uint8_t* e) { return c.NIODLONEXALIGNED(&copy, current ? 1 : 0, e); });
}

bool NexbaseStore::DeleteProfile(const merchant_profile& record, bool current, bool& end) {
  merchant_profile copy = record;
  return WithEnd(end, [&](const NexusCalls& c, uint8_t* e) { return c.NIODMERCHALIGNED(&copy, current ? 1 : 0, e); });
}

bool NexbaseStore::OpenConversions(char mode) {
  const NexusCalls* calls = Calls();
  // The char widens to the 32-bit parameter as its character code, so 'R' would arrive as 82.
  return calls && Succeeded(calls->PCCOPEN(mode));
}

bool NexbaseStore::CloseConversions() {
  const NexusCalls* calls = Calls();
  return calls && Succeeded(calls->PCCCLOSE());
}

bool NexbaseStore::ReadConversion(prodconv_data& record, bool positioned, int direction, bool& end, int key) {
  return WithEnd(end, [&](const NexusCalls& c, uint8_t* e) {
    return c.NIORPROD(&record, positioned ? 1 : 0, direction, e, key);
  });
}

// Unlike the other deletions here, this one has no choice between the current record and another.
bool NexbaseStore::DeleteConversion(const prodconv_data& record, bool& end) {
  prodconv_data copy = record;
  return WithEnd(end, [&](const NexusCalls& c, uint8_t* e) { return c.NIODPRODALIGNED(&copy, e); });
}

}  // namespace nexus
