// KMRDeviceIO's members and its watcher.
#include "device_io_object.h"

#include <errno.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/com/activation.h"
#include "platform/com/ansi.h"
#include "platform/print.h"

namespace device {

using namespace platform::com;

namespace {

// Upper bound on the bytes one ReadPort gathers. A request for 2000000 is cut to 1048576, and
// reaching that count completes the read.
constexpr LONG kReadLimit = 1 << 20;
// The rest between two passes of the watcher, and so roughly how often a sink is told again while
// its input stays unread.
constexpr auto kWatchPause = std::chrono::milliseconds(50);
constexpr HRESULT kOutOfPaper = static_cast<HRESULT>(0x8004001C);
constexpr HRESULT kOffline = static_cast<HRESULT>(0x80040015);

// Gives back a reference the caller must release, or null when nothing was given or the object
// lacks the interface.
template <typename Interface>
Interface* query(IDispatch* given) {
  Interface* wanted = nullptr;
  if (given != nullptr) given->QueryInterface(Interface::iid, reinterpret_cast<void**>(&wanted));
  return wanted;
}

// Late-bound calls come in through this table: each row ties a name and DISPID to its argument
// types, and its lambda unpacks the arguments by position and calls the matching member. Names,
// numbers and types are what callers bind to, so a change here has to keep all three.
const DispatchMember<IKMRDeviceIO> kMembers[] = {
    {"OpenPort", 1, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_DISPATCH)},
     [](IKMRDeviceIO* s, DispatchArgs& a) {
       // adopt takes over the reference that query added, so it is released when the lambda ends.
       // A null settings object is passed on to OpenPort as it is.
       ComPtr<IKMRPortSettings> settings = ComPtr<IKMRPortSettings>::adopt(query<IKMRPortSettings>(a.dispatch(1)));
       return s->OpenPort(a.text(0), settings.get());
     }},
    {"ClosePort", 2, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) { return s->ClosePort(a.text(0)); }},
    {"WritePort", 3, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_BSTR), arg(VT_I4)},
     [](IKMRDeviceIO* s, DispatchArgs& a) { return s->WritePort(a.text(0), a.text(1), a.i4(2)); }},
    {"ReadPort", 4, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_I4), arg(VT_I2)},
     [](IKMRDeviceIO* s, DispatchArgs& a) {
       // The result is made a valid null string before the call, because ReadPort on a printer
       // returns S_OK without touching it.
       a.result()->vt = VT_BSTR;
       a.result()->bstrVal = nullptr;
       return s->ReadPort(a.text(0), a.i4(1), a.i2(2), &a.result()->bstrVal);
     }},
    {"PortSettings", 5, DISPATCH_PROPERTYGET, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) {
       // The result is filled only on success, and the reference that get_PortSettings detached
       // then belongs to it.
       IKMRPortSettings* settings = nullptr;
       const HRESULT hr = s->get_PortSettings(a.text(0), &settings);
       if (SUCCEEDED(hr)) {
         a.result()->vt = VT_DISPATCH;
         a.result()->pdispVal = settings;
       }
       return hr;
     }},
    {"WriteFlush", 6, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) { return s->WriteFlush(a.text(0)); }},
    {"ReadFlush", 7, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) { return s->ReadFlush(a.text(0)); }},
    {"SendBreak", 8, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) { return s->SendBreak(a.text(0)); }},
    {"ReadBufferBytes", 9, DISPATCH_PROPERTYGET, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) {
       a.result()->vt = VT_I4;
       return s->get_ReadBufferBytes(a.text(0), &a.result()->lVal);
     }},
    {"PortType", 10, DISPATCH_PROPERTYGET, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) {
       a.result()->vt = VT_I4;
       return s->get_PortType(a.text(0), &a.result()->lVal);
     }},
    {"StartPortNotify", 11, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_DISPATCH)},
     [](IKMRDeviceIO* s, DispatchArgs& a) {
       // The raw object goes to start_notify, which asks for the sink interface itself and so can
       // report a refusal with its own text. The cast holds because only DeviceIOObject's
       // constructor uses this table.
       return static_cast<DeviceIOObject*>(s)->start_notify(a.text(0), a.dispatch(1));
     }},
    {"StopPortNotify", 12, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) { return s->StopPortNotify(a.text(0)); }},
    {"StartDoc", 13, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) { return s->StartDoc(a.text(0), a.text(1)); }},
    {"EndDoc", 14, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) { return s->EndDoc(a.text(0)); }},
    {"StartPage", 15, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) { return s->StartPage(a.text(0)); }},
    {"EndPage", 16, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](IKMRDeviceIO* s, DispatchArgs& a) { return s->EndPage(a.text(0)); }},
};

HRESULT not_open() { return device_error(DISP_E_EXCEPTION, "Port is not open."); }

// Decides whether OpenPort makes a printer or a device port. Case is ignored here, while find and
// unlink compare the name exactly as it was opened.
bool is_printer_name(const std::string& name) {
  for (const std::string& printer : platform::print::printer_names()) {
    // The sizes must agree first, since std::equal reads as many characters from name as the
    // printer's name has.
    if (printer.size() == name.size() &&
        std::equal(printer.begin(), printer.end(), name.begin(), [](char a, char b) {
          // std::tolower is undefined for negative values, which a plain char above 127 can be.
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return true;
    }
  }
  return false;
}

// Milliseconds left until the deadline, rounded down and never negative: 0.9 ms left gives 0, and
// so does a deadline already past.
int remaining_ms(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

// The thread starts in the constructor's body, when the locks, the list and the stop flag that
// watch() uses are already built.
DeviceIOObject::DeviceIOObject() : DispatchObject(kMembers) { watcher_ = std::thread([this] { watch(); }); }

// Stops the watcher first and closes the ports after, so no pass is running while they go.
DeviceIOObject::~DeviceIOObject() {
  stop_ = true;
  {
    // Taking the lock for a moment closes a gap: the watcher either has yet to test stop_ and will
    // see it set, or is already waiting and gets the notification. Without it the notification
    // could fall between test and wait, and the join would last out the pause.
    std::lock_guard lock(wake_lock_);
  }
  wake_.notify_all();
  watcher_.join();
  // The ports are moved out under the list lock and closed after it is released.
  std::list<PortPtr> left;
  {
    std::lock_guard lock(list_lock_);
    left.swap(ports_);
  }
  for (const PortPtr& port : left) close_unlinked(port);
}

// Looks a port up and returns it locked. The list lock is held until the port's own lock is taken,
// so unlink cannot remove the port in between. The port's lock then stays in found, and the caller
// has the port to itself until found goes out of scope. The order is list first, port second;
// taking the list lock while holding a port's could deadlock.
bool DeviceIOObject::find(const std::string& name, Locked* found) {
  std::lock_guard list(list_lock_);
  for (const PortPtr& port : ports_) {
    if (port->name == name) {
      found->lock = std::unique_lock(port->lock);
      if (port->closing) return false;
      found->port = port;
      return true;
    }
  }
  return false;
}

// Takes the port off the list, or returns null when no port has that name. Waiting for the port's
// lock lets a call in progress finish first. The closing mark is for the watcher, whose pass may
// still hold a pointer to the port.
DeviceIOObject::PortPtr DeviceIOObject::unlink(const std::string& name) {
  std::lock_guard list(list_lock_);
  for (auto it = ports_.begin(); it != ports_.end(); ++it) {
    if ((*it)->name == name) {
      // This copy keeps the port, and the lock held on it, alive once the list's own pointer is
      // erased.
      PortPtr port = *it;
      std::lock_guard entry(port->lock);
      port->closing = true;
      ports_.erase(it);
      return port;
    }
  }
  return nullptr;
}

void DeviceIOObject::close_unlinked(const PortPtr& port) {
  std::lock_guard entry(port->lock);
  port->closing = true;
  port->close();
}

// Opening a name that is already open closes the old port first, so a failed reopening leaves the
// name closed. The settings matter to device ports only.
HRESULT DeviceIOObject::OpenPort(BSTR PortName, IKMRPortSettings* PortSettings) {
  const std::string name = ansi_from_bstr(PortName);
  if (PortPtr old = unlink(name)) close_unlinked(old);
  auto port = std::make_shared<Port>();
  port->name = name;
  port->kind = is_printer_name(name) ? PortKind::printer : PortKind::device;
  const HRESULT hr = port->kind == PortKind::printer ? open_printer(*port) : open_device(*port, PortSettings);
  if (FAILED(hr)) {
    // Releases whatever a failed opening had already acquired; the port never reaches the list.
    port->close();
    return hr;
  }
  // The port is listed only once it is open, so no other call can find it half made, and the list
  // lock is not held during the opening.
  std::lock_guard list(list_lock_);
  ports_.push_front(std::move(port));
  return S_OK;
}

HRESULT DeviceIOObject::ClosePort(BSTR PortName) {
  if (PortPtr port = unlink(ansi_from_bstr(PortName))) close_unlinked(port);
  return S_OK;  // a port that is not open is no error
}

HRESULT DeviceIOObject::WritePort(BSTR PortName, BSTR Data, LONG DataLength) {
  // Returns before the port is looked up, so an empty write succeeds even on a name that is not
  // open.
  if (DataLength <= 0) return S_OK;
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  Port& port = *found.port;
  // Never past the text, whatever length the caller gives.
  const size_t length = std::min<size_t>(static_cast<size_t>(DataLength), SysStringLen(Data));
  // DataLength counts UTF-16 units, not bytes. With a text of 4 units and a DataLength of 10, 4
  // are converted; a null Data has length 0 and gives an empty string.
  const std::string bytes =
      wide_to_ansi(std::u16string_view(reinterpret_cast<const char16_t*>(Data ? Data : u""), length));
  size_t written = 0;
  if (port.kind == PortKind::printer) {
    uint32_t error = 0;
    if (!port.printer.write(bytes.data(), bytes.size(), &error)) {
      // These two conditions have result codes of their own, so a caller can tell them from other
      // printer errors.
      if (error == platform::print::kPrinterOutOfPaper) return device_error(kOutOfPaper, "Printer is out of paper.");
      if (error == platform::print::kPrinterOffline) return device_error(kOffline, "Printer is offline.");
      return device_error(system_result(error), "Error writing to device.");
    }
    written = bytes.size();
  } else if (!port.serial.write(bytes.data(), bytes.size(), port.write_timeout_ms(), &written)) {
    return device_error(system_result(static_cast<unsigned>(errno)), "Error writing to device.");
  }
  // A short write without a system error means the time-out passed. If 6 of 10 bytes went out, the
  // caller gets this error although those 6 are already sent.
  if (written < length) return device_error(DISP_E_EXCEPTION, "Timeout writing to device.");
  return S_OK;
}

// Reads up to length bytes, or up to a stop character when stop is not 0. One deadline covers the
// whole read, so bytes that trickle in do not extend it. The caller must hold the port's lock.
HRESULT DeviceIOObject::read_device(Port& port, LONG length, SHORT stop, std::string* bytes) {
  // Every byte is masked before it is stored or compared. With a mask of 0x7F, an incoming 0x8D
  // becomes 0x0D and matches a stop character of 13.
  const unsigned char mask = port.read_mask();
  const size_t wanted = static_cast<size_t>(std::clamp<LONG>(length, 0, kReadLimit));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(port.read_timeout_ms());
  bool complete = false;
  bytes->reserve(wanted);
  if (stop == 0) {
    char buffer[4096];
    // Each turn asks for no more than is still missing: 10000 bytes are requested as 4096, 4096
    // and 1808 when each read is filled.
    while (bytes->size() < wanted) {
      size_t got = 0;
      if (!port.serial.read(buffer, std::min(sizeof buffer, wanted - bytes->size()), remaining_ms(deadline), &got)) {
        return device_error(system_result(static_cast<unsigned>(errno)), "Error reading from device.");
      }
      if (got == 0) break;  // the time-out passed, or the end of a file
      for (size_t i = 0; i < got; ++i) bytes->push_back(static_cast<char>(static_cast<unsigned char>(buffer[i]) & mask));
    }
    complete = bytes->size() == wanted;
  } else {
    // Only the low byte of the stop character counts: 0x010D stops at 0x0D.
    const unsigned char stop_byte = static_cast<unsigned char>(stop & 0xFF);
    while (!complete && bytes->size() < wanted) {
      uint32_t queued = 0;
      if (!port.serial.queued(&queued)) {
        return device_error(system_result(static_cast<unsigned>(errno)), "Error reading from device.");
      }
      if (queued == 0) {
        if (!port.serial.is_terminal()) break;  // a file has nothing more to give
        // Sleep in poll until the first byte or the deadline, never spinning.
        if (!port.serial.wait_readable(remaining_ms(deadline)) || !port.serial.queued(&queued) || queued == 0) break;
      }
      // One byte at a time, so whatever follows the stop character stays queued for the next read.
      // These bytes have already arrived, hence the time-out of 0.
      for (uint32_t i = 0; i < queued && bytes->size() < wanted && !complete; ++i) {
        unsigned char byte = 0;
        size_t got = 0;
        if (!port.serial.read(&byte, 1, 0, &got)) {
          return device_error(system_result(static_cast<unsigned>(errno)), "Error reading from device.");
        }
        if (got == 0) break;
        byte &= mask;
        bytes->push_back(static_cast<char>(byte));
        // The stop character has been stored by now, so it is the last byte of the result.
        complete = byte == stop_byte;
      }
    }
    // Reaching the wanted count also completes the read, even if the stop character never came.
    complete = complete || bytes->size() == wanted;
  }
  // ReadPort hands on no text after this error, not even the bytes gathered so far.
  if (!complete) return device_error(DISP_E_EXCEPTION, "Timeout reading from device.");
  return S_OK;
}

HRESULT DeviceIOObject::ReadPort(BSTR PortName, LONG DataLength, SHORT StopChar, BSTR* Data) {
  if (Data == nullptr) return E_POINTER;
  // Nothing was asked for: the answer is a null string, which BSTR users treat as empty, and the
  // port is not even looked up.
  if (DataLength <= 0 && StopChar == 0) {
    *Data = nullptr;
    return S_OK;
  }
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  if (found.port->kind == PortKind::printer) return S_OK;  // Data untouched
  std::string bytes;
  if (const HRESULT hr = read_device(*found.port, DataLength, StopChar, &bytes); FAILED(hr)) return hr;
  *Data = bstr_from_ansi(bytes);
  return *Data ? S_OK : E_OUTOFMEMORY;
}

// Hands out a new settings object filled from the values recorded on the port. It is a copy, so
// changing it does not alter the open port.
HRESULT DeviceIOObject::get_PortSettings(BSTR PortName, IKMRPortSettings** PortSettings) {
  if (PortSettings == nullptr) return E_POINTER;
  *PortSettings = nullptr;
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  ComPtr<IKMRPortSettings> settings;
  const HRESULT made =
      CoCreateInstance(CLSID_KMRPortSettings, nullptr, CLSCTX_SERVER, IID_IKMRPortSettings, settings.put_void());
  if (FAILED(made)) return device_error(made, "Unable to create port settings.");
  // The reference is good as long as found holds the port and its lock, which is until the method
  // returns.
  const PortValues& v = found.port->recorded;
  settings->put_BaudRate(v.baud_rate);
  settings->put_Parity(v.parity);
  settings->put_DataBits(v.data_bits);
  settings->put_StopBits(v.stop_bits);
  settings->put_SoftHSXmit(v.soft_xmit);
  settings->put_SoftHSRecv(v.soft_recv);
  settings->put_XONChar(v.xon);
  settings->put_XOFFChar(v.xoff);
  settings->put_CTS(v.cts);
  settings->put_DSR(v.dsr);
  settings->put_DTR(v.dtr);
  settings->put_RTS(v.rts);
  settings->put_WriteTimeout(v.write_timeout);
  settings->put_ReadTimeout(v.read_timeout);
  *PortSettings = settings.detach();
  return S_OK;
}

// A printer port has nothing to flush, so the call succeeds without effect; ReadFlush and
// SendBreak do the same.
HRESULT DeviceIOObject::WriteFlush(BSTR PortName) {
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  // Flushing and breaking have no failure reply: the caller is told S_OK either way.
  if (found.port->kind == PortKind::device) (void)found.port->serial.purge_output();
  return S_OK;
}

HRESULT DeviceIOObject::ReadFlush(BSTR PortName) {
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  if (found.port->kind == PortKind::device) (void)found.port->serial.purge_input();
  return S_OK;
}

HRESULT DeviceIOObject::SendBreak(BSTR PortName) {
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  if (found.port->kind == PortKind::device) (void)found.port->serial.send_break();
  return S_OK;
}

HRESULT DeviceIOObject::get_ReadBufferBytes(BSTR PortName, LONG* NumBytes) {
  if (NumBytes == nullptr) return E_POINTER;
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  // Zero is also the answer for a printer port, whose queue is never asked.
  uint32_t queued = 0;
  // A queue that cannot be looked at counts as empty.
  if (found.port->kind == PortKind::device) (void)found.port->serial.queued(&queued);
  *NumBytes = static_cast<LONG>(queued);
  return S_OK;
}

HRESULT DeviceIOObject::get_PortType(BSTR PortName, LONG* Type) {
  if (Type == nullptr) return E_POINTER;
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  // Printers and devices that are not terminals are both reported as ParallelPort.
  const bool serial = found.port->kind == PortKind::device && found.port->serial.is_terminal();
  *Type = serial ? SerialPort : ParallelPort;
  return S_OK;
}

HRESULT DeviceIOObject::StartPortNotify(BSTR PortName, IKMRDeviceNotify* Notify) { return start_notify(PortName, Notify); }

// Both the interface call and the late-bound one end here, which is why it takes any IUnknown and
// queries for the sink interface itself.
HRESULT DeviceIOObject::start_notify(BSTR PortName, IUnknown* notify) {
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  if (found.port->kind == PortKind::printer) {
    return device_error(DISP_E_EXCEPTION, "Cannot get notification from printer device.");
  }
  // The old sink goes before the new one is checked, so a failed call leaves the port without
  // notification.
  found.port->sink.reset();
  ComPtr<IKMRDeviceNotify> sink;
  const HRESULT hr = notify ? notify->QueryInterface(IID_IKMRDeviceNotify, sink.put_void()) : E_POINTER;
  if (FAILED(hr)) return device_error(hr, "Unable to get notify interface.");
  found.port->sink = std::move(sink);
  return S_OK;
}

// A notification may still arrive just after this returns, because the watcher calls its own copy
// of the sink without the port's lock.
HRESULT DeviceIOObject::StopPortNotify(BSTR PortName) {
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  found.port->sink.reset();
  return S_OK;
}

// Only a printer has documents; on a device port the call succeeds and DocName is ignored. EndDoc
// follows the same rule.
HRESULT DeviceIOObject::StartDoc(BSTR PortName, BSTR DocName) {
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  uint32_t error = 0;
  if (found.port->kind == PortKind::printer && !found.port->printer.start_doc(ansi_from_bstr(DocName), &error)) {
    return device_error(system_result(error), "Unable to start document.");
  }
  return S_OK;
}

HRESULT DeviceIOObject::EndDoc(BSTR PortName) {
  Locked found;
  if (!find(ansi_from_bstr(PortName), &found)) return not_open();
  uint32_t error = 0;
  if (found.port->kind == PortKind::printer && !found.port->printer.end_doc(&error)) {
    return device_error(system_result(error), "Unable to end document.");
  }
  return S_OK;
}

// A raw job has no pages: the page calls only check the port.
HRESULT DeviceIOObject::StartPage(BSTR PortName) {
  Locked found;
  return find(ansi_from_bstr(PortName), &found) ? S_OK : not_open();
}

HRESULT DeviceIOObject::EndPage(BSTR PortName) {
  Locked found;
  return find(ansi_from_bstr(PortName), &found) ? S_OK : not_open();
}

HRESULT DeviceIOObject::InterfaceSupportsErrorInfo(REFIID riid) { return riid == IID_IKMRDeviceIO ? S_OK : S_FALSE; }

// The watcher thread: each pass looks at every open port and calls the sink of each device port
// that has input queued. It keeps no note of what it has reported, so a sink is called again on
// each pass until the input is read or notification stops.
void DeviceIOObject::watch() {
  while (!stop_) {
    std::vector<PortPtr> pass;
    {
      // The pass works on a copy of the list, so ports can be opened and closed while it runs; the
      // shared pointers keep a port closed meanwhile alive.
      std::lock_guard list(list_lock_);
      pass.assign(ports_.begin(), ports_.end());
    }
    for (const PortPtr& port : pass) {
      if (stop_) return;
      ComPtr<IKMRDeviceNotify> sink;
      {
        std::lock_guard entry(port->lock);
        uint32_t queued = 0;
        // The closing test comes first, so the queue of a port already taken off the list is never
        // looked at.
        if (port->closing || !port->sink || port->kind != PortKind::device || !port->serial.queued(&queued) ||
            queued == 0) {
          continue;
        }
        // The copied reference keeps the sink alive after the lock is released, even if
        // StopPortNotify or ClosePort drops the port's own.
        sink = port->sink;
      }
      // Called with no lock held: the sink may close this very port.
      if (BSTR name = bstr_from_ansi(port->name)) {
        sink->PortNotify(name);
        SysFreeString(name);
      }
    }
    std::unique_lock lock(wake_lock_);
    // Sleeps out the pause, but wakes at once when the destructor sets stop_ and notifies.
    wake_.wait_for(lock, kWatchPause, [this] { return stop_.load(); });
  }
}

HRESULT CreateDeviceIOObject(REFIID iid, void** object) { return make_instance<DeviceIOObject>(iid, object); }

}  // namespace device
