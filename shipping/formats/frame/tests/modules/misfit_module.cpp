// TFRAMEBAD.FMT: a module whose resource 100 has the magic off by one, which no server links.
#include "formats/frame/document_description.h"
#include "formats/frame/frame_status.h"
#include "platform/export.h"
#include "platform/module_tables.h"

namespace {

// Answers FMT_DESCRIBE with one fixed description and returns 0 for every other message, leaving
// the reply alone. The exported id resource differs from the UPS module id in its first byte.
constexpr fmtframe::DocumentDescription kMisfit{"Test Misfit", 49, 1, "TMISFIT"};

constexpr std::array<uint8_t, 6> misfit_id() {
  auto id = fmtframe::frame_module_id(foundation::kCarrierUps);
  // Only this byte changes; the size and the other five bytes still equal what frame_module_id
  // gives.
  ++id[0];
  return id;
}
constexpr auto kModuleId = misfit_id();

}  // namespace

extern "C" {

API_EXPORT int16_t _TESTMISFIT(int16_t m, TokenList*, TokenList* r, void**, void*) {
  if (m != foundation::FMT_DESCRIBE) return 0;
  fmtframe::frame_describe(r, kMisfit);
  return 0;
}

extern API_EXPORT const ModuleOrdinal module_ordinals[] = {{1, "_TESTMISFIT"}, {0, nullptr}};

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_RCDATA, foundation::kFormatIdResource, kModuleId.data(), kModuleId.size()},
    {0, 0, nullptr, 0},
};

}
