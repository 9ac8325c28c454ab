// What the page tests run in: a Windows directory, registry and pipe directory of their own and a
// unique object namespace, and the components made from their modules in BIN_DIR.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "orderpipe/component_host.h"
#include "platform/com/guid.h"
#include "platform/com/unknown.h"

namespace cardpipe_pages_test {

using platform::com::CLSID;
using platform::com::ComPtr;
using platform::com::IUnknown;
using platform::com::make_guid;

inline constexpr CLSID kPlainDirect = make_guid("DCBEF454-CB08-11D1-9CD0-080009CCA146");
inline constexpr CLSID kPlainSsl = make_guid("A45452A1-6B22-11D1-BA53-00A024DB1CD0");
inline constexpr CLSID kMtsDirect = make_guid("DCBEF456-CB08-11D1-9CD0-080009CCA146");
inline constexpr CLSID kMtsSsl = make_guid("4EE32E02-9691-11D1-8125-080009CCA146");

class PageTestEnvironment {
 public:
  PageTestEnvironment() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cardpipe-pages-XXXXXX").string();
    directory_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    ::setenv("WINDIR", directory_.c_str(), 1);
    ::setenv("REGISTRY_DIR", directory_.c_str(), 1);
    ::setenv("PIPE_DIR", directory_.c_str(), 1);
    ::setenv("OBJECT_NAMESPACE", ("cardpipe-pages-test-" + std::to_string(::getpid())).c_str(), 1);
  }
  ~PageTestEnvironment() {
    std::error_code ignored;
    if (!directory_.empty()) std::filesystem::remove_all(directory_, ignored);
  }
  PageTestEnvironment(const PageTestEnvironment&) = delete;
  PageTestEnvironment& operator=(const PageTestEnvironment&) = delete;

  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
};

inline std::string ModulePath(const char* module) {
  const char* bin = std::getenv("BIN_DIR");
  return std::string(bin ? bin : ".") + "/" + module;
}

// One component made from its module; the host keeps the module loaded.
struct ModuleComponent {
  orderpipe::ComponentHost host;
  std::string error;

  bool Create(const char* module, const CLSID& clsid) { return host.Create(ModulePath(module), clsid, &error); }
  ComPtr<IUnknown> object() const {
    ComPtr<IUnknown> unknown;
    if (host.component()) host.component()->QueryInterface(platform::com::IID_IUnknown, unknown.put_void());
    return unknown;
  }
};

}  // namespace cardpipe_pages_test
