// A product master form over the test's cards, jobs and clock, with its boxes on a recording
// owner window and its job's lines on a recording results box.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "masters/product_master/product_master_form.h"
#include "masters_fixture.h"
#include "recording_printer.h"

namespace masters::testing {

class ProductFormTest : public MastersTest {
 protected:
  // The form in mode, loaded; the input files of the load and update jobs are there.
  ProductMasterForm& Open(int16_t mode) {
    WriteFile(In("prodseq"), "");
    WriteFile(In("produpdt"), "");
    return OpenAsIs(mode);
  }
  ProductMasterForm& OpenAsIs(int16_t mode) {
    state_.FormMode = mode;
    form_.reset();
    form_.emplace(host_, ProductMasterServices{cards_, jobs_, clock_, &printer_}, &owner_, &results_);
    form_->Load();
    return *form_;
  }
  // A card file in QLTIN and its fields in the store.
  void StoreCard(job_kit::ProductCard card, const job_kit::ProductCardFields& fields) {
    const char* names[] = {"parm006", "parm007", "parm008"};
    WriteFile(In(names[static_cast<int>(card)]), "card\n");
    cards_.cards[card] = fields;
  }
  static job_kit::ProductCardFields AllCard() {
    job_kit::ProductCardFields fields;
    fields.AllProductsFlag = 'Y';
    fields.RangeFlag = ' ';
    fields.InclExclFlag = 'I';
    return fields;
  }
  const shell::FormControls& controls() const { return form_->controls(); }

  shell::testing::RecordingPrinter printer_;
  std::optional<ProductMasterForm> form_;
};

}  // namespace masters::testing
