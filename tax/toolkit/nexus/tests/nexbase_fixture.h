// The nexus form over the real NEXBASE.so in a scratch directory: its own Windows, registry, pipe,
// QLTIN and QLTOUT directories, QLTTAX.INI naming them, a host that only holds the shell's state,
// a recording window for the boxes, and a form made, loaded and activated.
//
// NEXBASE and the engines keep the directories they read while loaded, so a test program makes
// one configuration for the whole suite: its SetUpTestSuite calls MakeConfiguration.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "nexus/nexbase_store.h"
#include "nexus/nexus_form.h"
#include "platform/window.h"
#include "shell/form_host.h"

namespace nexus::testing {

namespace fs = std::filesystem;

class StateHost : public shell::FormHost {
 public:
  shell::ShellState& state() override { return state_; }
  void ShowMainPictures() override {}
  void EnableNexusCommand() override {}
  void RequestExit() override {}
  shell::ShellState state_;
};

inline void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class NexbaseTest : public ::testing::Test {
 protected:
  // A fresh root named from `prefix` with windows, registry, pipes, in, out and `more_dirs`; the
  // environment pointed at it; QLTTAX.INI; and the province table.
  static void MakeConfiguration(const char* prefix, std::initializer_list<const char*> more_dirs = {}) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    root_ = mkdtemp(pattern.data());
    for (const char* dir : {"windows", "registry", "pipes", "in", "out"}) fs::create_directories(root_ / dir);
    for (const char* dir : more_dirs) fs::create_directories(root_ / dir);
    setenv("WINDIR", (root_ / "windows").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ / "registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ / "pipes").c_str(), 1);
    setenv("BT_PROCDIR", root_.c_str(), 1);
    WriteText(root_ / "windows/QLTTAX.INI", QltTaxIni());
    WriteText(in() / "canprovs", "KOntario                   ON\n");
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // QLTTAX.INI naming in and out.
  static std::string QltTaxIni() { return "[QLTTAX]\nQLTIN=" + in().string() + "\nQLTOUT=" + out().string() + "\n"; }
  static fs::path in() { return root_ / "in"; }
  static fs::path out() { return root_ / "out"; }

  NexbaseTest() : form_(ActiveForm()) {}
  std::unique_ptr<NexusForm> ActiveForm() {
    auto form = std::make_unique<NexusForm>(host_, store_, &window_);
    form->Load();
    form->Activate();
    return form;
  }
  std::string LastBox() const { return window_.boxes().empty() ? "" : window_.boxes().back().text; }

  inline static fs::path root_;
  StateHost host_;
  platform::RecordingWindow window_;
  NexbaseStore store_;
  std::unique_ptr<NexusForm> form_;
};

}  // namespace nexus::testing
