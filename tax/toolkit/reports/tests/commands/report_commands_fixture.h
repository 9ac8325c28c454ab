// What the report form's dialog, runner and command tests share: a report form of their own that
// records what the dialogs hand it, and NEXBASE calls over company profiles kept in memory that can
// be told to fail their open or close.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "masters_fixture.h"
#include "reports/company_masters.h"
#include "reports/report_form_link.h"

namespace reports::testing {

class FakeReportForm : public ReportFormLink {
 public:
  std::string GetCompanyID() override { return company_id; }
  void SetCompanyID(const std::string& text) override;
  void GetRptParms(std::string& rec2_out, std::string& rec3_out) override;
  void SetReptParm(const std::string& invoice_id, char reason_flag, const std::string& location,
                   const std::string& user_prod_code, const std::string& tax_prod_code,
                   const std::string& cust_id) override;
  void EnableSave() override { save_enabled = true; }
  void ClearIncludeCompanyID() override { include_company_id = 0; ++include_clicks; }
  shell::Status WriteReportParms() override;
  shell::Status PrintReportFile(const std::string& path) override;
  void SetDefaultParms() override { ++defaults_set; }
  void EnableStateLists(int kind, bool enabled) override { state_lists.push_back({kind, enabled}); }
  void SetEnabled(std::string_view control, bool enabled) override { this->enabled[std::string(control)] = enabled; }

  std::string company_id = std::string(kCompanyIdWidth, ' ');
  std::string rec2 = "TAX0322" + std::string(61, ' ');
  std::string rec3 = "TAX0323" + std::string(44, ' ');
  struct Selection {
    std::string invoice_id, location, user_prod_code, tax_prod_code, cust_id;
    char reason_flag;
  };
  std::vector<Selection> handed;
  bool save_enabled = false;
  int include_company_id = 1;
  int include_clicks = 0;

  // WriteReportParms: whether lock_path was held (by this process) at each write, and the answer.
  std::string lock_path;
  std::vector<bool> writes_under_lock;
  shell::Status write_result = shell::kSuccess;
  shell::ShellState* state = nullptr;  // receives the write's failure message
  std::vector<std::string> printed;
  shell::Status print_result = shell::kSuccess;
  int defaults_set = 0;
  std::vector<std::pair<int, bool>> state_lists;
  std::map<std::string, bool> enabled;
};

// A company profile: master flag, company ID and business location.
struct Profile {
  char flag;
  std::string company_id;
  std::string location;
};

struct FakeNexbaseState {
  std::vector<Profile> profiles;  // in key-5 order
  bool open_fails = false;
  bool close_fails = false;
  int opens = 0;
  int closes = 0;
  int reads = 0;
};
// Reset by every test that uses it.
FakeNexbaseState& Nexbase();
const shell::NexbaseCalls* FakeNexbase(std::string* why);
const shell::NexbaseCalls* MissingNexbase(std::string* why);

// A field of fixed width from text.
std::string Padded(const std::string& text, size_t width);

class ReportCommandsTest : public masters::testing::MastersTest {
 protected:
  ReportCommandsTest() { Nexbase() = {}; }
  FakeReportForm form_;
};

}  // namespace reports::testing
