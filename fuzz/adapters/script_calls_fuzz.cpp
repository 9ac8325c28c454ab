// The host adapters' inputs from outside bytes: a script's calls on the COM objects
// Dravenport.NameAddress and comtoken.comtoken, through their dispatch interfaces with arguments of
// any type, the shipping server's answers to comtoken's Execute, the merchant CGI's reply that the
// commerce suite hands progetitem, and the device and pipe names a script may give.
//
// The input begins with the server's answer: a length byte and that many bytes, sent back whole to
// the first request of each connection to the harness's pipe \pipe\FUZZHUB. Then come up to 32
// calls, each a byte naming the member (modulo the table below), a byte whose bit 0 passes the
// argument count given after it instead of the member's own, and the arguments: a type byte
// (modulo 6: empty, 16-bit, 32-bit, double, boolean, text) and its value (a text: a length byte and
// its bytes). comtoken's Init names the harness's pipe when bit 1 is set and always waits less than
// 100 ms, so that a name without a server costs one try.
//
// Every call returns; a name the pipe check takes begins with \pipe\ and names no other place.
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "comtoken_object.h"
#include "foundation/ipc/token_stubs.h"
#include "name_address_object.h"
#include "pipe_name.h"
#include "platform/com/ansi.h"
#include "platform/com/variant.h"
#include "platform/ipc.h"
#include "platform/registry.h"
#include "port_names.h"
#include "scratch_directory.h"
#include "suitelink/suite_value.h"

namespace {

using namespace platform::com;

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr size_t kMostCalls = 32;
constexpr const char* kHubPipe = "\\pipe\\FUZZHUB";

// The harness's server: the first request on a connection is answered with the answer of the
// moment, and the connection ends there, so that an answer cut short ends at the hang-up.
class Hub {
 public:
  Hub() {
    ::signal(SIGPIPE, SIG_IGN);
    std::string path;
    check(platform::pipe_socket_path(kHubPipe, &path) == 0);
    listener_ = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    check(listener_ >= 0 && path.size() < sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    check(::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
    check(::listen(listener_, 8) == 0);
    std::thread([this] { serve(); }).detach();  // lives as long as the process
  }
  void set_answer(std::string answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
  }

 private:
  void serve() {
    std::vector<char> request(65536);
    for (;;) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      if (::recv(client, request.data(), request.size(), 0) > 0) {
        std::string answer;
        {
          std::lock_guard<std::mutex> lock(mutex_);
          answer = answer_;
        }
        ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      }
      ::close(client);
    }
  }

  int listener_ = -1;
  std::mutex mutex_;
  std::string answer_;
};

Hub& set_up() {
  static Hub* hub = [] {
    const std::filesystem::path& root = fuzz::scratch_directory("adapter-calls-fuzz");
    for (const char* name : {"registry", "pipes", "windows"}) std::filesystem::create_directories(root / name);
    ::setenv("WINDIR", (root / "windows").c_str(), 1);
    ::setenv("REGISTRY_DIR", (root / "registry").c_str(), 1);
    ::setenv("PIPE_DIR", (root / "pipes").c_str(), 1);
    ::unsetenv("SUITE_EXTENSION_KEY");
    platform::RegKey key;
    check(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\WebSuite\\Extensions\\Dravlink") == 0);
    check(key.set_string("Dravenport Merchant Web Server", "merchant.example") == 0);
    platform::RegKey ports;
    check(ports.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport\\KMRCOMDevice\\Ports") == 0);
    check(ports.set_string("LABELS", (root / "labels").string()) == 0);
    return new Hub;
  }();
  return *hub;
}

class Input {
 public:
  Input(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
  bool empty() const { return at_ == end_; }
  uint8_t byte() { return empty() ? 0 : *at_++; }
  std::string bytes(size_t n) {
    n = std::min(n, static_cast<size_t>(end_ - at_));
    std::string out(reinterpret_cast<const char*>(at_), n);
    at_ += n;
    return out;
  }
  template <typename T>
  T number() {
    T value{};
    const std::string raw = bytes(sizeof value);
    std::memcpy(&value, raw.data(), raw.size());
    return value;
  }
  std::string text() { return bytes(byte()); }
  Variant argument() {
    switch (byte() % 6) {
      case 1: return Variant::i2(number<int16_t>());
      case 2: return Variant::i4(number<int32_t>());
      case 3: return Variant::r8(number<double>());
      case 4: return Variant::boolean(byte() & 1);
      case 5: return Variant::ansi(text());
      default: return Variant();
    }
  }

 private:
  const uint8_t* at_;
  const uint8_t* end_;
};

enum Target : uint8_t { kNameAddress, kComtoken, kSuiteItem, kNames };

struct Member {
  Target target;
  const char16_t* name;
  WORD kind;
  uint8_t arguments;
};

constexpr WORD kGet = DISPATCH_PROPERTYGET, kPut = DISPATCH_PROPERTYPUT, kMethod = DISPATCH_METHOD;

const Member kMembers[] = {
    {kNameAddress, u"Company", kPut, 1},           {kNameAddress, u"Company", kGet, 0},
    {kNameAddress, u"Contact", kPut, 1},           {kNameAddress, u"Contact", kGet, 0},
    {kNameAddress, u"Address1", kPut, 1},          {kNameAddress, u"Address1", kGet, 0},
    {kNameAddress, u"Address2", kPut, 1},          {kNameAddress, u"Address2", kGet, 0},
    {kNameAddress, u"City", kPut, 1},              {kNameAddress, u"City", kGet, 0},
    {kNameAddress, u"StateProvince", kPut, 1},     {kNameAddress, u"StateProvince", kGet, 0},
    {kNameAddress, u"PostalCode", kPut, 1},        {kNameAddress, u"PostalCode", kGet, 0},
    {kNameAddress, u"Residential", kPut, 1},       {kNameAddress, u"Residential", kGet, 0},
    {kNameAddress, u"Phone", kPut, 1},             {kNameAddress, u"Phone", kGet, 0},
    {kNameAddress, u"CountryID", kPut, 1},         {kNameAddress, u"CountryID", kGet, 0},
    {kNameAddress, u"CountrySymbol", kPut, 1},     {kNameAddress, u"CountrySymbol", kGet, 0},
    {kNameAddress, u"CountryAlternateName", kPut, 1}, {kNameAddress, u"CountryAlternateName", kGet, 0},
    {kNameAddress, u"propputStatus", kGet, 0},     {kNameAddress, u"ChangeFlags", kGet, 0},
    {kNameAddress, u"GetStateProvinceAbbreviation", kMethod, 0},
    {kNameAddress, u"GetCountryName", kMethod, 0}, {kNameAddress, u"IsPostalCodeZipCode", kMethod, 0},
    {kNameAddress, u"GetZipCode", kMethod, 0},     {kNameAddress, u"Validate", kMethod, 0},
    {kNameAddress, u"Format", kMethod, 3},         {kNameAddress, u"ToTokenString", kMethod, 0},
    {kNameAddress, u"SetFromTokenString", kMethod, 1},
    {kNameAddress, u"PostalCodeRangeValidate", kMethod, 3},
    {kNameAddress, u"PostalCodeRangeValidateGetStartRange", kMethod, 0},
    {kNameAddress, u"PostalCodeRangeValidateGetEndRange", kMethod, 0},
    {kNameAddress, u"PostalCodeRangeValidateGetErrorMessage", kMethod, 0},
    {kNameAddress, u"PostalCodeRangeInRange", kMethod, 4},
    {kComtoken, u"Init", kMethod, 2},              {kComtoken, u"Dispose", kMethod, 0},
    {kComtoken, u"StartAdd", kMethod, 0},          {kComtoken, u"AddToken", kMethod, 2},
    {kComtoken, u"GetToken", kMethod, 2},          {kComtoken, u"Execute", kMethod, 0},
    {kComtoken, u"GetTokenAt", kMethod, 1},        {kComtoken, u"GetTokenValueAt", kMethod, 1},
    {kSuiteItem, u"progetitem", kMethod, 2},       {kNames, u"names", kMethod, 1},
};

void invoke(IDispatch* object, const Member& member, std::vector<Variant>& arguments) {
  DISPID id = 0;
  LPOLESTR names[] = {const_cast<LPOLESTR>(reinterpret_cast<LPCOLESTR>(member.name))};
  check(object->GetIDsOfNames(IID_NULL, names, 1, 0, &id) == S_OK);
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), member.kind == kPut ? &put : nullptr, static_cast<UINT>(reversed.size()),
                    member.kind == kPut ? 1u : 0u};
  Variant result;
  EXCEPINFO exception{};
  UINT argument_error = 0;
  object->Invoke(id, IID_NULL, 0, member.kind, &params, &result, &exception, &argument_error);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrHelpFile);
}

std::string text_of(const Variant& value) {
  return value.vt == VT_BSTR ? ansi_from_bstr(value.bstrVal) : std::string();
}

void suite_item(const std::vector<Variant>& arguments) {
  std::vector<std::string> texts;
  for (const Variant& argument : arguments) texts.push_back(text_of(argument));
  std::vector<SuiteValue> values(texts.size());
  std::vector<SuiteValue*> pointers;
  for (size_t n = 0; n < texts.size(); ++n) {
    values[n].type = kSuiteValueText;
    values[n].text = texts[n].data();
    pointers.push_back(&values[n]);
  }
  SuiteValue result{};
  const int status = progetitem(nullptr, nullptr, pointers.data(), static_cast<int>(pointers.size()), &result);
  check(status == 0 || status == -1);
  check(std::memchr(result.message, '\0', sizeof result.message) != nullptr);
  if (status == 0 && result.text != nullptr) {
    check(std::strlen(result.text) <= 199);
    std::free(result.text);
  }
}

void names(const std::vector<Variant>& arguments) {
  const std::string name = arguments.empty() ? std::string() : text_of(arguments.front());
  device::port_path(name);
  if (listbridge::acceptable_pipe_name(name)) {
    check(name.rfind("\\pipe\\", 0) == 0 && name.size() > 6);
    check(name.find_first_of("/\\", 6) == std::string::npos && name.find("..") == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Hub& hub = set_up();
  Input in(data, size);
  hub.set_answer(in.text());
  ComPtr<IDispatch> name_address, comtoken;
  check(nameaddress::CreateNameAddressObject(IID_IDispatch, name_address.put_void()) == S_OK);
  check(listbridge::CreateComtokenObject(IID_IDispatch, comtoken.put_void()) == S_OK);

  for (size_t n = 0; n < kMostCalls && !in.empty(); ++n) {
    const Member& member = kMembers[in.byte() % std::size(kMembers)];
    const uint8_t flags = in.byte();
    const size_t count = (flags & 1) != 0 ? in.byte() % 5 : member.arguments;
    std::vector<Variant> arguments;
    for (size_t a = 0; a < count; ++a) arguments.push_back(in.argument());
    if (member.target == kComtoken && member.name == std::u16string_view(u"Init") && arguments.size() == 2) {
      if ((flags & 2) != 0) arguments[0] = Variant::ansi(kHubPipe);
      arguments[1] = Variant::i4((flags >> 2) % 100);  // a name without a server is tried once
    }
    switch (member.target) {
      case kNameAddress: invoke(name_address.get(), member, arguments); break;
      case kComtoken: invoke(comtoken.get(), member, arguments); break;
      case kSuiteItem: suite_item(arguments); break;
      case kNames: names(arguments); break;
    }
  }
  return 0;
}
