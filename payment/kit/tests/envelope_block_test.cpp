// Blocks as envelopes: the strict writer for format 4 and the escaped form the trace file shows.
#include "kit/envelope_block.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/kit_memory.h"
#include "kit/url_coding.h"

namespace paykit {
namespace {

NvListPtr list_of(const std::vector<std::pair<std::string, std::string>>& pairs) {
  NvListPtr list(nv_list_new());
  for (const auto& [name, value] : pairs) nv_list_add(list.get(), name.c_str(), value.c_str());
  return list;
}

TEST(EnvelopeNames, WhichNamesReadBack) {
  struct Case {
    const char* name;
    int round_trips;
  } cases[] = {
      {"amount", 1}, {"card-number", 1}, {"mo.price_2", 1}, {"x-", 1},  {"x-3a", 1}, {"3", 1},
      {"-3", 0},     {"x-3", 0},         {"x-007", 0},      {"#a", 0},  {"$a", 0},   {"a b", 0},
      {"a:b", 0},    {"a;b", 0},         {"caf\xe9", 0},    {"a/b", 0}, {"", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(envelope_name_round_trips(c.name), c.round_trips) << c.name;
}

TEST(EnvelopeBlock, WritesVersionOneWithoutType) {
  std::string text;
  ASSERT_EQ(WriteEnvelopeText(list_of({{"b", "2"}, {"A", "1"}}).get(), &text), 0);
  EXPECT_EQ(text, "$$-Quorvanta-1.0-$$\nA: 1\nb: 2\n$$-Quorvanta-End--$$");
  ASSERT_EQ(WriteEnvelopeText(nullptr, &text), 0);
  EXPECT_EQ(text, "$$-Quorvanta-1.0-$$\n$$-Quorvanta-End--$$");
}

TEST(EnvelopeBlock, RefusesAValueLineTooLongToCarryItsBreaks) {
  std::string text;
  EXPECT_EQ(WriteEnvelopeText(list_of({{"k", std::string(797, 'v') + "\n"}}).get(), &text), 0);
  EXPECT_EQ(WriteEnvelopeText(list_of({{"k", std::string(798, 'v') + "\n"}}).get(), &text), TGX_E_WRITING_ITEMS);
  EXPECT_EQ(WriteEnvelopeText(list_of({{"k", "\n" + std::string(799, 'v')}}).get(), &text), 0);
  EXPECT_EQ(WriteEnvelopeText(list_of({{"k", "\n" + std::string(800, 'v')}}).get(), &text), TGX_E_WRITING_ITEMS);
  EXPECT_EQ(WriteEnvelopeText(list_of({{std::string(798, 'n'), "v"}}).get(), &text), 0);
  EXPECT_EQ(WriteEnvelopeText(list_of({{std::string(799, 'n'), "v"}}).get(), &text), TGX_E_WRITING_ITEMS);
  // Without control characters a long value just wraps.
  EXPECT_EQ(WriteEnvelopeText(list_of({{"k", std::string(5000, 'v')}}).get(), &text), 0);
}

TEST(EnvelopeBlock, ParseFailuresMapToResultCodes) {
  QuorvMessage message;
  EXPECT_EQ(ParseEnvelopeText("$$-Quorvanta-1.0-$$\n orphan\n", &message), TGX_E_READING_ITEMS);
  QuorvMessage fine;
  EXPECT_EQ(ParseEnvelopeText("$$-Quorvanta-1.0-$$\nk: v\n", &fine), 0);
}

TEST(TraceEnvelope, ShowsEveryItemWithRefusedNamesEscaped) {
  NvListPtr list = list_of({{"amount", "1"}, {"x-3", "index-like"}, {"a b", "blank"}, {"Amount", "case"},
                            {"#c", "hash"}, {"caf\xe9", "byte"}});
  const std::string text = TraceEnvelopeText(list.get());
  EXPECT_EQ(text,
            "$$-Quorvanta-1.0-$$\n"
            "%%23c: hash\n"
            "%%41mount: case\n"
            "%a%20b: blank\n"
            "%caf%E9: byte\n"
            "%x%2D3: index-like\n"
            "amount: 1\n"
            "$$-Quorvanta-End--$$");
  // Every name can be recovered: drop the leading "%" and decode the rest.
  char decoded[16];
  url_decode("%41mount", decoded, sizeof decoded);
  EXPECT_STREQ(decoded, "Amount");
}

TEST(TraceEnvelope, MasksCardCheckAndPaymentValues) {
  NvListPtr list = list_of({{"card-number", "4111111111111111"}, {"cpi.acct", "123"}, {"check-no", "77"},
                            {"note", "kept"}});
  const std::string text = TraceEnvelopeText(list.get());
  EXPECT_EQ(text.find("4111"), std::string::npos);
  EXPECT_NE(text.find("card-number: ****\n"), std::string::npos);
  EXPECT_NE(text.find("cpi.acct: ****\n"), std::string::npos);
  EXPECT_NE(text.find("check-no: ****\n"), std::string::npos);
  EXPECT_NE(text.find("note: kept\n"), std::string::npos);
}

TEST(TraceEnvelope, RepeatedNamesKeepEveryValue) {
  NvListPtr list(nv_list_from_urlencoded("a=1&a=2&a=3"));
  EXPECT_EQ(TraceEnvelopeText(list.get()), "$$-Quorvanta-1.0-$$\n%a: 2\n%a-1: 3\na: 1\n$$-Quorvanta-End--$$");
}

}  // namespace
}  // namespace paykit
