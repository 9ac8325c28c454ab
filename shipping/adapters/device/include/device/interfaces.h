// KMRCOMDevice's three dual interfaces: serial line settings, the device and printer ports, and
// the sink told when input waits on a port.
#pragma once

#include "device/identity.h"
#include "platform/com/dispatch.h"

namespace device {

using platform::com::BSTR;
using platform::com::HRESULT;
using platform::com::LONG;
using platform::com::SHORT;

// DISPIDs 1 to 14, a get before its put; values are stored unchecked.
struct IKMRPortSettings : platform::com::IDispatch {
  static constexpr platform::com::IID iid = IID_IKMRPortSettings;
  using base = platform::com::IDispatch;
#define KMR_SETTING(name, type)                    \
  virtual HRESULT get_##name(type* value) = 0; \
  virtual HRESULT put_##name(type value) = 0;
  KMR_SETTING(BaudRate, LONG)
  KMR_SETTING(Parity, LONG)
  KMR_SETTING(DataBits, LONG)
  KMR_SETTING(StopBits, LONG)
  KMR_SETTING(SoftHSXmit, LONG)
  KMR_SETTING(SoftHSRecv, LONG)
  KMR_SETTING(XONChar, SHORT)
  KMR_SETTING(XOFFChar, SHORT)
  KMR_SETTING(CTS, LONG)
  KMR_SETTING(DTR, LONG)
  KMR_SETTING(DSR, LONG)
  KMR_SETTING(RTS, LONG)
  KMR_SETTING(ReadTimeout, LONG)
  KMR_SETTING(WriteTimeout, LONG)
#undef KMR_SETTING

 protected:
  ~IKMRPortSettings() = default;
};

struct IKMRDeviceNotify : platform::com::IDispatch {
  static constexpr platform::com::IID iid = IID_IKMRDeviceNotify;
  using base = platform::com::IDispatch;

  // [1] Input waits on the port of that name.
  virtual HRESULT PortNotify(BSTR PortName) = 0;

 protected:
  ~IKMRDeviceNotify() = default;
};

// Every member names its port first.
struct IKMRDeviceIO : platform::com::IDispatch {
  static constexpr platform::com::IID iid = IID_IKMRDeviceIO;
  using base = platform::com::IDispatch;

  virtual HRESULT OpenPort(BSTR PortName, IKMRPortSettings* PortSettings) = 0;
  virtual HRESULT ClosePort(BSTR PortName) = 0;
  virtual HRESULT WritePort(BSTR PortName, BSTR Data, LONG DataLength) = 0;
  virtual HRESULT ReadPort(BSTR PortName, LONG DataLength, SHORT StopChar, BSTR* Data) = 0;
  virtual HRESULT get_PortSettings(BSTR PortName, IKMRPortSettings** PortSettings) = 0;
  virtual HRESULT WriteFlush(BSTR PortName) = 0;
  virtual HRESULT ReadFlush(BSTR PortName) = 0;
  virtual HRESULT SendBreak(BSTR PortName) = 0;
  virtual HRESULT get_ReadBufferBytes(BSTR PortName, LONG* NumBytes) = 0;
  virtual HRESULT get_PortType(BSTR PortName, LONG* Type) = 0;
  virtual HRESULT StartPortNotify(BSTR PortName, IKMRDeviceNotify* Notify) = 0;
  virtual HRESULT StopPortNotify(BSTR PortName) = 0;
  virtual HRESULT StartDoc(BSTR PortName, BSTR DocName) = 0;
  virtual HRESULT EndDoc(BSTR PortName) = 0;
  virtual HRESULT StartPage(BSTR PortName) = 0;
  virtual HRESULT EndPage(BSTR PortName) = 0;

 protected:
  ~IKMRDeviceIO() = default;
};

}  // namespace device
