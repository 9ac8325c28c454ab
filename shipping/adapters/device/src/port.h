// One open port of a device object: a serial device (or a file standing for one) or a printer,
// the settings it was opened with, and the client's sink.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "device/interfaces.h"
#include "platform/com/unknown.h"
#include "platform/print.h"
#include "platform/serial.h"
#include "settings_object.h"

namespace device {

enum class PortKind { device = 1, printer = 2 };

struct Port {
  std::string name;  // compared with exact case
  PortKind kind = PortKind::device;
  platform::serial::SerialPort serial;
  platform::print::Printer printer;
  // Recursive: a sink running on the watcher's thread may call back into the same port.
  std::recursive_mutex lock;
  PortValues recorded;          // what the settings object gave, reported by PortSettings
  bool line_applied = false;    // the line state was set (a terminal)
  bool timeouts_applied = false;
  platform::com::ComPtr<IKMRDeviceNotify> sink;
  bool closing = false;         // unlinked: no member or watcher may use it any more

  // The mask of the bytes read: the port's data bits.
  unsigned char read_mask() const;
  int read_timeout_ms() const { return timeouts_applied ? static_cast<int>(recorded.read_timeout) : 0; }
  int write_timeout_ms() const { return timeouts_applied ? static_cast<int>(recorded.write_timeout) : 0; }
  // Closes what it holds and lets its sink go; called with the port's lock held.
  void close();
};

// Steps of OpenPort after the kind is known: opens the port and applies the settings; on failure
// leaves an error object and gives its code.
[[nodiscard]] platform::com::HRESULT open_printer(Port& port);
[[nodiscard]] platform::com::HRESULT open_device(Port& port, IKMRPortSettings* settings);

// 0x80040000 with the system error in the low 16 bits.
inline platform::com::HRESULT system_result(unsigned code) {
  return static_cast<platform::com::HRESULT>(0x80040000u | (code & 0xFFFFu));
}
platform::com::HRESULT device_error(platform::com::HRESULT code, const char* text);

}  // namespace device
