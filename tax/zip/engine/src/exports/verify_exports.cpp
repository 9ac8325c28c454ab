// VERIFY_ZIP and ZIPQUERY, the verifications in one call with text results.
#include "engine_state.h"
#include "export_call.h"
#include "platform/export.h"
#include "zip/engine/qltzip.h"
#include "verify_zip.h"
#include "zip020.h"
#include "zip_query.h"

using namespace zipengine;

extern "C" API_EXPORT int32_t VERIFY_ZIP(const VerifyZipRequest* request, VerifyZipResult* result) {
  if (request == nullptr || result == nullptr) return ZIP_RC_BAD_FUNCTION;
  return guarded_call<int32_t>([&] { return zip_verify(engine(), *request, *result); },
                               [] {
                                 // zip_verify() closes the files on its own return paths, but an
                                 // exception skips those, so the close is repeated here.
                                 zip_close_files(engine());
                                 return ZIP_RC_NO_ZIP_MASTER;
                               });
}

// A null pointer is answered before any work, with the result untouched. After an exception only
// the code is returned: the files are not closed here, unlike in VERIFY_ZIP.
extern "C" API_EXPORT uint8_t ZIPQUERY(ZipQueryRequest* request, int32_t type, ZipQueryResult* result) {
  if (request == nullptr || result == nullptr) return ZIP_RC_BAD_FUNCTION;
  return guarded_call<uint8_t>([&] { return zip_query(engine(), *request, type, *result); },
                               [] { return static_cast<uint8_t>(ZIP_RC_NO_ZIP_MASTER); });
}
