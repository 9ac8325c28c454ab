// Serial ports over termios: a device opened by path, its line set up from settings (speed,
// parity, data and stop bits, hardware and software flow control, the RTS and DTR lines), and
// reads, writes, queue counts, purges and breaks as the port objects need them.
//
// A descriptor that is not a terminal (a plain file standing in for a device) takes no line
// set-up and reads and writes as a file. Failures give false with errno set.
#pragma once

#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::serial {

enum class Parity { none, odd, even, mark, space };
enum class StopBits { one, one_and_half, two };
// A modem line left as it is, dropped or raised.
enum class Line { keep, off, on };

struct LineSettings {
  uint32_t baud = 9600;
  Parity parity = Parity::none;
  int data_bits = 8;  // 5 to 8
  StopBits stop_bits = StopBits::one;
  bool hardware_flow = false;  // RTS/CTS
  bool xon_output = false;     // honour XON/XOFF from the other end
  bool xon_input = false;      // send XON/XOFF
  uint8_t xon_char = 17;
  uint8_t xoff_char = 19;
  Line rts = Line::keep;
  Line dtr = Line::keep;
};

class SerialPort {
 public:
  SerialPort() = default;
  ~SerialPort() { close(); }
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Opens an existing device or file for reading and writing; never creates one, never follows
  // a symbolic link in the last part of the path, never becomes the controlling terminal.
  [[nodiscard]] bool open(const std::string& path);
  void close();
  bool is_open() const { return fd_ >= 0; }
  bool is_terminal() const { return terminal_; }
  int fd() const { return fd_; }

  // Raw mode with these settings (EINVAL for a speed termios lacks, data bits outside 5 to 8,
  // or one and a half stop bits with other than 5 data bits).
  [[nodiscard]] bool apply(const LineSettings& settings);

  // Writes all bytes, waiting for room until timeout_ms has passed (0: no wait); *written tells
  // how many went out.
  [[nodiscard]] bool write(const void* data, size_t size, int timeout_ms, size_t* written);
  // Reads up to size bytes, returning as soon as any are there or when timeout_ms has passed
  // (*got 0); a file at its end gives 0 at once.
  [[nodiscard]] bool read(void* data, size_t size, int timeout_ms, size_t* got);
  // Waits until a byte can be read or timeout_ms has passed; true when one can.
  [[nodiscard]] bool wait_readable(int timeout_ms);
  // The bytes waiting to be read.
  [[nodiscard]] bool queued(uint32_t* count) const;
  [[nodiscard]] bool purge_input();
  [[nodiscard]] bool purge_output();
  // Holds the line in the break state for 10 milliseconds.
  [[nodiscard]] bool send_break();

 private:
  int fd_ = -1;
  bool terminal_ = false;
};

// The termios speed of a rate, or false for one it lacks.
[[nodiscard]] bool speed_of(uint32_t baud, speed_t* speed);
// Turns t (as the device reported it) into raw mode with these settings; false with EINVAL for
// settings termios cannot hold. The modem lines are not part of it.
[[nodiscard]] bool line_termios(const LineSettings& settings, termios* t);

}  // namespace platform::serial
