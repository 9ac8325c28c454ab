// Opening a port: the printer or the device behind its name, and the line settings read from the
// client's settings object in their fixed order, each checked as it is read.
#include "port.h"

#include <errno.h>

#include "platform/com/error_info.h"
#include "port_names.h"

namespace device {

using namespace platform::com;
using platform::serial::LineSettings;

namespace {

constexpr unsigned kFileNotFound = 2;

// Reads one setting; false (with the error left) when the get fails.
template <typename Value>
bool read_setting(IKMRPortSettings* settings, HRESULT (IKMRPortSettings::*get)(Value*), Value* value,
                  const char* failure, HRESULT* hr) {
  *hr = settings == nullptr ? E_POINTER : (settings->*get)(value);
  if (FAILED(*hr)) {
    *hr = device_error(*hr, failure);
    return false;
  }
  return true;
}

bool baud_of(LONG value, uint32_t* baud) {
  static constexpr uint32_t kRates[] = {110, 150, 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
  for (int bit = 0; bit < 12; ++bit) {
    if (value == (1 << bit)) {
      *baud = kRates[bit];
      return true;
    }
  }
  return false;
}

bool parity_of(LONG value, platform::serial::Parity* parity) {
  using platform::serial::Parity;
  switch (value) {
    case ParityNone: *parity = Parity::none; return true;
    case ParityEven: *parity = Parity::even; return true;
    case ParityOdd: *parity = Parity::odd; return true;
    case ParityMark: *parity = Parity::mark; return true;
    case ParitySpace: *parity = Parity::space; return true;
    default: return false;
  }
}

// The counts 5 to 8, and the type library's own values (Data5 1, Data6 2, Data7 4; Data8 is 8).
bool data_bits_of(LONG value, int* bits) {
  switch (value) {
    case 5: case 6: case 7: case 8: *bits = static_cast<int>(value); return true;
    case Data5: *bits = 5; return true;
    case Data6: *bits = 6; return true;
    case Data7: *bits = 7; return true;
    default: return false;
  }
}

bool stop_bits_of(LONG value, platform::serial::StopBits* stop) {
  using platform::serial::StopBits;
  switch (value) {
    case Stop1: *stop = StopBits::one; return true;
    case Stop15: *stop = StopBits::one_and_half; return true;
    case Stop2: *stop = StopBits::two; return true;
    default: return false;
  }
}

platform::serial::Line line_of(LONG value, LONG off, LONG on, platform::serial::Line otherwise) {
  if (value & off) return platform::serial::Line::off;
  if (value & on) return platform::serial::Line::on;
  return otherwise;
}

HRESULT invalid(const char* text) { return device_error(DISP_E_EXCEPTION, text); }

}  // namespace

HRESULT device_error(HRESULT code, const char* text) {
  return report_error(code, "KMRCOMDevice.KMRDeviceIO.1", IID_IKMRDeviceIO, text);
}

unsigned char Port::read_mask() const {
  int bits = 8;
  if (line_applied && !data_bits_of(recorded.data_bits, &bits)) bits = 8;
  return static_cast<unsigned char>((1u << bits) - 1);
}

void Port::close() {
  serial.close();
  printer.close();
  sink.reset();
}

HRESULT open_printer(Port& port) {
  uint32_t error = 0;
  if (!port.printer.open(port.name, &error)) return device_error(system_result(error), "Unable to open specified printer.");
  return S_OK;
}

HRESULT open_device(Port& port, IKMRPortSettings* settings) {
  const auto path = port_path(port.name);
  if (!path) return device_error(system_result(kFileNotFound), "Unable to open specified port.");
  if (!port.serial.open(*path)) return device_error(system_result(static_cast<unsigned>(errno)), "Unable to open specified port.");
  if (!port.serial.is_terminal()) return S_OK;  // a file takes no line state and no time-outs

  PortValues& v = port.recorded;
  LineSettings line;
  HRESULT hr = S_OK;
  if (!read_setting(settings, &IKMRPortSettings::get_BaudRate, &v.baud_rate, "Unable to get baud rate.", &hr)) return hr;
  if (!baud_of(v.baud_rate, &line.baud)) return invalid("Invalid baud rate.");
  if (!read_setting(settings, &IKMRPortSettings::get_Parity, &v.parity, "Unable to get parity.", &hr)) return hr;
  if (!parity_of(v.parity, &line.parity)) return invalid("Invalid parity.");
  if (!read_setting(settings, &IKMRPortSettings::get_DataBits, &v.data_bits, "Unable to get data bits.", &hr)) return hr;
  if (!data_bits_of(v.data_bits, &line.data_bits)) return invalid("Invalid data bits.");
  if (!read_setting(settings, &IKMRPortSettings::get_StopBits, &v.stop_bits, "Unable to get stop bits.", &hr)) return hr;
  if (!stop_bits_of(v.stop_bits, &line.stop_bits)) return invalid("Invalid stop bits.");
  if (!read_setting(settings, &IKMRPortSettings::get_CTS, &v.cts, "Unable to get cts setting.", &hr)) return hr;
  // DSR out-flow has no termios counterpart: recorded, not applied.
  if (!read_setting(settings, &IKMRPortSettings::get_DSR, &v.dsr, "Unable to get dsr setting.", &hr)) return hr;
  if (!read_setting(settings, &IKMRPortSettings::get_DTR, &v.dtr, "Unable to get dtr setting.", &hr)) return hr;
  if (!read_setting(settings, &IKMRPortSettings::get_RTS, &v.rts, "Unable to get rts setting.", &hr)) return hr;
  if (!read_setting(settings, &IKMRPortSettings::get_SoftHSXmit, &v.soft_xmit, "Unable to get soft hs setting.", &hr) ||
      !read_setting(settings, &IKMRPortSettings::get_SoftHSRecv, &v.soft_recv, "Unable to get soft hs setting.", &hr)) {
    return hr;
  }
  if (!read_setting(settings, &IKMRPortSettings::get_XONChar, &v.xon, "Unable to get xon char setting.", &hr)) return hr;
  if (!read_setting(settings, &IKMRPortSettings::get_XOFFChar, &v.xoff, "Unable to get xoff char setting.", &hr)) return hr;
  line.hardware_flow = (v.cts & CTSOn) != 0 || ((v.rts & (RTSOff | RTSOn)) == 0 && (v.rts & RTSHandshake) != 0);
  line.dtr = line_of(v.dtr, DTROff, DTROn, platform::serial::Line::keep);  // the DTR handshake: not applied
  line.rts = line_of(v.rts, RTSOff, RTSOn, platform::serial::Line::keep);
  line.xon_output = (v.soft_xmit & SoftHSOn) != 0;
  line.xon_input = (v.soft_recv & SoftHSOn) != 0;
  line.xon_char = static_cast<uint8_t>(v.xon & 0xFF);
  line.xoff_char = static_cast<uint8_t>(v.xoff & 0xFF);
  if (!port.serial.apply(line)) return device_error(system_result(static_cast<unsigned>(errno)), "Unable to set port settings.");
  port.line_applied = true;

  if (!read_setting(settings, &IKMRPortSettings::get_WriteTimeout, &v.write_timeout,
                    "Unable to get write timeout setting.", &hr) ||
      !read_setting(settings, &IKMRPortSettings::get_ReadTimeout, &v.read_timeout,
                    "Unable to get read timeout setting.", &hr)) {
    return hr;
  }
  if (v.write_timeout < 0 || v.read_timeout < 0) {
    return device_error(system_result(static_cast<unsigned>(EINVAL)), "Unable to set port timeouts.");
  }
  port.timeouts_applied = true;
  return S_OK;
}

}  // namespace device
