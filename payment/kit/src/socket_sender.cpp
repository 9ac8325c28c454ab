// The socket sender's raw and block sends, its trace records and the work of its C exports.
#include "kit/guarded.h"
#include "kit/socket_sender.h"

#include <new>

#include "kit/diagnostics.h"
#include "kit/sealed_block.h"
#include "kit/secret_masking.h"
#include "kit/service_texts.h"
#include "kit/text_buffer.h"
#include "kit/trace_file.h"

namespace paykit {
namespace {

constexpr const char* kConfigSource = "Configuration";
constexpr const char* kDefaultTimeout = "120";
constexpr const char* kFrameDiagnostic = " \n\nDiagnostic message:  %s";
constexpr const char* kTextSent = "Sent the following raw string to %s:\n%s";
constexpr const char* kTextReceived = "Received the following raw string from %s:\n%s";
constexpr const char* kTextAttempted = "Attempted to send the following raw string to %s:\n%s";
constexpr const char* kTextEncryptFailed = "Unable to encrypt the request.  Error:  %s.";
constexpr const char* kTextDecryptFailed = "Unable to decrypt the response.  Error:  %s.";
constexpr const char* kTextTraceNotWritten = "Unable to write to \"%s\" debug file.";

}  // namespace

TgxResult Csocket::SendRawString(const CMessageBlock& config, const char* request, const char* url,
                                 std::string* reply, std::string* diagnostics) {
  return guarded([&] {
    if (request == nullptr || reply == nullptr) return TGX_E_INVALIDARG;
    std::string base = url == nullptr ? std::string() : url;
    if (base.empty()) base = config.LookupText(kConfigHost);
    if (base.empty()) return TGX_E_MISSING_HOST_LOCATION;
    std::string account;
    if (LookupBlockItem(config, kConfigAccountId, &account, kConfigSource, diagnostics) < 0) {
      return TGX_E_MISSING_QUORVANTA_ID;
    }
    const std::string proxy_host = config.LookupText(kConfigProxyHost);
    SetFlag(kSettingUseProxy, proxy_host.empty() ? 0 : 1);
    if (!proxy_host.empty()) {
      SetSetting(kSettingProxyAddress, proxy_host.c_str());
      SetSetting(kSettingProxyPort, config.LookupText(kConfigProxyPort).c_str());
    }
    const std::string timeout = config.LookupText(kConfigTimeout);
    SetSetting(kSettingTimeout, timeout.empty() ? kDefaultTimeout : timeout.c_str());

    std::string target = base;
    if (target.back() != '/') target += '/';
    target += account;
    std::string received;
    const TgxResult sent = Post(target.c_str(), request, &received, diagnostics);
    const std::string shown_request = MaskUrlEncodedText(request);
    if (sent < 0) {
      AppendDiagnostic(diagnostics, kFrameDiagnostic, kTextAttempted, target.c_str(), shown_request.c_str());
      return sent;
    }
    AppendDiagnostic(diagnostics, kFrameDiagnostic, kTextSent, target.c_str(), shown_request.c_str());
    AppendDiagnostic(diagnostics, kFrameDiagnostic, kTextReceived, target.c_str(),
                     ReplyExcerpt(MaskUrlEncodedText(received)).c_str());
    *reply = std::move(received);
    return sent;
  });
}

TgxResult Csocket::SendMessageBlock(const CMessageBlock& config, const CMessageBlock& request, CMessageBlock* reply,
                                    const char* url, std::string* diagnostics) {
  return guarded([&] {
    if (reply == nullptr) return TGX_E_INVALIDARG;
    std::string merchant_key, account;
    if (LookupBlockItem(config, kConfigMerchantKey, &merchant_key, kConfigSource, diagnostics) < 0) {
      return TGX_E_MISSING_MERCHANT_KEY;
    }
    if (merchant_key.empty()) {
      // Sealed under no key, the request would open with the library's constants alone.
      AppendDiagnostic(diagnostics, kFrameErrorMessage, kTextErrorReadingItem, kConfigMerchantKey, kConfigSource);
      return TGX_E_MISSING_MERCHANT_KEY;
    }
    if (LookupBlockItem(config, kConfigAccountId, &account, kConfigSource, diagnostics) < 0) {
      return TGX_E_MISSING_QUORVANTA_ID;
    }
    std::string sealed;
    const TgxResult written =
        request.Write(&sealed, MB_FORMAT_ENCRYPTED | MB_REPLACE, merchant_key.c_str(), account.c_str());
    if (written < 0) {
      AppendDiagnostic(diagnostics, kFrameErrorMessage, kTextEncryptFailed, FormatResultCode(written).c_str());
      return TGX_E_ENCRYPTING_REQUEST;
    }
    std::string answer;
    const TgxResult sent = SendRawString(config, sealed.c_str(), url, &answer, diagnostics);
    if (sent < 0) return sent;
    // An empty body (a failed script, a proxy's answer) holds no reply: it must not pass for one
    // without items. The gateway names its own key id in the reply, which the merchant has no way
    // to know.
    std::string plain;
    TgxResult opened = TGX_E_KEY_NOT_FOUND;
    if (!text_is_blank(answer.c_str())) {
      opened = DecryptMessageTextAnyKeyId(answer.c_str(), merchant_key.c_str(), &plain);
    }
    CMessageBlock items;
    if (opened == TGX_S_OK) opened = items.Read(plain.c_str(), MB_FORMAT_URLENCODED | MB_REPLACE, nullptr, nullptr);
    if (opened < 0) {
      AppendDiagnostic(diagnostics, kFrameErrorMessage, kTextDecryptFailed, FormatResultCode(opened).c_str());
      return TGX_E_DECRYPTING_RESPONSE;
    }
    *reply = std::move(items);
    return TGX_S_OK;
  });
}

void FinishSocketTrace(const CMessageBlock& config, TraceRecord* record, std::string* diagnostics,
                       TgxResult result) {
  try {
    if (record == nullptr || config.Exists(kConfigDebugFile) != 0) return;
    const std::string path = config.LookupText(kConfigDebugFile);
    record->Close(diagnostics == nullptr ? std::string() : *diagnostics, result);
    if (WriteTraceFile(path, record->text(), kTraceWriteWaitMs) != TGX_S_OK) {
      AppendDiagnostic(diagnostics, kFrameErrorMessage, kTextTraceNotWritten, path.c_str());
    }
  } catch (...) {
  }
}

TgxResult SocketSendMessageBlock(Csocket* socket, const CMessageBlock* config, const CMessageBlock* request,
                                 CMessageBlock* response) {
  return guarded([&] {
    if (socket == nullptr || config == nullptr || request == nullptr || response == nullptr) return TGX_E_INVALIDARG;
    TraceRecord record("socketSendMessageBlock()");
    std::string diagnostics;
    const TgxResult result = socket->SendMessageBlock(*config, *request, response, nullptr, &diagnostics);
    if (config->Exists(kConfigDebugFile) == 0) {
      record.AddBlock(kTraceLabelConfigBlock, *config);
      record.AddBlock(kTraceLabelRequestBlock, *request);
      record.AddBlock(kTraceLabelResponseBlock, *response);
      FinishSocketTrace(*config, &record, &diagnostics, result);
    }
    return result;
  });
}

TgxResult SocketSendRawString(Csocket* socket, const CMessageBlock* config, const char* request,
                              CMessageBlock* response, const char* item_name) {
  return guarded([&] {
    if (socket == nullptr || config == nullptr || request == nullptr || response == nullptr || item_name == nullptr) {
      return TGX_E_INVALIDARG;
    }
    TraceRecord record("socketSendRawString()");
    std::string diagnostics, reply;
    const TgxResult sent = socket->SendRawString(*config, request, nullptr, &reply, &diagnostics);
    const TgxResult result = sent < 0 ? sent : response->SetItem(item_name, reply.c_str());
    if (sent < 0) response->SetItem(item_name, "");
    if (config->Exists(kConfigDebugFile) == 0) {
      record.AddBlock(kTraceLabelConfigBlock, *config);
      record.AddRawText(kTraceLabelRequestText, request);
      record.AddRawText(kTraceLabelResponseText, reply);
      FinishSocketTrace(*config, &record, &diagnostics, result);
    }
    return result;
  });
}

}  // namespace paykit
