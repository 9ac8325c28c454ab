// The card exports of toolkit.so as the job windows call them: bound by name, with the 125-byte
// state buffer and the 256-byte error buffers, over the loaded libraries' one scratch directory.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "adminlib/toolkit.h"
#include "loaded_nexbase.h"
#include "nexus_test_env.h"

namespace adminlib {
namespace {

using namespace testing;

TEST(LoadedCards, TheWindowsWriteAndReadCardsThroughTheExports) {
  platform::Module* toolkit = loaded_module("toolkit.so");
  ASSERT_NE(toolkit, nullptr);
  const ScratchSettings& settings = loaded_settings();
  std::filesystem::create_directories(settings.root() / "zipin");
  settings.write("QLTZIP.INI", "[QLTZIP]\nZIPIN=" + settings.dir("zipin") + "\n");
  auto zio_err = bind<decltype(CALL_ZIOGERR)>(toolkit, "CALL_ZIOGERR");
  auto set_zip = bind<decltype(SETZIPCODERPTPARMS)>(toolkit, "SETZIPCODERPTPARMS");
  auto get_zip = bind<decltype(GETZIPCODERPTPARMS)>(toolkit, "GETZIPCODERPTPARMS");
  auto set_load = bind<decltype(SETTAXLOADPARMS)>(toolkit, "SETTAXLOADPARMS");
  auto get_load_sized = bind<decltype(GETTAXLOADPARMS_SIZED)>(toolkit, "GETTAXLOADPARMS_SIZED");
  ASSERT_TRUE(zio_err && set_zip && get_zip && set_load && get_load_sized);

  char text[256];
  std::memset(text, 'x', sizeof text);
  EXPECT_EQ(zio_err(text), text);
  EXPECT_STREQ(text, "No I/O Error");

  char states[125] = {};
  std::memset(states, ' ', 124);
  std::memcpy(states, "06", 2);
  EXPECT_EQ(set_zip(1, states, ' ', ' ', 'I'), 0);
  zio_err(text);
  EXPECT_NE(std::string(text).find("ziptools) when Writing file parmz050 - Invalid data"), std::string::npos) << text;
  ASSERT_EQ(set_zip(1, states, 'A', 'N', 'I'), 1);
  EXPECT_EQ(std::string(states, 4), "CO  ");
  std::int32_t count = -1;
  char sort = 0, part = 0, flag = 0;
  std::memset(states, 'x', sizeof states);
  ASSERT_EQ(get_zip(&count, states, &sort, &part, &flag), 1);
  EXPECT_EQ(std::string(states), "CO" + std::string(122, ' '));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(sort, 'A');
  EXPECT_EQ(part, 'N');
  EXPECT_EQ(flag, 'I');

  char two[125];
  std::memset(two, ' ', sizeof two);
  std::memcpy(two, "05", 2);
  ASSERT_EQ(set_load(1, two, 'I'), 1);
  EXPECT_EQ(two[2], ' ');  // no NUL: the load card names none
  // The tax record stays clear: another test of this process reads it before any error.
  char back[125];
  ASSERT_EQ(get_load_sized(&count, back, sizeof back, &flag), 1);
  EXPECT_EQ(std::string(back), "05" + std::string(122, ' '));
  EXPECT_EQ(flag, 'I');
}

}  // namespace
}  // namespace adminlib
