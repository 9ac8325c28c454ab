// KMRCOMDevice's tests: the server registered in a private registry, its objects created by
// ProgID, a pty pair standing for a serial line (the test holds the far end) and a sink that
// records its calls.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

#include "adapter_test.h"
#include "device/interfaces.h"
#include "platform/com/activation.h"
#include "platform/com/dispatch_object.h"
#include "platform/module.h"

namespace device_test {

using namespace platform::com;

class RecordingSink : public DispatchObject<device::IKMRDeviceNotify> {
 public:
  RecordingSink() : DispatchObject(members()) {}
  HRESULT PortNotify(BSTR PortName) override {
    const std::string name = ansi_from_bstr(PortName);
    if (on_call) on_call(name);
    std::lock_guard lock(mutex_);
    ++calls_;
    last_ = name;
    called_.notify_all();
    return S_OK;
  }
  // Waits for the next call (the test fails on the generous limit, never on a short one).
  bool wait_for_calls(int count) {
    std::unique_lock lock(mutex_);
    return called_.wait_for(lock, std::chrono::seconds(30), [&] { return calls_ >= count; });
  }
  std::string last() {
    std::lock_guard lock(mutex_);
    return last_;
  }
  std::function<void(const std::string&)> on_call;

 private:
  static std::span<const DispatchMember<device::IKMRDeviceNotify>> members() {
    static const DispatchMember<device::IKMRDeviceNotify> table[] = {
        {"PortNotify", 1, DISPATCH_METHOD, {arg(VT_BSTR)},
         [](device::IKMRDeviceNotify* s, DispatchArgs& a) { return s->PortNotify(a.text(0)); }}};
    return table;
  }
  std::mutex mutex_;
  std::condition_variable called_;
  int calls_ = 0;
  std::string last_;
};

class DeviceTest : public adapter_test::AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    ASSERT_TRUE(server_.load(DEVICE_PATH));
    ASSERT_EQ(server_.function<HRESULT()>("DllRegisterServer")(), S_OK);
    io_ = create<device::IKMRDeviceIO>(u"KMRCOMDevice.KMRDeviceIO");
    char name[128];
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0);
    slave_name_ = name;
    ASSERT_EQ(port_key().set_string("COM7", slave_name_), 0);
  }
  void TearDown() override {
    io_.reset();
    close(master_);
    close(slave_);
    AdapterTest::TearDown();
  }
  template <typename Interface>
  ComPtr<Interface> create(const char16_t* progid) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(progid, &clsid), S_OK);
    ComPtr<Interface> made;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, Interface::iid, made.put_void()), S_OK);
    return made;
  }
  ComPtr<device::IKMRPortSettings> settings() {
    return create<device::IKMRPortSettings>(u"KMRCOMDevice.KMRPortSettings");
  }
  static platform::RegKey port_key() {
    platform::RegKey key;
    EXPECT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport\\KMRCOMDevice\\Ports"), 0);
    return key;
  }
  static platform::RegKey printer_key() {
    platform::RegKey key;
    EXPECT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Printers"), 0);
    return key;
  }
  // The member's error text, or "" when it succeeded.
  static std::string error_text(HRESULT hr) {
    if (SUCCEEDED(hr)) return "";
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) != S_OK) return "<no error object>";
    BSTR description = nullptr;
    info->GetDescription(&description);
    const std::string text = ansi_from_bstr(description);
    SysFreeString(description);
    info->Release();
    return text;
  }
  HRESULT open(const char* name, device::IKMRPortSettings* with) {
    const Bstr port = Bstr::from_ansi(name);
    return io_->OpenPort(port.get(), with);
  }
  void send(std::initializer_list<unsigned char> bytes) {
    const std::string data(bytes.begin(), bytes.end());
    ASSERT_EQ(write(master_, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  }

  platform::Module server_;
  ComPtr<device::IKMRDeviceIO> io_;
  int master_ = -1;
  int slave_ = -1;
  std::string slave_name_;
};

}  // namespace device_test
