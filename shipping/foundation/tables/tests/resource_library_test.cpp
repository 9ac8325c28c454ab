// Resource files of the resource library used by several threads at once, and the revision that
// tells a reader when what it kept from a file is out of date.
#include "foundation/tables/resource_library.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ipc/resource_stubs.h"
#include "memory_resources.h"
#include "scratch_files.h"

namespace foundation {
namespace {

std::vector<uint8_t> bytes_of(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// An instance of the resource library of its own, counting uses as the rate server does.
class TwoLibraryFiles : public testing::Test {
 protected:
  TwoLibraryFiles() {
    setenv("OBJECT_NAMESPACE", ("resource-library-" + std::to_string(getpid())).c_str(), 1);
    res_init(nullptr, 1);
    first_ = files_.create(scratch_.path("FIRST.RSC"));
    second_ = files_.create(scratch_.path("SECOND.RSC"));
  }
  ~TwoLibraryFiles() override {
    first_.reset();
    second_.reset();
    res_shutdown();
  }

  ScratchFiles scratch_;
  LibraryResourceFiles files_;
  std::unique_ptr<ResourceAccess> first_;
  std::unique_ptr<ResourceAccess> second_;
};

// Each thread reads its own file's resource of an id both files hold, and an id only the other
// file holds; the file chosen for one thread must never serve the other's read.
TEST_F(TwoLibraryFiles, ConcurrentReadersEachGetTheirOwnFilesResource) {
  ASSERT_NE(first_, nullptr);
  ASSERT_NE(second_, nullptr);
  ASSERT_TRUE(first_->write(100, bytes_of("first file's resource")));
  ASSERT_TRUE(second_->write(100, bytes_of("the second file's longer resource")));
  ASSERT_TRUE(first_->write(201, bytes_of("only in the first")));
  ASSERT_TRUE(second_->write(202, bytes_of("only in the second")));

  std::atomic<int> wrong{0};
  auto reader = [&wrong](ResourceAccess* file, const std::string& expected, int16_t others_id) {
    for (int round = 0; round < 20000; ++round) {
      std::optional<std::vector<uint8_t>> bytes = file->read(100);
      if (!bytes || *bytes != bytes_of(expected)) ++wrong;
      if (file->read(others_id).has_value() || file->exists(others_id)) ++wrong;
    }
  };
  std::thread one(reader, first_.get(), "first file's resource", int16_t{202});
  std::thread two(reader, second_.get(), "the second file's longer resource", int16_t{201});
  one.join();
  two.join();
  EXPECT_EQ(wrong.load(), 0);
}

// A writer of one file beside a reader of the other: the write lands in its own file only.
TEST_F(TwoLibraryFiles, AWriteBesideAReaderOfTheOtherFileStaysInItsFile) {
  ASSERT_TRUE(first_->write(100, bytes_of("first")));
  ASSERT_TRUE(second_->write(100, bytes_of("second")));
  std::atomic<int> wrong{0};
  std::thread reader([&] {
    for (int round = 0; round < 5000; ++round) {
      std::optional<std::vector<uint8_t>> bytes = second_->read(100);
      if (!bytes || *bytes != bytes_of("second")) ++wrong;
    }
  });
  for (int round = 0; round < 200; ++round) {
    if (!first_->write(100, bytes_of("first " + std::to_string(round)))) ++wrong;
  }
  reader.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(first_->read(100), bytes_of("first 199"));
  EXPECT_EQ(second_->read(100), bytes_of("second"));
}

// Readers of one resource beside a writer that resizes it: every read is one whole version, and
// the resize never meets a resource that a reader holds.
TEST_F(TwoLibraryFiles, ReadersOfAResourceBesideItsWriterGetWholeVersions) {
  ASSERT_TRUE(first_->write(100, bytes_of("version 0")));
  std::atomic<bool> writing{true};
  std::atomic<int> wrong{0};
  auto reader = [&] {
    while (writing) {
      std::optional<std::vector<uint8_t>> bytes = first_->read(100);
      const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : "";
      if (text.rfind("version ", 0) != 0 || text.find_first_not_of("0123456789", 8) != std::string::npos) ++wrong;
    }
  };
  std::vector<std::thread> readers;
  for (int n = 0; n < 4; ++n) readers.emplace_back(reader);
  for (int round = 1; round <= 300; ++round) {
    if (!first_->write(100, bytes_of("version " + std::string(round % 40 + 1, '7')))) ++wrong;
  }
  writing = false;
  for (std::thread& thread : readers) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(TwoLibraryFiles, EveryChangeGivesANewRevisionAndReadsKeepIt) {
  const uint64_t opened = first_->revision();
  EXPECT_NE(opened, 0u);
  EXPECT_NE(opened, second_->revision()) << "two files never share a revision";
  ASSERT_TRUE(first_->write(100, bytes_of("one")));
  const uint64_t written = first_->revision();
  EXPECT_NE(written, opened);
  first_->read(100);
  first_->exists(100);
  EXPECT_EQ(first_->revision(), written);
  ASSERT_TRUE(first_->remove(100));
  EXPECT_NE(first_->revision(), written);
}

TEST(ResourceRevision, AnAccessThatDoesNotTrackChangesHasNone) {
  MemoryResources memory;
  EXPECT_EQ(memory.revision(), 0u);
}

}  // namespace
}  // namespace foundation
