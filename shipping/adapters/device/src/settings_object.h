// KMRPortSettings, a holder of fourteen line settings, and KMRCOMDeviceNotify, a sink that does
// nothing.
#pragma once

#include "device/interfaces.h"
#include "platform/com/dispatch_object.h"

namespace device {

// The values of a settings object, with its defaults.
struct PortValues {
  LONG baud_rate = Baud9600;
  LONG parity = ParityNone;
  LONG data_bits = Data8;
  LONG stop_bits = Stop1;
  LONG soft_xmit = SoftHSOff;
  LONG soft_recv = SoftHSOff;
  SHORT xon = 17;
  SHORT xoff = 19;
  LONG cts = CTSOff;
  LONG dtr = DTROff;
  LONG dsr = DSROff;
  LONG rts = RTSOff;
  LONG read_timeout = 5000;
  LONG write_timeout = 5000;
};

class SettingsObject : public platform::com::DispatchObject<IKMRPortSettings> {
 public:
  SettingsObject();

#define KMR_SETTING(name, type, field)                      \
  HRESULT get_##name(type* value) override {                \
    if (value == nullptr) return platform::com::E_POINTER;  \
    *value = values_.field;                                 \
    return platform::com::S_OK;                             \
  }                                                         \
  HRESULT put_##name(type value) override {                 \
    values_.field = value;                                  \
    return platform::com::S_OK;                             \
  }
  KMR_SETTING(BaudRate, LONG, baud_rate)
  KMR_SETTING(Parity, LONG, parity)
  KMR_SETTING(DataBits, LONG, data_bits)
  KMR_SETTING(StopBits, LONG, stop_bits)
  KMR_SETTING(SoftHSXmit, LONG, soft_xmit)
  KMR_SETTING(SoftHSRecv, LONG, soft_recv)
  KMR_SETTING(XONChar, SHORT, xon)
  KMR_SETTING(XOFFChar, SHORT, xoff)
  KMR_SETTING(CTS, LONG, cts)
  KMR_SETTING(DTR, LONG, dtr)
  KMR_SETTING(DSR, LONG, dsr)
  KMR_SETTING(RTS, LONG, rts)
  KMR_SETTING(ReadTimeout, LONG, read_timeout)
  KMR_SETTING(WriteTimeout, LONG, write_timeout)
#undef KMR_SETTING

 private:
  PortValues values_;
};

class NotifyObject : public platform::com::DispatchObject<IKMRDeviceNotify> {
 public:
  NotifyObject();
  HRESULT PortNotify(BSTR) override { return platform::com::S_OK; }
};

[[nodiscard]] platform::com::HRESULT CreateSettingsObject(platform::com::REFIID iid, void** object);
[[nodiscard]] platform::com::HRESULT CreateNotifyObject(platform::com::REFIID iid, void** object);

}  // namespace device
