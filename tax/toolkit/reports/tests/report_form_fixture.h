// What the report form tests share: a scratch configuration with the tax and toolkit directories
// and a state file, a host that counts the pictures it shows again, the cards kept in memory as
// the library would keep them, an owner window that records its boxes, and typing into the date
// box that holds the focus.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window.h"
#include "recording_printer.h"
#include "reports/report_form.h"
#include "shell/form_host.h"
#include "shell_fixture.h"

namespace reports::testing {

class ReportHost : public shell::FormHost {
 public:
  explicit ReportHost(shell::ShellState& state) : state_(state) {}
  shell::ShellState& state() override { return state_; }
  void ShowMainPictures() override { ++pictures_shown; }
  void EnableNexusCommand() override {}
  void RequestExit() override {}
  int pictures_shown = 0;

 private:
  shell::ShellState& state_;
};

class FakeReportCards : public ReportCardStore {
 public:
  std::optional<bool> GetAuditCard(ReportParameters& parameters) override;
  std::optional<bool> SetAuditCard(ReportParameters& parameters) override;
  std::optional<bool> GetDetailCard(std::string& record) override;
  std::optional<bool> SetDetailCard(std::string& record) override;
  std::string LastIoError() override { return io_error; }
  std::string why() const override { return "toolkit.so: cannot open shared object file"; }

  std::optional<ReportParameters> audit;
  std::optional<std::string> detail;
  int writes = 0;
  bool refuse = false;
  bool unbound = false;
  std::string io_error = "*** Error (line 102 - taxtools) when writing file parm030 - Invalid data";
};

class ReportFormTest : public shell::testing::ShellTest {
 protected:
  ReportFormTest();

  // taxstapd of these lines (numeric code, alpha code, name).
  void WriteStates(const std::vector<std::string>& lines);
  // count states 01 up, named "STATE NUMBER nn" with codes A.. in order.
  void WriteManyStates(int count);
  // The card file the form looks for (its contents are the store's).
  void TouchCard(const char* name) { WriteFile(In(name), "card\n"); }
  std::string In(const std::string& name) { return dirs_["QLTIN"] + "/" + name; }

  // Made and loaded for this report kind on a 800 by 600 screen.
  ReportForm& Open(int16_t kind);
  // Keys typed into the date box that holds the focus, as the view hands them on.
  void Type(const std::string& keys);
  std::vector<std::string> BoxTexts() const;
  std::string Text(const char* box) const { return form_->controls().Find(box)->caption; }
  bool Set(const char* name) const { return form_->controls().set(name); }
  bool Enabled(const char* name) const { return form_->controls().enabled(name); }
  std::vector<std::string> SelectedCodes() const;

  ReportHost host_{state_};
  FakeReportCards cards_;
  shell::testing::RecordingPrinter printer_;
  platform::RecordingWindow owner_;
  std::unique_ptr<ReportForm> form_;
};

// A parm030 as GETAUDITRPTPARMS hands it back.
ReportParameters AuditCard(char date_type, const std::string& from, const std::string& to, const std::string& states,
                           char flag = 'I');
// A parm032 record of the library: dates, type, tax codes, all-states mark, state codes, flag.
std::string DetailRecord(const std::string& from, const std::string& to, char date_type, const std::string& mark,
                         const std::string& states, char flag = 'I');

}  // namespace reports::testing
