// A scratch setup for the nexus form's tests: its own Windows, registry and pipe directories, a
// QLTIN directory with the province, local jurisdiction and state files, a host that records
// what the form asks of the main window, a recording window for the boxes and a fake store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_store.h"
#include "nexus/nexus_form.h"
#include "platform/window.h"
#include "shell/form_host.h"

namespace nexus::testing {

class RecordingHost : public shell::FormHost {
 public:
  shell::ShellState& state() override { return state_; }
  void ShowMainPictures() override { ++pictures_shown; }
  void EnableNexusCommand() override { ++nexus_enabled; }
  void RequestExit() override {}

  shell::ShellState state_;
  int pictures_shown = 0;
  int nexus_enabled = 0;
};

// A company profile with the given key and a California company address (Oakland 94601).
taxdata::merchant_profile Profile(const std::string& company, const std::string& location, char master = 'Y',
                                  const std::string& state = "05");

class NexusTest : public ::testing::Test {
 protected:
  NexusTest();
  ~NexusTest() override;

  void WriteFile(const std::string& name, const std::string& text);  // in QLTIN
  void WriteIni(const std::string& text);
  // The form made and loaded.
  NexusForm& Loaded();
  void MakeForm();

  const Control& control(const char* name) { return form_->controls().all().at(name); }
  shell::ShellState& state() { return host_.state_; }
  std::vector<platform::RecordingWindow::Box> boxes() const { return window_.boxes(); }
  std::string last_box() const;
  // Answers for the boxes to come.
  void Answer(std::vector<int> answers) { window_.script_answers(std::move(answers)); }

  // Search with exactly these records stored, picking the line at position when several.
  void ShowRecord(const taxdata::merchant_profile& record);

  std::string root_;
  std::string qltin_;
  RecordingHost host_;
  platform::RecordingWindow window_;
  FakeStore store_;
  std::unique_ptr<NexusForm> form_;
};

}  // namespace nexus::testing
