// The dispatch tables of the settings and sink classes.
#include "settings_object.h"

namespace device {

using namespace platform::com;

namespace {

#define KMR_SETTING(name, id, type, vt_type, field)                                      \
  {#name, id, DISPATCH_PROPERTYGET, {}, [](IKMRPortSettings* s, DispatchArgs& a) {       \
     a.result()->vt = vt_type;                                                           \
     return s->get_##name(&a.result()->field);                                           \
   }},                                                                                   \
  {                                                                                      \
    #name, id, DISPATCH_PROPERTYPUT, {arg(vt_type)}, [](IKMRPortSettings* s, DispatchArgs& a) { \
      return s->put_##name(a.type(0));                                                   \
    }                                                                                    \
  }

const DispatchMember<IKMRPortSettings> kSettingsMembers[] = {
    KMR_SETTING(BaudRate, 1, i4, VT_I4, lVal),     KMR_SETTING(Parity, 2, i4, VT_I4, lVal),
    KMR_SETTING(DataBits, 3, i4, VT_I4, lVal),     KMR_SETTING(StopBits, 4, i4, VT_I4, lVal),
    KMR_SETTING(SoftHSXmit, 5, i4, VT_I4, lVal),   KMR_SETTING(SoftHSRecv, 6, i4, VT_I4, lVal),
    KMR_SETTING(XONChar, 7, i2, VT_I2, iVal),      KMR_SETTING(XOFFChar, 8, i2, VT_I2, iVal),
    KMR_SETTING(CTS, 9, i4, VT_I4, lVal),          KMR_SETTING(DTR, 10, i4, VT_I4, lVal),
    KMR_SETTING(DSR, 11, i4, VT_I4, lVal),         KMR_SETTING(RTS, 12, i4, VT_I4, lVal),
    KMR_SETTING(ReadTimeout, 13, i4, VT_I4, lVal), KMR_SETTING(WriteTimeout, 14, i4, VT_I4, lVal),
};
#undef KMR_SETTING

const DispatchMember<IKMRDeviceNotify> kNotifyMembers[] = {
    {"PortNotify", 1, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](IKMRDeviceNotify* s, DispatchArgs& a) { return s->PortNotify(a.text(0)); }},
};

}  // namespace

SettingsObject::SettingsObject() : DispatchObject(kSettingsMembers) {}
NotifyObject::NotifyObject() : DispatchObject(kNotifyMembers) {}

HRESULT CreateSettingsObject(REFIID iid, void** object) { return make_instance<SettingsObject>(iid, object); }
HRESULT CreateNotifyObject(REFIID iid, void** object) { return make_instance<NotifyObject>(iid, object); }

}  // namespace device
