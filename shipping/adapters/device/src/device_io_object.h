// KMRDeviceIO: the open ports of one object, most recent first, and the watcher thread that calls
// a port's sink while input waits on it. The list lock is always taken before a port's lock; the
// watcher copies a port's name and sink under the locks and calls the sink with none held, so a
// sink may call any member, ClosePort included.
#pragma once

#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "device/interfaces.h"
#include "platform/com/dispatch_object.h"
#include "platform/com/error_info.h"
#include "port.h"

namespace device {

class DeviceIOObject : public platform::com::DispatchObject<IKMRDeviceIO, platform::com::ISupportErrorInfo> {
 public:
  DeviceIOObject();
  ~DeviceIOObject() override;

  HRESULT OpenPort(BSTR PortName, IKMRPortSettings* PortSettings) override;
  HRESULT ClosePort(BSTR PortName) override;
  HRESULT WritePort(BSTR PortName, BSTR Data, LONG DataLength) override;
  HRESULT ReadPort(BSTR PortName, LONG DataLength, SHORT StopChar, BSTR* Data) override;
  HRESULT get_PortSettings(BSTR PortName, IKMRPortSettings** PortSettings) override;
  HRESULT WriteFlush(BSTR PortName) override;
  HRESULT ReadFlush(BSTR PortName) override;
  HRESULT SendBreak(BSTR PortName) override;
  HRESULT get_ReadBufferBytes(BSTR PortName, LONG* NumBytes) override;
  HRESULT get_PortType(BSTR PortName, LONG* Type) override;
  HRESULT StartPortNotify(BSTR PortName, IKMRDeviceNotify* Notify) override;
  HRESULT StopPortNotify(BSTR PortName) override;
  HRESULT StartDoc(BSTR PortName, BSTR DocName) override;
  HRESULT EndDoc(BSTR PortName) override;
  HRESULT StartPage(BSTR PortName) override;
  HRESULT EndPage(BSTR PortName) override;

  HRESULT InterfaceSupportsErrorInfo(platform::com::REFIID riid) override;

  // StartPortNotify with any object, asked for IKMRDeviceNotify (scripts pass IDispatch).
  HRESULT start_notify(BSTR PortName, platform::com::IUnknown* notify);

 private:
  using PortPtr = std::shared_ptr<Port>;
  // A port found under the list lock, its own lock taken before the list lock goes.
  struct Locked {
    PortPtr port;
    std::unique_lock<std::recursive_mutex> lock;
  };
  [[nodiscard]] bool find(const std::string& name, Locked* found);
  PortPtr unlink(const std::string& name);
  static void close_unlinked(const PortPtr& port);
  HRESULT read_device(Port& port, LONG length, SHORT stop, std::string* bytes);
  void watch();

  std::mutex list_lock_;
  std::list<PortPtr> ports_;
  std::atomic<bool> stop_{false};
  std::mutex wake_lock_;
  std::condition_variable wake_;
  std::thread watcher_;
};

platform::com::HRESULT CreateDeviceIOObject(platform::com::REFIID iid, void** object);

}  // namespace device
