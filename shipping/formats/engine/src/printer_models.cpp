// The model table: each supported label printer's language family and pitch.
#include "formats/engine/label_printers.h"
#include "printer_family.h"

namespace labelengine {
namespace {

// One row per printer model; family_of, lbl_is_label_printer and lbl_model_pitch read it through
// find_model.
struct Model {
  uint16_t number;
  Family family;
  int pitch;
};

// The rows are grouped by family, not sorted by number, so the search has to be linear. Pitch
// belongs to the model and not to the family: SBPL model 10012 has 65, 10013 has 50.
constexpr Model kModels[] = {
    {10001, Family::kDpl, 50},  {10002, Family::kDpl, 65},  {10017, Family::kDpl, 50},  {10019, Family::kDpl, 65},
    {10023, Family::kDpl, 50},  {10010, Family::kZpl, 50},  {10018, Family::kZpl, 50},  {10021, Family::kZpl, 50},
    {10022, Family::kZpl, 50},  {10026, Family::kZpl, 50},  {10012, Family::kSbpl, 65}, {10013, Family::kSbpl, 50},
    {10024, Family::kSbpl, 50}, {10025, Family::kExcl, 50}, {10027, Family::kMpcl, 65},
};

const Model* find_model(uint16_t number) {
  for (const Model& model : kModels)
    if (model.number == number) return &model;
  return nullptr;
}

}  // namespace

Family family_of(uint16_t model) {
  const Model* found = find_model(model);
  return found != nullptr ? found->family : Family::kNone;
}

int lbl_is_label_printer(uint16_t model) { return find_model(model) != nullptr ? 1 : 0; }

// An unknown model gives 0, a pitch no row has, so 0 can be tested for.
int lbl_model_pitch(uint16_t model) {
  const Model* found = find_model(model);
  return found != nullptr ? found->pitch : 0;
}

}  // namespace labelengine
