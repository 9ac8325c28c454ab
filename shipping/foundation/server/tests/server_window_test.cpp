// The log window apart from its toolkit: FONT, PLACEMENT and LOGDIR in the registry, the close
// request's question and refusal, the menu commands and their marks, timers and announcements
// reaching the program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "foundation/server/server_window_proc.h"
#include "foundation/server/server_window_settings.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "scratch_files.h"

namespace {

using namespace foundation;

class WindowSettingsTest : public ::testing::Test {
 protected:
  // A failed ASSERT here leaves this helper, not the calling test, which carries on with the value
  // unset.
  void set_binary(const char* name, const std::vector<uint8_t>& bytes) {
    platform::RegKey key;
    ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport\\pkgquote"), 0);
    ASSERT_EQ(key.set_value(name, platform::REG_BINARY, bytes.data(), static_cast<uint32_t>(bytes.size())), 0);
  }
  // size goes in as the capacity of the buffer and comes back as the length stored. Cutting the
  // vector to it lets the tests check the exact size of a value; a missing key or value gives an
  // empty vector.
  std::vector<uint8_t> stored(const char* name) {
    platform::RegKey key;
    std::vector<uint8_t> bytes(128);
    uint32_t size = static_cast<uint32_t>(bytes.size());
    if (key.open(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport\\pkgquote") != 0 ||
        key.query_value(name, nullptr, bytes.data(), &size) != 0) {
      return {};
    }
    bytes.resize(size);
    return bytes;
  }
  ScratchFiles scratch_;
};

TEST_F(WindowSettingsTest, MissingFontIsFixedsysOfHeight14) {
  LogFont font = read_log_font("pkgquote");
  EXPECT_EQ(font.height, 14);
  EXPECT_STREQ(font.face_name, "Fixedsys");
  EXPECT_EQ(font.weight, 0);
  EXPECT_EQ(log_font_line_height(font), 14);
  // Were these bytes accepted, the height would read as 0x01010101. The default height of 14 shows
  // that the whole value was turned down because of its size.
  set_binary("FONT", std::vector<uint8_t>(59, 1));  // not 60 bytes: the default
  EXPECT_EQ(read_log_font("pkgquote").height, 14);
}

// Numbers take four bytes, lowest first: -16 is 0xFFFFFFF0, so byte 0 is 0xF0 and byte 3 is 0xFF.
// The weight 700 is 0x02BC, stored as 0xBC and 0x02 at offset 16. Italic is the single byte 20,
// and the face name fills the 32 bytes from offset 28.
TEST_F(WindowSettingsTest, FontIsKeptAsSixtyLittleEndianBytes) {
  LogFont font{};
  font.height = -16;
  font.weight = 700;
  font.italic = 1;
  std::strcpy(font.face_name, "DejaVu Sans Mono");
  write_log_font("pkgquote", font);
  std::vector<uint8_t> bytes = stored("FONT");
  ASSERT_EQ(bytes.size(), 60u);
  EXPECT_EQ(bytes[0], 0xF0);
  EXPECT_EQ(bytes[3], 0xFF);
  EXPECT_EQ(bytes[16], 700 & 0xFF);
  EXPECT_EQ(bytes[17], 700 >> 8);
  EXPECT_EQ(bytes[20], 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[28])), "DejaVu Sans Mono");
  LogFont back = read_log_font("pkgquote");
  EXPECT_EQ(back.height, -16);
  // A negative height counts by its size without the sign, so -16 gives lines of 16 pixels.
  EXPECT_EQ(log_font_line_height(back), 16);
  EXPECT_STREQ(back.face_name, "DejaVu Sans Mono");
}

// All 32 bytes of the face field are letters with no terminating zero. Reading keeps 31 of them
// and ends the string itself, so that strlen stays inside the field.
TEST_F(WindowSettingsTest, AStoredFaceWithoutItsEndIsCut) {
  std::vector<uint8_t> bytes(60, 'A');
  set_binary("FONT", bytes);
  LogFont font = read_log_font("pkgquote");
  EXPECT_EQ(std::strlen(font.face_name), 31u);
}

TEST_F(WindowSettingsTest, PlacementDefaultsMinimumAndWritesOnlyChanges) {
  WindowPlacement none = read_window_placement("pkgquote");
  EXPECT_EQ(none.show_state, kShowNormal);
  EXPECT_EQ(none.left, kDefaultPosition);
  EXPECT_EQ(none.width, kDefaultPosition);

  WindowPlacement placement{kShowMaximised, 10, 20, 640, 480};
  // The result tells whether anything was written: true the first time, false when the same
  // placement is saved again.
  EXPECT_TRUE(save_window_placement("pkgquote", placement));
  EXPECT_FALSE(save_window_placement("pkgquote", placement));
  std::vector<uint8_t> bytes = stored("PLACEMENT");
  // Five four-byte numbers, lowest byte first: show state at 0, left at 4, top at 8, width at 12
  // and height at 16. The width 640 is 0x280, so byte 12 holds 0x80.
  ASSERT_EQ(bytes.size(), 20u);
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[4], 10);
  EXPECT_EQ(bytes[12], 640 & 0xFF);
  WindowPlacement back = read_window_placement("pkgquote");
  EXPECT_EQ(back.show_state, kShowMaximised);
  EXPECT_EQ(back.top, 20);
  EXPECT_EQ(back.height, 480);

  // A window of 5 by 5 is saved as a change but reads back at the minimum size, so a tiny stored
  // placement cannot bring up an unusable window.
  EXPECT_TRUE(save_window_placement("pkgquote", {kShowNormal, 0, 0, 5, 5}));
  WindowPlacement small = read_window_placement("pkgquote");
  EXPECT_EQ(small.width, kMinWindowWidth);
  EXPECT_EQ(small.height, kMinWindowHeight);

  // A value of 24 bytes instead of 20 is ignored as a whole; if it were read, left would be 0 and
  // not the default position.
  set_binary("PLACEMENT", std::vector<uint8_t>(24, 0));
  EXPECT_EQ(read_window_placement("pkgquote").left, kDefaultPosition);
}

// The setting belongs to one program's key: LOGDIR stored for "pkgquote" leaves "expquote" with
// the program directory.
TEST_F(WindowSettingsTest, LogDirectoryIsASettingBesideTheProgramByDefault) {
  EXPECT_EQ(server_log_directory("pkgquote"), platform::program_directory());
  platform::RegKey key;
  ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport\\pkgquote"), 0);
  ASSERT_EQ(key.set_string("LOGDIR", scratch_.dir()), 0);
  EXPECT_EQ(server_log_directory("pkgquote"), scratch_.dir());
  EXPECT_EQ(server_log_directory("expquote"), platform::program_directory());
}

// proc_ works on the fixture's own settings_ and log_ and sees changes made to them later, so both
// are declared before it and outlive it. The tests set up state there and look for effects in log_
// or in the boxes recorded by window_.
class WindowProcTest : public ::testing::Test {
 protected:
  WindowProcTest() : proc_(settings_, log_) {
    settings_.title = "PKGQUOTE";
    settings_.caption = "pkgquote";
  }
  ScratchFiles scratch_;
  ServerSettings settings_;
  ServerLog log_;
  ServerWindowProc proc_;
  platform::RecordingWindow window_;
};

TEST_F(WindowProcTest, QuittingAnIdleServerAsksFirst) {
  // The answers are used up in order: the first request gets No and is refused, the second gets
  // Yes and is granted.
  window_.script_answers({platform::IDNO, platform::IDYES});
  EXPECT_FALSE(proc_.close_requested(window_));
  EXPECT_TRUE(proc_.close_requested(window_));
  std::vector<platform::RecordingWindow::Box> boxes = window_.boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Are you sure you want to quit?");
  EXPECT_EQ(boxes[0].caption, "PKGQUOTE");
  EXPECT_EQ(boxes[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
  // Unanswered, the question takes its default: No.
  EXPECT_FALSE(proc_.close_requested(window_));
}

// With clients attached there is no question to answer, just a warning with an OK button that
// gives their number.
TEST_F(WindowProcTest, AttachedClientsRefuseTheCloseUntilForced) {
  settings_.add_client(2);
  EXPECT_FALSE(proc_.close_requested(window_));
  std::vector<platform::RecordingWindow::Box> boxes = window_.boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Unable to quit at this time.  There are 2 client(s) attached to the server.");
  EXPECT_EQ(boxes[0].style, platform::MB_OK | platform::MB_ICONWARNING);
  // After an announced auto-close gave up waiting for them.
  settings_.live = false;
  settings_.forced_quit = true;
  EXPECT_TRUE(proc_.close_requested(window_));
  // Still the one box from before: a forced quit goes through without a warning or a question,
  // although both clients are still counted.
  EXPECT_EQ(window_.boxes().size(), 1u);
}

// Service mode comes before the client check: the attached client neither blocks the close nor
// brings up a box.
TEST_F(WindowProcTest, AServiceWindowGoesAtOnce) {
  settings_.service_mode = true;
  settings_.add_client(1);
  EXPECT_TRUE(proc_.close_requested(window_));
  EXPECT_TRUE(window_.boxes().empty());
}

// The mark follows the level held by the log. It starts at "off" because a new log has level 1,
// and command 10013 sets level 3 and moves the mark to itself.
TEST_F(WindowProcTest, LevelCommandsMoveTheMark) {
  EXPECT_EQ(proc_.checked_level_command(), kCommandDebugOff);
  proc_.command(10013);
  EXPECT_EQ(log_.level(), 3);
  EXPECT_EQ(proc_.checked_level_command(), 10013);
  proc_.command(kCommandDebugOff);
  EXPECT_EQ(log_.level(), 1);
  // A command beyond the known levels leaves the level as it was, here 1, instead of setting a
  // level the menu cannot mark.
  proc_.command(10015);  // no such level
  EXPECT_EQ(log_.level(), 1);
}

// One command toggles the file. Opening keeps "earlier" and adds after it; the second call closes
// the file, so the last line does not reach it.
TEST_F(WindowProcTest, LogFileCommandOpensAtTheEndAndCloses) {
  scratch_.write("pkgquote.log", "earlier\r\n");
  log_.set_file_name(scratch_.path("pkgquote.log"));
  EXPECT_FALSE(proc_.log_file_checked());
  proc_.command(kCommandLogFile);
  EXPECT_TRUE(proc_.log_file_checked());
  log_.log("later", kLogPlain);
  proc_.command(kCommandLogFile);
  EXPECT_FALSE(proc_.log_file_checked());
  log_.log("not written", kLogPlain);
  EXPECT_EQ(scratch_.read("pkgquote.log"), "earlier\r\nlater\r\n");
}

TEST_F(WindowProcTest, FontChosenIsStored) {
  LogFont font = read_log_font("pkgquote");
  font.height = 20;
  // The result is the line height of the new font. The font is stored under the caption in
  // settings_, which is why reading it back for "pkgquote" finds it.
  EXPECT_EQ(proc_.font_chosen(font), 20);
  EXPECT_EQ(read_log_font("pkgquote").height, 20);
}

// The handler receives nothing but the timer's identifier, so it leaves what it saw in a global
// for the test to check.
uintptr_t g_timer = 0;

TEST_F(WindowProcTest, TimersReachTheProgram) {
  settings_.timer_handler = [](uintptr_t id) { g_timer = id; };
  EXPECT_EQ(proc_.message(platform::WM_TIMER, 77, 0), 0);
  EXPECT_EQ(g_timer, 77u);
  // Without a handler the timer message is still answered with 0, and nothing is called.
  settings_.timer_handler = nullptr;
  EXPECT_EQ(proc_.message(platform::WM_TIMER, 78, 0), 0);
}

}  // namespace
