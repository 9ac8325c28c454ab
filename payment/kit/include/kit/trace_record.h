// One record of the trace file: a call of the socket sender as readable text, built while the
// call runs and written after it (trace_file.h).
//
//   METHOD:++ 2026/12/05 21:49:02.117 socketSendMessageBlock()
//   PARAMETERS:  each parameter under its label
//   MESSAGE(S):  the call's diagnostics, when there are any
//   METHOD:-- 2026/12/05 21:49:03.402 socketSendMessageBlock() returning TGX_S_OK (0x00000000)
//
// Blocks are shown as envelope text and raw request or reply texts as they are, except that no
// secret is ever shown (secret_masking.h). Failures while building are swallowed: a record never
// changes the call's result.
#pragma once

#include <string>
#include <string_view>

#include "kit/message_block.h"
#include "kit/result_codes.h"

namespace paykit {

constexpr const char* kTraceLabelConfigBlock = "[in] VARIANT *mbConfig==\n";
constexpr const char* kTraceLabelRequestBlock = "[in] VARIANT *mbRequest==\n";
constexpr const char* kTraceLabelResponseBlock = "[out,retval] VARIANT *mbResponse==\n";
constexpr const char* kTraceLabelRequestText = "[in] BSTR request==\n";
constexpr const char* kTraceLabelResponseText = "[out, retval] BSTR *response==\n";
constexpr const char* kTraceLabelPaymentUrl = "[in] BSTR paymentURL==\n";
constexpr const char* kTraceLabelConfigFile = "[in] BSTR configFile==\n";

// Local time as "2026/12/05 21:49:02.117" (the milliseconds without leading zeros).
std::string TraceTimeStamp();

class TraceRecord {
 public:
  // Opens the record with the entry time stamp.
  explicit TraceRecord(const char* method);

  void AddBlock(const char* label, const CMessageBlock& block);
  // A URL-encoded request or reply text.
  void AddRawText(const char* label, std::string_view text);
  // A text shown as it is (a URL, a file name).
  void AddText(const char* label, std::string_view text);
  // Ends the record with the diagnostics and the call's result.
  void Close(const std::string& diagnostics, TgxResult result);

  const std::string& text() const { return pending_; }

 private:
  void Append(const std::string& text) noexcept;
  void AppendParameter(const char* label, const std::string& value) noexcept;

  std::string method_;
  std::string pending_;
};

}  // namespace paykit
