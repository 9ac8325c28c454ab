/*
 * Binds the NEXBASE exports for opening, closing, profiles, state nexus reads and additions, and
 * error text, and wraps them as NexbaseStore methods. Each method goes through Bound(), which
 * loads the library on first use and tries again after a failure. The binding is one static object
 * shared by the methods here, and it also keeps the reason for a failed load. The wrappers turn
 * the library's status words and byte flags into bools, and LastError() gives the text for a
 * failure.
 */
#include "nexus/nexbase_store.h"

#include <cstdint>

#include "platform/module.h"

namespace nexus {
namespace {

using taxdata::merchant_profile;
using taxdata::stnexus;

// The exports used, with the widths the library gives them; a status counts by its low byte.
struct Calls {
  uint16_t (*NIOOPEN)(int32_t mode);
  uint16_t (*NIOCLOSE)();
  uint16_t (*NIORNEXMERCH)(merchant_profile* record, int32_t positioned, int32_t direction, uint8_t* end, int32_t key);
  uint16_t (*NIOAMERCHALIGNED)(merchant_profile* record);
  uint16_t (*NIOUMERCHALIGNED)(merchant_profile* record, int32_t current, uint8_t* end);
  uint16_t (*NIORNEXSTNEX)(stnexus* record, int32_t positioned, int32_t direction, uint8_t* end, int32_t key);
  uint16_t (*NIOASTNEXALIGNED)(stnexus* record);
  // Its result is a 32-bit number and not one of the status words, so Succeeded() does not apply;
  // LastError() uses only the text.
  int32_t (*NEXBASE_IO_ERR)(char* text);
};

// While bound is false, calls may be partly filled and why tells the reason; once bound is true,
// why may still hold an old reason and is no longer read.
struct Binding {
  platform::Module module;
  Calls calls{};
  bool bound = false;
  std::string why;
};

template <typename Function>
bool Bind(const platform::Module& module, const char* name, Function*& slot) {
  slot = module.function<Function>(name);
  return slot != nullptr;
}

// Hands back the binding whether or not it worked, so callers must look at bound before using
// calls.
Binding& Library() {
  static Binding binding;
  if (binding.bound) return binding;
  if (!binding.module.loaded() && !binding.module.load("NEXBASE")) {
    // The text is fetched right at the failing step, so that it belongs to that step.
    binding.why = platform::module_error();
    return binding;
  }
  const platform::Module& m = binding.module;
  Calls& c = binding.calls;
  if (!Bind(m, "NIOOPEN", c.NIOOPEN) || !Bind(m, "NIOCLOSE", c.NIOCLOSE) ||
      !Bind(m, "NIORNEXMERCH", c.NIORNEXMERCH) || !Bind(m, "NIOAMERCHALIGNED", c.NIOAMERCHALIGNED) ||
      !Bind(m, "NIOUMERCHALIGNED", c.NIOUMERCHALIGNED) || !Bind(m, "NIORNEXSTNEX", c.NIORNEXSTNEX) ||
      !Bind(m, "NIOASTNEXALIGNED", c.NIOASTNEXALIGNED) || !Bind(m, "NEXBASE_IO_ERR", c.NEXBASE_IO_ERR)) {
    binding.why = platform::module_error();
    return binding;
  }
  binding.bound = true;
  return binding;
}

bool Succeeded(uint16_t status) { return (status & 0xFF) == 1; }

}  // namespace

// why may be null, and it is left untouched when the library is bound.
bool NexbaseStore::Bound(std::string* why) {
  Binding& library = Library();
  if (!library.bound && why) *why = library.why;
  return library.bound;
}

// Every call below runs only after Bound() said yes; the form asks first.
bool NexbaseStore::Open(char mode) { return Bound(nullptr) && Succeeded(Library().calls.NIOOPEN(mode)); }

bool NexbaseStore::Close() { return Bound(nullptr) && Succeeded(Library().calls.NIOCLOSE()); }

bool NexbaseStore::ReadProfile(merchant_profile& record, bool positioned, int direction, bool& end, int key) {
  uint8_t end_flag = 0;
  // Bound() stands first so that the function pointer is not reached while it may be null; end
  // then comes out false.
  const bool read = Bound(nullptr) && Succeeded(Library().calls.NIORNEXMERCH(&record, positioned ? 1 : 0, direction,
                                                                             &end_flag, key));
  end = end_flag != 0;
  return read;
}

bool NexbaseStore::AddProfile(const merchant_profile& record) {
  // The export wants a writable record, so the caller's const one is copied and changes made by
  // the library are lost.
  merchant_profile copy = record;
  return Bound(nullptr) && Succeeded(Library().calls.NIOAMERCHALIGNED(&copy));
}

bool NexbaseStore::UpdateProfile(const merchant_profile& record, bool current, bool& end) {
  merchant_profile copy = record;
  uint8_t end_flag = 0;
  const bool updated = Bound(nullptr) && Succeeded(Library().calls.NIOUMERCHALIGNED(&copy, current ? 1 : 0, &end_flag));
  end = end_flag != 0;
  return updated;
}

bool NexbaseStore::ReadStateNexus(stnexus& record, bool positioned, int direction, bool& end, int key) {
  uint8_t end_flag = 0;
  const bool read = Bound(nullptr) && Succeeded(Library().calls.NIORNEXSTNEX(&record, positioned ? 1 : 0, direction,
                                                                             &end_flag, key));
  end = end_flag != 0;
  return read;
}

bool NexbaseStore::AddStateNexus(const stnexus& record) {
  stnexus copy = record;
  return Bound(nullptr) && Succeeded(Library().calls.NIOASTNEXALIGNED(&copy));
}

std::string NexbaseStore::LastError() {
  // Without the library its own error export cannot be called, so the loader's reason stands in.
  if (!Bound(nullptr)) return Library().why;
  // The library writes at most 255 characters and its NUL; room to spare.
  char text[1024] = {};
  Library().calls.NEXBASE_IO_ERR(text);
  // Forces an end within the buffer before it is read as a C string; if nothing was written, the
  // zeroed buffer gives an empty string.
  text[sizeof text - 1] = '\0';
  return text;
}

}  // namespace nexus
