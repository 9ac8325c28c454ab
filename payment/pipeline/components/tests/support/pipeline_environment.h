// The environment the component tests run in: a Windows directory, registry and pipe directory of
// their own and a unique object namespace, and the two component modules in BIN_DIR.
#pragma once

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "platform/com/guid.h"
#include "support/test_support.h"

namespace cardpipe_test {

using platform::com::CLSID;
using platform::com::make_guid;

inline constexpr CLSID kPlainDirect = make_guid("DCBEF454-CB08-11D1-9CD0-080009CCA146");
inline constexpr CLSID kPlainSsl = make_guid("A45452A1-6B22-11D1-BA53-00A024DB1CD0");
inline constexpr CLSID kMtsDirect = make_guid("DCBEF456-CB08-11D1-9CD0-080009CCA146");
inline constexpr CLSID kMtsSsl = make_guid("4EE32E02-9691-11D1-8125-080009CCA146");

inline std::string BinaryPath(const std::string& name) {
  const char* bin = std::getenv("BIN_DIR");
  return std::string(bin ? bin : ".") + "/" + name;
}

// Sets WINDIR, REGISTRY_DIR, PIPE_DIR and OBJECT_NAMESPACE for the scope.
class TestEnvironment {
 public:
  TestEnvironment() {
    setenv("WINDIR", directory_.path().c_str(), 1);
    setenv("REGISTRY_DIR", directory_.path().c_str(), 1);
    setenv("PIPE_DIR", directory_.path().c_str(), 1);
    setenv("OBJECT_NAMESPACE", ("cardpipe-test-" + std::to_string(getpid())).c_str(), 1);
  }
  const paykit_test::ScratchDirectory& directory() const { return directory_; }

 private:
  paykit_test::ScratchDirectory directory_;
};

}  // namespace cardpipe_test
