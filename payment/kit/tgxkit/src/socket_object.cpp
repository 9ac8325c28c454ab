// The COM class socket. Each method opens a trace record, converts its blocks, sends, and on
// failure leaves an error object whose description is the call's diagnostics (or, when nothing
// was sent, the result code's text).
#include "socket_object.h"

#include <new>

#include "block_conversions.h"
#include "com_text.h"
#include "message_block_object.h"
#include "kit/guarded.h"
#include "kit/trace_record.h"

namespace tgxkit {

using namespace platform::com;
using paykit::CMessageBlock;
using paykit::TgxResult;

namespace {

using paykit::guarded;

constexpr const char* kSource = "QuorvantaTGX.socket.1";

const DispatchMember<IsocketObj> kMembers[] = {
    {"SendQVServer", 1, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_BSTR), arg(VT_VARIANT)},
     [](IsocketObj* s, DispatchArgs& a) { return s->SendQVServer(a.text(0), a.text(1), a.variant(2), a.result()); }},
    {"SendMessageBlock", 2, DISPATCH_METHOD, {arg(VT_VARIANT), arg(VT_VARIANT)},
     [](IsocketObj* s, DispatchArgs& a) { return s->SendMessageBlock(a.variant(0), a.variant(1), a.result()); }},
    {"SendRawString", 3, DISPATCH_METHOD, {arg(VT_VARIANT), arg(VT_BSTR)},
     [](IsocketObj* s, DispatchArgs& a) {
       a.result()->vt = VT_BSTR;
       return s->SendRawString(a.variant(0), a.text(1), &a.result()->bstrVal);
     }},
};

// One method call: its trace record and diagnostics, and the end that reports and traces.
class Call {
 public:
  explicit Call(const char* method) : record_(method) {}

  paykit::TraceRecord& record() { return record_; }
  std::string* diagnostics() { return &diagnostics_; }

  // Writes the trace (when the configuration names a file) and reports a failure.
  HRESULT finish(HRESULT result, const CMessageBlock* config) {
    if (config != nullptr) paykit::FinishSocketTrace(*config, &record_, &diagnostics_, result);
    if (SUCCEEDED(result)) return result;
    std::string description;
    try {
      description = diagnostics_.empty() ? paykit::FormatResultCode(result) : diagnostics_;
    } catch (...) {
    }
    return report_error(result, kSource, IID_IsocketObj, description);
  }

 private:
  paykit::TraceRecord record_;
  std::string diagnostics_;
};

}  // namespace

SocketObject::SocketObject() : DispatchObject(kMembers) {}

HRESULT SocketObject::SendQVServer(BSTR sPaymentURL, BSTR sConfigFile, VARIANT* pArgs, VARIANT* pResult) {
  Call call("IsocketObj::SendQVServer()");
  CMessageBlock config, request, reply;
  bool have_config = false;
  const HRESULT result = guarded([&]() -> HRESULT {
    const std::string url = ansi(sPaymentURL), config_file = ansi(sConfigFile);
    call.record().AddText(paykit::kTraceLabelPaymentUrl, url);
    call.record().AddText(paykit::kTraceLabelConfigFile, config_file);
    if (pResult == nullptr) return paykit::TGX_E_POINTER;
    ComPtr<IMessageBlockObj> config_object;
    if (const HRESULT made = CreateMessageBlockObject(IID_IMessageBlockObj, config_object.put_void()); FAILED(made)) {
      return made == E_NOINTERFACE ? E_NOINTERFACE : paykit::TGX_E_UNKNOWN_EXCEPTION;
    }
    const Bstr empty = Bstr::from_ansi("");
    if (const HRESULT hr = config_object->ReadFile(sConfigFile, paykit::MB_FORMAT_LINES | paykit::MB_REPLACE,
                                                   empty.get(), empty.get());
        FAILED(hr)) {
      return hr;
    }
    if (const HRESULT hr = BlockFromComBlock(config_object.get(), &config); FAILED(hr)) return hr;
    have_config = true;
    if (const HRESULT hr = BlockFromVariant(pArgs, &request); FAILED(hr)) return hr;
    const TgxResult sent = Csocket::SendMessageBlock(config, request, &reply, url.c_str(), call.diagnostics());
    call.record().AddBlock(paykit::kTraceLabelConfigBlock, config);
    call.record().AddBlock(paykit::kTraceLabelRequestBlock, request);
    call.record().AddBlock(paykit::kTraceLabelResponseBlock, reply);
    if (sent < 0) return sent;
    return ComBlockFromBlock(reply, pResult);
  });
  return call.finish(result, have_config ? &config : nullptr);
}

HRESULT SocketObject::SendMessageBlock(VARIANT* pVarConfig, VARIANT* pVarRequest, VARIANT* pVarResponse) {
  Call call("IsocketObj::SendMessageBlock()");
  CMessageBlock config, request, reply;
  bool have_config = false;
  const HRESULT result = guarded([&]() -> HRESULT {
    if (pVarResponse == nullptr) return paykit::TGX_E_POINTER;
    if (const HRESULT hr = BlockFromVariant(pVarConfig, &config); FAILED(hr)) return hr;
    have_config = true;
    if (const HRESULT hr = BlockFromVariant(pVarRequest, &request); FAILED(hr)) return hr;
    const TgxResult sent = Csocket::SendMessageBlock(config, request, &reply, nullptr, call.diagnostics());
    call.record().AddBlock(paykit::kTraceLabelConfigBlock, config);
    call.record().AddBlock(paykit::kTraceLabelRequestBlock, request);
    call.record().AddBlock(paykit::kTraceLabelResponseBlock, reply);
    if (sent < 0) return sent;
    return ComBlockFromBlock(reply, pVarResponse);
  });
  return call.finish(result, have_config ? &config : nullptr);
}

HRESULT SocketObject::SendRawString(VARIANT* mbConfig, BSTR request, BSTR* psResponse) {
  Call call("IsocketObj::SendRawString()");
  CMessageBlock config;
  bool have_config = false;
  const HRESULT result = guarded([&]() -> HRESULT {
    if (psResponse == nullptr) return paykit::TGX_E_POINTER;
    if (const HRESULT hr = BlockFromVariant(mbConfig, &config); FAILED(hr)) return hr;
    have_config = true;
    const std::string text = ansi(request);
    std::string reply;
    const TgxResult sent = Csocket::SendRawString(config, text.c_str(), nullptr, &reply, call.diagnostics());
    call.record().AddBlock(paykit::kTraceLabelConfigBlock, config);
    call.record().AddRawText(paykit::kTraceLabelRequestText, text);
    call.record().AddRawText(paykit::kTraceLabelResponseText, reply);
    if (sent < 0) return sent;
    return hand_out(reply, psResponse);
  });
  return call.finish(result, have_config ? &config : nullptr);
}

HRESULT SocketObject::InterfaceSupportsErrorInfo(REFIID riid) { return riid == IID_IsocketObj ? S_OK : S_FALSE; }

HRESULT CreateSocketObject(REFIID iid, void** object) { return make_instance<SocketObject>(iid, object); }

}  // namespace tgxkit
