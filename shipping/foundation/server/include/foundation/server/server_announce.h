// Announcements to the servers of one machine: a window message numbered by the global atom
// "KESMOOR_ANNOUNCE", whose first parameter is the announcement kind and whose second, n, names
// the shared memory "KESMOOR_ANNOUNCE<n>" (2049 bytes) that holds the text (none when n is 0).
//
// Every server receives them on a datagram socket of its own in the pipe directory,
// ".announce-<pid>"; a sender puts the text in the shared memory and sends each such socket one
// AnnounceDatagram. The receiver hands datagrams carrying its atom to the server's window as the
// message, so that they are handled on the window's thread as the window's other messages are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace platform {
class FileMapping;
}

namespace foundation {

class ServerLog;
class ServerSettings;

inline constexpr char kAnnounceAtomName[] = "KESMOOR_ANNOUNCE";
inline constexpr size_t kAnnounceTextSize = 2049;
inline constexpr int16_t kAnnounceCloseServers = 3;  // close within the seconds of the text
inline constexpr char kAnnounceSocketPrefix[] = ".announce-";

// The datagram: three 32-bit fields, little-endian.
struct AnnounceDatagram {
  uint32_t message;  // the atom's number
  uint32_t kind;
  uint32_t number;   // n
};
static_assert(sizeof(AnnounceDatagram) == 12);

// "KESMOOR_ANNOUNCE<n>".
std::string announce_mapping_name(uint32_t number);
// The socket of this process (pid) in the pipe directory.
std::string announce_socket_path(long pid);

class AnnouncementReceiver {
 public:
  using Deliver = std::function<void(uint32_t kind, uint32_t number)>;

  AnnouncementReceiver() = default;
  // Stops receiving and removes the socket.
  ~AnnouncementReceiver();
  AnnouncementReceiver(const AnnouncementReceiver&) = delete;
  AnnouncementReceiver& operator=(const AnnouncementReceiver&) = delete;

  // Binds this process's socket (making the pipe directory when missing) and calls deliver on a
  // thread of its own for every datagram of 12 bytes whose message is `message`; others are
  // dropped. 0 or the errno of the failure.
  [[nodiscard]] int start(uint32_t message, Deliver deliver);
  void stop();

 private:
  int socket_ = -1;
  int wake_[2] = {-1, -1};
  std::string path_;
  std::thread thread_;
};

// What the log window does with the message: opens the text (when n is not 0), calls the
// program's announcement handler, and for kind 3 takes the text's seconds as the auto-close
// value and logs "Auto-Close" (with " within %d second(s)" for seconds above 0). The text's
// mapping is closed afterwards unless the program asked to keep it.
void handle_announcement(ServerSettings& settings, ServerLog& log, int16_t kind, uint32_t number);

}  // namespace foundation
