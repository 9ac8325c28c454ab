// PKGQUOTE run as a process for the tests: seeded data in a temporary directory of its own, the
// fake shipping server on the local manager's pipe, and an independent Python client.
#pragma once

#include <cstdlib>

#include "process_test_support.h"
#include "rate_server_fixture.h"

namespace pkgquote_test {

// The tests name the shared helpers as this namespace's.
using namespace process_test;

class PkgquoteProcess : public process_test::RateServerProcess {
 protected:
  PkgquoteProcess()
      : RateServerProcess({"PKGQUOTE", "pkgquote_seed", {"--shipper", "1:ACME", "--shipper", "2:GLOBEX"},
                           PKGQUOTE_TEST_DIR "/pkgquote_client.py", FAKE_HUB},
                          "pkgquote", {"data", "import", "formats"}) {}

  void SetUp() override {
    RateServerProcess::SetUp();
    setenv("KESMOOR_ZONE_DIR", (root_ / "data" / "zones").c_str(), 1);
  }
};

}  // namespace pkgquote_test
