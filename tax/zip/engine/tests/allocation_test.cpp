// Memory that cannot be had while the engine opens: every allocation point in turn fails. The open
// gives an open failure code with the reason recorded, never a crash, and the next open works.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine_env.h"
#include "zip/io/errors.h"

namespace {

// Allocations still granted before the next one fails; negative: no failures.
std::atomic<long> g_allocations_left{-1};

}  // namespace

// The replacement pairs malloc with free, which gcc cannot see through.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  if (g_allocations_left.load() == 0) throw std::bad_alloc();
  if (g_allocations_left.load() > 0) --g_allocations_left;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// The record library allocates without exceptions: its form must fail and free alike.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace zipengine::testing {
namespace {

TEST(Allocation, EveryFailingAllocationOfAnOpenIsAnOpenFailure) {
  ScratchDirectories dirs;
  ASSERT_TRUE(sample_data_set().write());
  bool node_failure_seen = false;
  int code = -1;
  for (long granted = 0; code != ZIP_RC_OK; ++granted) {
    ASSERT_LT(granted, 10000);
    zipio::zipio_last_error().clear();
    g_allocations_left = granted;
    code = ZIPOPEN(ZIP_FC_OPEN_WITH_COUNTY);
    g_allocations_left = -1;
    if (code == ZIP_RC_OK) break;
    EXPECT_TRUE(code >= ZIP_RC_NO_ZIP_MASTER && code <= ZIP_RC_NO_TABLES) << granted << ": " << code;
    const taxdata::IoErrorRecord& error = zipio::zipio_last_error();
    EXPECT_NE(error.kind(), 0u) << granted;
    // A range or exception node: a data error of the loader, the open fails with its table's code.
    if (error.kind() == zipio::io_kind::data && error.detail() == zipio::data_detail::memory &&
        std::string(error.source()) == "zipioseq") {
      node_failure_seen = true;
      EXPECT_TRUE(code == ZIP_RC_NO_TABLES || code == ZIP_RC_NO_EXCEPTIONS) << granted;
      EXPECT_NE(std::string(zipio::zipio_error_text()).find("Memory Allocation error"), std::string::npos);
    }
    ZIPCLOSE();
  }
  EXPECT_TRUE(node_failure_seen);
  std::vector<Zip020Entry> area(ZIP_MAX_ENTRIES);
  const ZipSearchRec request = search("NY", "14201");
  int32_t rc = -1;
  EXPECT_EQ(ZIPGEN(&request, &rc, area.data()), ZIP_RC_OK);
  EXPECT_EQ(std::string(area[0].county_name, 4), "ERIE");
  ZIPCLOSE();
}

}  // namespace
}  // namespace zipengine::testing
