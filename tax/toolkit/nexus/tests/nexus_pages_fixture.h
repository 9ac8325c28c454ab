// A company master that taxes by its nexus, stored with state nexus records in the fake store,
// shown on the form, with the description, administration code and jurisdiction tables of its
// nexus pages.
#pragma once

#include <string>
#include <vector>

#include "nexus_fixture.h"
#include "nexus_records.h"

namespace nexus::testing {

// Positions 1 to 53 by numeric state code: California (5) and Canada (52) offer every description,
// the others those below 3.
inline std::string AdminCodes() {
  std::string line(53, '0');
  line[4] = '1';
  line[51] = '1';
  return line;
}

class NexusPagesTest : public NexusTest {
 protected:
  NexusPagesTest() {
    WriteFile("nexdesc",
              "00No nexus\n01Nexus in the state\n02Nexus by sales\n03Nexus by office\n04Local nexus by county and "
              "city\n05Local nexus by location\n06Skipped\n7 Skipped too\n");
    WriteFile("txlocadm", AdminCodes() + "\n");
    // Columns 3-4 the state, 5 the kind, 6 on the name.
    WriteFile("txnexadm",
              "00013ALAMEDA CITY\n"
              "00052ALAMEDA\n00052SAN DIEGO\n00052KERN\n00053OAKLAND\n00053BERKELEY\n00059IGNORED KIND\n0005\n"
              "00062DENVER\n00523Ontario\n00523Quebec\n");
    Loaded();
    master_ = Profile("ACME", "HQ");
    master_.tax_all_states = 'N';
    store_.state_nexus = {StateNexus("ACME", "01", "00"), StateNexus("ACME", "05", "04"),
                          StateNexus("ACME", "06", "01"), StateNexus("ACME", "52", "00"),
                          StateNexus("ACME", "53", "00")};
  }

  // The master shown and its state nexus page opened.
  void OpenStatePage() {
    ShowRecord(master_);
    form_->Click("btnNexus");
  }
  // A fresh form on the state page, the grid rows clicked in turn.
  void OpenStatePageClicking(const std::vector<int>& rows) {
    Loaded();
    OpenStatePage();
    for (int row : rows) form_->ClickRow("lblDStates", row);
  }
  // Its local nexus page for the state at grid row `row`.
  void OpenLocalPage(int row) {
    OpenStatePage();
    form_->ClickRow("lblDStates", row);
    form_->Click("btnLocalNexus");
  }
  std::string RowText(const char* list, int row) { return form_->Rows(list)->row(row).text; }
  std::string RowDetail(int row) { return form_->Rows("grdStateNexus")->row(row).detail; }
  std::string StoredCode(const std::string& state) {
    for (const taxdata::stnexus& r : store_.state_nexus) {
      if (std::string(r.state, 2) == state && std::string(r.business_location, 2) == "HQ")
        return std::string(r.nexus_type, 2);
    }
    return "none";
  }

  taxdata::merchant_profile master_;
};

}  // namespace nexus::testing
