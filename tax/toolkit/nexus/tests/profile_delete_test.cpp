// Deleting a shown company profile: a business location with its conversion records, or a company
// master with its state nexus, all its local nexus, conversion and business location records, in
// order and with the report of what went.
#include <algorithm>

#include "nexus_pages_fixture.h"

namespace nexus::testing {
namespace {

// The record is blanked first, so an empty location stays all blanks, as in the "ALL" conversion
// that belongs to ACME but to no location.
taxdata::prodconv_data Conversion(const std::string& company, const std::string& location, const std::string& code) {
  taxdata::prodconv_data r;
  std::memset(&r, ' ', sizeof r);
  FieldOf(r.company_id).Set(company);
  FieldOf(r.business_location).Set(location);
  FieldOf(r.first_code).Set(code);
  FieldOf(r.tax_product_code).Set("10001");
  return r;
}

class ProfileDeleteTest : public NexusPagesTest {
 protected:
  // The base constructor has already made the form and master_. Stock is separate from the
  // constructor so that a test can fill the store again after a deletion.
  ProfileDeleteTest() { Stock(); }
  void Stock() {
    // The totals the tests count on: ACME has six state nexus records, five for HQ and one for
    // EAST, two local nexus records and four conversions. BETA has one of each, which must survive
    // whatever happens to ACME.
    store_.state_nexus = {StateNexus("ACME", "01", "00"), StateNexus("ACME", "05", "04"),
                          StateNexus("ACME", "06", "01"), StateNexus("ACME", "52", "00"),
                          StateNexus("ACME", "53", "00")};
    east_ = Profile("ACME", "EAST", 'N');
    west_ = Profile("ACME", "WEST", 'N');
    beta_ = Profile("BETA", "HQ");
    store_.local_nexus = {LocalNexus("ACME", "05", '2', "KERN"), LocalNexus("ACME", "05", '2', "KERN", "EAST"),
                          LocalNexus("BETA", "05", '2', "KERN")};
    store_.state_nexus.push_back(StateNexus("ACME", "05", "01", "EAST"));
    store_.state_nexus.push_back(StateNexus("BETA", "05", "01"));
    store_.conversions = {Conversion("ACME", "HQ", "A1"), Conversion("ACME", "EAST", "E1"),
                          Conversion("ACME", "EAST", "E2"), Conversion("ACME", "", "ALL"),
                          Conversion("BETA", "HQ", "B1")};
  }
  // Every profile stored, the one given shown.
  void Show(const taxdata::merchant_profile& shown) {
    // The profiles are copied into the store here, so a test that changes master_ must do so
    // before it calls Show.
    store_.profiles = {master_, east_, west_, beta_};
    form_->Click("btnSearch");
    const auto& lines = control("cbxSearchDisplay").items;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Location and company are both needed to find the line, since ACME and BETA each have an
      // "HQ". Four characters of the blank-padded field are compared, which makes "HQ" into "HQ"
      // and two blanks.
      if (lines[i].find(std::string(shown.business_location, 4)) != std::string::npos &&
          lines[i].find(std::string(shown.company_id, 4)) != std::string::npos) {
        form_->Choose("cbxSearchDisplay", static_cast<int>(i));
        form_->Click("btnSearchSelect");
        return;
      }
    }
    // This marks the test as failed but does not stop it; the caller goes on without a shown
    // record.
    ADD_FAILURE() << "not listed";
  }
  std::size_t Count(const std::string& company) {
    std::size_t n = 0;
    // Only as many characters as the name has are compared, because the field is blank-padded and
    // has no terminator.
    for (const auto& p : store_.profiles) n += std::string(p.company_id, company.size()) == company;
    return n;
  }
  // A template, because state nexus, local nexus and conversion records are separate types that
  // share the company_id field.
  template <typename Record>
  static std::size_t Of(const std::vector<Record>& records, const std::string& company) {
    return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [&](const Record& r) {
      return std::string(r.company_id, company.size()) == company;
    }));
  }

  taxdata::merchant_profile east_, west_, beta_;
};

TEST_F(ProfileDeleteTest, AMasterGoesWithItsLocationsNexusAndConversions) {
  Show(master_);
  ASSERT_EQ(form_->iScreenMode, kModeShown) << last_box();
  form_->Click("btnDelete");
  const auto shown = boxes();
  ASSERT_GE(shown.size(), 2u);
  // The last box is the report and the one before it the question. No answer is scripted, and the
  // deletion goes ahead.
  EXPECT_EQ(shown[shown.size() - 2].text,
            "Deleting this company master profile record will also delete \r\nall related nexus and business location "
            "records and \r\nall product code conversion records created for this company.\r\nAre you sure you want "
            "to delete this master record ?");
  EXPECT_EQ(shown[shown.size() - 2].caption, "Delete Profile record");
  // The four are one conversion for HQ, two for EAST and the one with a blank location: a master
  // takes all its company's conversions, not just those of its own location.
  EXPECT_EQ(last_box(), "4 product code conversion record(s) deleted.\r\nCompany master record deleted.");
  EXPECT_EQ(shown.back().style, 64u);
  EXPECT_EQ(Count("ACME"), 0u);
  EXPECT_EQ(Count("BETA"), 1u);
  EXPECT_EQ(Of(store_.local_nexus, "ACME"), 0u);
  EXPECT_EQ(Of(store_.local_nexus, "BETA"), 1u);
  EXPECT_EQ(Of(store_.conversions, "ACME"), 0u);
  EXPECT_EQ(Of(store_.conversions, "BETA"), 1u);
  // The master's state nexus went; a location's record is not the master's.
  EXPECT_EQ(Of(store_.state_nexus, "ACME"), 1u);
  EXPECT_EQ(state().NexusFilesUpdated, 1);
  EXPECT_EQ(state().ProdConvFilesUpdated, 1);
  EXPECT_EQ(form_->iScreenMode, kModeIdle);
  EXPECT_EQ(control("tbxCompID").text, "");
  // Each file opened along the way must have been closed again.
  EXPECT_EQ(store_.opens, store_.closes);
}

TEST_F(ProfileDeleteTest, AMasterWithoutConversionsReportsEachStep) {
  store_.conversions = {Conversion("BETA", "HQ", "B1")};
  // A master that taxes in all states is asked about with other words: the question no longer
  // mentions nexus records. The state nexus records in the store are deleted and reported all the
  // same.
  master_.tax_all_states = 'Y';
  Show(master_);
  form_->Click("btnDelete");
  EXPECT_NE(boxes()[boxes().size() - 2].text.find("all related business location records and "), std::string::npos);
  EXPECT_EQ(last_box(),
            "State nexus records deleted.\r\n Product code conversion records not found.\r\nCompany master record "
            "deleted.");
  EXPECT_EQ(state().ProdConvFilesUpdated, 0);
}

TEST_F(ProfileDeleteTest, ALocationGoesWithItsConversionsAndKeepsItsNexus) {
  struct Case {
    const char* name;
    char shown;  // M master, E east, W west
    const char* report;
    std::size_t conversions_left;
  } cases[] = {
      {"two conversions", 'E',
       "2 product code conversion record(s) deleted.\r\nBusiness location record deleted.", 3},
      {"none", 'W',
       "Product code conversion record(s) not found.\r\nBusiness location record deleted.", 5},
  };
  for (const Case& c : cases) {
    Loaded();
    // The conversions are kept aside and put back at the end of the pass, because the store
    // outlives the form that Loaded replaces. The second case then starts from five again.
    const auto conversions = store_.conversions;
    Show(c.shown == 'M' ? master_ : c.shown == 'E' ? east_ : west_);
    form_->Click("btnDelete");
    EXPECT_EQ(boxes()[boxes().size() - 2].text,
              "Are you sure you want to delete this business location record\r\nand all product conversion records "
              "created for this business location ?")
        << c.name;
    EXPECT_EQ(last_box(), c.report) << c.name;
    // EAST owns two of the five conversions, so three are left; WEST owns none, so all five stay.
    EXPECT_EQ(store_.conversions.size(), c.conversions_left) << c.name;
    EXPECT_EQ(Count("ACME"), 2u) << c.name;
    // Even the local nexus record stored for EAST stays when EAST is deleted, and so does its
    // state nexus record.
    EXPECT_EQ(store_.local_nexus.size(), 3u) << c.name;
    EXPECT_EQ(Of(store_.state_nexus, "ACME"), 6u) << c.name;
    store_.conversions = conversions;
  }
}

TEST_F(ProfileDeleteTest, NoAnswerAndUnsavedChangesDeleteNothing) {
  Show(master_);
  Answer({platform::IDNO});
  // Answering No leaves the three ACME profiles stored and the record on the screen, which is why
  // it can be edited next.
  form_->Click("btnDelete");
  EXPECT_EQ(Count("ACME"), 3u);
  form_->Edit("tbxCostCenter", "CC-1");
  // With an unsaved edit the click ends in the message alone, and the record stays stored.
  form_->Click("btnDelete");
  EXPECT_EQ(last_box(), "The current record has changed. \r\nSave changes before deleting record.");
  EXPECT_EQ(Count("ACME"), 3u);
}

TEST_F(ProfileDeleteTest, FailuresSayWhatFailedAndTheScreenIsEmptiedAllTheSame) {
  struct Case {
    const char* name;
    char shown;  // M master, E east, W west
    // A pointer to one of the fake store's switches, so that each case names the single operation
    // that is to fail.
    bool FakeStore::*fault;
    std::string report;
    std::size_t acme_left;
  } cases[] = {
      {"location, conversion file", 'E', &FakeStore::fail_conversions_open,
       "Unable to open product code conversion file !\r\n*** Error opening prodconv", 3},
      {"location, its record", 'E', &FakeStore::fail_profile_delete,
       "Error deleting business location record:\r\n*** Error deleting npcomprf", 3},
      {"master, conversion file", 'M', &FakeStore::fail_conversions_open,
       "State nexus records deleted.\r\nError opening product code conversion file:\r\n*** Error opening "
       "prodconv\r\nCompany master record deleted.",
       0},
      {"master, local nexus", 'M', &FakeStore::fail_local_delete,
       "Error deleteing local nexus record(s):\r\n*** Error deleting nplocnex", 3},
      {"master, state nexus", 'M', &FakeStore::fail_state_delete,
       "Error deleteing state nexus record(s):\r\n*** Error deleting npstnex", 3},
      {"master, conversion", 'M', &FakeStore::fail_conversion_delete,
       "State nexus records deleted.\r\nERROR: deleting product code conversion record due to \r\n*** Error "
       "deleting prodconv\r\nCompany master record deleted.",
       0},
  };
  // What remains shows which failures stop the deletion. For a master, trouble with the
  // conversions is only reported and all three ACME profiles still go, while a nexus failure keeps
  // all three. For a location, a conversion file that cannot be opened already keeps its record.
  for (const Case& c : cases) {
    Loaded();
    // An earlier case may have emptied the tables, so they are filled again; Loaded renews only
    // the form.
    Stock();
    Show(c.shown == 'M' ? master_ : c.shown == 'E' ? east_ : west_);
    // Switched on only after Show, so that the search which puts the record on the screen runs
    // without the fault. It is switched off at the end of the pass, since the next case uses the
    // same store.
    store_.*c.fault = true;
    form_->Click("btnDelete");
    EXPECT_EQ(last_box(), c.report) << c.name;
    EXPECT_EQ(Count("ACME"), c.acme_left) << c.name;
    EXPECT_EQ(form_->iScreenMode, kModeIdle) << c.name;
    EXPECT_EQ(store_.opens, store_.closes) << c.name;
    store_.*c.fault = false;
  }
}

TEST_F(ProfileDeleteTest, AMasterAlreadyGoneStillTakesItsLocations) {
  Show(master_);
  // The record goes from the store while the form still shows it. The missing master must not stop
  // the work: EAST and WEST still go, and the report reads as for a normal deletion.
  store_.profiles.erase(store_.profiles.begin());  // ACME HQ, first in key order
  form_->Click("btnDelete");
  EXPECT_EQ(Count("ACME"), 0u);
  EXPECT_NE(last_box().find("Company master record deleted."), std::string::npos);
}

}  // namespace
}  // namespace nexus::testing
