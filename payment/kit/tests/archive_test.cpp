// The archive's string length prefixes and integers, byte for byte, and its bounds.
#include "kit/archive.h"

#include <gtest/gtest.h>

#include <string>

namespace paykit {
namespace {

std::string stored(const std::string& text) {
  std::string bytes;
  CArchive archive(&bytes, CArchive::kStore);
  archive << text;
  return bytes;
}

std::string loaded(const std::string& bytes) {
  std::string copy = bytes, text;
  CArchive archive(&copy, CArchive::kLoad);
  archive >> text;
  return text;
}

ArchiveException::Cause load_failure(const std::string& bytes) {
  try {
    loaded(bytes);
  } catch (const ArchiveException& failure) {
    return failure.cause();
  }
  return ArchiveException::kNone;
}

TEST(Archive, StringLengthPrefixes) {
  struct Case {
    std::size_t length;
    std::string prefix;
  } cases[] = {
      {0, std::string("\x00", 1)},
      {254, "\xfe"},
      {255, std::string("\xff\xff\x00", 3)},
      {0xfffd, "\xff\xfd\xff"},
      {0xfffe, std::string("\xff\xff\xff\xfe\xff\x00\x00", 7)},
      {0x10000, std::string("\xff\xff\xff\x00\x00\x01\x00", 7)},
  };
  for (const Case& c : cases) {
    const std::string text(c.length, 'x');
    const std::string bytes = stored(text);
    EXPECT_EQ(bytes.substr(0, c.prefix.size()), c.prefix) << c.length;
    EXPECT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(loaded(bytes), text);
  }
}

TEST(Archive, IntegersAreFourBytesLittleEndian) {
  std::string bytes;
  CArchive store(&bytes, CArchive::kStore);
  store << std::int32_t{1} << std::int32_t{-2};
  EXPECT_EQ(bytes, std::string("\x01\x00\x00\x00\xfe\xff\xff\xff", 8));
  CArchive load(&bytes, CArchive::kLoad);
  std::int32_t a = 0, b = 0;
  load >> a >> b;
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -2);
}

TEST(Archive, ReadsWideStringsAndLongLengthForms) {
  EXPECT_EQ(loaded(std::string("\xff\xfe\xff\x03" "a\0b\0\xe9\0", 10)), "ab\xe9");
  EXPECT_EQ(loaded(std::string("\xff\xfe\xff\x01\x41\x04", 6)), "?");  // outside Latin-1
  EXPECT_EQ(loaded(std::string("\xff\xff\xff\xff\xff\xff\xff\x02\0\0\0\0\0\0\0" "ok", 17)), "ok");
}

TEST(Archive, TruncatedOrOversizedInputIsEndOfFile) {
  EXPECT_EQ(load_failure(""), ArchiveException::kEndOfFile);
  EXPECT_EQ(load_failure("\x05" "abc"), ArchiveException::kEndOfFile);
  EXPECT_EQ(load_failure("\xff\x01"), ArchiveException::kEndOfFile);
  EXPECT_EQ(load_failure(std::string("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\x7f", 15)),
            ArchiveException::kEndOfFile);
  EXPECT_EQ(load_failure(std::string("\xff\xfe\xff\xff\xfe\xff\x01\x00", 8)), ArchiveException::kGeneric);
}

TEST(Archive, DirectionIsChecked) {
  std::string bytes;
  CArchive store(&bytes, CArchive::kStore);
  std::int32_t value = 0;
  try {
    store >> value;
    FAIL();
  } catch (const ArchiveException& failure) {
    EXPECT_EQ(failure.cause(), ArchiveException::kWriteOnly);
  }
}

}  // namespace
}  // namespace paykit
