// The envelope writer and its incremental reader, with their codes.
#include "kit/envelope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paykit {
namespace {

std::string finish(QuorvMessage& message, int line_length = kEnvelopeBlockLineLength) {
  long length = 0;
  EXPECT_EQ(message.Finish(-1, 0, line_length, nullptr, &length), ENV_OK);
  std::string text(static_cast<std::size_t>(length) + 1, '#');
  long counter = 0;
  EXPECT_EQ(message.Finish(length + 1, 0, line_length, text.data(), &counter), ENV_OK);
  EXPECT_EQ(counter, length);
  EXPECT_EQ(text.back(), '\0');
  text.pop_back();
  return text;
}

QuorvMessage writer(const std::vector<std::pair<std::string, std::string>>& items) {
  QuorvMessage message;
  message.Begin(nullptr, 1, 0, 0);
  for (const auto& [name, value] : items) EXPECT_EQ(message.AddValue(name.c_str(), 0, value.c_str()), ENV_OK);
  return message;
}

std::string value_of(const QuorvMessage& message, const char* key, int index = 0) {
  std::string value;
  return message.GetValue(key, index, &value) == ENV_OK ? value : "<none>";
}

TEST(EnvelopeWriter, KeysSortedWithoutCaseHeaderAndTrailer) {
  QuorvMessage message = writer({{"b", "2"}, {"A", "1"}});
  EXPECT_EQ(finish(message), "$$-Quorvanta-1.0-$$\nA: 1\nb: 2\n$$-Quorvanta-End--$$");
}

TEST(EnvelopeWriter, HeaderCarriesPatchAndType) {
  QuorvMessage message;
  message.Begin("order", 2, 5, 3);
  EXPECT_EQ(finish(message), "$$-Quorvanta-2.5.3-order-$$\n$$-Quorvanta-End--$$");
}

TEST(EnvelopeWriter, LongValuesWrapAtTheLineLengthAndReadBack) {
  const std::string value(100, 'v');
  QuorvMessage message = writer({{"abcde", value}});
  const std::string text = finish(message);
  const std::string first = "abcde: " + value.substr(0, 57);
  EXPECT_EQ(text, "$$-Quorvanta-1.0-$$\n" + first + "\n " + value.substr(57) + "\n$$-Quorvanta-End--$$");
  QuorvMessage reader;
  ASSERT_EQ(reader.Parse(text), ENV_OK);
  EXPECT_EQ(value_of(reader, "abcde"), value);
}

TEST(EnvelopeWriter, LongKeysAreNeverSplit) {
  const std::string name(100, 'n');
  QuorvMessage message = writer({{name, "value"}, {"-", ""}});
  const std::string text = finish(message);
  EXPECT_EQ(text, "$$-Quorvanta-1.0-$$\n-: \n" + name + ": \n value\n$$-Quorvanta-End--$$");
  QuorvMessage reader;
  ASSERT_EQ(reader.Parse(text), ENV_OK);
  EXPECT_EQ(value_of(reader, name.c_str()), "value");
  EXPECT_EQ(value_of(reader, "-"), "");
}

TEST(EnvelopeWriter, ALineOfExactlyTheLengthGetsNoEmptyContinuation) {
  QuorvMessage message = writer({{"k", std::string(64 - 3, 'x')}});
  EXPECT_EQ(finish(message), "$$-Quorvanta-1.0-$$\nk: " + std::string(61, 'x') + "\n$$-Quorvanta-End--$$");
}

TEST(EnvelopeWriter, ValuesWithControlCharactersUseSemicolonAndLineBreaks) {
  QuorvMessage message = writer({{"x", "a\r\nb"}, {"y", "c\n"}, {"z", "t\tu"}});
  const std::string text = finish(message);
  EXPECT_EQ(text, "$$-Quorvanta-1.0-$$\nx; a\n b\ny; c\n \nz; t\tu\n$$-Quorvanta-End--$$");
  QuorvMessage reader;
  ASSERT_EQ(reader.Parse(text), ENV_OK);
  EXPECT_EQ(value_of(reader, "x"), "a\nb");  // the carriage return is lost
  EXPECT_EQ(value_of(reader, "y"), "c\n");
  EXPECT_EQ(value_of(reader, "z"), "t\tu");
}

TEST(EnvelopeWriter, ValuesWithControlCharactersWrapAtEightHundred) {
  const std::string value = "\t" + std::string(900, 'w');
  QuorvMessage message = writer({{"k", value}});
  const std::string text = finish(message);
  const std::size_t first = text.find('\n') + 1;
  const std::size_t second = text.find('\n', first);
  EXPECT_EQ(second - first, 800u);
  EXPECT_EQ(text.substr(second, 2), "\n ");
  // A wrapped line of a multi-line value reads back with a line break: the block writer refuses
  // such values rather than have them change.
  QuorvMessage reader;
  ASSERT_EQ(reader.Parse(text), ENV_OK);
  EXPECT_EQ(value_of(reader, "k"), "\t" + std::string(796, 'w') + "\n" + std::string(104, 'w'));
}

TEST(EnvelopeWriter, ALoneCarriageReturnEndsALineToo) {
  QuorvMessage message = writer({{"x", "a\rb"}});
  QuorvMessage reader;
  ASSERT_EQ(reader.Parse(finish(message) + "\n"), ENV_OK);
  EXPECT_EQ(value_of(reader, "x"), "a\nb");
}

TEST(EnvelopeWriter, ValueIndexesAfterTheName) {
  QuorvMessage message;
  message.Begin(nullptr, 1, 0, 0);
  message.AddValue("x", 3, "three");
  message.AddValue("x", 1, "one");
  EXPECT_EQ(finish(message), "$$-Quorvanta-1.0-$$\nx-1: one\nx-3: three\n$$-Quorvanta-End--$$");
}

TEST(EnvelopeWriter, AddValueCodes) {
  QuorvMessage message;
  message.Begin(nullptr, 1, 0, 0);
  EXPECT_EQ(message.AddValue("k", 0, nullptr), ENV_E_MISSING_ARGUMENT);
  EXPECT_EQ(message.AddValue("a b", 0, "v"), ENV_E_BAD_KEY);
  EXPECT_EQ(message.AddValue("a:b", 0, "v"), ENV_E_BAD_KEY);
  EXPECT_EQ(message.AddValue("a;b", 0, "v"), ENV_E_BAD_KEY);
  EXPECT_EQ(message.AddValue("a\x01", 0, "v"), ENV_E_BAD_KEY);
  EXPECT_EQ(message.AddValue("k", -1, "v"), ENV_E_BAD_INDEX);
  EXPECT_EQ(message.AddValue("Key", 0, "v"), ENV_OK);
  EXPECT_EQ(message.AddValue("kEY", 0, "w"), ENV_E_REPEATED);  // the same key: the value is replaced
  EXPECT_EQ(value_of(message, "key"), "w");
  EXPECT_EQ(message.KeyNames(), std::vector<std::string>{"Key"});
}

TEST(EnvelopeWriter, FinishCodesAndWindow) {
  QuorvMessage message;
  long counter = 0;
  EXPECT_EQ(message.Finish(-1, 0, 64, nullptr, &counter), ENV_E_WRONG_STATE);  // never begun
  message.Begin("t", -1, 0, 0);
  EXPECT_EQ(message.Finish(-1, 0, 64, nullptr, &counter), ENV_E_NO_VERSION);
  message.Begin(nullptr, 1, 0, 0);
  EXPECT_EQ(message.Finish(-1, 0, 64, nullptr, nullptr), ENV_E_MISSING_ARGUMENT);
  EXPECT_EQ(message.Finish(10, 0, 64, nullptr, &counter), ENV_E_MISSING_ARGUMENT);
  EXPECT_EQ(message.Finish(-1, 0, 15, nullptr, &counter), ENV_E_WRONG_STATE);
  EXPECT_EQ(message.Finish(-1, 0, 801, nullptr, &counter), ENV_E_WRONG_STATE);
  char window[6];
  counter = 0;
  ASSERT_EQ(message.Finish(6, 3, 64, window, &counter), ENV_OK);
  EXPECT_STREQ(window, "Quorv");  // characters 3 to 7, then the terminator
}

TEST(EnvelopeReader, SkipsLinesBeforeTheHeaderAndReadsNothingWithoutOne) {
  QuorvMessage none;
  EXPECT_EQ(none.Parse("a: 1\nb: 2\n"), ENV_OK);
  EXPECT_TRUE(none.KeyNames().empty());
  QuorvMessage reader;
  EXPECT_EQ(reader.Parse("junk\r\n$$-Quorvanta-x\n$$-QUORVANTA-1.0-$$ trailing\nk: v\n"), ENV_OK);
  EXPECT_EQ(value_of(reader, "k"), "v");
  EXPECT_EQ(reader.major(), 1);
}

TEST(EnvelopeReader, HeaderSyntax) {
  struct Case {
    const char* header;
    int code;
    int major, minor, patch;
    const char* type;
  } cases[] = {
      {"$$-Quorvanta-1.0-$$", ENV_OK, 1, 0, 0, nullptr},
      {"$$-quorvanta-2.7.1.4-$$", ENV_OK, 2, 7, 4, nullptr},
      {"$$-Quorvanta-1.0-auth-reply-$$", ENV_OK, 1, 0, 0, "reply"},
      {"$$-Quorvanta-1.0", ENV_E_BAD_HEADER, 1, 0, 0, nullptr},
      {"$$-Quorvanta-1.0.-$$", ENV_E_BAD_HEADER, 1, 0, 0, nullptr},
      {"$$-Quorvanta-1.0x-$$", ENV_E_BAD_HEADER, 1, 0, 0, nullptr},
      {"$$-Quorvanta-1.0--$$", ENV_E_BAD_HEADER, 1, 0, 0, nullptr},
      {"$$-Quorvanta-1.300-$$", ENV_E_BAD_HEADER, 1, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    QuorvMessage reader;
    EXPECT_EQ(reader.Parse(std::string(c.header) + "\n"), c.code) << c.header;
    EXPECT_EQ(reader.major(), c.major) << c.header;
    EXPECT_EQ(reader.minor(), c.minor) << c.header;
    EXPECT_EQ(reader.patch(), c.patch) << c.header;
    EXPECT_EQ(reader.type() == nullptr ? std::string("<none>") : *reader.type(), c.type == nullptr ? "<none>" : c.type);
  }
}

TEST(EnvelopeReader, LineCodes) {
  struct Case {
    const char* body;
    int code;
  } cases[] = {
      {"k: v\n", ENV_OK},
      {"# comment\nk: v\n", ENV_OK},
      {" orphan\n", ENV_E_NO_KEY},
      {"bad key: v\n", ENV_E_BAD_KEY},
      {"nokey\n", ENV_E_BAD_KEY},
      {"k\xe9: v\n", ENV_E_BAD_KEY},
      {"k: 1\nk: 2\n", ENV_E_REPEATED},
      {"k: 1\nK: 2\n", ENV_E_REPEATED},
      {"k-2: a\nk-2: b\n", ENV_E_REPEATED},
      {"k-99999999999: v\n", ENV_E_BAD_INDEX},
      {"$$-Other\n", ENV_E_BAD_TRAILER},
      {"$$-Quorvanta-End--$$\ngarbage line\n", ENV_OK},
      {"", ENV_OK},
  };
  for (const Case& c : cases) {
    QuorvMessage reader;
    EXPECT_EQ(reader.Parse(std::string("$$-Quorvanta-1.0-$$\n") + c.body), c.code) << c.body;
    EXPECT_EQ(reader.state(), c.code == ENV_OK ? QuorvMessage::State::kReading : QuorvMessage::State::kError);
  }
}

TEST(EnvelopeReader, LinesOfEightHundredFitAndLongerOnesFail) {
  const std::string header = "$$-Quorvanta-1.0-$$\n";
  QuorvMessage fits;
  EXPECT_EQ(fits.Parse(header + "k: " + std::string(797, 'v') + "\n"), ENV_OK);
  EXPECT_EQ(value_of(fits, "k").size(), 797u);
  QuorvMessage too_long;
  EXPECT_EQ(too_long.Parse(header + "k: " + std::string(798, 'v') + "\n"), ENV_E_LINE_TOO_LONG);
}

TEST(EnvelopeReader, IndexSuffixAddressesTheShorterName) {
  QuorvMessage reader;
  ASSERT_EQ(reader.Parse("$$-Quorvanta-1.0-$$\nx-3: three\nx-: dash\nx-3a: word\n"), ENV_OK);
  EXPECT_EQ(value_of(reader, "x", 3), "three");
  EXPECT_EQ(value_of(reader, "x", 0), "<none>");
  EXPECT_EQ(value_of(reader, "x", -1), "three");
  EXPECT_EQ(value_of(reader, "x-"), "dash");
  EXPECT_EQ(value_of(reader, "x-3a"), "word");
  std::string value;
  EXPECT_EQ(reader.GetValue("x", 4, &value), ENV_E_BAD_INDEX);
  EXPECT_EQ(reader.GetValue("x", 1, &value), ENV_E_NO_VALUE);
  EXPECT_EQ(reader.GetValue("missing", 0, &value), ENV_E_NO_VALUE);
}

TEST(EnvelopeReader, TextMayArriveInPiecesWithCrLfSplit) {
  QuorvMessage reader;
  const std::string text = "$$-Quorvanta-1.0-$$\r\nname; first\r\n second\r\n third\r\nz: end\r\n";
  for (char c : text) ASSERT_EQ(reader.Parse(std::string(1, c)), ENV_OK);
  EXPECT_EQ(value_of(reader, "name"), "first\nsecond\nthird");
  EXPECT_EQ(value_of(reader, "z"), "end");
  // An unterminated last line waits for more.
  EXPECT_EQ(reader.Parse("late: v"), ENV_OK);
  EXPECT_EQ(value_of(reader, "late"), "<none>");
  EXPECT_EQ(reader.Parse("\n"), ENV_OK);
  EXPECT_EQ(value_of(reader, "late"), "v");
}

TEST(EnvelopeReader, ErrorsStayUntilTheObjectIsCleared) {
  QuorvMessage reader;
  EXPECT_EQ(reader.Parse("$$-Quorvanta-1.0-$$\n orphan\n"), ENV_E_NO_KEY);
  EXPECT_EQ(reader.Parse("k: v\n"), ENV_E_NO_KEY);
  reader.Clear();
  EXPECT_EQ(reader.Parse("$$-Quorvanta-1.0-$$\nk: v\n"), ENV_OK);
}

TEST(EnvelopeReader, ContinuationOfANormalValueJoinsWithoutALineBreak) {
  QuorvMessage reader;
  ASSERT_EQ(reader.Parse("$$-Quorvanta-1.0-$$\nk: abc\n def\n\tghi\n"), ENV_OK);
  EXPECT_EQ(value_of(reader, "k"), "abcdefghi");
}

TEST(EnvelopeWriter, WrittenTextReadsBackEveryValue) {
  QuorvMessage message;
  message.Begin("t", 1, 2, 0);
  message.AddValue("long.name_with-parts", 0, std::string(300, 'L').c_str());
  message.AddValue("multi", 0, std::string("line one\r\nline two\n\n" + std::string(500, 'm')).c_str());
  message.AddValue("empty", 0, "");
  message.AddValue("spaces", 0, "  lead and trail  ");
  message.AddValue("idx", 7, "seven");
  QuorvMessage reader;
  ASSERT_EQ(reader.Parse(finish(message) + "\n"), ENV_OK);
  EXPECT_EQ(value_of(reader, "long.name_with-parts"), std::string(300, 'L'));
  EXPECT_EQ(value_of(reader, "multi"), "line one\nline two\n\n" + std::string(500, 'm'));
  EXPECT_EQ(value_of(reader, "empty"), "");
  EXPECT_EQ(value_of(reader, "spaces"), "  lead and trail  ");
  EXPECT_EQ(value_of(reader, "idx", 7), "seven");
  EXPECT_EQ(*reader.type(), "t");
}

}  // namespace
}  // namespace paykit
