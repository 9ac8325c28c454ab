// The local manager's pipe "\pipe\vxm" as the stand-in serves it: framed token lists, REGISTER
// answered with CODE 0, or 335 while the same program of the same machine is registered on
// another open connection, UNREGISTER with CODE 0, anything else with CODE 3.
//
// As a relay it is itself registered with the shipping server (as the manager, program 52) and
// carries its programs' conversation there: each registration goes on to the server, whose
// answer the program gets, and every later request of a registered program is forwarded and
// answered with the server's reply. A program that unregisters or goes is unregistered at the
// server too.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "platform/hosts/frame_link.h"

namespace platform::hosts {

// The connection to the shipping server, one exchange at a time.
class HubRelay {
 public:
  explicit HubRelay(FrameLink link) : link_(std::move(link)) {}
  // The server's reply to the request; nothing once the connection has failed.
  std::optional<std::string> exchange(const std::string& request);

 private:
  std::mutex mutex_;
  FrameLink link_;
};

// Serves until stop is set; 0, or the error of creating the pipe. relay null: answers alone.
int serve_local_manager(const std::atomic<bool>& stop, HubRelay* relay);

}  // namespace platform::hosts
