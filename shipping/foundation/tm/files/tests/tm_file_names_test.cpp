// File names of the Transaction Manager: the worked examples, wildcards, and names that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/tm/tm_file_names.h"

namespace {

// A refused name comes back as "(none)", so refusals and names can be compared as strings in the
// same way.
std::string name(TrnFileKind kind, const char* dir, int carrier, int32_t date, int shipper, int sequence) {
  char out[128];
  if (!trn_file_name(out, sizeof out, kind, dir, carrier, date, shipper, sequence)) return "(none)";
  return out;
}

TEST(TrnFileNames, Alphabet) {
  // Fifty characters make each one a base 50 digit, from '!' for 0 to '~' for 49.
  EXPECT_EQ(std::strlen(trn_alphabet), 50u);
  EXPECT_EQ(trn_alphabet[0], '!');
  EXPECT_EQ(trn_alphabet[2], '$');
  EXPECT_EQ(trn_alphabet[49], '~');
}

TEST(TrnFileNames, TheWorkedExamples) {
  EXPECT_EQ(name(kTrnTransactionsFile, "", 2, 0, 0, 0), "TRANS.$");
  EXPECT_EQ(name(kTrnTransactionsFile, "", 9, 0, 0, 0), "TRANS.1");
  EXPECT_EQ(name(kTrnTransactionsFile, "data/", 2, 0, 0, 0), "data/TRANS.$");
  // The day is the upper half of the date: 6000 = 2 * 2500 + 20 * 50 + 0 gives "$B!". Shipper 120
  // = 2 * 50 + 20 gives "$B", carrier 2 gives "$", and sequence 0 gives "!" after the underscore.
  EXPECT_EQ(name(kTrnCloseOutFile, "", 2, 6000 << 16, 120, 0), "$B!$B$_!.SHP");
}

TEST(TrnFileNames, NegativeValuesBecomeWildcards) {
  // A wildcard fills the full width of its value: three places for the date, two for the shipper,
  // one for the sequence.
  EXPECT_EQ(name(kTrnCloseOutFile, "d/", 2, -1, 120, 0), "d/???$B$_!.SHP");
  EXPECT_EQ(name(kTrnCloseOutFile, "", 2, 6000 << 16, -1, 0), "$B!??$_!.SHP");
  EXPECT_EQ(name(kTrnCloseOutFile, "", 2, 6000 << 16, 120, -1), "$B!$B$_?.SHP");
  // The time of day in a DateLong does not reach the name.
  EXPECT_EQ(name(kTrnCloseOutFile, "", 2, (6000 << 16) + 0x0c1e, 120, 0), "$B!$B$_!.SHP");
}

TEST(TrnFileNames, ValuesWithoutADigitBuildNoName) {
  // Each value is the first that no longer fits: 50 in one digit, and 2500 = 50 * 50 in two.
  EXPECT_EQ(name(kTrnTransactionsFile, "", 50, 0, 0, 0), "(none)");
  EXPECT_EQ(name(kTrnCloseOutFile, "", 2, 6000 << 16, 2500, 0), "(none)");
  EXPECT_EQ(name(kTrnCloseOutFile, "", 2, 6000 << 16, 120, 50), "(none)");
  // The name needs 12 characters and a terminator; a buffer too small gets an empty string, not a
  // cut name.
  char small[8];
  EXPECT_EQ(trn_file_name(small, sizeof small, kTrnCloseOutFile, "", 2, 6000 << 16, 120, 0), 0);
  EXPECT_STREQ(small, "");
}

TEST(TrnFileNames, ParsingIsTheInverse) {
  TrnFileNameParts parts{};
  ASSERT_EQ(trn_parse_file_name("$B!$B$_!.SHP", parts), 1);
  EXPECT_EQ(parts.kind, kTrnCloseOutFile);
  EXPECT_EQ(parts.ship_date, 6000u << 16);
  EXPECT_EQ(parts.shipper, 120);
  EXPECT_EQ(parts.carrier, 2);
  EXPECT_EQ(parts.sequence, 0);
  // The directory is skipped and TRANS is accepted in lower case.
  ASSERT_EQ(trn_parse_file_name("/some/dir/trans.$", parts), 1);
  EXPECT_EQ(parts.kind, kTrnTransactionsFile);
  EXPECT_EQ(parts.carrier, 2);

  // The days sit on both sides of each carry into another digit, and 32767 is the largest whose
  // shift by 16 still fits a signed 32-bit date.
  for (int day : {0, 1, 49, 50, 2499, 2500, 32767}) {
    for (int shipper : {0, 49, 50, 2499}) {
      char out[64];
      ASSERT_EQ(trn_file_name(out, sizeof out, kTrnCloseOutFile, "", 17, day << 16, shipper, 49), 1);
      ASSERT_EQ(trn_parse_file_name(out, parts), 1) << out;
      EXPECT_EQ(parts.ship_date, static_cast<uint32_t>(day) << 16);
      EXPECT_EQ(parts.shipper, shipper);
      EXPECT_EQ(parts.carrier, 17);
      EXPECT_EQ(parts.sequence, 49);
    }
  }
}

TEST(TrnFileNames, NamesOfNeitherFormAreRefused) {
  TrnFileNameParts parts{};
  // Among these are a missing or doubled sequence, a wrong separator and characters outside the
  // alphabet. The last has valid digits only, but "~~~" is 124999, too large for a 16-bit day.
  for (const char* bad : {"TRANS.", "TRANS", "TRANS.a", "$B!$B$!!.SHP", "$B!$B$_.SHP", "$B!$B$_!!.SHP",
                          "$B!$Ba_!.SHP", "", "~~~!!!_!.SHP"}) {
    EXPECT_EQ(trn_parse_file_name(bad, parts), 0) << bad;
  }
  EXPECT_EQ(trn_parse_file_name(nullptr, parts), 0);
}

}  // namespace
