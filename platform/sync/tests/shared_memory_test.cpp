// Named file mappings: made zero-filled or opened, seen by two processes, living while a mapping
// or a view is open, and kept apart by namespace.
#include "platform/shared_memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include "named_object_test_support.h"
#include "platform/os.h"
#include "platform/winerror.h"

namespace {

using namespace platform;
using named_object_test::Signal;
using named_object_test::spawn;
using named_object_test::wait_child;

// Checks named mappings by writing through one view and reading through another, within a process
// and across a fork. Object lifetime is followed by opening the name again and by listing the
// files left in the fixture's namespace.
class SharedMemory : public named_object_test::NamespaceTest {};

// Not a whole number of pages, so the size checks would notice a size rounded up to one.
constexpr size_t kAnnounceSize = 2049;

TEST_F(SharedMemory, CreateMakesZeroBytesOrOpensWithTheSizeItHas) {
  long error = -1;
  auto mapping = FileMapping::create("KESMOOR_ANNOUNCE1", kAnnounceSize, &error);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(error, ERROR_SUCCESS);
  EXPECT_EQ(mapping->size(), kAnnounceSize);
  MappedView view = mapping->map();
  ASSERT_TRUE(view);
  EXPECT_EQ(view.size(), kAnnounceSize);
  const auto* bytes = static_cast<const unsigned char*>(view.data());
  for (size_t i = 0; i < kAnnounceSize; ++i) ASSERT_EQ(bytes[i], 0) << i;

  // The size asked for counts only when the mapping is made: the 100000 is ignored and the
  // existing 2049 bytes are opened.
  auto again = FileMapping::create("KESMOOR_ANNOUNCE1", 100000, &error);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(error, ERROR_ALREADY_EXISTS);
  EXPECT_EQ(again->size(), kAnnounceSize);
  // One byte past the end gives an empty view, which tests as false, while a smaller size is
  // allowed and kept as the view's own.
  EXPECT_FALSE(again->map(kAnnounceSize + 1));
  EXPECT_EQ(again->map(10).size(), 10u);
}

TEST_F(SharedMemory, OpenFindsOnlyWhatExistsAndSizeZeroIsRefused) {
  long error = -1;
  EXPECT_EQ(FileMapping::open("kmrrmsm", &error), nullptr);
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  // Opening passes size 0 internally, but a caller creating a mapping may not; nothing is left on
  // disk by the refusal, as the last check shows.
  EXPECT_EQ(FileMapping::create("kmrrmsm", 0, &error), nullptr);
  EXPECT_EQ(error, ERROR_INVALID_PARAMETER);
  EXPECT_EQ(FileMapping::create("", 10, &error), nullptr);
  EXPECT_EQ(error, ERROR_INVALID_NAME);
  EXPECT_TRUE(leftover_files().empty());
}

TEST_F(SharedMemory, TwoProcessesSeeEachOthersBytes) {
  long error = -1;
  auto mapping = FileMapping::create("KESMOOR_ANNOUNCE7", kAnnounceSize, &error);
  ASSERT_NE(mapping, nullptr);
  MappedView view = mapping->map();
  std::strcpy(static_cast<char*>(view.data()), "30");
  Signal written;
  Signal answered;
  pid_t child = spawn([&] {
    long child_error = -1;
    // Opened by name, so the child reads through a mapping of its own and not through the view it
    // inherited from the fork.
    auto theirs = FileMapping::open("KESMOOR_ANNOUNCE7", &child_error);
    if (!theirs || theirs->size() != kAnnounceSize) return 10;
    MappedView text = theirs->map();
    if (std::strcmp(static_cast<const char*>(text.data()), "30") != 0) return 11;
    std::strcpy(static_cast<char*>(text.data()), "Closing in 30 seconds");
    written.send();
    // Waits for the parent to have read the text, so both processes have the mapping open at that
    // moment.
    return answered.receive() == 1 ? 0 : 12;
  });
  ASSERT_EQ(written.receive(), 1);
  EXPECT_STREQ(static_cast<const char*>(view.data()), "Closing in 30 seconds");
  answered.send();
  EXPECT_EQ(wait_child(child), 0);
}

TEST_F(SharedMemory, LivesWhileAMappingOrAViewIsOpen) {
  long error = -1;
  auto mapping = FileMapping::create("kmrrmsm", 19668, &error);
  ASSERT_NE(mapping, nullptr);
  MappedView view = mapping->map();
  // An offset well past the first page but inside the 19668 bytes, used as a mark to recognise the
  // same memory after reopening.
  static_cast<char*>(view.data())[14056] = 3;
  mapping.reset();
  auto reopened = FileMapping::open("kmrrmsm", &error);  // the view keeps it
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(static_cast<char*>(reopened->map().data())[14056], 3);
  reopened.reset();
  // Assigning an empty view drops the last reference. Both the mapping and the view have to be
  // gone before the name stops being found.
  view = MappedView();
  EXPECT_EQ(FileMapping::open("kmrrmsm", &error), nullptr);
  EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(leftover_files().empty());
}

TEST_F(SharedMemory, OneLeftByAProcessThatEndedIsMadeAnew) {
  pid_t child = spawn([] {
    long error = -1;
    auto mapping = FileMapping::create("kmrrmsm", 64, &error);
    if (!mapping) return 10;
    std::memset(mapping->map().data(), 0x55, 64);
    return 0;  // ends without closing
  });
  ASSERT_EQ(wait_child(child), 0);
  long error = -1;
  auto mapping = FileMapping::create("kmrrmsm", 128, &error);
  ASSERT_NE(mapping, nullptr);
  EXPECT_EQ(error, ERROR_SUCCESS);
  // The new size and a first byte of 0 instead of 0x55 show that neither the 64-byte size nor the
  // old contents were taken over.
  EXPECT_EQ(mapping->size(), 128u);
  EXPECT_EQ(static_cast<const char*>(mapping->map().data())[0], 0);
}

TEST_F(SharedMemory, NamespacesKeepNamesApart) {
  long error = -1;
  auto mine = FileMapping::create("kmrrmsm", 16, &error);
  ASSERT_NE(mine, nullptr);
  ::setenv("OBJECT_NAMESPACE", (space_ + "-other").c_str(), 1);
  // The same name would give ERROR_ALREADY_EXISTS in one namespace; success shows that the changed
  // variable led to a separate object.
  auto theirs = FileMapping::create("kmrrmsm", 16, &error);
  ASSERT_NE(theirs, nullptr);
  EXPECT_EQ(error, ERROR_SUCCESS);
  // Closed here because TearDown matches the namespace followed by a dot, and so would pass over a
  // file of the "-other" namespace.
  theirs.reset();
  ::setenv("OBJECT_NAMESPACE", space_.c_str(), 1);
  EXPECT_NE(FileMapping::open("kmrrmsm", &error), nullptr);
}

TEST_F(SharedMemory, NoSpaceFailsAtCreationAndLeavesNothing) {
  long error = -1;
  {
    OsOverride override_calls;
    // Fails the sizing step with the error of a full file system, without having to fill one.
    os().ftruncate = [](int, off_t) {
      errno = ENOSPC;
      return -1;
    };
    EXPECT_EQ(FileMapping::create("big", 4096, &error), nullptr);
  }
  EXPECT_EQ(error, ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_TRUE(leftover_files().empty());
  // Beyond what the file system holds: refused here, not a fault when the bytes are touched.
  EXPECT_EQ(FileMapping::create("big", size_t(1) << 50, &error), nullptr);
  // 1 << 50 bytes is 1 PiB, asked for after the block with the override has ended.
  EXPECT_EQ(error, ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_TRUE(leftover_files().empty());
}

}  // namespace
