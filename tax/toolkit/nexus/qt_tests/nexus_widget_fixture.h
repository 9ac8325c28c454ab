// The nexus window over a fake store for the widget tests: QLTTAX.INI naming a QLTIN directory
// with the tables the window loads, a host over the test's shell state, the window's controls
// looked up and clicked by name, and the company master records to store.
#pragma once

#include <QPushButton>
#include <QTest>
#include <cstring>
#include <memory>
#include <string>

#include "fake_store.h"
#include "nexus/profile_fields.h"
#include "nexus_window.h"
#include "widget_fixture.h"

namespace nexus_qt::testing {

// The widget test owns the shell state; the host only lends it to the form.
class SharedStateHost : public shell::FormHost {
 public:
  explicit SharedStateHost(shell::ShellState& state) : state_(state) {}
  shell::ShellState& state() override { return state_; }
  void ShowMainPictures() override {}
  void EnableNexusCommand() override {}
  void RequestExit() override {}

 private:
  shell::ShellState& state_;
};

// A company master record at HQ, blank but for its company address.
inline taxdata::merchant_profile StoredMaster(const char* company, const char* state, const char* city,
                                              const char* zip) {
  taxdata::merchant_profile p;
  std::memset(&p, ' ', sizeof p);
  nexus::ClearProfile(p, nexus::kSectionAll);
  p.master_flag = 'Y';
  nexus::FieldOf(p.company_id).Set(company);
  nexus::FieldOf(p.business_location).Set("HQ");
  nexus::FieldOf(p.state).Set(state);
  nexus::FieldOf(p.city).Set(city);
  nexus::FieldOf(p.zip_code).Set(zip);
  return p;
}

class NexusWidgetTest : public shell_qt::testing::WidgetTest {
 protected:
  NexusWidgetTest() : host_(state_) {}

  // QLTTAX.INI naming a new QLTIN directory with the province, local jurisdiction and state
  // tables; the directory, for any more tables.
  std::string WriteTables(const std::string& provinces, const std::string& jurisdictions, const std::string& states) {
    const std::string in = MakeDir("in");
    WriteIni("QLTTAX.INI", "[qlttax]\nQLTIN=" + in + "\n");
    WriteFile(in + "/canprovs", provinces);
    WriteFile(in + "/txnexadm", jurisdictions);
    WriteFile(in + "/taxstapd", states);
    return in;
  }
  void MakeWindow() { window_ = std::make_unique<NexusWindow>(host_, store_); }
  void ShowWindow() {
    window_->show();
    Settle();
  }

  template <typename T>
  T* Get(const char* name) {
    return qobject_cast<T*>(window_->control(name));
  }
  void Click(const char* button) {
    QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton);
    Settle();
  }

  SharedStateHost host_;
  nexus::testing::FakeStore store_;
  std::unique_ptr<NexusWindow> window_;
};

}  // namespace nexus_qt::testing
