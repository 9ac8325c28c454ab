// Announcements: a small sender puts the text in shared memory and sends every server socket of
// the pipe directory a datagram; the receiver passes those carrying its atom to the window, and
// handling one reaches the program and, for kind 3, sets the auto-close value.
#include "foundation/server/server_announce.h"

#include <dirent.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/server/server_log.h"
#include "foundation/server/server_settings.h"
#include "platform/ipc.h"
#include "platform/shared_memory.h"
#include "scratch_files.h"

namespace {

using namespace foundation;

// Sends the datagram bytes to every announcement socket of the pipe directory; the number of
// sockets reached.
int send_to_servers(const std::string& bytes) {
  int reached = 0;
  std::string directory = platform::pipe_directory();
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return 0;
  // This one unbound socket is used for sending only; the target is named in each sendto call, so
  // it serves the whole directory.
  int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  while (dirent* entry = ::readdir(dir)) {
    if (std::strncmp(entry->d_name, kAnnounceSocketPrefix, std::strlen(kAnnounceSocketPrefix)) != 0) continue;
    std::string path = directory + "/" + entry->d_name;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array and the copy below takes the closing NUL too, so a path as long as
    // the array is already too long and is passed over.
    if (path.size() >= sizeof address.sun_path) continue;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // A socket file can outlive the process that bound it, and sending to it then fails. Counting
    // only complete sends leaves such files out of the result.
    if (::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
        static_cast<ssize_t>(bytes.size())) {
      ++reached;
    }
  }
  ::close(fd);
  ::closedir(dir);
  return reached;
}

// Builds the 12 bytes by hand, lowest byte of each field first: message 0xC012 becomes 12 C0 00
// 00, followed by kind and number in the same form.
std::string datagram(uint32_t message, uint32_t kind, uint32_t number) {
  std::string bytes;
  for (uint32_t field : {message, kind, number}) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(field >> (8 * i)));
  }
  return bytes;
}

// The text a sender leaves in shared memory for the servers to read.
std::unique_ptr<platform::FileMapping> put_text(uint32_t number, const std::string& text) {
  // The caller has to keep the returned mapping for as long as the text must be found by its
  // number. The copy includes the NUL, so the text must be shorter than kAnnounceTextSize.
  long error = 0;
  auto mapping = platform::FileMapping::create(announce_mapping_name(number), kAnnounceTextSize, &error);
  if (mapping) std::memcpy(mapping->map().data(), text.c_str(), text.size() + 1);
  return mapping;
}

class AnnounceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("OBJECT_NAMESPACE", ("announce-" + std::to_string(::getpid())).c_str(), 1);
  }
  void TearDown() override { ::unsetenv("OBJECT_NAMESPACE"); }

  ScratchFiles scratch_;
  ServerSettings settings_;
  ServerLog log_;
};

// Collects what the receiver's callback is given. The callback appends under the mutex and
// notifies; the test waits on the same pair.
struct Delivered {
  std::mutex mutex;
  std::condition_variable arrived;
  std::vector<std::pair<uint32_t, uint32_t>> items;

  // The condition is tested before the first wait, so an item that came early is not missed. After
  // five seconds without enough items the result is false, and the test fails instead of hanging.
  bool wait_for(size_t count) {
    std::unique_lock<std::mutex> lock(mutex);
    return arrived.wait_for(lock, std::chrono::seconds(5), [&] { return items.size() >= count; });
  }
};

TEST_F(AnnounceTest, DatagramsWithTheAtomReachTheWindow) {
  // The callback holds a reference to this object, so it is declared before the receiver and
  // therefore destroyed after it.
  Delivered delivered;
  AnnouncementReceiver receiver;
  ASSERT_EQ(receiver.start(0xC012, [&](uint32_t kind, uint32_t number) {
    std::lock_guard<std::mutex> lock(delivered.mutex);
    delivered.items.emplace_back(kind, number);
    delivered.arrived.notify_all();
  }),
            0);
  // A count of exactly 1 also needs the pipe directory to hold no other listening announcement
  // socket. It says that the datagram was sent, not that the receiver accepted it.
  EXPECT_EQ(send_to_servers(datagram(0xC099, 1, 1)), 1);        // another atom: dropped
  EXPECT_EQ(send_to_servers(datagram(0xC012, 1, 1) + "x"), 1);  // not 12 bytes: dropped
  EXPECT_EQ(send_to_servers("short"), 1);
  EXPECT_EQ(send_to_servers(datagram(0xC012, 3, 42)), 1);
  // The valid datagram is sent last and datagrams on a local socket keep their order. Finding (3,
  // 42) as the first item therefore shows that the three before it were dropped.
  ASSERT_TRUE(delivered.wait_for(1));
  EXPECT_EQ(delivered.items[0], std::make_pair(3u, 42u));
  receiver.stop();
  EXPECT_EQ(send_to_servers(datagram(0xC012, 3, 42)), 0);  // its socket is gone
}

// remember is a plain function without state of its own, so what it was given is left in these
// globals for the checks.
int16_t g_kind = 0;
std::string g_text;
bool g_had_text = false;

// A null text and an empty one both leave g_text empty; g_had_text tells them apart. The text is
// copied because the shared memory behind it may be unmapped by the time the test looks.
void remember(int16_t kind, const char* text) {
  g_kind = kind;
  g_had_text = text != nullptr;
  g_text = text != nullptr ? text : "";
}

TEST_F(AnnounceTest, CloseWithThirtySecondsSetsAutoCloseAndLogs) {
  std::vector<std::string> lines;
  log_.set_display(true, [&](const char* text, uint8_t) { lines.push_back(text); });
  settings_.announce_handler = remember;
  auto text = put_text(7, "30");
  ASSERT_TRUE(text);
  handle_announcement(settings_, log_, kAnnounceCloseServers, 7);
  EXPECT_EQ(g_kind, 3);
  EXPECT_EQ(g_text, "30");
  EXPECT_EQ(settings_.auto_close.load(), 30);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Auto-Close within 30 second(s)");
}

TEST_F(AnnounceTest, CloseWithoutTextWaitsWithoutLimit) {
  std::vector<std::string> lines;
  log_.set_display(true, [&](const char* text, uint8_t) { lines.push_back(text); });
  settings_.announce_handler = remember;
  // No text was put under number 0, so the handler gets a null pointer and the log line carries no
  // seconds.
  handle_announcement(settings_, log_, kAnnounceCloseServers, 0);
  EXPECT_FALSE(g_had_text);
  EXPECT_EQ(settings_.auto_close.load(), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Auto-Close");
  // Text that names no seconds, or negative ones, also waits without limit.
  auto text = put_text(8, "-5");
  handle_announcement(settings_, log_, kAnnounceCloseServers, 8);
  // Storing the text's number as it stands would have left -5 here.
  EXPECT_EQ(settings_.auto_close.load(), 0);
}

TEST_F(AnnounceTest, OtherKindsOnlyReachTheProgram) {
  settings_.announce_handler = remember;
  auto text = put_text(9, "Rates reloaded");
  handle_announcement(settings_, log_, 1, 9);
  EXPECT_EQ(g_kind, 1);
  EXPECT_EQ(g_text, "Rates reloaded");
  // Kind 1 leaves the setting at its initial kAutoCloseNone, which a close without text would have
  // replaced by 0.
  EXPECT_EQ(settings_.auto_close.load(), kAutoCloseNone);
  // A number whose memory is gone gives no text.
  handle_announcement(settings_, log_, 2, 10);
  EXPECT_EQ(g_kind, 2);
  EXPECT_FALSE(g_had_text);
}

TEST_F(AnnounceTest, TextWithoutItsEndIsReadToTheMappingsEnd) {
  settings_.announce_handler = remember;
  auto text = put_text(11, "");
  // This overwrites the NUL that put_text wrote, so no byte of the mapping ends the text. The
  // reader has to stop at kAnnounceTextSize and supply the end itself, since the handler takes a C
  // string.
  std::memset(text->map().data(), 'z', kAnnounceTextSize);
  handle_announcement(settings_, log_, 1, 11);
  EXPECT_EQ(g_text, std::string(kAnnounceTextSize, 'z'));
}

TEST_F(AnnounceTest, TheTextStaysMappedWhenTheProgramAsks) {
  settings_.announce_handler = remember;
  auto text = put_text(12, "kept");
  handle_announcement(settings_, log_, 1, 12);
  // The sender's hold is given up here. The open below can fail only if handling the announcement
  // left no mapping of its own behind.
  text.reset();
  long error = 0;
  EXPECT_FALSE(platform::FileMapping::open(announce_mapping_name(12), &error));

  // With this switch off the mapping made while handling stays, so the name can still be opened
  // after the sender has let go.
  settings_.unmap_announcement = false;
  text = put_text(13, "kept");
  handle_announcement(settings_, log_, 1, 13);
  text.reset();
  EXPECT_TRUE(platform::FileMapping::open(announce_mapping_name(13), &error));
}

}  // namespace
