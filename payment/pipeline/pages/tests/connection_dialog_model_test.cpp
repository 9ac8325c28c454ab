// The Connection dialogs' logic: the proxy fields follow the check box, OK is refused for a
// password that does not match its confirmation (server first) or a time-out that is not an
// integer from 0 to 32767, and only values that changed are handed to the page.
#include "connection_dialog_model.h"

#include <gtest/gtest.h>

#include <string>

namespace cardpipe_pages_test {
namespace {

using namespace cardpipe_pages;

// The two passwords differ on purpose, so a server value checked against the proxy pair would
// show. use_proxy is 0, so a dialog opened on these values starts with the box clear.
PageValues SomePage() {
  PageValues page;
  page.proxy_password = "pp";
  page.proxy_username = "pu";
  page.server_password = "sp";
  page.server_username = "su";
  page.use_proxy = 0;
  page.proxy_address = "proxy.test";
  page.proxy_port = "3128";
  page.timeout = 120;
  page.verify_certificate = 1;
  return page;
}

// SomePage sets no confirmations, so the dialog must fill each from its password; were they left
// empty, Check would refuse a dialog nobody had touched.
TEST(ConnectionOpeningTest, ConfirmationsStartEqualToThePasswords) {
  ConnectionDialogModel dialog(ComponentKind::kDirect, SomePage());
  EXPECT_EQ(dialog.fields().proxy_confirmation, "pp");
  EXPECT_EQ(dialog.fields().server_confirmation, "sp");
  EXPECT_EQ(dialog.fields().timeout, "120");
  EXPECT_TRUE(dialog.Check().accepted());  // the hidden server pair only fails when set elsewhere
}

TEST(ConnectionOpeningTest, TheProxyFieldsFollowTheCheckBox) {
  PageValues page = SomePage();
  page.use_proxy = -1;  // any true value checks the box
  ConnectionDialogModel dialog(ComponentKind::kSsl, page);
  EXPECT_TRUE(dialog.proxy_fields_enabled());
  // Changed after construction: the enabled state has to follow the current field, not the value
  // the dialog was opened with.
  dialog.fields().use_proxy = false;
  EXPECT_FALSE(dialog.proxy_fields_enabled());
}

// One row for Check: the three strings overwrite the dialog's fields, message and focus are the
// expected verdict. An empty message with focus 0 means OK is accepted.
struct VerdictCase {
  const char* name;
  ComponentKind kind;
  const char* server_confirmation;
  const char* proxy_confirmation;
  const char* timeout;
  std::string_view message;
  int focus;
};

// The rows with two faults fix the order of the checks: server, then proxy, then time-out. The
// proxy rows are refused although use_proxy is 0, so the comparison does not depend on the box.
// "abc" passes for kSsl because the time-out is checked for kDirect only.
const VerdictCase kVerdicts[] = {
    {"Matching", ComponentKind::kDirect, "sp", "pp", "120", "", 0},
    {"ServerMismatch", ComponentKind::kDirect, "xx", "pp", "120", kServerPasswordMismatch, 217},
    {"ProxyMismatch", ComponentKind::kDirect, "sp", "xx", "120", kProxyPasswordMismatch, 224},
    {"ServerBeforeProxy", ComponentKind::kDirect, "xx", "xx", "120", kServerPasswordMismatch, 217},
    {"ProxyBeforeTimeout", ComponentKind::kDirect, "sp", "xx", "abc", kProxyPasswordMismatch, 224},
    {"TimeoutNotANumber", ComponentKind::kDirect, "sp", "pp", "abc", kNotAnInteger, 237},
    {"TimeoutTooLarge", ComponentKind::kDirect, "sp", "pp", "32768", kTimeoutOutOfRange, 237},
    {"TimeoutNegative", ComponentKind::kDirect, "sp", "pp", "-1", kTimeoutOutOfRange, 237},
    {"SslHasNoTimeout", ComponentKind::kSsl, "sp", "pp", "abc", "", 0},
    {"SslProxyMismatch", ComponentKind::kSsl, "sp", "PP", "", kProxyPasswordMismatch, 224},
    {"CaseCounts", ComponentKind::kSsl, "SP", "pp", "", kServerPasswordMismatch, 217},
};

class ConnectionVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(ConnectionVerdictTest, OkIsRefusedWithTheMessageAndFocus) {
  const VerdictCase& c = GetParam();
  ConnectionDialogModel dialog(c.kind, SomePage());
  dialog.fields().server_confirmation = c.server_confirmation;
  dialog.fields().proxy_confirmation = c.proxy_confirmation;
  dialog.fields().timeout = c.timeout;
  const ConnectionVerdict verdict = dialog.Check();
  EXPECT_EQ(verdict.message, c.message);
  EXPECT_EQ(verdict.focus, c.focus);
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ConnectionVerdictTest, ::testing::ValuesIn(kVerdicts),
                         [](const auto& info) { return std::string(info.param.name); });

// value counts only for accepted texts; the refused rows carry 0 as a filler that is not compared.
struct TimeoutCase {
  const char* text;
  std::string_view message;
  std::int16_t value;
};

class TimeoutTextTest : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(TimeoutTextTest, AnIntegerFromZeroTo32767) {
  // -99 lies outside the accepted range, so it cannot pass for a parsed number. A refused text
  // must leave it in place, which the last check below relies on.
  std::int16_t value = -99;
  const ConnectionVerdict verdict = ParseTimeout(GetParam().text, &value);
  EXPECT_EQ(verdict.message, GetParam().message) << GetParam().text;
  EXPECT_EQ(value, verdict.accepted() ? GetParam().value : -99) << GetParam().text;
}

// Blanks around the number, a leading plus and leading zeros are allowed, so "007" is 7; a blank
// inside, a fraction or a hex prefix is not. The long run of nines fits no 64-bit integer and must
// still be reported as out of range, not as something other than an integer.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeoutTextTest,
    ::testing::Values(TimeoutCase{"0", "", 0}, TimeoutCase{"32767", "", 32767}, TimeoutCase{" 60 ", "", 60},
                      TimeoutCase{"+5", "", 5}, TimeoutCase{"-0", "", 0}, TimeoutCase{"007", "", 7},
                      TimeoutCase{"32768", kTimeoutOutOfRange, 0}, TimeoutCase{"-1", kTimeoutOutOfRange, 0},
                      TimeoutCase{"99999999999999999999999", kTimeoutOutOfRange, 0}, TimeoutCase{"", kNotAnInteger, 0},
                      TimeoutCase{"-", kNotAnInteger, 0}, TimeoutCase{"6 0", kNotAnInteger, 0},
                      TimeoutCase{"1.5", kNotAnInteger, 0}, TimeoutCase{"0x10", kNotAnInteger, 0}));

TEST(ConnectionEditedTest, ChangedValuesAreHandedToThePage) {
  ConnectionDialogModel dialog(ComponentKind::kDirect, SomePage());
  ConnectionFields& f = dialog.fields();
  f.use_proxy = true;
  f.proxy_address = "other.test";
  f.proxy_port = "8080";
  f.proxy_username = "u2";
  // Both change together; a new password beside the old confirmation "pp" would fail the Check
  // below.
  f.proxy_password = f.proxy_confirmation = "p2";
  // The leading blank is accepted by Check and must be gone from the number handed over, 45.
  f.timeout = " 45";
  ASSERT_TRUE(dialog.Check().accepted());
  const PageValues edited = dialog.Edited();
  EXPECT_EQ(edited.use_proxy, 1);
  EXPECT_EQ(edited.proxy_address, "other.test");
  EXPECT_EQ(edited.proxy_port, "8080");
  EXPECT_EQ(edited.proxy_username, "u2");
  EXPECT_EQ(edited.proxy_password, "p2");
  EXPECT_EQ(edited.server_password, "sp");
  EXPECT_EQ(edited.timeout, 45);
}

// stored is the page's number, checked the box's state at the end, and handed what Edited returns
// for it.
struct SwitchCase {
  std::int32_t stored;
  bool checked;
  std::int32_t handed;
};

class ConnectionSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// A box left as it was keeps the stored number (SetConfigData stores -1 for true).
TEST_P(ConnectionSwitchTest, OnlyAToggledBoxChangesTheNumber) {
  const SwitchCase& c = GetParam();
  PageValues page = SomePage();
  page.use_proxy = c.stored;
  page.verify_certificate = c.stored;
  // kSsl, because the certificate box belongs to that dialog only.
  ConnectionDialogModel dialog(ComponentKind::kSsl, page);
  dialog.fields().use_proxy = c.checked;
  dialog.fields().verify_certificate = c.checked;
  EXPECT_EQ(dialog.Edited().use_proxy, c.handed);
  EXPECT_EQ(dialog.Edited().verify_certificate, c.handed);
}

// 7 with the box still checked stays 7, and -1 stays -1; only a real toggle rewrites the number,
// to 0 when cleared and to 1 when checked.
INSTANTIATE_TEST_SUITE_P(Table, ConnectionSwitchTest,
                         ::testing::Values(SwitchCase{-1, true, -1}, SwitchCase{7, true, 7}, SwitchCase{-1, false, 0},
                                           SwitchCase{0, true, 1}, SwitchCase{0, false, 0}));

}  // namespace
}  // namespace cardpipe_pages_test
