// The settings streams: exact bytes of a save, round trips of both components, the upgrades of
// hand-made older SSL streams, the version check and damaged streams.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "pipeline/settings/settings_stream.h"
#include "support/stream_bytes.h"

namespace cardpipe_test {
namespace {

using namespace cardpipe;
using platform::com::S_OK;

constexpr const char* kSecureUrl = "https://gateway.test/cgi-bin/";

Bytes ssl_head(int revision) {
  Bytes b;
  b.i32(0).i32(revision).texts({"acct", "se-cr-et", "visa", "http://old/", "pp", "pu", "sp", "su"});
  return b;
}

DirectSettings sample_direct() {
  DirectSettings s;
  s.qvid = "acct";
  s.merchant_key = "KEY";
  s.method = "visa";
  s.host_location = "http://gw/cgi-bin/";
  s.proxy_password = "pp";
  s.server_username = "su";
  s.currency_code = "eur";
  s.currency_digits = 2;
  s.apply_when = 1;
  s.use_proxy = -1;
  s.proxy_address = "proxy";
  s.proxy_port = "8080";
  s.timeout = 60;
  return s;
}

TEST(SettingsStream, DirectSaveHasTheExactLayout) {
  const DirectSettings s = sample_direct();
  Bytes expected;
  expected.i32(0).i32(0).texts({"acct", "KEY", "visa", "http://gw/cgi-bin/", "pp", "", "", "su", "eur"});
  expected.i16(2).i16(1).i32(-1).texts({"proxy", "8080"}).i16(60);
  EXPECT_EQ(SaveDirectSettings(s), expected.get());
}

TEST(SettingsStream, EmptyTextTakesTwoBytesAndAFreshObjectRoundTrips) {
  const DirectSettings fresh;
  const std::vector<std::uint8_t> bytes = SaveDirectSettings(fresh);
  // version, revision, then the byte count of the empty QVID.
  ASSERT_GE(bytes.size(), 14u);
  EXPECT_EQ(bytes[8], 2);
  EXPECT_EQ(bytes[12], 0);
  EXPECT_EQ(bytes[13], 0);

  DirectSettings loaded = sample_direct();
  ASSERT_EQ(LoadDirectSettings(bytes, loaded), S_OK);
  EXPECT_EQ(SaveDirectSettings(loaded), bytes);
}

TEST(SettingsStream, DirectRoundTripKeepsEveryMember) {
  const DirectSettings s = sample_direct();
  DirectSettings loaded;
  ASSERT_EQ(LoadDirectSettings(SaveDirectSettings(s), loaded), S_OK);
  EXPECT_EQ(SaveDirectSettings(loaded), SaveDirectSettings(s));
  EXPECT_EQ(loaded.merchant_key, "KEY");
  EXPECT_EQ(loaded.timeout, 60);
  EXPECT_EQ(loaded.use_proxy, -1);
}

TEST(SettingsStream, AnsiTextsTravelAsUtf16) {
  DirectSettings s;
  s.method = "caf\xe9 \x80";  // e acute and the euro sign of the code page
  const std::vector<std::uint8_t> bytes = SaveDirectSettings(s);
  DirectSettings loaded;
  ASSERT_EQ(LoadDirectSettings(bytes, loaded), S_OK);
  EXPECT_EQ(loaded.method, s.method);
  // The euro sign is the sixth character of Method, the third text, after two empty ones.
  const std::size_t at = 8 + 6 + 6 + 4 + 2 * 5;
  EXPECT_EQ(bytes[at], 0xAC);  // U+20AC little-endian
  EXPECT_EQ(bytes[at + 1], 0x20);
}

TEST(SettingsStream, SslSaveWritesRevisionFourAndRoundTrips) {
  SslSettings s;
  s.qvid = "acct";
  s.secret = "se-cr-et";
  s.currency_code = "gbp";
  s.currency_digits = 2;
  s.verify_certificate = 0;
  s.apply_when = 0;
  s.use_proxy = 1;
  s.proxy_address = "p";
  s.proxy_port = "3128";
  Bytes expected;
  expected.i32(0).i32(4).texts({"acct", "se-cr-et", "", "", "", "", "", "", "gbp"});
  expected.i16(2).i32(0).i16(0).i32(1).texts({"p", "3128"});
  ASSERT_EQ(SaveSslSettings(s), expected.get());

  SslSettings loaded;
  ASSERT_EQ(LoadSslSettings(expected.get(), loaded, kSecureUrl), S_OK);
  EXPECT_EQ(SaveSslSettings(loaded), expected.get());
}

struct UpgradeCase {
  const char* name;
  Bytes stream;
  const char* currency_code;
  int currency_digits;
  int verify;
  int apply_when;
  const char* host;
};

TEST(SettingsStream, OlderSslRevisionsUpgrade) {
  const UpgradeCase cases[] = {
      {"revision 0", ssl_head(0), "usd", 2, 1, 2, kSecureUrl},
      {"revision 1", ssl_head(1).text("cad").i16(3), "cad", 3, 1, 2, kSecureUrl},
      {"revision 2 storing 1", ssl_head(2).text("cad").i16(3).i32(1), "cad", 3, 0, 2, kSecureUrl},
      {"revision 2 storing 0", ssl_head(2).text("cad").i16(3).i32(0), "cad", 3, 1, 2, kSecureUrl},
      {"revision 3", ssl_head(3).text("cad").i16(3).i32(7).i16(0), "cad", 3, 7, 0, "http://old/"},
  };
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SslSettings s;
    s.use_proxy = 5;
    s.proxy_address = "stale";
    s.proxy_port = "stale";
    ASSERT_EQ(LoadSslSettings(c.stream.get(), s, kSecureUrl), S_OK);
    EXPECT_EQ(s.secret, "se-cr-et");
    EXPECT_EQ(s.currency_code, c.currency_code);
    EXPECT_EQ(s.currency_digits, c.currency_digits);
    EXPECT_EQ(s.verify_certificate, c.verify);
    EXPECT_EQ(s.apply_when, c.apply_when);
    EXPECT_EQ(s.host_location, c.host);
    EXPECT_EQ(s.use_proxy, 0);
    EXPECT_EQ(s.proxy_address, "");
    EXPECT_EQ(s.proxy_port, "");
  }
}

TEST(SettingsStream, VersionOtherThanZeroIsRefusedBeforeAnythingIsRead) {
  for (const auto& [version, expected] : {std::pair{1, STG_E_OLDFORMAT}, std::pair{-1, STG_E_OLDDLL}}) {
    Bytes stream;
    stream.i32(version).i32(0).texts({"changed"});
    DirectSettings direct = sample_direct();
    EXPECT_EQ(LoadDirectSettings(stream.get(), direct), expected);
    EXPECT_EQ(direct.qvid, "acct");
    SslSettings ssl;
    EXPECT_EQ(LoadSslSettings(stream.get(), ssl, kSecureUrl), expected);
    EXPECT_EQ(ssl.qvid, "");
  }
}

TEST(SettingsStream, DamagedStreamsFailAndKeepWhatWasRead) {
  const std::vector<std::uint8_t> whole = SaveDirectSettings(sample_direct());
  for (std::size_t size = 0; size < whole.size(); ++size) {
    DirectSettings s;
    EXPECT_EQ(LoadDirectSettings(std::span(whole.data(), size), s), STG_E_READFAULT) << size;
  }
  DirectSettings partial;
  const std::size_t after_two_texts = 8 + (4 + 10) + (4 + 8);
  ASSERT_EQ(LoadDirectSettings(std::span(whole.data(), after_two_texts + 3), partial), STG_E_READFAULT);
  EXPECT_EQ(partial.qvid, "acct");
  EXPECT_EQ(partial.merchant_key, "KEY");

  struct BadText {
    const char* name;
    Bytes stream;
  };
  Bytes odd, huge, unterminated;
  odd.i32(0).i32(0).i32(3).i16('a').i16(0);
  huge.i32(0).i32(0).i32(0x7FFFFFFE);
  unterminated.i32(0).i32(0).i32(4).i16('a').i16('b');
  for (const BadText& c : {BadText{"odd count", odd}, BadText{"huge count", huge}, BadText{"no terminator", unterminated}}) {
    SCOPED_TRACE(c.name);
    DirectSettings s;
    EXPECT_EQ(LoadDirectSettings(c.stream.get(), s), STG_E_READFAULT);
  }
}

TEST(SettingsStream, NullTextReadsAsEmpty) {
  Bytes stream;
  stream.i32(0).i32(0).i32(0);
  DirectSettings s;
  s.qvid = "before";
  EXPECT_EQ(LoadDirectSettings(stream.get(), s), STG_E_READFAULT);  // ends after the first text
  EXPECT_EQ(s.qvid, "");
}

TEST(SettingsStream, SizeMaxCountsTextsAndTheFixedPart) {
  const DirectSettings direct = sample_direct();
  // 4+3+4+18+2+0+0+2+3+5+4 = 45 characters.
  EXPECT_EQ(DirectStreamSizeMax(direct), 2u * 45 + 148);
  EXPECT_GE(DirectStreamSizeMax(direct), SaveDirectSettings(direct).size());
  SslSettings ssl;
  ssl.secret = "abc";
  EXPECT_EQ(SslStreamSizeMax(ssl), 2u * 3 + 150);
  EXPECT_GE(SslStreamSizeMax(ssl), SaveSslSettings(ssl).size());
}

}  // namespace
}  // namespace cardpipe_test
