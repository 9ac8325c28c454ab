// Run-time binding of KMRTOKEN: bound by name with every ordinal, and the failure when the
// library is missing or incomplete (the pop-up naming it on each call, the stubs' failure
// values, no crash). A program without the library is the peer program copied alone, or beside
// a KMRTOKEN that lacks an ordinal.
#include "foundation/ipc/binder_module.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "foundation/base/popup.h"
#include "foundation/ipc/token_stubs.h"
#include "scratch_files.h"

namespace {

using namespace foundation;

// One round trip through the real library: each value is added, then read back by id and
// occurrence. The adds give a nonzero result and the reads give the id they found.
TEST(TokenBinder, BindsKmrtokenByNameAndCallsThroughIt) {
  ASSERT_TRUE(tok_bind());
  TokenList* list = tok_init_instance();
  ASSERT_NE(list, nullptr);
  EXPECT_GT(tok_add_string(list, 197, "\\pipe\\PKGQUOTE"), 0u);
  EXPECT_GT(tok_add_short(list, 161, 0, 1), 0u);
  EXPECT_GT(tok_add_boolean(list, 300, 1), 0u);
  const char* text = nullptr;
  EXPECT_EQ(tok_get_string(list, 197, 0, &text), 197);
  EXPECT_STREQ(text, "\\pipe\\PKGQUOTE");
  int16_t zone = 0;
  EXPECT_EQ(tok_get_short(list, 161, 0, 0, 1, &zone), 161);
  EXPECT_EQ(zone, 1);
  int16_t flag = 0;
  EXPECT_EQ(tok_get_boolean(list, 300, 0, &flag), 300);
  EXPECT_EQ(flag, 1);
  EXPECT_STREQ(tok_id_to_str(161), "ZONE");
  // The name comes back in capitals above but is found in small letters too.
  EXPECT_EQ(tok_str_to_id("zone"), 161);
  // A new add empties the list, so the token that was read above must be gone.
  tok_start_add(list);
  EXPECT_EQ(tok_get(list, 197, 0), 0);
  tok_dispose_instance(list);
}

// Service mode sends the pop-up's text to stderr, where the tests capture it. TearDown switches it
// off again, as the setting outlives a single test.
class BinderFailure : public ::testing::Test {
 protected:
  void SetUp() override { popup_set_service_mode(true); }
  void TearDown() override { popup_set_service_mode(false); }
};

TEST_F(BinderFailure, AMissingLibraryIsReportedOnEveryTry) {
  static const uint32_t ordinals[] = {18, 19};
  OrdinalBinder binder("NOSUCHLIB", ordinals);
  // The second turn shows that a failed bind is not remembered silently: it tries again and
  // reports again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    testing::internal::CaptureStderr();
    EXPECT_FALSE(binder.bind());
    EXPECT_NE(testing::internal::GetCapturedStderr().find(binder_failure_text("NOSUCHLIB")), std::string::npos);
  }
}

TEST_F(BinderFailure, ALibraryWithoutOneOrdinalCountsAsMissing) {
  // The 23 ordinals from 18 to 40. All of them fail to bind, while the first 22, which end at 39,
  // succeed below, so the one the library lacks is 40.
  static const uint32_t all[] = {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40};
  OrdinalBinder incomplete(INCOMPLETE_KMRTOKEN, all);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(incomplete.bind());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Unable to link to"), std::string::npos);

  OrdinalBinder enough(INCOMPLETE_KMRTOKEN, std::span<const uint32_t>(all).first(22));
  EXPECT_TRUE(enough.bind()) << "the ordinals it has bind";
  EXPECT_NE(enough.entry(21), nullptr);
}

// Runs the peer's binder calls in a program directory of its own; gives what it printed.
std::string run_binder_peer(const ScratchFiles& scratch, const char* kmrtoken, std::string* errors) {
  namespace fs = std::filesystem;
  // A directory of its own keeps a KMRTOKEN that lies beside the built peer out of the copy's
  // reach.
  const std::string dir = scratch.path("program");
  fs::create_directory(dir);
  fs::copy_file(std::string(IPC_PEER_DIR) + "/ipc_peer", dir + "/ipc_peer");
  if (kmrtoken != nullptr) fs::create_symlink(kmrtoken, dir + "/KMRTOKEN.so");
  // Errors go to a file because popen carries only standard output. The pop-ups can then be
  // counted apart from the printed results.
  std::string command = "cd '" + dir + "' && ./ipc_peer binder 2>errors.txt </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char chunk[256];
  for (size_t n; pipe != nullptr && (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  // pclose waits for the program and gives its status; zero means that it got through the failed
  // calls without a crash. A pipe that could not be opened counts as -1 and fails here too.
  EXPECT_EQ(pipe != nullptr ? pclose(pipe) : -1, 0) << "the program ends normally";
  *errors = scratch.read("program/errors.txt");
  return output;
}

// What the peer prints when each stub gives its failure value. The tests expect six pop-ups beside
// these five lines, so the number of lines is not the number of calls.
constexpr const char* kStubFailures =
    "create null\n"
    "ipc_read 1\n"
    "get_string 0 []\n"
    "get_short 0 0\n"
    "add 0\n";

// The search goes on one character after each hit, so overlapping hits count as well.
size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// With no library in the directory, the bind fails at loading.
TEST(BinderPeer, AProgramWithoutKmrtoken) {
  ScratchFiles scratch;
  std::string errors;
  EXPECT_EQ(run_binder_peer(scratch, nullptr, &errors), kStubFailures);
  EXPECT_EQ(count_of(errors, binder_failure_text("KMRTOKEN")), 6u) << "one pop-up for each call: " << errors;
}

// Here the library is found but lacks an ordinal. Output and pop-ups must be the same as without
// it, so a partly bound library is not used for the calls it could serve.
TEST(BinderPeer, AProgramBesideAnIncompleteKmrtoken) {
  ScratchFiles scratch;
  std::string errors;
  EXPECT_EQ(run_binder_peer(scratch, INCOMPLETE_KMRTOKEN, &errors), kStubFailures);
  EXPECT_EQ(count_of(errors, binder_failure_text("KMRTOKEN")), 6u) << errors;
}

}  // namespace
