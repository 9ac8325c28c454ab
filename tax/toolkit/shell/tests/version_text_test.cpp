// Help > System Info through stand-in libraries: a full buffer, a short text, a failing function,
// a missing library and a missing function.
#include "shell/version_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/window.h"

namespace shell {
namespace {

constexpr VersionLibrary kFull{VERSION_STANDIN_FULL, "INSTLVERSIONINFO", 450, "QLTINSTL.DLL"};
constexpr VersionLibrary kShort{VERSION_STANDIN_FULL, "ZIPVERSIONINFO", 256, "QLTZIP.DLL"};
constexpr VersionLibrary kFails{VERSION_STANDIN_FAILS, "INSTLVERSIONINFO", 450, "QLTINSTL.DLL"};
constexpr VersionLibrary kAbsent{"/nonexistent/QLTINSTL.so", "INSTLVERSIONINFO", 450, "QLTINSTL.DLL"};
constexpr VersionLibrary kNoFunction{VERSION_STANDIN_FAILS, "POSTLOADINFO", 256, "POSTLOAD.DLL"};

class VersionTextTest : public ::testing::Test {
 protected:
  VersionTextTest() { state_.MainWindow = &window_; }
  ShellState state_;
  platform::RecordingWindow window_;
};

TEST_F(VersionTextTest, AFullBufferIsShownWholeWithItsBlanks) {
  ShowVersionText(state_, kFull);
  ASSERT_EQ(window_.boxes().size(), 1u);
  const auto box = window_.boxes()[0];
  std::string buffer = "QLTINSTL 2.0.0.3";
  buffer.resize(449, ' ');
  buffer += 'E';
  EXPECT_EQ(box.text, "QLTINSTL.DLL\r\n\r\n" + buffer);
  EXPECT_EQ(box.caption, "Toolkit");
  EXPECT_EQ(box.style, platform::MB_ICONINFORMATION);
  EXPECT_EQ(state_.MessageAnswer, platform::IDOK);
}

TEST_F(VersionTextTest, ATerminatedTextEndsAtItsNul) {
  const VersionCall call = CallVersionText(kShort);
  EXPECT_EQ(call.result, 7);
  EXPECT_EQ(call.text, "QLTZIP short");
}

TEST_F(VersionTextTest, FailuresShowTheErrorBox) {
  for (const VersionLibrary* library : {&kFails, &kAbsent, &kNoFunction}) {
    platform::RecordingWindow window;
    state_.MainWindow = &window;
    state_.MessageAnswer = 99;
    ShowVersionText(state_, *library);
    ASSERT_EQ(window.boxes().size(), 1u) << library->module;
    EXPECT_EQ(window.boxes()[0].text, std::string("Error generating information about ") + library->file_name + ".");
    EXPECT_EQ(window.boxes()[0].caption, "Toolkit error");
    EXPECT_EQ(window.boxes()[0].style, platform::MB_ICONEXCLAMATION);
    EXPECT_EQ(state_.MessageAnswer, 0) << library->module;
  }
}

TEST_F(VersionTextTest, EachMenuItemNamesItsLibrary) {
  struct Case {
    Command command;
    const char* function;
    std::size_t size;
    const char* file;
  };
  const Case cases[] = {
      {Command::InfoQltreprt, "REPRTVERSIONINFO", 450, "QLTREPRT.DLL"},
      {Command::InfoQltinstl, "INSTLVERSIONINFO", 450, "QLTINSTL.DLL"},
      {Command::InfoQltzip, "ZIPVERSIONINFO", 256, "QLTZIP.DLL"},
      {Command::InfoPostload, "POSTLOADINFO", 256, "POSTLOAD.DLL"},
      {Command::InfoPostlist, "POSTLISTINFO", 256, "POSTLIST.DLL"},
  };
  for (const Case& c : cases) {
    const VersionLibrary* library = VersionLibraryOf(c.command);
    ASSERT_NE(library, nullptr) << c.file;
    EXPECT_STREQ(library->function, c.function);
    EXPECT_EQ(library->buffer_size, c.size);
    EXPECT_STREQ(library->file_name, c.file);
  }
  EXPECT_EQ(VersionLibraryOf(Command::About), nullptr);
}

TEST_F(VersionTextTest, TheBuiltLibrariesAnswerThroughTheirBuffers) {
  const char* bin = std::getenv("BIN_DIR");
  if (!bin) GTEST_SKIP() << "BIN_DIR is not set";
  for (Command command : {Command::InfoQltreprt, Command::InfoQltinstl, Command::InfoQltzip, Command::InfoPostload,
                          Command::InfoPostlist}) {
    const VersionLibrary& named = *VersionLibraryOf(command);
    const std::string path = std::string(bin) + "/" + named.module + ".so";
    if (access(path.c_str(), F_OK) != 0) continue;  // not built yet
    const VersionLibrary library{path.c_str(), named.function, named.buffer_size, named.file_name};
    const VersionCall call = CallVersionText(library);
    EXPECT_NE(call.result, 0) << path;
    EXPECT_FALSE(call.text.empty()) << path;
    EXPECT_LT(call.text.size(), named.buffer_size) << path;
  }
}

}  // namespace
}  // namespace shell
