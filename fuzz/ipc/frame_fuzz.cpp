// Frames from outside bytes on both transports: a byte stream read in pieces (a socket) and a
// run of whole messages (a message pipe), the length and the payload as the readers take them,
// the payload then committed to a token list as the transfers do. The first byte picks the
// transport, the second the size of the pieces or messages.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "foundation/ipc/ipc_frame.h"
#include "platform/win_errors.h"
#include "token_store.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

class BytesChannel final : public foundation::FrameChannel {
 public:
  BytesChannel(std::string_view bytes, bool messages, uint32_t piece)
      : bytes_(bytes), messages_(messages), piece_(piece) {}

  uint32_t read(void* buffer, uint32_t size, uint32_t* got) override {
    const uint32_t left = message_left();
    *got = std::min(size, left);
    take(buffer, *got);
    return messages_ && *got < left ? platform::win::ERROR_MORE_DATA : 0;
  }
  uint32_t write(const void*, uint32_t) override { return platform::win::ERROR_ACCESS_DENIED; }
  bool read_goes_on(uint32_t error) const override { return messages_ && error == platform::win::ERROR_MORE_DATA; }
  bool read_means_closed(uint32_t) const override { return false; }
  bool takes_whole_messages() const override { return messages_; }
  uint32_t read_whole(void* buffer, uint32_t size, uint32_t* got) override {
    const uint32_t left = message_left();
    *got = std::min(size, left);
    take(buffer, *got);
    return *got < left ? platform::win::ERROR_MORE_DATA : 0;
  }

 private:
  // The bytes the next read may take: the rest of the current message, or one piece.
  uint32_t message_left() const {
    const size_t remaining = bytes_.size() - at_;
    if (!messages_) return static_cast<uint32_t>(std::min<size_t>(remaining, piece_));
    return static_cast<uint32_t>(std::min<size_t>(remaining, piece_ - in_message_));
  }
  void take(void* buffer, uint32_t n) {
    if (n > 0) std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    in_message_ += n;
    if (!messages_ || in_message_ == piece_) in_message_ = 0;
  }

  std::string_view bytes_;
  bool messages_;
  uint32_t piece_;
  size_t at_ = 0;
  uint32_t in_message_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool settled = [] { return ::setenv("REGISTRY_DIR", "/nonexistent/fuzz-registry", 1) == 0; }();
  (void)settled;
  if (size < 2) return 0;
  const bool messages = data[0] % 2 == 1;
  const uint32_t piece = 1 + data[1] % 64;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  BytesChannel channel(bytes, messages, piece);

  TokenList* list = kmrtoken::tok_create();
  uint32_t received = 0;
  bool room_asked = false;
  foundation::FrameResult result = foundation::frame_read(channel, [&](uint32_t length) -> char* {
    room_asked = true;
    // More than the input holds cannot come: refuse it as a reader refuses a length over its limit.
    if (!foundation::frame_length_allowed(length) || length > bytes.size()) return nullptr;
    received = length;
    return kmrtoken::tok_receive_area(list, length);
  });
  if (result == foundation::FrameResult::kOk) {
    check(room_asked && uint64_t{received} + foundation::kFrameLengthBytes <= bytes.size());
    const bool whole = kmrtoken::tok_commit_received(list, received);
    check(whole == kmrtoken::tok_payload_is_valid(bytes.data() + foundation::kFrameLengthBytes, received));
  }
  kmrtoken::tok_release(list);
  return 0;
}
