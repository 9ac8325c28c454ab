// EXPQUOTE run as a process for the tests: seeded data in a temporary directory of its own, the
// fake shipping server on the local manager's pipe, and an independent Python client.
#pragma once

#include <filesystem>

#include "process_test_support.h"
#include "rate_server_fixture.h"

namespace expquote_test {

// The tests name the shared helpers as this namespace's.
using namespace process_test;

class ExpquoteProcess : public process_test::RateServerProcess {
 protected:
  ExpquoteProcess()
      : RateServerProcess({"EXPQUOTE", "expquote_seed", {"--shipper", "1:ACME", "--shipper", "2:GLOBEX:2"},
                           PKGQUOTE_CLIENT, FAKE_HUB},
                          "expquote", {"data", "import", "formats", "drive"}) {}

  void SetUp() override {
    RateServerProcess::SetUp();
    // The tests share their working directory: whatever this test or its programs make under a
    // relative name stays in its own.
    shared_dir_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
  }
  void TearDown() override {
    if (!shared_dir_.empty()) std::filesystem::current_path(shared_dir_);
    RateServerProcess::TearDown();
  }

  std::filesystem::path shared_dir_;
};

}  // namespace expquote_test
