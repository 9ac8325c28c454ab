/*
 * Runs LoadCompanyIDs against a scripted table of calls in place of the library, so that open,
 * read and close results can be chosen and the arguments checked. The table's functions are plain
 * pointers that can't carry state, so they reach the current test's script through the global
 * fake, which the fixture sets up and clears again. A load opens, reads profiles until the end is
 * reported, and closes; the tests then look at the IDs, the message left in the state and the
 * boxes on the desktop window.
 */
#include "shell/company_ids.h"

#include <gtest/gtest.h>

#include <cstring>

namespace shell {
namespace {

// A stand-in for NEXBASE's calls: a list of profiles read in order, and scripted results.
struct FakeNexbase {
  std::vector<taxdata::merchant_profile> profiles;
  bool open_fails = false;
  bool close_fails = false;
  std::string error_text = "No I/O Error";
  int32_t open_mode = 0;
  // Starts at a value the tests don't expect, so a key that was never passed can't look like the
  // right one.
  int32_t key = -1;
  bool closed = false;
  // Keeps its place between loads, so a test that loads twice has to set it back to 0.
  std::size_t next = 0;
};
FakeNexbase* fake = nullptr;

// The whole record is filled with blanks because its fields are of fixed width and carry no
// terminator. The ID is copied without its null and must fit the field: "ACME" leaves 16 blanks
// behind it.
taxdata::merchant_profile Profile(const char* id, char master) {
  taxdata::merchant_profile record;
  std::memset(&record, ' ', sizeof record);
  record.master_flag = master;
  std::memcpy(record.company_id, id, std::strlen(id));
  return record;
}

// The members are filled by position: open, close, read, error text. Their order has to follow the
// struct's.
const NexbaseCalls kFakeCalls = {
    [](int32_t mode) -> uint16_t {
      fake->open_mode = mode;
      return fake->open_fails ? 0 : 1;
    },
    []() -> uint16_t {
      fake->closed = true;
      return fake->close_fails ? 0 : 1;
    },
    [](taxdata::merchant_profile* record, int32_t positioned, int32_t direction, uint8_t* end_of_file,
       int32_t key) -> uint16_t {
      EXPECT_EQ(positioned, 1);
      EXPECT_EQ(direction, 0);
      fake->key = key;
      *end_of_file = 0;
      // The end is told by a result of 0 together with the end flag; the flag is cleared on entry
      // so that it speaks for this read alone.
      if (fake->next == fake->profiles.size()) {
        *end_of_file = 1;
        return 0;
      }
      *record = fake->profiles[fake->next++];
      return 1;
    },
    [](char* text) -> int32_t {
      std::strcpy(text, fake->error_text.c_str());
      // The length returned counts the terminating null.
      return static_cast<int32_t>(fake->error_text.size() + 1);
    },
};

class CompanyIdsTest : public ::testing::Test {
 protected:
  CompanyIdsTest() {
    fake = &nexbase_;
    platform::set_desktop_window(&desktop_);
  }
  ~CompanyIdsTest() override {
    platform::set_desktop_window(nullptr);
    fake = nullptr;
  }
  Status Load() { return LoadCompanyIDs(state_, ids_, kFakeCalls); }

  FakeNexbase nexbase_;
  platform::RecordingWindow desktop_;
  ShellState state_;
  std::vector<std::string> ids_;
};

TEST_F(CompanyIdsTest, ListsTheMasterRecordsOnly) {
  nexbase_.profiles = {Profile("ACME", 'Y'), Profile("ACME", 'N'), Profile("ZEBRA CO", 'Y'), Profile("ZEBRA CO", 'N')};
  ASSERT_EQ(Load(), kSuccess);
  EXPECT_EQ(ids_, (std::vector<std::string>{"ACME                ", "ZEBRA CO            "}));
  EXPECT_EQ(nexbase_.open_mode, 'o');
  EXPECT_EQ(nexbase_.key, 5);
  EXPECT_TRUE(nexbase_.closed);
  EXPECT_TRUE(desktop_.boxes().empty());
}

TEST_F(CompanyIdsTest, NoMasterRecordShowsItsOwnBox) {
  nexbase_.profiles = {Profile("ACME", 'N')};
  ASSERT_EQ(Load(), kFailure);
  EXPECT_TRUE(ids_.empty());
  ASSERT_EQ(desktop_.boxes().size(), 1u);
  EXPECT_EQ(desktop_.boxes()[0].text,
            "No company master records exist in the company profile file.\r\n"
            "You must add at least one company record in Domica to use\r\n"
            "Product Code Conversion");
  EXPECT_EQ(desktop_.boxes()[0].caption, "Toolkit");
  EXPECT_EQ(desktop_.boxes()[0].style, 0u);
  EXPECT_EQ(state_.MessageStyle, 64);
  EXPECT_TRUE(nexbase_.closed);
}

TEST_F(CompanyIdsTest, OpenFailureGivesTheLibrarysText) {
  nexbase_.open_fails = true;
  ASSERT_EQ(Load(), kFailure);
  // The default text "No I/O Error" is not appended, so a failed open without a library error
  // gives the bare sentence. The second load below has a real text, which follows after a line
  // break.
  EXPECT_EQ(state_.ErrorMessage, "Unable to open company profile file !");
  EXPECT_EQ(state_.MessageStyle, 16);
  // A database that didn't open must not be closed.
  EXPECT_FALSE(nexbase_.closed);

  nexbase_.error_text = "*** Error (line 12 - netiodb) when Opening file /x/npcomprf - busy";
  ASSERT_EQ(Load(), kFailure);
  EXPECT_EQ(state_.ErrorMessage, "Unable to open company profile file !\r\n" + nexbase_.error_text);
}

TEST_F(CompanyIdsTest, CloseFailureIsAddedWithoutChangingTheResult) {
  nexbase_.profiles = {Profile("ACME", 'Y')};
  nexbase_.close_fails = true;
  nexbase_.error_text = "close failed";
  ASSERT_EQ(Load(), kSuccess);
  // ErrorMessage was empty, so no line break comes before the close text; further down "earlier"
  // is kept and the close text joined to it.
  EXPECT_EQ(state_.ErrorMessage, "Unable to close company profile file !\r\nclose failed");
  EXPECT_EQ(state_.MessageStyle, 16);

  nexbase_.profiles = {};
  nexbase_.next = 0;
  state_.ErrorMessage = "earlier";
  ASSERT_EQ(Load(), kFailure);
  EXPECT_EQ(state_.ErrorMessage, "earlier\r\nUnable to close company profile file !\r\nclose failed");
  // The empty list alone would leave style 64, but the failed close comes later and its 16 is what
  // remains.
  EXPECT_EQ(state_.MessageStyle, 16);
}

}  // namespace
}  // namespace shell
