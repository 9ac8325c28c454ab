// ZIP020 and the exports that drive the engine's own block: ZIPOPEN, ZIPCLOSE, ZIPGEN and
// ZIPGENALIGNED.
#include <cstring>

#include "engine_state.h"
#include "export_call.h"
#include "platform/export.h"
#include "zip/engine/qltzip.h"
#include "text_field.h"
#include "zip020.h"

namespace zipengine {
namespace {

// Runs one function on the block kept in the engine, whose request and entries stay there between
// calls. If an exception escapes, the failure code is stored in the block as well as returned, so
// the two agree.
int run_on_own_block(std::int32_t function_code) {
  Engine& e = engine();
  e.block.function_code = function_code;
  return guarded_call<int>([&] { return zip_run_block(e, e.block); },
                           [&] { return e.block.return_code = ZIP_RC_NO_ZIP_MASTER; });
}

// A lookup of the request already in the engine's block; the code stored for the caller.
int look_up(std::int32_t* return_code) {
  const int code = run_on_own_block(ZIP_FC_LOOKUP);
  // The caller may pass null here and use the returned value alone.
  if (return_code) *return_code = code;
  return code;
}

// Copies field by field, so each text ends at its first NUL and is filled up with NULs. Bytes of
// the target outside these fields keep what the caller put there.
void copy_entry_fields(const Zip020Entry& from, Zip020Entry& to) {
  copy_c_string(to.state_code, from.state_code);
  copy_c_string(to.zip, from.zip);
  copy_c_string(to.range_end, from.range_end);
  copy_c_string(to.geo, from.geo);
  copy_c_string(to.plus4_low, from.plus4_low);
  copy_c_string(to.plus4_high, from.plus4_high);
  copy_c_string(to.city, from.city);
  copy_c_string(to.county_code, from.county_code);
  copy_c_string(to.county_name, from.county_name);
  to.city_limits = from.city_limits;
}

}  // namespace
}  // namespace zipengine

using namespace zipengine;

extern "C" API_EXPORT int32_t ZIP020(Zip020Block* block) {
  if (block == nullptr) return ZIP_RC_BAD_FUNCTION;
  Engine& e = engine();
  // The engine works on its own copy, and the whole block is copied back afterwards, also after a
  // failure. The caller's block is therefore overwritten in full, and the engine keeps the same
  // contents until the next call changes them.
  std::memcpy(&e.block, block, sizeof e.block);
  const int code = guarded_call<int>([&] { return zip_run_block(e, e.block); },
                                     [&] { return e.block.return_code = ZIP_RC_NO_ZIP_MASTER; });
  std::memcpy(block, &e.block, sizeof e.block);
  return code;
}

// The mode is passed on unchanged as the function code, and the result is narrowed to one byte.
extern "C" API_EXPORT uint8_t ZIPOPEN(int32_t mode) { return static_cast<uint8_t>(run_on_own_block(mode)); }

extern "C" API_EXPORT uint8_t ZIPCLOSE(void) { return static_cast<uint8_t>(run_on_own_block(ZIP_FC_CLOSE)); }

// Takes the request byte for byte. If results is given, it must have room for all ZIP_MAX_ENTRIES
// entries, because the full array is copied however few were found.
extern "C" API_EXPORT uint8_t ZIPGEN(const ZipSearchRec* request, int32_t* return_code, Zip020Entry* results) {
  if (request == nullptr) return ZIP_RC_BAD_FUNCTION;
  Engine& e = engine();
  std::memcpy(&e.block.request, request, sizeof e.block.request);
  const int code = look_up(return_code);
  if (results) std::memcpy(results, e.block.entries, sizeof e.block.entries);
  return static_cast<uint8_t>(code);
}

// Differs from ZIPGEN in copying fields as C strings, so whatever follows a NUL in a request field
// is dropped before the lookup.
extern "C" API_EXPORT uint8_t ZIPGENALIGNED(const ZipSearchRec* request, int32_t* return_code, Zip020Entry* results) {
  if (request == nullptr) return ZIP_RC_BAD_FUNCTION;
  Engine& e = engine();
  ZipSearchRec& own = e.block.request;
  copy_c_string(own.state, request->state);
  copy_c_string(own.zip, request->zip);
  copy_c_string(own.zip_ext, request->zip_ext);
  copy_c_string(own.city, request->city);
  const int code = look_up(return_code);
  if (results) {
    // Blanks the full array first, so results needs room for ZIP_MAX_ENTRIES entries here too.
    // Copying stops at the first entry without a ZIP, and the entries after it stay blank.
    std::memset(results, ' ', sizeof e.block.entries);
    for (int i = 0; i < ZIP_MAX_ENTRIES && !unset(e.block.entries[i].zip); ++i)
      copy_entry_fields(e.block.entries[i], results[i]);
  }
  return static_cast<uint8_t>(code);
}
