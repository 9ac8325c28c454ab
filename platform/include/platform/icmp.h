// ICMP echo ("ping") over the system's unprivileged echo sockets.
//
// Many systems allow those sockets to no group at all (net.ipv4.ping_group_range); open() then
// fails with ERROR_ACCESS_DENIED and callers decide what an unusable ICMP means. Statuses and
// errors are the IP_* and ERROR_* numbers of win_errors.h.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

struct IcmpEchoReply {
  uint32_t address;        // who answered, network byte order
  uint32_t status;         // IP_SUCCESS, or the ICMP error a router sent (IP_DEST_HOST_UNREACHABLE, ...)
  uint32_t round_trip_ms;
};

class IcmpSocket {
 public:
  IcmpSocket() = default;
  ~IcmpSocket() { close(); }
  IcmpSocket(IcmpSocket&& other) noexcept : fd_(other.fd_), sequence_(other.sequence_) { other.fd_ = -1; }
  IcmpSocket& operator=(IcmpSocket&& other) noexcept;
  IcmpSocket(const IcmpSocket&) = delete;
  IcmpSocket& operator=(const IcmpSocket&) = delete;

  // 0, or the error (ERROR_ACCESS_DENIED when echo sockets are not allowed to us).
  [[nodiscard]] uint32_t open();
  bool is_open() const { return fd_ >= 0; }
  void close();

  // Sends one echo request carrying `data` to `address` (network byte order) and waits up to
  // timeout_ms for its answer: 0 with *reply filled, IP_REQ_TIMED_OUT when nothing came, or an
  // error (IP_DEST_NET_UNREACHABLE when there is no route at all).
  [[nodiscard]] uint32_t send_echo(uint32_t address, std::span<const uint8_t> data, uint32_t timeout_ms,
                                   IcmpEchoReply* reply);

 private:
  int fd_ = -1;
  uint16_t sequence_ = 0;
};

}  // namespace platform
