// SerialPort over termios, poll and the modem-control ioctls.
#include "platform/serial.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/os.h"

namespace platform::serial {
namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool wait_for(int fd, short events, int timeout_ms) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = ::poll(&p, 1, timeout_ms);
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

bool set_line(int fd, Line line, int bit) {
  if (line == Line::keep) return true;
  return ::ioctl(fd, line == Line::on ? TIOCMBIS : TIOCMBIC, &bit) == 0;
}

}  // namespace

bool speed_of(uint32_t baud, speed_t* speed) {
  struct Rate {
    uint32_t baud;
    speed_t speed;
  };
  static constexpr Rate kRates[] = {{110, B110},     {150, B150},     {300, B300},       {600, B600},
                                    {1200, B1200},   {2400, B2400},   {4800, B4800},     {9600, B9600},
                                    {19200, B19200}, {38400, B38400}, {57600, B57600},   {115200, B115200}};
  for (const Rate& r : kRates) {
    if (r.baud == baud) {
      *speed = r.speed;
      return true;
    }
  }
  return false;
}

bool SerialPort::open(const std::string& path) {
  close();
  // Non-blocking, so that a line without carrier cannot hold the open; waits go through poll.
  fd_ = os().open(path.c_str(), O_RDWR | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd_ < 0) return false;
  terminal_ = ::isatty(fd_) == 1;
  return true;
}

void SerialPort::close() {
  if (fd_ >= 0) os().close(fd_);
  fd_ = -1;
  terminal_ = false;
}

bool line_termios(const LineSettings& s, termios* t) {
  speed_t speed = B0;
  if (!speed_of(s.baud, &speed) || s.data_bits < 5 || s.data_bits > 8 ||
      (s.stop_bits == StopBits::one_and_half && s.data_bits != 5)) {
    errno = EINVAL;
    return false;
  }
  ::cfmakeraw(t);
  ::cfsetispeed(t, speed);
  ::cfsetospeed(t, speed);
  t->c_cflag |= CREAD | CLOCAL;
  t->c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  t->c_cflag |= kSizes[s.data_bits - 5];
  switch (s.parity) {
    case Parity::none: break;
    case Parity::even: t->c_cflag |= PARENB; break;
    case Parity::odd: t->c_cflag |= PARENB | PARODD; break;
    case Parity::mark: t->c_cflag |= PARENB | CMSPAR | PARODD; break;
    case Parity::space: t->c_cflag |= PARENB | CMSPAR; break;
  }
  // Termios has one stop-bit choice: two, which is one and a half with five data bits.
  if (s.stop_bits != StopBits::one) t->c_cflag |= CSTOPB;
  if (s.hardware_flow) t->c_cflag |= CRTSCTS;
  t->c_iflag &= ~(IXON | IXOFF | IXANY);
  if (s.xon_output) t->c_iflag |= IXON;
  if (s.xon_input) t->c_iflag |= IXOFF;
  t->c_cc[VSTART] = static_cast<cc_t>(s.xon_char);
  t->c_cc[VSTOP] = static_cast<cc_t>(s.xoff_char);
  t->c_cc[VMIN] = 0;
  t->c_cc[VTIME] = 0;
  return true;
}

bool SerialPort::apply(const LineSettings& s) {
  if (!terminal_) return true;
  termios t{};
  if (::tcgetattr(fd_, &t) != 0 || !line_termios(s, &t)) return false;
  if (::tcsetattr(fd_, TCSANOW, &t) != 0) return false;
  // A pty has no modem lines: it refuses them, which leaves nothing to set.
  for (const auto& [line, bit] : {std::pair{s.rts, TIOCM_RTS}, std::pair{s.dtr, TIOCM_DTR}}) {
    if (!set_line(fd_, line, bit) && errno != ENOTTY && errno != EINVAL) return false;
  }
  return true;
}

bool SerialPort::write(const void* data, size_t size, int timeout_ms, size_t* written) {
  *written = 0;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  const char* bytes = static_cast<const char*>(data);
  while (*written < size) {
    const ssize_t n = os().write(fd_, bytes + *written, size - *written);
    if (n > 0) {
      *written += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    const int left = remaining_ms(deadline);
    if (left == 0 || !wait_for(fd_, POLLOUT, left)) return true;  // timed out: *written tells
  }
  return true;
}

bool SerialPort::read(void* data, size_t size, int timeout_ms, size_t* got) {
  *got = 0;
  for (;;) {
    const ssize_t n = os().read(fd_, data, size);
    if (n >= 0) {
      *got = static_cast<size_t>(n);
      return true;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return false;
    if (timeout_ms <= 0 || !wait_for(fd_, POLLIN, timeout_ms)) return true;
    timeout_ms = 0;  // woken: read what came, without waiting again
  }
}

bool SerialPort::wait_readable(int timeout_ms) { return wait_for(fd_, POLLIN, timeout_ms); }

bool SerialPort::queued(uint32_t* count) const {
  int n = 0;
  if (::ioctl(fd_, FIONREAD, &n) != 0) return false;
  *count = n > 0 ? static_cast<uint32_t>(n) : 0;
  return true;
}

bool SerialPort::purge_input() { return !terminal_ || ::tcflush(fd_, TCIFLUSH) == 0; }

bool SerialPort::purge_output() { return !terminal_ || ::tcflush(fd_, TCOFLUSH) == 0; }

bool SerialPort::send_break() {
  if (!terminal_) return true;
  if (::ioctl(fd_, TIOCSBRK) != 0) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return ::ioctl(fd_, TIOCCBRK) == 0;
}

}  // namespace platform::serial
