// This machine's addresses and ICMP echo, each checked in a network namespace of its own (a
// child process with only the interfaces the test makes), so that the results do not depend on
// the machine. Needs the right to make namespaces (root); skipped otherwise.
#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/if_tun.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ipc_test_support.h"
#include "platform/icmp.h"
#include "platform/local_addresses.h"
#include "platform/win_errors.h"

namespace {

using namespace platform;

// The test bodies run in a forked child and cannot use the test macros there, as a failure
// recorded in the child would never reach the parent. They return text instead, which
// in_own_network carries back through a pipe and expect_ok turns into a pass, a failure or a skip.
// This value marks the skip, so no body may return it as an error text. Inside the child, set_up
// and add_tun build the interfaces before the code under test is called.
constexpr const char* kSkip = "skip";

// Runs body in a child inside a new network namespace; the body returns "" or what went wrong.
std::string in_own_network(const std::function<std::string()>& body) {
  // The pipe has to exist before the fork so that both processes hold its ends.
  int report[2];
  if (pipe(report) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    // unshare moves only the calling process, so the parent keeps its own network.
    std::string result = unshare(CLONE_NEWNET) == 0 ? body() : kSkip;
    ssize_t ignored = write(report[1], result.data(), result.size());
    (void)ignored;
    // _exit leaves out the exit handlers and the flushing of buffers copied from the parent, which
    // would otherwise run or print twice.
    _exit(0);
  }
  // While the parent still held this write end, the read loop below would never see the end of the
  // data.
  close(report[1]);
  std::string result;
  char buffer[256];
  ssize_t n;
  while ((n = read(report[0], buffer, sizeof buffer)) > 0) result.append(buffer, static_cast<size_t>(n));
  close(report[0]);
  waitpid(child, nullptr, 0);
  return result;
}

bool set_up(const char* name) {
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  ifreq request{};
  std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
  // The present flags are read first, so that adding IFF_UP keeps the others as they were.
  bool ok = ioctl(s, SIOCGIFFLAGS, &request) == 0;
  request.ifr_flags |= IFF_UP;
  ok = ok && ioctl(s, SIOCSIFFLAGS, &request) == 0;
  close(s);
  return ok;
}

// A point-to-point tun interface from `address` to `peer`: a peer that never answers.
bool add_tun(const char* name, const char* address, const char* peer) {
  int tun = open("/dev/net/tun", O_RDWR);  // left open: the interface lives with it
  if (tun < 0) return false;
  ifreq request{};
  std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
  // Makes an IP-level interface whose packets carry no extra header. Nothing reads from tun, so
  // what is sent to the peer gets no answer.
  request.ifr_flags = IFF_TUN | IFF_NO_PI;
  if (ioctl(tun, TUNSETIFF, &request) != 0) return false;
  int s = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in in{};
  in.sin_family = AF_INET;
  inet_pton(AF_INET, address, &in.sin_addr);
  // The flags, the address and the peer address share one union in ifreq, so each copy replaces
  // the value before it while the name stays. That is why every step has its own ioctl before the
  // next value is written.
  std::memcpy(&request.ifr_addr, &in, sizeof in);
  bool ok = ioctl(s, SIOCSIFADDR, &request) == 0;
  inet_pton(AF_INET, peer, &in.sin_addr);
  std::memcpy(&request.ifr_dstaddr, &in, sizeof in);
  ok = ok && ioctl(s, SIOCSIFDSTADDR, &request) == 0;
  close(s);
  return ok && set_up(name);
}

// range is the lowest and highest group id that may open echo sockets: "0 2147483647" lets in
// group 0 and up, while "1 0" is an empty range and lets in nobody. The setting belongs to the
// network namespace, so the machine's own value is untouched.
bool allow_echo_sockets(const char* range) {
  int fd = open("/proc/sys/net/ipv4/ping_group_range", O_WRONLY);
  if (fd < 0) return false;
  bool ok = write(fd, range, std::strlen(range)) == static_cast<ssize_t>(std::strlen(range));
  close(fd);
  return ok;
}

std::string joined(const std::vector<std::string>& list) {
  std::string text;
  for (const std::string& item : list) text += (text.empty() ? "" : " ") + item;
  return text;
}

// The skip returns from this function only, so a test should have nothing left to do after calling
// it.
void expect_ok(const std::string& result) {
  if (result == kSkip) GTEST_SKIP() << "cannot make a network namespace here";
  EXPECT_EQ(result, "");
}

TEST(LocalAddresses, LoopbackOnlyWhenNothingElseAndOnlyInterfacesThatAreUp) {
  expect_ok(in_own_network([] {
    std::vector<std::string> list;
    // A new namespace starts with lo down, so the list has to be empty at first.
    if (local_ipv4_addresses(&list) != 0 || !list.empty()) return "down loopback listed: " + joined(list);
    // Wrapped in std::string because all returns of a lambda without a declared return type must
    // have the same type.
    if (!set_up("lo")) return std::string("cannot bring lo up");
    if (local_ipv4_addresses(&list) != 0 || joined(list) != "127.0.0.1") return "loopback alone: " + joined(list);
    if (!add_tun("tun7", "10.20.30.40", "10.20.30.41")) return std::string("cannot add tun7");
    if (local_ipv4_addresses(&list) != 0 || joined(list) != "10.20.30.40") return "with tun7: " + joined(list);
    return std::string();
  }));
}

TEST(Icmp, EchoAnswersTimesOutAndFindsNoRoute) {
  expect_ok(in_own_network([] {
    if (!set_up("lo") || !add_tun("tun7", "10.20.30.40", "10.20.30.41")) return std::string("cannot set the network up");
    if (!allow_echo_sockets("0 2147483647")) return std::string("cannot allow echo sockets");
    IcmpSocket icmp;
    if (uint32_t error = icmp.open()) return "open: " + std::to_string(error);
    const std::vector<uint8_t> data(16, 'A');
    IcmpEchoReply reply;
    uint32_t result = icmp.send_echo(htonl(INADDR_LOOPBACK), data, 1000, &reply);
    if (result != 0 || reply.status != win::IP_SUCCESS || reply.address != htonl(INADDR_LOOPBACK)) {
      return "loopback: " + std::to_string(result) + "/" + std::to_string(reply.status);
    }
    // tun7's peer: the request goes out and nothing ever answers.
    in_addr silent;
    inet_pton(AF_INET, "10.20.30.41", &silent);
    auto start = std::chrono::steady_clock::now();
    result = icmp.send_echo(silent.s_addr, data, 200, &reply);
    auto waited = std::chrono::steady_clock::now() - start;
    // The wait is 200 ms; 190 allows for timer rounding, and the upper bound catches a time-out
    // that is ignored.
    if (result != win::IP_REQ_TIMED_OUT || waited < std::chrono::milliseconds(190) ||
        waited > std::chrono::milliseconds(1000)) {
      return "silent: " + std::to_string(result);
    }
    in_addr nowhere;
    // Only lo and tun7 exist here and there is no default route, so the send fails for want of a
    // route instead of timing out.
    inet_pton(AF_INET, "192.0.2.1", &nowhere);
    result = icmp.send_echo(nowhere.s_addr, data, 200, &reply);
    if (result != win::IP_DEST_NET_UNREACHABLE) return "no route: " + std::to_string(result);
    return std::string();
  }));
}

TEST(Icmp, SystemsThatAllowNoEchoSocketsRefuseTheOpen) {
  expect_ok(in_own_network([] {
    if (!allow_echo_sockets("1 0")) return std::string("cannot forbid echo sockets");
    IcmpSocket icmp;
    uint32_t error = icmp.open();
    if (error != win::ERROR_ACCESS_DENIED) return "open: " + std::to_string(error);
    IcmpEchoReply reply;
    // The failed open leaves no socket, and send_echo must say so rather than wait for its
    // time-out.
    if (icmp.send_echo(htonl(INADDR_LOOPBACK), {}, 10, &reply) != win::ERROR_INVALID_HANDLE) {
      return std::string("echo on a closed socket");
    }
    return std::string();
  }));
}

}  // namespace
