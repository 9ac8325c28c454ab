// The self test: its five steps shown in message boxes (recorded here), and through dlopen on the
// console, where the boxes are printed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "kit_library.h"
#include "platform/window.h"
#include "tgxkit/exports.h"

namespace {

using tgxkit_test::read_file;

std::string text_after(const std::string& box, const char* marker) {
  const std::size_t at = box.find(marker);
  return at == std::string::npos ? std::string() : box.substr(at + std::string(marker).size());
}

class SelfTest : public tgxkit_test::KitTest {};

TEST_F(SelfTest, ShowsEachStepInAMessageBox) {
  platform::RecordingWindow window;
  platform::HWND before = platform::set_desktop_window(&window);
  TgxkitTest();
  platform::set_desktop_window(before);

  const auto boxes = window.boxes();
  ASSERT_EQ(boxes.size(), 5u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.caption, "TgxkitTest");
    EXPECT_EQ(box.style, platform::MB_OK);
    EXPECT_EQ(box.text.rfind("hResult=", 0), 0u) << box.text;
  }
  // Envelope written and read back.
  EXPECT_EQ(boxes[0].text.rfind("hResult=0\nstr=$$-Quorvanta-1.0-$$", 0), 0u) << boxes[0].text;
  EXPECT_EQ(boxes[1].text, boxes[0].text);
  const std::string first = text_after(boxes[0].text, "str=");
  for (const char* item : {"order-id", "card-address", "txn-type: authonly", "merch-txn: unknown"}) {
    EXPECT_NE(first.find(item), std::string::npos) << item;
  }
  // The lines format holds no line break inside a value: that step is refused and says so, and
  // the last envelope is written from what the lines gave.
  EXPECT_EQ(boxes[2].text.rfind("hResult=800400d1\n", 0), 0u) << boxes[2].text;
  EXPECT_EQ(boxes[4].text.rfind("hResult=0\nstr=$$-Quorvanta-1.0-$$", 0), 0u) << boxes[4].text;
}

TEST_F(SelfTest, PrintsItsBoxesOnTheConsoleThroughTheLibrary) {
  const std::string captured = file("stderr.txt");
  fflush(stderr);
  const int saved = dup(2);
  FILE* out = fopen(captured.c_str(), "w");
  ASSERT_NE(out, nullptr);
  dup2(fileno(out), 2);
  kit().TgxkitTest();
  fflush(stderr);
  dup2(saved, 2);
  close(saved);
  fclose(out);
  const std::string printed = read_file(captured);
  EXPECT_EQ(printed.rfind("[TgxkitTest] hResult=0\nstr=$$-Quorvanta-1.0-$$", 0), 0u) << printed;
  std::size_t boxes = 0;
  for (std::size_t at = 0; (at = printed.find("\n  -> OK\n", at)) != std::string::npos; ++at) ++boxes;
  EXPECT_EQ(boxes, 5u) << printed;
}

}  // namespace
