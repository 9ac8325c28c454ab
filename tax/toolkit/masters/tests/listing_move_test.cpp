// The listing's numbered name: the first free number, names taken meanwhile skipped, all 999
// taken, the link and unlink where the flag is refused, and the copy across file systems.
#include "masters/job_kit/listing_move.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "masters_fixture.h"
#include "platform/os.h"

namespace job_kit {
namespace {

class ListingMoveTest : public masters::testing::MastersTest {
 protected:
  // The listing starts outside the output directory, and its text differs from the "older" that
  // Take writes, so a replaced file would be noticed.
  ListingMoveTest() {
    listing_ = MakeDir("job") + "/tax008.out";
    WriteFile(listing_, "\fPRODUCT FILE\nline\n");
  }
  // Both ends are included: Take(0, 2) writes tax008.0, tax008.1 and tax008.2.
  void Take(int from, int to) {
    for (int n = from; n <= to; ++n) WriteFile(Out("tax008." + std::to_string(n)), "older");
  }
  std::string listing_;
  platform::OsOverride restore_;
};

TEST_F(ListingMoveTest, TheFirstFreeNumberIsTaken) {
  Take(0, 2);
  const ListingMove move = MoveListing(listing_, dirs_["TOOLKITOUT"], "tax008.");
  ASSERT_EQ(move.result, ListingMove::Result::moved) << std::strerror(move.error);
  EXPECT_EQ(move.path, Out("tax008.3"));
  EXPECT_EQ(ReadFile(Out("tax008.3")), "\fPRODUCT FILE\nline\n");
  // The names already taken keep their contents.
  EXPECT_EQ(ReadFile(Out("tax008.2")), "older");
  EXPECT_FALSE(std::filesystem::exists(listing_));
}

// A name another run takes between the look and the rename is never replaced.
TEST_F(ListingMoveTest, ANameTakenMeanwhileIsSkipped) {
  // A lambda without captures can only reach a variable like this if it is static.
  static std::string taken;
  taken = Out("tax008.0");
  // Reports tax008.0 as taken although no such file exists, so the name looks free and is refused
  // only at the rename. Other names go through to the real call.
  platform::os().rename_noreplace = [](const char* from, const char* to) {
    if (taken == to) {
      errno = EEXIST;
      return -1;
    }
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
  };
  EXPECT_EQ(MoveListing(listing_, dirs_["TOOLKITOUT"], "tax008.").path, Out("tax008.1"));
}

TEST_F(ListingMoveTest, AllNamesTakenLeavesTheListingWhereItIs) {
  // The numbers 0 to 998 make up the 999 names; 999 itself is never used, as the last check shows.
  Take(0, 998);
  const ListingMove move = MoveListing(listing_, dirs_["TOOLKITOUT"], "tax008.");
  EXPECT_EQ(move.result, ListingMove::Result::all_taken);
  EXPECT_TRUE(std::filesystem::exists(listing_));
  EXPECT_FALSE(std::filesystem::exists(Out("tax008.999")));
}

TEST_F(ListingMoveTest, WithoutTheFlagALinkAndUnlinkStandIn) {
  Take(0, 0);
  // EINVAL is what renameat2 gives where the file system does not support the flag. Every rename
  // is refused here, so the move can succeed only by another way, and it still must not replace
  // tax008.0.
  platform::os().rename_noreplace = [](const char*, const char*) {
    errno = EINVAL;
    return -1;
  };
  const ListingMove move = MoveListing(listing_, dirs_["TOOLKITOUT"], "tax008.");
  ASSERT_EQ(move.result, ListingMove::Result::moved);
  EXPECT_EQ(move.path, Out("tax008.1"));
  EXPECT_EQ(ReadFile(Out("tax008.0")), "older");
  EXPECT_FALSE(std::filesystem::exists(listing_));
}

// Across file systems the listing is copied beside its new name and the copy renamed.
TEST_F(ListingMoveTest, AcrossFileSystemsTheListingIsCopied) {
  static std::string source;
  source = listing_;
  Take(0, 0);
  platform::os().rename_noreplace = [](const char* from, const char* to) {
    // Only a rename of the original listing fails with EXDEV. The copy has another path, so its
    // rename reaches the real call.
    if (source == from) {
      errno = EXDEV;
      return -1;
    }
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
  };
  const ListingMove move = MoveListing(listing_, dirs_["TOOLKITOUT"], "tax008.");
  ASSERT_EQ(move.result, ListingMove::Result::moved) << std::strerror(move.error);
  EXPECT_EQ(move.path, Out("tax008.1"));
  EXPECT_EQ(ReadFile(Out("tax008.1")), "\fPRODUCT FILE\nline\n");
  EXPECT_FALSE(std::filesystem::exists(listing_));
  // Looks at the whole directory, since a leftover copy could have a name the test does not know.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dirs_["TOOLKITOUT"]))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"tax008.0", "tax008.1"})) << "no copy is left behind";
}

TEST_F(ListingMoveTest, AFailedCopyKeepsTheListing) {
  platform::os().rename_noreplace = [](const char*, const char*) {
    errno = EXDEV;
    return -1;
  };
  // With renames refused as well, the move depends on the copy, and the copy cannot write a byte.
  platform::os().write = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  const ListingMove move = MoveListing(listing_, dirs_["TOOLKITOUT"], "tax008.");
  EXPECT_EQ(move.result, ListingMove::Result::failed);
  // The error reported is the one that stopped the copy, not the EXDEV that made it necessary.
  EXPECT_EQ(move.error, ENOSPC);
  EXPECT_TRUE(std::filesystem::exists(listing_));
  // A copy that failed part way is removed, and no numbered name is used up.
  EXPECT_TRUE(std::filesystem::is_empty(dirs_["TOOLKITOUT"]));
}

TEST_F(ListingMoveTest, AMissingListingIsAFailedMove) {
  std::filesystem::remove(listing_);
  const ListingMove move = MoveListing(listing_, dirs_["TOOLKITOUT"], "tax008.");
  EXPECT_EQ(move.result, ListingMove::Result::failed);
  EXPECT_EQ(move.error, ENOENT);
  // The path names the number that was tried even though nothing was moved.
  EXPECT_EQ(move.path, Out("tax008.0"));
}

}  // namespace
}  // namespace job_kit
