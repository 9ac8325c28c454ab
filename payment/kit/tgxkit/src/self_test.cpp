// TgxkitTest: a fixed test order through the envelope and lines formats and back, each step shown
// in a message box.
#include <cinttypes>
#include <cstdio>
#include <string>

#include "kit/message_block.h"
#include "platform/window.h"
#include "tgxkit/exports.h"

using namespace paykit;

namespace {

constexpr const char* kCaption = "TgxkitTest";

void show(TgxResult result, const std::string& text) {
  const int size =
      std::snprintf(nullptr, 0, "hResult=%" PRIx32 "\nstr=%s", static_cast<uint32_t>(result), text.c_str());
  std::string message(static_cast<std::size_t>(size), '\0');
  std::snprintf(message.data(), message.size() + 1, "hResult=%" PRIx32 "\nstr=%s", static_cast<uint32_t>(result),
                text.c_str());
  platform::message_box(nullptr, message, kCaption, platform::MB_OK);
}

void run_self_test() {
  CMessageBlock order;
  order.Add("order-id", "TGXKIT-TEST-0001");
  order.Add("note", "Leave at the door.\r\nRing twice.");
  order.Add("amount", "USD 12.34");
  order.Add("card-name", "Pat Tester");
  order.Add("card-state", "WA");
  order.Add("card-country", "US");
  order.Add("card-number", "4111111111111111");
  order.Add("card-city", "Seattle");
  order.Add("card-address", "1 Main Street\nSuite 200");
  order.Add("card-exp", "12/99");
  order.Add("card-zip", "98101");
  order.Add("txn-type", "authonly");
  order.Add("message-type", "unknown");
  order.Add("merchant-msg", "unknown");
  order.Add("merch-txn", "unknown");

  std::string envelope;
  show(order.Write(&envelope, MB_FORMAT_ENVELOPE, nullptr, nullptr), envelope);

  CMessageBlock from_envelope;
  show(from_envelope.Read(envelope.c_str(), MB_FORMAT_ENVELOPE, nullptr, nullptr), envelope);

  std::string lines;
  show(from_envelope.Write(&lines, MB_FORMAT_LINES, nullptr, nullptr), lines);

  CMessageBlock from_lines;
  const TgxResult read = from_lines.Read(lines.c_str(), MB_FORMAT_LINES, nullptr, nullptr);
  show(read, lines);

  std::string again;
  show(from_lines.Write(&again, MB_FORMAT_ENVELOPE, nullptr, nullptr), again);
}

}  // namespace

void TgxkitTest() {
  try {
    run_self_test();
  } catch (...) {
    // The test shows what it got to; nothing leaves the export.
  }
}
