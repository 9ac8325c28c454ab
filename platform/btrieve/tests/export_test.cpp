// The deliverable: WBTRV32.so loads by path, exports BTRCALL and nothing of its engine, and works
// through that one entry point.
#include <dlfcn.h>

#include <cstdlib>

#include "btrieve_fixture.h"

namespace btrieve_test {
namespace {

using namespace btrieve;

// Stays on the C calling surface from load to unload: the raw entry point gets its buffers
// directly, without the fixture's call wrappers.
TEST(Deliverable, ExportsBtrcallAlone) {
  const char* bin = std::getenv("BIN_DIR");
  ASSERT_NE(bin, nullptr);
  // RTLD_NOW resolves undefined functions at load, so a missing dependency fails here and not in a
  // later call. RTLD_LOCAL keeps the library's symbols out of the global scope.
  void* lib = dlopen((std::string(bin) + "/WBTRV32.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto btrcall = reinterpret_cast<BtrcallFn>(dlsym(lib, "BTRCALL"));
  ASSERT_NE(btrcall, nullptr);
  // The mangled name of btrieve::Engine::instance(); a null result shows that the engine's C++
  // symbols are not visible from outside.
  EXPECT_EQ(dlsym(lib, "_ZN7btrieve6Engine8instanceEv"), nullptr);

  uint8_t version[15];
  uint32_t length = sizeof version;
  EXPECT_EQ(btrcall(kOpVersion, nullptr, version, &length, nullptr, 0, 0), kOk);

  ScratchDir dir;
  std::vector<uint8_t> spec = create_spec(8, 512, 0, 1, {{1, 4, kKeyBinary}});
  std::string path = dir.file("X.DAT");
  // Zero padding brings the path up to the 255 bytes that the calls below declare as key length.
  path.resize(255, '\0');
  length = static_cast<uint32_t>(spec.size());
  ASSERT_EQ(btrcall(kOpCreate, nullptr, spec.data(), &length, path.data(), 255, 0), kOk);
  uint8_t block[kPositionBlockSize] = {};
  ASSERT_EQ(btrcall(kOpOpen, block, nullptr, &length, path.data(), 255, kOpenExclusive), kOk);
  char record[8] = {1, 0, 0, 0, 'a', 'b', 'c', 'd'};
  char key[255] = {};
  length = sizeof record;
  ASSERT_EQ(btrcall(kOpInsert, block, record, &length, key, 255, 0), kOk);
  // The same first four bytes again, on a key defined without kKeyDuplicates.
  EXPECT_EQ(btrcall(kOpInsert, block, record, &length, key, 255, 0), kDuplicateKey);
  EXPECT_EQ(btrcall(kOpClose, block, nullptr, &length, nullptr, 0, 0), kOk);
  EXPECT_EQ(btrcall(kOpStop, nullptr, nullptr, &length, nullptr, 0, 0), kOk);
  dlclose(lib);
}

}  // namespace
}  // namespace btrieve_test
