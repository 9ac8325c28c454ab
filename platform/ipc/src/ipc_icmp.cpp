// ICMP echo over SOCK_DGRAM/IPPROTO_ICMP sockets: the kernel fills in the identifier and the
// checksum and hands back only our replies; ICMP errors come through the error queue (IP_RECVERR).
#include "platform/icmp.h"

#include <time.h>

#include <linux/errqueue.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/win_errors.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

uint32_t status_of_icmp_error(uint8_t type, uint8_t code) {
  if (type == ICMP_DEST_UNREACH) {
    switch (code) {
      case ICMP_NET_UNREACH:
        return win::IP_DEST_NET_UNREACHABLE;
      case ICMP_PROT_UNREACH:
        return win::IP_DEST_PROT_UNREACHABLE;
      case ICMP_PORT_UNREACH:
        return win::IP_DEST_PORT_UNREACHABLE;
      default:
        return win::IP_DEST_HOST_UNREACHABLE;
    }
  }
  if (type == ICMP_TIME_EXCEEDED) return win::IP_TTL_EXPIRED_TRANSIT;
  return win::IP_GENERAL_FAILURE;
}

uint32_t status_of_send_error(int error) {
  switch (error) {
    case ENETUNREACH:
      return win::IP_DEST_NET_UNREACHABLE;
    case EHOSTUNREACH:
      return win::IP_DEST_HOST_UNREACHABLE;
    default:
      return win::IP_GENERAL_FAILURE;
  }
}

uint32_t elapsed_ms(Clock::time_point since) {
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count());
}

// An ICMP error that a router sent about our request; false when the queue held something else.
bool read_error_queue(int fd, Clock::time_point sent, IcmpEchoReply* reply) {
  char data[64];
  char control[512];
  iovec io{data, sizeof data};
  sockaddr_in from{};
  msghdr message{};
  message.msg_name = &from;
  message.msg_namelen = sizeof from;
  message.msg_iov = &io;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  if (recvmsg(fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) return false;
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR) continue;
    sock_extended_err error;
    std::memcpy(&error, CMSG_DATA(c), sizeof error);
    if (error.ee_origin != SO_EE_ORIGIN_ICMP) continue;
    sockaddr_in offender;
    std::memcpy(&offender, SO_EE_OFFENDER(reinterpret_cast<sock_extended_err*>(CMSG_DATA(c))), sizeof offender);
    *reply = IcmpEchoReply{offender.sin_addr.s_addr, status_of_icmp_error(error.ee_type, error.ee_code),
                           elapsed_ms(sent)};
    return true;
  }
  return false;
}

}  // namespace

IcmpSocket& IcmpSocket::operator=(IcmpSocket&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = other.fd_;
    sequence_ = other.sequence_;
    other.fd_ = -1;
  }
  return *this;
}

uint32_t IcmpSocket::open() {
  close();
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd < 0) return win_error_from_errno(errno);
  int on = 1;
  if (setsockopt(fd, SOL_IP, IP_RECVERR, &on, sizeof on) != 0) {
    uint32_t error = win_error_from_errno(errno);
    ::close(fd);
    return error;
  }
  fd_ = fd;
  return 0;
}

void IcmpSocket::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

uint32_t IcmpSocket::send_echo(uint32_t address, std::span<const uint8_t> data, uint32_t timeout_ms,
                               IcmpEchoReply* reply) {
  if (fd_ < 0) return win::ERROR_INVALID_HANDLE;
  *reply = IcmpEchoReply{0, win::IP_REQ_TIMED_OUT, 0};
  const uint16_t sequence = ++sequence_;
  std::vector<uint8_t> request(sizeof(icmphdr) + data.size());
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.sequence = htons(sequence);
  std::memcpy(request.data(), &header, sizeof header);
  if (!data.empty()) std::memcpy(request.data() + sizeof header, data.data(), data.size());
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = address;
  const auto sent = Clock::now();
  if (sendto(fd_, request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
    return status_of_send_error(errno);
  }
  const auto deadline = sent + std::chrono::milliseconds(timeout_ms);
  std::vector<uint8_t> answer(sizeof(icmphdr) + data.size() + 64);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left < 0) left = 0;
    pollfd poll_fd{fd_, POLLIN, 0};
    int ready = poll(&poll_fd, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return win_error_from_errno(errno);
    if (ready == 0) return win::IP_REQ_TIMED_OUT;
    if ((poll_fd.revents & POLLERR) && read_error_queue(fd_, sent, reply)) return 0;
    sockaddr_in from{};
    socklen_t from_length = sizeof from;
    ssize_t n = recvfrom(fd_, answer.data(), answer.size(), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from),
                         &from_length);
    if (n < static_cast<ssize_t>(sizeof(icmphdr))) continue;
    icmphdr got;
    std::memcpy(&got, answer.data(), sizeof got);
    // A late answer to an earlier request is not this one's.
    if (got.type != ICMP_ECHOREPLY || ntohs(got.un.echo.sequence) != sequence) continue;
    *reply = IcmpEchoReply{from.sin_addr.s_addr, win::IP_SUCCESS, elapsed_ms(sent)};
    return 0;
  }
}

}  // namespace platform
