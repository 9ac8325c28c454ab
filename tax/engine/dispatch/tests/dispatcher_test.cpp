// The dispatcher over the fake file layer: open and close requests with their counts and
// failures, the calculation request's stages, the merchant cache and the judge.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine_test_support.h"
#include "fake_tax_files.h"
#include "guard.h"
#include "levels.h"

namespace taxengine {
namespace {

using testing::fake;
using testing::put;
using testing::Request;

// Sends whole requests through the dispatcher and checks the result, the return code, the engine
// state and what the fake file layer recorded. Each test builds a fresh fixture, whose scope
// object installs the fake files before the body runs; tests that loop over cases open a further
// scope to start clean for each one. Switches on fake() make a chosen call fail or choose its
// answer, and its counters and lists show which calls were made. Most calculation tests open the
// engine first, as a line is refused with QLT_RC_NOT_OPEN otherwise.
class Dispatcher : public ::testing::Test {
 protected:
  EngineState& s() { return engine(); }
  testing::FakeFilesScope files_;
};

// ---- Open and close ----

TEST_F(Dispatcher, OpenOpensEveryFileAndFillsTheStateTable) {
  // The function code travels in the five characters of zip_code, hence the trailing blank after
  // OPEN.
  Request r = Request::function("OPEN ");
  EXPECT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.return_code, 0);
  EXPECT_TRUE(fake().nexus_is_open);
  EXPECT_TRUE(fake().prodconv_is_open);
  EXPECT_TRUE(fake().masters_are_open);
  EXPECT_TRUE(fake().products_are_open);
  EXPECT_EQ(s().engine_open_count, 1);
  EXPECT_EQ(guard_count(), 1);
  EXPECT_TRUE(s().errors_enabled);
  EXPECT_TRUE(s().states[10].present);
  EXPECT_TRUE(s().state_taxes[10].any());
  // State 10 has taxes and state 5 has none, which shows that the indicators are stored under each
  // record's own number.
  EXPECT_FALSE(s().state_taxes[5].any());
}

TEST_F(Dispatcher, FunctionCodeIsUpperCasedFirst) {
  EXPECT_EQ(Request::function("open ").run(), 1);
  // Counts as an open as well, so the fifth character does not have to be a blank.
  EXPECT_EQ(Request::function("openn").run(), 1);
  EXPECT_EQ(s().engine_open_count, 2);
  Request close = Request::function("close");
  EXPECT_EQ(close.run(), 1);
  // The upper-casing is done in the caller's own block and can be seen there after the call.
  EXPECT_EQ(std::string(close.p.zip_code, 5), "CLOSE");
}

TEST_F(Dispatcher, CloseBeforeOpenChangesNothing) {
  Request r = Request::function("CLOSE");
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(r.p.return_code, QLT_RC_NOT_OPEN);
  EXPECT_EQ(fake().nexus_close_calls + fake().master_close_calls + fake().product_close_calls, 0);
  // close_request tells the guard before it looks at the open count, so this also checks that the
  // guard does not fall below zero.
  EXPECT_EQ(guard_count(), 0);
}

// Files open with the first open and close with the last close; a close between leaves them.
TEST_F(Dispatcher, TwoOpensAndOneCloseKeepTheFilesOpen) {
  ASSERT_EQ(testing::open_engine(), 1);
  ASSERT_EQ(testing::open_engine(), 1);
  // Two opens reach the file layer once, while the guard counts both.
  EXPECT_EQ(fake().nexus_open_calls, 1);
  EXPECT_EQ(fake().master_open_calls, 1);
  EXPECT_EQ(guard_count(), 2);

  EXPECT_EQ(testing::close_engine(), 1);
  EXPECT_TRUE(fake().nexus_is_open);
  EXPECT_TRUE(fake().masters_are_open);
  EXPECT_EQ(guard_count(), 1);
  // A line between the two closes shows that the files are still usable. It names no company, so
  // it succeeds with QLT_RC_NO_COMPANY and not with 0.
  Request line = Request::line();
  EXPECT_EQ(line.run(), 1);
  EXPECT_EQ(line.p.return_code, QLT_RC_NO_COMPANY);

  EXPECT_EQ(testing::close_engine(), 1);
  EXPECT_FALSE(fake().nexus_is_open);
  EXPECT_FALSE(fake().prodconv_is_open);
  EXPECT_FALSE(fake().masters_are_open);
  EXPECT_FALSE(fake().products_are_open);
  EXPECT_EQ(guard_count(), 0);
  // The same line after the last close is refused, so the count and not some leftover flag
  // decides.
  Request after = Request::line();
  EXPECT_EQ(after.run(), 0);
  EXPECT_EQ(after.p.return_code, QLT_RC_NOT_OPEN);
}

TEST_F(Dispatcher, OpenOptions) {
  struct Case {
    char option;
    bool products;
    bool errors;
  };
  const Case cases[] = {{' ', true, true}, {'1', false, true}, {'2', true, false}, {'3', false, false}};
  for (const Case& c : cases) {
    // A new scope for each case is needed because a close does not switch error records off:
    // without it, option '2' would still find them enabled by option '1'.
    testing::FakeFilesScope scope;
    ASSERT_EQ(testing::open_engine(c.option), 1) << c.option;
    EXPECT_EQ(fake().products_are_open, c.products) << c.option;
    EXPECT_EQ(s().errors_enabled, c.errors) << c.option;
    EXPECT_EQ(testing::close_engine(), 1);
    EXPECT_FALSE(fake().products_are_open);
  }
}

// The first open asks for no error records and the second does. The setting then outlives both
// closes, which lets a calculation sent after the last close still be recorded.
TEST_F(Dispatcher, ErrorsStayEnabledOnceSet) {
  ASSERT_EQ(testing::open_engine('2'), 1);
  EXPECT_FALSE(s().errors_enabled);
  ASSERT_EQ(testing::open_engine(' '), 1);
  EXPECT_TRUE(s().errors_enabled);
  ASSERT_EQ(testing::close_engine(), 1);
  ASSERT_EQ(testing::close_engine(), 1);
  EXPECT_TRUE(s().errors_enabled);
}

// The one file whose failure to open leaves the request successful: result 1, with the code
// telling the caller that conversion is not available.
TEST_F(Dispatcher, ConversionFileMissingStillOpens) {
  fake().prodconv_opens = false;
  Request r = Request::function("OPEN ");
  EXPECT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.return_code, QLT_RC_PRODCONV_NOT_OPEN);
  EXPECT_FALSE(s().prodconv_open);
}

// Each failure of a first open gives its code and leaves nothing open.
TEST_F(Dispatcher, AFailingOpenClosesWhatItOpened) {
  struct Case {
    const char* what;
    // A pointer to a member lets every row name the one switch of the fake that is to fail.
    bool testing::FakeTaxFiles::*flag;
    int32_t code;
  };
  // The rows follow the order in which an open takes its files, so each later row has more to
  // undo. The state table and the rule tables share one code.
  const Case cases[] = {
      {"nexus", &testing::FakeTaxFiles::nexus_opens, QLT_RC_NEXUS_OPEN},
      {"state table", &testing::FakeTaxFiles::states_load, QLT_RC_STATE_TABLE},
      {"rule tables", &testing::FakeTaxFiles::types_load, QLT_RC_STATE_TABLE},
      {"masters", &testing::FakeTaxFiles::masters_open, QLT_RC_TAX_MASTER},
      {"products", &testing::FakeTaxFiles::products_open, QLT_RC_PRODUCT_FILES},
  };
  for (const Case& c : cases) {
    testing::FakeFilesScope scope;
    // Turns off just this case's switch; the new scope has restored the others.
    fake().*(c.flag) = false;
    Request r = Request::function("OPEN ");
    EXPECT_EQ(r.run(), 0) << c.what;
    EXPECT_EQ(r.p.return_code, c.code) << c.what;
    EXPECT_FALSE(fake().nexus_is_open) << c.what;
    EXPECT_FALSE(fake().prodconv_is_open) << c.what;
    EXPECT_FALSE(fake().masters_are_open) << c.what;
    EXPECT_FALSE(fake().products_are_open) << c.what;
    // The fake shows what is really open and these flags what the engine believes. Both must
    // agree, or a later request would use or close the wrong files.
    EXPECT_FALSE(s().nexus_open || s().prodconv_open || s().tax_masters_open || s().products_open) << c.what;
    EXPECT_EQ(s().engine_open_count, 0) << c.what;
    EXPECT_EQ(guard_count(), 0) << c.what;
  }
}

TEST_F(Dispatcher, UnreadableStateMasterFailsTheOpen) {
  // The failure comes after the master and product files have opened, so it exercises the rollback
  // from the last step of an open.
  fake().master_read_fails = true;
  Request r = Request::function("OPEN ");
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(r.p.return_code, QLT_RC_TAX_MASTER);
  EXPECT_FALSE(fake().masters_are_open);
  EXPECT_FALSE(fake().nexus_is_open);
}

// A state number that is not two digits stops the open with a failure code, never with 0.
TEST_F(Dispatcher, BadStateNumberFailsWithCode8) {
  // Added behind the fake's own records, so good rows have already been stored when the bad one is
  // met.
  fake().state_masters.push_back(testing::state_master("1A"));
  Request r = Request::function("OPEN ");
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(r.p.return_code, QLT_RC_TAX_MASTER);
  EXPECT_EQ(fake().message, "bad state master");
  EXPECT_FALSE(fake().masters_are_open);
}

TEST_F(Dispatcher, UnreadableMerchantAtOpen) {
  fake().merchant_readable = false;
  Request r = Request::function("OPEN ");
  // A company is needed here, since an open with a blank company does no merchant lookup.
  put(r.p.company_id, "acme");
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(r.p.return_code, QLT_RC_MERCHANT);
  EXPECT_FALSE(fake().nexus_is_open);
  // The lookup precedes the tax files, so no master open may have been tried.
  EXPECT_EQ(fake().master_open_calls, 0);
}

// A later open that fails closes nothing the first open opened.
TEST_F(Dispatcher, AFailingLaterOpenLeavesTheEngineOpen) {
  ASSERT_EQ(testing::open_engine(), 1);
  // Set after the first open, so the second fails at the merchant while the nexus files belong to
  // the first.
  fake().merchant_readable = false;
  Request r = Request::function("OPEN ");
  put(r.p.company_id, "ACME");
  EXPECT_EQ(r.run(), 0);
  EXPECT_TRUE(fake().nexus_is_open);
  EXPECT_EQ(s().engine_open_count, 1);
  // One close is enough to shut everything, which shows that the failed open was not counted.
  EXPECT_EQ(testing::close_engine(), 1);
  EXPECT_FALSE(fake().nexus_is_open);
}

TEST_F(Dispatcher, OpenCachesTheMerchant) {
  fake().merchant_division = "WEST";
  fake().merchant_cost_center = "CC1";
  fake().merchant_audit_name = "acmeaud";
  Request r = Request::function("OPEN ");
  // Given in lower case on purpose; the cache must hold it in capitals for the line below to
  // match.
  put(r.p.company_id, "acme");
  put(r.p.business_location, "hq");
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(std::string(s().cached_company, 4), "ACME");
  EXPECT_EQ(std::string(s().cached_location, 2), "HQ");
  EXPECT_EQ(std::string(s().cached_division, 4), "WEST");
  EXPECT_EQ(fake().audit_name, "acmeaud");
  // A line of the same merchant takes the defaults without a second lookup.
  Request line = Request::line();
  put(line.p.company_id, "ACME");
  put(line.p.business_location, "HQ");
  ASSERT_EQ(line.run(), 1);
  // The single lookup is the one made by the open.
  EXPECT_EQ(fake().merchant_lookups, 1);
  EXPECT_EQ(std::string(line.p.division, 4), "WEST");
  EXPECT_EQ(std::string(line.p.cost_center, 3), "CC1");
}

TEST_F(Dispatcher, CloseFailures) {
  {
    ASSERT_EQ(testing::open_engine(), 1);
    // Uses the fixture's own scope; the two blocks after it open their own, so that this failure
    // does not carry over.
    fake().nexus_closes = false;
    Request r = Request::function("CLOSE");
    EXPECT_EQ(r.run(), 0);
    EXPECT_EQ(r.p.return_code, QLT_RC_NEXUS_CLOSE);
    ASSERT_EQ(fake().calc_errors.size(), 1u);
    // The calculation error record holds the return code as two digits at offset 927, here 92 for
    // the failed nexus close.
    EXPECT_EQ(fake().calc_errors[0].substr(927, 2), "92");
    EXPECT_FALSE(fake().masters_are_open);
    EXPECT_FALSE(fake().prodconv_is_open);
    // The count drops to zero although the close failed, so the next open starts from the
    // beginning.
    EXPECT_EQ(s().engine_open_count, 0);
  }
  {
    testing::FakeFilesScope scope;
    ASSERT_EQ(testing::open_engine(), 1);
    fake().prodconv_closes = false;
    Request r = Request::function("CLOSE");
    // A conversion file that fails to close leaves its code behind but does not fail the request,
    // unlike the nexus and master files.
    EXPECT_EQ(r.run(), 1);
    EXPECT_EQ(r.p.return_code, QLT_RC_PRODCONV_CLOSE);
    EXPECT_FALSE(fake().masters_are_open);
  }
  {
    testing::FakeFilesScope scope;
    ASSERT_EQ(testing::open_engine(), 1);
    fake().masters_close = false;
    Request r = Request::function("CLOSE");
    EXPECT_EQ(r.run(), 0);
    EXPECT_EQ(r.p.return_code, QLT_RC_TAX_MASTER);
    EXPECT_EQ(s().engine_open_count, 0);
  }
}

// ---- Calculation requests ----

TEST_F(Dispatcher, CalculationBeforeOpen) {
  Request first = Request::line();
  EXPECT_EQ(first.run(), 0);
  EXPECT_EQ(first.p.return_code, QLT_RC_NOT_OPEN);
  EXPECT_TRUE(fake().calc_errors.empty());  // errors are enabled by an open

  // Opening and closing once leaves error records enabled, so the same refusal now writes a record
  // where the first line wrote none.
  ASSERT_EQ(testing::open_engine(), 1);
  ASSERT_EQ(testing::close_engine(), 1);
  Request later = Request::line();
  EXPECT_EQ(later.run(), 0);
  EXPECT_EQ(later.p.return_code, QLT_RC_NOT_OPEN);
  ASSERT_EQ(fake().calc_errors.size(), 1u);
  EXPECT_EQ(fake().calc_errors[0].substr(927, 2), "10");
  // Offset 1222 of the record holds the mode character of the request.
  EXPECT_EQ(fake().calc_errors[0][1222], '2');
}

TEST_F(Dispatcher, ValidationFailureWritesNoErrorRecord) {
  ASSERT_EQ(testing::open_engine(), 1);
  Request r = Request::line();
  // One cent below zero is enough. The engine is open with error records enabled, so the empty
  // list at the end comes from the validation stage and not from a disabled error file.
  r.p.gross_amount = -0.01;
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(r.p.return_code, QLT_RC_NEGATIVE);
  EXPECT_EQ(fake().message, "Gross Amount passed is less than zero. No further processing occurred.");
  EXPECT_TRUE(fake().calc_errors.empty());
}

TEST_F(Dispatcher, Modes) {
  ASSERT_EQ(testing::open_engine(), 1);
  Request blank = Request::line();
  blank.mode = QLT_MODE_BLANK;
  EXPECT_EQ(blank.run(), 1);
  // The caller's own mode variable is rewritten, so it sees which mode was run.
  EXPECT_EQ(blank.mode, QLT_MODE_TAX);

  Request bad = Request::line();
  bad.mode = 'X';
  EXPECT_EQ(bad.run(), 0);
  EXPECT_EQ(bad.p.return_code, QLT_RC_BAD_MODE);
  // A bad mode is reported in both blocks, and the record carries the character as it was sent.
  EXPECT_EQ(bad.j.juris_rc, QLT_JURIS_BAD_MODE);
  ASSERT_EQ(fake().calc_errors.size(), 1u);
  EXPECT_EQ(fake().calc_errors[0][1222], 'X');
}

TEST_F(Dispatcher, EveryRequestBlanksTheJurisdictionTail) {
  Request r = Request::function("CLOSE");
  std::memset(r.j.tail, 'Z', sizeof r.j.tail);
  // The result does not matter: with nothing open this close fails, and the tail must be blanked
  // all the same.
  r.run();
  EXPECT_EQ(std::string(r.j.tail, 8), "        ");
}

TEST_F(Dispatcher, TaxSetupResetsCodesAndBasis) {
  ASSERT_EQ(testing::open_engine(), 1);
  Request r = Request::line();
  // Values left in the block from an earlier call must not reach the new result, so a code, a tax
  // and a percentage are planted before the run.
  r.p.level_code[3] = 44;
  set_level_tax(r.p, Level::city, 3.0);
  r.p.basis_percent = 1.5f;
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.level_code[3], 0);
  EXPECT_EQ(level_tax(r.p, Level::city), 0.0);
  // A basis percentage of 1.5 is brought back to 1.0, the full basis, and is not flagged as
  // partial; 0.25 below is kept and sets the flag.
  EXPECT_EQ(r.p.basis_percent, 1.0f);
  EXPECT_EQ(s().flags.partial_basis, 0);

  Request part = Request::line();
  part.p.basis_percent = 0.25f;
  ASSERT_EQ(part.run(), 1);
  EXPECT_EQ(part.p.basis_percent, 0.25f);
  EXPECT_EQ(s().flags.partial_basis, 1);
}

// Code 1 counts as success only in a state with the taxprizp flag; a failure is recorded.
TEST_F(Dispatcher, JudgeOfCode1) {
  // Set before the open, because the state table is loaded from the fake at that point.
  fake().states[0].prizp = true;  // state 05
  ASSERT_EQ(testing::open_engine(), 1);
  Request in_prizp = Request::line();
  put(in_prizp.p.company_id, "ACME");
  // The letter in the secondary zip code gives code 1. State 05 has the flag, so the line
  // succeeds, keeps the code and writes no error record.
  put(in_prizp.p.sec_zip_code, "9000A");
  EXPECT_EQ(in_prizp.run(), 1);
  EXPECT_EQ(in_prizp.p.return_code, QLT_RC_ZIP_NOT_DIGITS);
  EXPECT_TRUE(fake().calc_errors.empty());

  Request other = Request::line();
  put(other.p.company_id, "ACME");
  // The same kind of zip code in state 10, which lacks the flag, fails the line and is recorded.
  put(other.p.state_code, "10");
  put(other.p.zip_code, "32001");
  put(other.p.sec_zip_code, "3200A");
  EXPECT_EQ(other.run(), 0);
  EXPECT_EQ(other.p.return_code, QLT_RC_ZIP_NOT_DIGITS);
  EXPECT_EQ(fake().calc_errors.size(), 1u);

  EngineState& st = s();
  // The judge reads the state from line_state, so changing that field alone turns the verdict for
  // the same code.
  st.line_state = 5;
  EXPECT_TRUE(judge(st, QLT_RC_ZIP_NOT_DIGITS));
  st.line_state = 10;
  EXPECT_FALSE(judge(st, QLT_RC_ZIP_NOT_DIGITS));
  // These codes count as success whatever the state, and state 10 is still set here; those in the
  // next list are failures there.
  for (int32_t code : {0, 14, 18, 19, 70, 71, 72, 83, 86, 93}) EXPECT_TRUE(judge(st, code)) << code;
  for (int32_t code : {3, 4, 5, 6, 8, 9, 10, 17, 25, 29, 42, 43, 44, 82, 95}) EXPECT_FALSE(judge(st, code)) << code;
}

TEST_F(Dispatcher, ProductCodeConversion) {
  ASSERT_EQ(testing::open_engine(), 1);
  struct Case {
    char flag;
    char done;
    const char* code;
    // The fake's answer to the conversion call: 1 for converted, 0 for not found.
    int result;
    const char* product_after;
    const char* user_code;
    int32_t return_code;
  };
  // With 'Y' and a result of 1, WIDGET becomes 12345; with 0 it stays. A line marked as done, or
  // one with flag 'N', is not converted. The code is QLT_RC_NO_COMPANY throughout because the
  // blank company is noticed after the conversion and replaces its code.
  const Case cases[] = {
      {'Y', ' ', "WIDGET", 1, "12345", "WIDGET", QLT_RC_NO_COMPANY},
      {'Y', ' ', "WIDGET", 0, "WIDGET", "WIDGET", QLT_RC_NO_COMPANY},
      {'Y', 'Y', "WIDGET", 1, "WIDGET", "", QLT_RC_NO_COMPANY},
      {'N', ' ', "WIDGET", 1, "WIDGET", "WIDGET", QLT_RC_NO_COMPANY},
  };
  for (const Case& c : cases) {
    fake().conversion_result = c.result;
    fake().conversions = 0;
    Request r = Request::line();
    r.p.prodconv_flag = c.flag;
    r.p.prodconv_done = c.done;
    put(r.p.product_code, c.code);
    EXPECT_EQ(r.run(), 1) << c.flag << c.done << c.result;
    EXPECT_EQ(std::string(r.p.product_code, 25), std::string(c.product_after) + std::string(25 - std::strlen(c.product_after), ' '));
    // The third case expects blanks although the second left WIDGET there, so the user's code must
    // be cleared for each request and not just overwritten when a conversion runs.
    EXPECT_EQ(std::string(s().user_product_code, 25),
              std::string(c.user_code) + std::string(25 - std::strlen(c.user_code), ' '));
    // Counts the calls as well, since an unchanged code alone would not show whether the
    // conversion file was asked.
    EXPECT_EQ(fake().conversions, c.flag == 'Y' && c.done != 'Y' ? 1 : 0);
  }
}

TEST_F(Dispatcher, ConversionCodesSurviveToTheVerdict) {
  ASSERT_EQ(testing::open_engine(), 1);
  fake().conversion_result = 0;
  Request r = Request::line();
  put(r.p.company_id, "");
  r.p.prodconv_flag = 'Y';
  put(r.p.product_code, "WIDGET");
  // A blank company sets 86 after the conversion's 71: the last code stands.
  EXPECT_EQ(r.run(), 1);
  EXPECT_EQ(r.p.return_code, QLT_RC_NO_COMPANY);
}

// ---- Merchant and nexus ----

class MerchantLines : public Dispatcher {
 protected:
  // Runs after the fixture's scope has installed the fake, so the engine is already open when each
  // merchant test begins. No company is given, so the open itself makes no lookup.
  void SetUp() override { ASSERT_EQ(testing::open_engine(), 1); }
  Request line(const std::string& company, const std::string& location = "") {
    Request r = Request::line();
    put(r.p.company_id, company);
    put(r.p.business_location, location);
    return r;
  }
};

TEST_F(MerchantLines, OneLookupPerMerchant) {
  fake().merchant_audit_name = "acmeaud";
  Request a = line("ACME");
  ASSERT_EQ(a.run(), 1);
  Request b = line("ACME");
  ASSERT_EQ(b.run(), 1);
  EXPECT_EQ(fake().merchant_lookups, 1);
  EXPECT_EQ(fake().audit_name, "acmeaud");
  // From here the lookup finds no merchant. The new company still forces a second lookup, and its
  // requests go to the default audit name.
  fake().merchant_found = false;
  Request c = line("OTHER");
  ASSERT_EQ(c.run(), 1);
  EXPECT_EQ(fake().merchant_lookups, 2);
  EXPECT_EQ(fake().audit_name, "taxaudit");
  // Three lines set the audit name twice: the second line matches the cache and leaves the name
  // alone.
  EXPECT_EQ(fake().audit_names_set.size(), 2u);
}

TEST_F(MerchantLines, FoundMerchantFillsBlankDivisionAndCostCentre) {
  fake().merchant_division = "WEST";
  fake().merchant_cost_center = "CC9";
  Request a = line("ACME", "STORE1");
  // The line's own cost centre must win over the profile's CC9, while its blank division is filled
  // with WEST.
  put(a.p.cost_center, "MINE");
  ASSERT_EQ(a.run(), 1);
  EXPECT_EQ(std::string(a.p.division, 4), "WEST");
  EXPECT_EQ(std::string(a.p.cost_center, 4), "MINE");
  // The cache holds what the first line ended with.
  Request b = line("ACME", "STORE1");
  ASSERT_EQ(b.run(), 1);
  // The second line leaves the cost centre blank and gets MINE, not CC9: the cache was filled from
  // the completed first line and not from the profile.
  EXPECT_EQ(std::string(b.p.cost_center, 4), "MINE");
}

TEST_F(MerchantLines, UnreadableProfileClosesTheNexusFilesAndIsAskedAgain) {
  fake().merchant_readable = false;
  Request a = line("ACME");
  EXPECT_EQ(a.run(), 0);
  EXPECT_EQ(a.p.return_code, QLT_RC_MERCHANT);
  EXPECT_FALSE(s().nexus_open);
  EXPECT_FALSE(fake().nexus_is_open);
  Request b = line("ACME");
  EXPECT_EQ(b.run(), 0);
  // A failed lookup must not be cached, or the second line would pass as a known merchant without
  // a profile having been read.
  EXPECT_EQ(fake().merchant_lookups, 2);
}

TEST_F(MerchantLines, NexusDecisions) {
  Request none = line("ACME");
  // Having no nexus is no failure: the line returns 1 and the code tells the caller why levels may
  // be untaxed.
  fake().nexus_decision.no_nexus = true;
  ASSERT_EQ(none.run(), 1);
  EXPECT_EQ(none.p.return_code, QLT_RC_NO_NEXUS);

  Request no_state = line("ACME");
  // no_nexus is still set from the case before, so this also checks that the state code takes
  // precedence over the general one.
  fake().nexus_decision.return_code = QLT_RC_NO_STATE_NEXUS;
  ASSERT_EQ(no_state.run(), 1);
  EXPECT_EQ(no_state.p.return_code, QLT_RC_NO_STATE_NEXUS);

  Request marked = line("ACME");
  // Clears both earlier answers, so that the marks alone act on the next line and the return code
  // stays 0.
  fake().nexus_decision = {};
  fake().nexus_decision.marks.city = true;
  fake().nexus_decision.marks.sec_county = true;
  fake().nexus_decision.marks.district = true;
  ASSERT_EQ(marked.run(), 1);
  EXPECT_EQ(marked.p.return_code, 0);
  EXPECT_EQ(level_not_taxed(marked.p, Level::city), 1);
  EXPECT_EQ(level_code(marked.p, Level::city), 63);
  EXPECT_EQ(level_not_taxed(marked.p, Level::sec_county), 1);
  EXPECT_EQ(level_code(marked.p, Level::sec_county), 63);
  EXPECT_EQ(level_not_taxed(marked.p, Level::district), 1);
  // The district is marked as not taxed but gets no level code, while the city and the secondary
  // county also receive 63.
  EXPECT_EQ(level_code(marked.p, Level::district), 0);
  EXPECT_EQ(level_not_taxed(marked.p, Level::state), 0);
}

TEST_F(MerchantLines, NexusReadFailureFailsTheLine) {
  fake().nexus_check_ok = false;
  // The code comes from the decision itself: nexus_stage copies it when the check reports failure,
  // and the record shows it as 84.
  fake().nexus_decision.return_code = QLT_RC_STATE_NEXUS_READ;
  Request r = line("ACME");
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(r.p.return_code, QLT_RC_STATE_NEXUS_READ);
  ASSERT_EQ(fake().calc_errors.size(), 1u);
  EXPECT_EQ(fake().calc_errors[0].substr(927, 2), "84");
}

TEST_F(MerchantLines, NexusRequestCarriesTheLineAndTheSecondaryFlags) {
  Request r = line("ACME");
  put(r.p.city_name, "FRESNO");
  put(r.p.sec_city_name, "CLOVIS");
  put(r.p.sec_county_code, "");
  ASSERT_EQ(r.run(), 1);
  const taxdata::NexusRequest& q = fake().last_nexus_request;
  EXPECT_EQ(std::string(q.company_id, 4), "ACME");
  EXPECT_EQ(std::string(q.state_code, 2), "05");
  EXPECT_EQ(std::string(q.city_name, 6), "FRESNO");
  EXPECT_TRUE(q.sec_city_own_lookup);
  EXPECT_FALSE(q.sec_county_own_lookup);
  // A blank flag is what the request carries when the line has no local record to take the option
  // from.
  EXPECT_EQ(q.city_flag, ' ');

  // With equal zip codes and a secondary county name, the secondary county gets a lookup of its
  // own and the secondary city does not, the reverse of the first line.
  Request same = line("ACME");
  put(same.p.zip_code, "90001");
  put(same.p.sec_zip_code, "90001");
  put(same.p.sec_county_name, "FRESNO");
  ASSERT_EQ(same.run(), 1);
  EXPECT_FALSE(fake().last_nexus_request.sec_city_own_lookup);
  EXPECT_TRUE(fake().last_nexus_request.sec_county_own_lookup);
}

}  // namespace
}  // namespace taxengine
