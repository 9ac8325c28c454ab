/*
 * Builds the surroundings a form test runs in and takes them down again. The constructor makes a
 * scratch directory, points the environment at it and writes the INI and table files, but makes no
 * form: a test must call Loaded or MakeForm before it touches controls or shows a record. Forms
 * made later in the same test share the host, store and window, so stored records and recorded
 * boxes carry over from one form to the next.
 */
#include "nexus_fixture.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "nexus/profile_fields.h"

namespace nexus::testing {
namespace {

namespace fs = std::filesystem;

// The letter is column 1, the name fills columns 2 to 27 and the code starts at column 28. For
// "Ontario" that is 1 + 7 characters and 19 blanks before "ON".
std::string ProvinceLine(char letter, const std::string& name, const std::string& code) {
  std::string line(1, letter);
  line += name;
  line.resize(27, ' ');
  return line + code;
}

}  // namespace

taxdata::merchant_profile Profile(const std::string& company, const std::string& location, char master,
                                  const std::string& state) {
  taxdata::merchant_profile p;
  std::memset(&p, ' ', sizeof p);
  ClearProfile(p, kSectionAll);
  p.master_flag = master;
  FieldOf(p.company_id).Set(company);
  FieldOf(p.business_location).Set(location);
  FieldOf(p.state).Set(state);
  FieldOf(p.city).Set("OAKLAND");
  FieldOf(p.zip_code).Set("94601");
  FieldOf(p.geo_code).Set("01");
  FieldOf(p.county_code).Set("001");
  FieldOf(p.county_name).Set("ALAMEDA");
  p.use_audit_file = 'Y';
  FieldOf(p.audit_file_name).Set("acmeaudit");
  return p;
}

NexusTest::NexusTest() {
  char pattern[] = "/tmp/nexus-form-XXXXXX";
  // mkdtemp writes the chosen name into its argument, so the pattern must be a writable array.
  // Each test gets a directory of its own.
  root_ = mkdtemp(pattern);
  for (const char* dir : {"windows", "registry", "pipes", "in"}) fs::create_directories(root_ + "/" + dir);
  setenv("WINDIR", (root_ + "/windows").c_str(), 1);
  setenv("REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
  setenv("PIPE_DIR", (root_ + "/pipes").c_str(), 1);
  qltin_ = root_ + "/in";
  WriteIni("[qlttax]\nQLTIN=" + qltin_ + "\n");
  WriteFile("canprovs", ProvinceLine('A', "Newfoundland", "NF") + "\n" + ProvinceLine('G', "Quebec", "PQ") + "\n" +
                            ProvinceLine('H', "Quebec", "QC") + "\n" + ProvinceLine('K', "Ontario", "ON") + "\n" +
                            ProvinceLine('X', "", "ZZ") + "\n");
  WriteFile("txnexadm", "05043OAKLAND\n");
  WriteFile("taxstapd", "01ALAlabama\n05CACalifornia\n06COColorado\n52CNCanada\n53UNUnverified\n");
}

NexusTest::~NexusTest() {
  // The overload with an error code does not report a failed removal by throwing; an exception
  // leaving a destructor would end the whole test program.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void NexusTest::WriteFile(const std::string& name, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // caller's next step reads it. Earlier content is replaced, not added to.
  std::ofstream(qltin_ + "/" + name, std::ios::binary | std::ios::trunc) << text;
}

void NexusTest::WriteIni(const std::string& text) {
  std::ofstream(root_ + "/windows/QLTTAX.INI", std::ios::binary | std::ios::trunc) << text;
}

void NexusTest::MakeForm() { form_ = std::make_unique<NexusForm>(host_, store_, &window_); }

NexusForm& NexusTest::Loaded() {
  MakeForm();
  form_->Load();
  form_->Activate();
  return *form_;
}

std::string NexusTest::last_box() const {
  const auto shown = window_.boxes();
  return shown.empty() ? std::string() : shown.back().text;
}

void NexusTest::ShowRecord(const taxdata::merchant_profile& record) {
  // The store's whole list is replaced, so the search finds exactly one record and shows it
  // without a choice.
  store_.profiles = {record};
  form_->Click("btnSearch");
}

}  // namespace nexus::testing
