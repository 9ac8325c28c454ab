// A zip job window over the test's cards, jobs and clock, with its boxes on a recording owner
// window and its job's lines on a recording display box; the zip state file and the jobs' input
// files in ZIPIN.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "masters/zip_jobs/zip_job_form.h"
#include "masters_fixture.h"
#include "recording_printer.h"

namespace masters::testing {

// Zip cards kept in memory, handed back as the library would.
class FakeZipCards : public ZipCardStore {
 public:
  std::optional<bool> GetZipCard(ZipCard card, ZipCardFields& fields) override;
  std::optional<bool> SetZipCard(ZipCard card, ZipCardFields& fields) override;
  std::string LastZipIoError() override { return zip_error; }
  std::string why() const override { return unbound ? "toolkit.so: cannot open shared object file" : ""; }

  std::map<ZipCard, ZipCardFields> cards;
  std::vector<std::pair<ZipCard, ZipCardFields>> writes;
  bool refuse_reads = false;
  bool refuse_writes = false;
  bool unbound = false;
  std::string zip_error = "No I/O Error";
};

class ZipFormTest : public MastersTest {
 protected:
  // The load jobs run where the program runs: here, a directory of the test's own.
  ZipFormTest();
  ~ZipFormTest() override;

  // The window of that kind, loaded; the jobs' input files are there.
  ZipJobForm& Open(int16_t kind);
  ZipJobForm& OpenAsIs(int16_t kind);
  // A card file in ZIPIN and its fields in the store.
  void StoreCard(ZipCard card, const std::string& codes, int32_t count, char letter, char sequence = 'A',
                 char part_city = 'N');
  // zipstapd with these lines (numeric code, alpha code, name).
  void WriteZipStates(const std::vector<std::string>& lines);
  std::string Zip(const std::string& name) { return dirs_["ZIPIN"] + "/" + name; }
  std::vector<std::string> Chosen();
  // Marks the available rows showing these codes and adds them.
  void AddStates(const std::vector<std::string>& codes);
  const shell::FormControls& controls() const { return form_->controls(); }

  FakeZipCards zip_cards_;
  shell::testing::RecordingPrinter printer_;
  std::optional<ZipJobForm> form_;

 private:
  std::string previous_directory_;
};

}  // namespace masters::testing
