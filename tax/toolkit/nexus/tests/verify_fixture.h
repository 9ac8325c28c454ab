// The nexus form over a fake zip engine, with QLTZIP.INI naming a ZIPIN directory that holds the
// engine's three table files. Every test ends with the engine closed.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "fake_zip_engine.h"
#include "nexus/profile_fields.h"
#include "nexus/section_controls.h"
#include "nexus_fixture.h"

namespace nexus::testing {

// The engine's match for the company's address: Oakland 94601 in Alameda county.
inline const ZipAnswerEntry kOakland = Entry("05", "94601", "", "01", "OAKLAND", "001", "ALAMEDA");

class VerifyTest : public NexusTest {
 protected:
  VerifyTest() {
    Loaded();
    form_->UseZipEngine(zip_);
    zipin_ = root_ + "/zipin";
    std::filesystem::create_directories(zipin_);
    for (const char* table : {"zipstapd", "zipvalzp", "zpexseq"}) std::ofstream(zipin_ + "/" + table) << "\n";
    WriteZipIni("[QLTZIP]\nZIPIN=" + zipin_ + "\nZIPOUT=" + root_ + "/zipout\n");
  }
  ~VerifyTest() override {
    EXPECT_FALSE(zip_.open) << "the engine was left open";
    EXPECT_EQ(zip_.opens, zip_.closes);
  }

  void WriteZipIni(const std::string& text) {
    std::ofstream(root_ + "/windows/QLTZIP.INI", std::ios::binary | std::ios::trunc) << text;
  }
  // A search of the section as the verify commands start it.
  shell::Status Search(int16_t section, const char* state = "05", const char* zip = "94601",
                       const char* city = "OAKLAND") {
    state_().giVerifySection = section;
    FieldOf(form_->gZipSearch.state).Set(state);
    FieldOf(form_->gZipSearch.zip).Set(zip);
    FieldOf(form_->gZipSearch.city).Set(city);
    return form_->VerifyAddress();
  }
  const Control& picker(const char* name) { return form_->picker_controls().all().at(name); }
  const std::vector<std::string>& lines() { return picker("cbxPostivaResults").items; }
  shell::ShellState& state_() { return host_.state_; }

  // The company ACME HQ shown: California, Oakland 94601.
  void ShowCompany() { ShowRecord(Profile("ACME", "HQ")); }

  std::string zipin_;
  FakeZipEngine zip_;
};

}  // namespace nexus::testing
