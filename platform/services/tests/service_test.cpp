// The service dispatcher: stop signals as stop controls on the dispatcher's thread, a stop that
// waits until the service accepts it, the signals' handling put back, and a real service process
// telling a service manager's socket its statuses and stopping on SIGTERM.
#include "platform/service.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "named_object_test_support.h"
#include "platform/sync.h"
#include "platform/winerror.h"

namespace {

using namespace platform;
using named_object_test::spawn;
using named_object_test::wait_child;

ServiceStatus status_of(uint32_t state, uint32_t accepted, uint32_t wait_hint = 0) {
  return ServiceStatus{SERVICE_WIN32_OWN_PROCESS | SERVICE_WIN32_SHARE_PROCESS, state, accepted, 0, 0, 0, wait_hint};
}

constexpr uint32_t kStopAndShutdown = SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN;

TEST(Service, StopSignalsBecomeStopControlsOnTheDispatchersThread) {
  for (int signal_number : {SIGTERM, SIGINT}) {
    std::vector<uint32_t> controls;
    std::thread::id control_thread;
    std::string argument;
    int argument_count = 0;
    bool stopped_in_time = false;
    bool ran = start_service_dispatcher("PKGQUOTE", [&](int argc, char** argv) {
      argument_count = argc;
      argument = argv[0];
      Event stop(true, false);
      ServiceStatusHandle* handle = register_service_control_handler("PKGQUOTE", [&](uint32_t control) {
        controls.push_back(control);
        control_thread = std::this_thread::get_id();
        stop.set();
      });
      ASSERT_NE(handle, nullptr);
      ASSERT_TRUE(set_service_status(handle, status_of(SERVICE_START_PENDING, kStopAndShutdown, 5000)));
      ASSERT_TRUE(set_service_status(handle, status_of(SERVICE_RUNNING, kStopAndShutdown)));
      ::kill(::getpid(), signal_number);
      stopped_in_time = stop.wait(5000) == WAIT_OBJECT_0;
      EXPECT_TRUE(set_service_status(handle, status_of(SERVICE_STOPPED, 0)));
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(argument_count, 1);
    EXPECT_EQ(argument, "PKGQUOTE");
    EXPECT_TRUE(stopped_in_time) << signal_number;
    EXPECT_EQ(controls, std::vector<uint32_t>{SERVICE_CONTROL_STOP}) << signal_number;
    EXPECT_EQ(control_thread, std::this_thread::get_id());
  }
}

TEST(Service, AStopWaitsUntilTheServiceAcceptsIt) {
  std::atomic<int> stops{0};
  int stops_before_accepting = -1;
  bool stopped_in_time = false;
  const bool ran = start_service_dispatcher("PKGQUOTE", [&](int, char**) {
    Event stop(true, false);
    ::kill(::getpid(), SIGTERM);  // before any handler
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ServiceStatusHandle* handle = register_service_control_handler("PKGQUOTE", [&](uint32_t) {
      ++stops;
      stop.set();
    });
    EXPECT_TRUE(set_service_status(handle, status_of(SERVICE_START_PENDING, 0, 120000)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stops_before_accepting = stops.load();
    EXPECT_TRUE(set_service_status(handle, status_of(SERVICE_START_PENDING, kStopAndShutdown, 120000)));
    stopped_in_time = stop.wait(5000) == WAIT_OBJECT_0;
    EXPECT_TRUE(set_service_status(handle, status_of(SERVICE_STOPPED, 0)));
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(stops_before_accepting, 0);
  EXPECT_TRUE(stopped_in_time);
  EXPECT_EQ(stops.load(), 1);
}

TEST(Service, RefusesWhatDoesNotFitAndPutsTheSignalsBack) {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction saved = {};
  ::sigaction(SIGTERM, &ignore, &saved);

  bool second_dispatcher = true;
  bool other_name_refused = false;
  bool bad_state = true;
  EXPECT_EQ(register_service_control_handler("PKGQUOTE", [](uint32_t) {}), nullptr);  // none runs
  EXPECT_TRUE(start_service_dispatcher("PKGQUOTE", [&](int, char**) {
    second_dispatcher = start_service_dispatcher("EXPQUOTE", [](int, char**) {});
    other_name_refused = register_service_control_handler("EXPQUOTE", [](uint32_t) {}) == nullptr;
    ServiceStatusHandle* handle = register_service_control_handler("PKGQUOTE", [](uint32_t) {});
    bad_state = set_service_status(handle, status_of(9, 0));
  }));
  EXPECT_FALSE(second_dispatcher);
  EXPECT_TRUE(other_name_refused);
  EXPECT_FALSE(bad_state);
  EXPECT_FALSE(set_service_status(nullptr, status_of(SERVICE_RUNNING, 0)));

  struct sigaction after = {};
  ::sigaction(SIGTERM, &saved, &after);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
}

// A service manager's notification socket in a directory of the test's own.
class ManagerSocket {
 public:
  ManagerSocket() {
    char directory[] = "/tmp/service-test-XXXXXX";
    directory_ = ::mkdtemp(directory) ? directory : "";
    path_ = directory_ + "/notify";
    fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    struct sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    struct timeval limit = {10, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  }
  ~ManagerSocket() {
    ::close(fd_);
    ::unlink(path_.c_str());
    ::rmdir(directory_.c_str());
  }
  bool bound() const { return bound_; }
  const std::string& path() const { return path_; }
  // The next notification, empty when none came within 10 s.
  std::string receive() {
    char text[512];
    ssize_t got = ::recv(fd_, text, sizeof text, 0);
    return got > 0 ? std::string(text, static_cast<size_t>(got)) : std::string();
  }

 private:
  std::string directory_;
  std::string path_;
  int fd_;
  bool bound_ = false;
};

TEST(Service, AServiceProcessTellsTheManagerAndStopsOnSigterm) {
  ManagerSocket manager;
  ASSERT_TRUE(manager.bound());
  pid_t child = spawn([&] {
    ::setenv("NOTIFY_SOCKET", manager.path().c_str(), 1);
    bool ran = start_service_dispatcher("PKGQUOTE", [](int, char**) {
      Event stop(true, false);
      ServiceStatusHandle* handle = register_service_control_handler("PKGQUOTE", [&](uint32_t control) {
        if (control == SERVICE_CONTROL_STOP) stop.set();
      });
      EXPECT_TRUE(set_service_status(handle, status_of(SERVICE_START_PENDING, kStopAndShutdown, 120000)));
      EXPECT_TRUE(set_service_status(handle, status_of(SERVICE_RUNNING, kStopAndShutdown)));
      EXPECT_EQ(stop.wait(INFINITE), WAIT_OBJECT_0);
      EXPECT_TRUE(set_service_status(handle, status_of(SERVICE_STOP_PENDING, 0)));
      ServiceStatus stopped = status_of(SERVICE_STOPPED, 0);
      stopped.win32_exit_code = ERROR_SERVICE_SPECIFIC_ERROR;
      stopped.service_specific_exit_code = 5;
      EXPECT_TRUE(set_service_status(handle, stopped));
    });
    return ran ? 0 : 10;
  });
  EXPECT_EQ(manager.receive(), "STATUS=Starting\nEXTEND_TIMEOUT_USEC=120000000");
  EXPECT_EQ(manager.receive(), "READY=1\nSTATUS=Running");
  ::kill(child, SIGTERM);
  EXPECT_EQ(manager.receive(), "STOPPING=1\nSTATUS=Stopping");
  EXPECT_EQ(manager.receive(), "STOPPING=1\nSTATUS=Stopped with code 5");
  EXPECT_EQ(wait_child(child), 0);
}

}  // namespace
