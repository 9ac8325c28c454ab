// BSTR allocation and lengths, the owner class, and the ANSI code page both ways (checked against
// Python's cp1252 codec for the bytes it defines).
#include "platform/com/bstr.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/com/ansi.h"

namespace {

using namespace platform::com;

TEST(Bstr, LengthsAndTerminator) {
  BSTR text = SysAllocString(u"Quorvanta");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(SysStringLen(text), 9u);
  EXPECT_EQ(SysStringByteLen(text), 18u);
  EXPECT_EQ(text[9], 0);
  SysFreeString(text);

  // Embedded NULs count: the length is the prefix, not the first NUL.
  BSTR with_nul = SysAllocStringLen(u"a\0b", 3);
  EXPECT_EQ(SysStringLen(with_nul), 3u);
  SysFreeString(with_nul);

  BSTR bytes = SysAllocStringByteLen("abc", 3);
  EXPECT_EQ(SysStringByteLen(bytes), 3u);
  EXPECT_EQ(SysStringLen(bytes), 1u);
  EXPECT_EQ(reinterpret_cast<const char*>(bytes)[3], 0);
  SysFreeString(bytes);
}

TEST(Bstr, NullIsTheEmptyString) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  SysFreeString(nullptr);
  EXPECT_EQ(ansi_from_bstr(nullptr), "");
  BSTR empty = SysAllocStringLen(nullptr, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(SysStringLen(empty), 0u);
  SysFreeString(empty);
}

TEST(Bstr, ReAllocReplacesTheText) {
  BSTR text = SysAllocString(u"old");
  ASSERT_EQ(SysReAllocString(&text, u"newer"), 1);
  EXPECT_EQ(std::u16string(text), u"newer");
  EXPECT_EQ(SysReAllocString(nullptr, u"x"), 0);
  SysFreeString(text);
}

TEST(Bstr, OwnerCopiesMovesAndHandsOut) {
  Bstr a = Bstr::from_ansi("card-name");
  Bstr b = a;
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(b.ansi(), "card-name");
  Bstr c = std::move(a);
  EXPECT_EQ(a.get(), nullptr);
  EXPECT_EQ(c.view(), u"card-name");
  BSTR out = c.copy();
  EXPECT_EQ(ansi_from_bstr(out), "card-name");
  SysFreeString(out);
  *c.out() = SysAllocString(u"replaced");
  EXPECT_EQ(c.ansi(), "replaced");
  Bstr adopted = Bstr::adopt(c.detach());
  EXPECT_EQ(c.get(), nullptr);
  EXPECT_EQ(adopted.length(), 8u);
}

TEST(Ansi, EveryByteRoundTrips) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::u16string wide = ansi_to_wide(all);
  ASSERT_EQ(wide.size(), all.size());
  EXPECT_EQ(wide_to_ansi(wide), all);
  EXPECT_EQ(Bstr::from_ansi(all).ansi(), all);
}

TEST(Ansi, AgreesWithPythonsCodePage1252) {
  FILE* python = popen(
      "python3 -c \"import sys\n"
      "for b in range(128, 256):\n"
      "  try: print(b, ord(bytes([b]).decode('cp1252')))\n"
      "  except UnicodeDecodeError: pass\"",
      "r");
  ASSERT_NE(python, nullptr);
  int byte = 0, code = 0, checked = 0;
  while (std::fscanf(python, "%d %d", &byte, &code) == 2) {
    EXPECT_EQ(ansi_char_to_wide(static_cast<char>(byte)), code) << byte;
    ++checked;
  }
  pclose(python);
  EXPECT_EQ(checked, 123);  // 128 high bytes less the five the code page leaves undefined
}

TEST(Ansi, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(wide_to_ansi(u"\u20ac 5"), "\x80 5");
  EXPECT_EQ(wide_to_ansi(u"caf\u00e9"), "caf\xe9");
  EXPECT_EQ(wide_to_ansi(u"\u0100\u4e2d"), "??");
  EXPECT_EQ(wide_to_ansi(u"a\U0001F600b"), "a?b");   // one character, one mark
  EXPECT_EQ(wide_to_ansi(std::u16string(1, u'\xd800')), "?");  // a lone surrogate
  EXPECT_EQ(wide_to_ansi(u"\u0085"), "?");  // a control the code page does not hold
}

}  // namespace
