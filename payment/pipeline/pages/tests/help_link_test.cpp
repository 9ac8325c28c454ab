// The Help button: the configured address (or the default) opened by the browser, the failure box,
// and addresses that are not web addresses never handed to another program.
#include "help_link.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/page_test_environment.h"

namespace cardpipe_pages_test {
namespace {

using cardpipe_pages::HelpUrl;
using cardpipe_pages::OpenHelp;
using platform::com::E_FAIL;
using platform::com::HRESULT;
using platform::com::S_OK;

// What one call of the failure callback was given.
struct Box {
  std::string text;
  std::string caption;
};

struct OpenCase {
  const char* url;
  bool browser_starts;
  bool handed_to_browser;
  HRESULT result;
};

class OpenHelpTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenHelpTest, OpensWebAddressesAndShowsTheFailure) {
  const OpenCase& c = GetParam();
  std::vector<std::string> opened;
  std::vector<Box> boxes;
  const HRESULT hr = OpenHelp(
      c.url,
      [&](const std::string& url) {
        opened.push_back(url);
        return c.browser_starts;
      },
      [&](const std::string& text, std::string_view caption) {
        boxes.push_back({text, std::string(caption)});
      });
  EXPECT_EQ(hr, c.result);
  EXPECT_EQ(opened.size(), c.handed_to_browser ? 1u : 0u);
  // A failure shows exactly one box, quoting the address as it was given, whether the address was
  // refused or the browser did not start.
  if (hr == S_OK) {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("Unable to open file \"") + c.url + "\".");
    EXPECT_EQ(boxes[0].caption, "Error Opening File");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OpenHelpTest,
                         ::testing::Values(OpenCase{"https://maker.test/", true, true, S_OK},
                                           OpenCase{"HTTP://maker.test/help", true, true, S_OK},
                                           OpenCase{"https://maker.test/", false, true, E_FAIL},
                                           OpenCase{"file:///etc/passwd", true, false, E_FAIL},
                                           OpenCase{"-new-window", true, false, E_FAIL},
                                           OpenCase{"http://", true, false, E_FAIL},
                                           OpenCase{"", true, false, E_FAIL}));

TEST(HelpUrlTest, TheInstallationsAddressOrTheDefault) {
  PageTestEnvironment environment;
  EXPECT_EQ(HelpUrl(), cardpipe_pages::kDefaultHelpUrl);
  // The temporary stream is closed at the end of this statement, so the file is complete when
  // HelpUrl reads it. The second call must see the new address, so the first answer may not be
  // cached.
  std::ofstream(environment.directory() + "/cardpipe.ini") << "[Help]\nUrl=https://support.maker.test/pay\n";
  EXPECT_EQ(HelpUrl(), "https://support.maker.test/pay");
}

}  // namespace
}  // namespace cardpipe_pages_test
