// Building trace records.
#include "kit/trace_record.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>

#include "kit/diagnostics.h"
#include "kit/envelope_block.h"
#include "kit/secret_masking.h"

namespace paykit {

std::string TraceTimeStamp() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local);
  std::snprintf(text + length, sizeof text - length, ".%u", static_cast<unsigned>(now.tv_usec / 1000));
  return text;
}

TraceRecord::TraceRecord(const char* method) : method_(method == nullptr ? "" : method) {
  Append(FormatText("\n\nMETHOD:++ %s %s\n\nPARAMETERS:", TraceTimeStamp().c_str(), method_.c_str()));
}

void TraceRecord::AddBlock(const char* label, const CMessageBlock& block) {
  try {
    // A block whose masked copy cannot be made is shown empty rather than unmasked.
    const NvListPtr masked = MaskedItems(block.items());
    AppendParameter(label, TraceEnvelopeText(masked.get()));
  } catch (...) {
  }
}

void TraceRecord::AddRawText(const char* label, std::string_view text) {
  try {
    AppendParameter(label, MaskUrlEncodedText(text));
  } catch (...) {
  }
}

void TraceRecord::AddText(const char* label, std::string_view text) {
  try {
    AppendParameter(label, std::string(text));
  } catch (...) {
  }
}

void TraceRecord::Close(const std::string& diagnostics, TgxResult result) {
  try {
    if (!diagnostics.empty()) Append("\n\nMESSAGE(S):" + diagnostics);
    Append(FormatText("\n\nMETHOD:-- %s %s returning %s", TraceTimeStamp().c_str(), method_.c_str(),
                      FormatResultCode(result).c_str()));
  } catch (...) {
  }
}

void TraceRecord::Append(const std::string& text) noexcept {
  try {
    pending_ += text;
  } catch (...) {
  }
}

void TraceRecord::AppendParameter(const char* label, const std::string& value) noexcept {
  try {
    Append("\n\n" + std::string(label == nullptr ? "" : label) + value);
  } catch (...) {
  }
}

}  // namespace paykit
