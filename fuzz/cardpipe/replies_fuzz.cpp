// The payment pipeline's readers of outside bytes; the first byte picks:
//   0  a direct gateway reply (the payment response with its proof-of-purchase block);
//   1  an SSL gateway reply (the proof-of-purchase block itself);
//   2  the direct component's settings stream; 3  the SSL component's.
// Settings that load save a stream that loads to the same stream.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "pipeline/protocol/pipeline_payment_service.h"
#include "pipeline/settings/settings_stream.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

void parse_reply(const std::string& reply, bool direct) {
  cardpipe::CPipelinePaymentService service;
  paykit::COrderForm form;
  std::string diagnostics;
  // Any reply may be refused; only a crash or a leak is a finding.
  if (direct) {
    (void)service.ParseDirectResponse(&form, reply, &diagnostics);
  } else {
    (void)service.ParseSslResponse(&form, reply, &diagnostics);
  }
}

void load_direct(std::span<const uint8_t> stream) {
  cardpipe::DirectSettings settings;
  if (cardpipe::LoadDirectSettings(stream, settings) != platform::com::S_OK) return;
  const std::vector<uint8_t> saved = cardpipe::SaveDirectSettings(settings);
  cardpipe::DirectSettings again;
  check(cardpipe::LoadDirectSettings(saved, again) == platform::com::S_OK);
  check(cardpipe::SaveDirectSettings(again) == saved);
}

void load_ssl(std::span<const uint8_t> stream) {
  cardpipe::SslSettings settings;
  if (cardpipe::LoadSslSettings(stream, settings, "https://gateway.invalid/") != platform::com::S_OK) return;
  const std::vector<uint8_t> saved = cardpipe::SaveSslSettings(settings);
  cardpipe::SslSettings again;
  check(cardpipe::LoadSslSettings(saved, again, "https://other.invalid/") == platform::com::S_OK);
  check(cardpipe::SaveSslSettings(again) == saved);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The kit logs every step: into the working directory, not the machine's /tmp.
  static const bool logged_here = ::setenv("TGXKIT_LOG_DIR", ".", 0) == 0;
  (void)logged_here;
  if (size == 0) return 0;
  std::span<const uint8_t> rest(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      parse_reply(std::string(rest.begin(), rest.end()), true);
      break;
    case 1:
      parse_reply(std::string(rest.begin(), rest.end()), false);
      break;
    case 2:
      load_direct(rest);
      break;
    default:
      load_ssl(rest);
      break;
  }
  return 0;
}
