// The pipeline runner as the pipeline editor's stand-in: modules registered, components created by
// ProgID through the registry, settings saved to and loaded from stream and configuration files
// (mode 0600), and the merchant key, secret and passwords masked wherever the runner shows them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/pipeline_environment.h"
#include "support/test_support.h"

namespace cardpipe_test {
namespace {

// Each test runs the orderpipe_run binary as a child process and judges it by its exit status, its
// combined output and the files it leaves behind. The fixture's environment member sets the
// variables before SetUp registers the three modules, and the child inherits them. Every run
// replaces output_, so checks on a run must come before the next one starts. Settings reach a
// component through the order file, a stream or a configuration file, and the tests compare what
// comes back out.
constexpr const char* kKey = "Zx81Qw72Er63Ty54Ui45Op36As27Df18Gh09Jk10Lz29Xc38Vb";
constexpr const char* kProxyPassword = "proxy-pass-1";
constexpr const char* kServerPassword = "server-pass-2";
constexpr const char* kSecret = "sharp-owl-noon";

class RunnerSettingsTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a test never starts on a half-filled
  // registry.
  void SetUp() override {
    ASSERT_EQ(runner({"--register", BinaryPath("cardpipe.so"), BinaryPath("cardpipemts.so"),
                      BinaryPath("orderpipe_dictionary.so")}),
              0)
        << output_;
  }

  // Single quotes stop the shell from splitting or expanding the text; the text itself must
  // therefore hold no single quote.
  static std::string quoted(const std::string& text) { return "'" + text + "'"; }

  // Runs the runner with the arguments; its exit status, output and errors in output_.
  int runner(std::initializer_list<std::string> arguments) {
    std::string command = quoted(BinaryPath("orderpipe_run"));
    for (const std::string& a : arguments) command += " " + quoted(a);
    // Errors join the same pipe, so the secret checks cover both streams.
    command += " 2>&1";
    output_.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    // Appending by count keeps any NUL bytes, and a return of 0 ends the loop at the end of the
    // output.
    std::size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output_.append(buffer, got);
    // pclose waits for the child and gives a wait status, not an exit code, hence the macros. The
    // -1 for an abnormal end matches neither 0 nor 2, the values the tests expect.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The name is fixed, so each call overwrites the previous order. The lines given land last,
  // under [component], and an empty text leaves that section without settings.
  std::string order_file(const std::string& component_lines) {
    const std::string path = environment_.directory().file("order.txt");
    paykit_test::write_file(path, "[order]\norder_id=ORD-9\n_total_total=100\n[messages]\npur_badpayment=No.\n"
                                  "[component]\n" + component_lines);
    return path;
  }

  std::string path(const char* name) const { return environment_.directory().file(name); }

  // A file that cannot be read gives 01000, a bit outside the 0777 mask, so it can never pass for
  // a real mode such as 0600.
  static unsigned mode_of(const std::string& file) {
    struct stat st {};
    return stat(file.c_str(), &st) == 0 ? (st.st_mode & 0777) : 01000;
  }

  // Covers the latest run only, so it has to follow each run whose output matters.
  void expect_no_secret_shown() {
    for (const char* secret : {kKey, kProxyPassword, kServerPassword, kSecret}) {
      EXPECT_EQ(output_.find(secret), std::string::npos) << secret << " shown in:\n" << output_;
    }
  }

  TestEnvironment environment_;
  std::string output_;
};

TEST_F(RunnerSettingsTest, ComponentsRunByProgIdWithTheirSecretsMasked) {
  const std::string order = order_file(std::string("MerchantKey=") + kKey + "\nProxyPassword=" + kProxyPassword +
                                       "\nServerPassword=" + kServerPassword + "\nServerUsername=clerk\nTimeout=30\n");
  // Exit status 0 means that the run was carried out, not that the payment succeeded: the failure
  // appears as error_level=3 in the output. Below, rfind from position 0 can match only at the
  // start, which makes it a prefix test.
  ASSERT_EQ(runner({"--progid", "QuorvantaOPC.DirectCreditPayment", order, "--show-settings"}), 0) << output_;
  // No host location is installed, so the payment fails at once without a gateway.
  EXPECT_EQ(output_.rfind("result=0x00000001\nerror_level=3\n[settings]\nMerchantKey=****\nProxyPassword=****\n"
                          "ServerPassword=****\nServerUsername=clerk\nTimeout=30\n[order]\n",
                          0),
            0u)
      << output_;
  expect_no_secret_shown();

  // Reuses the path of the first order, which that run has finished reading. The empty password is
  // expected to show as empty, not as ****.
  const std::string ssl = order_file(std::string("Secret=") + kSecret + "\nProxyPassword=\n");
  ASSERT_EQ(runner({"--progid", "QuorvantaMtsOPC.MtsSSLCreditPayment.1", ssl, "--show-settings", "--transaction"}),
            0)
      << output_;
  EXPECT_NE(output_.find("votes=complete 0, abort 1\n[settings]\nSecret=****\nProxyPassword=\n[order]"),
            std::string::npos)
      << output_;
  expect_no_secret_shown();
}

TEST_F(RunnerSettingsTest, StreamFilesArePrivateAndLoadBack) {
  const std::string stream = path("direct.stream");
  paykit_test::write_file(stream, "readable by all");
  // The file exists beforehand with wider rights because a mode given at creation has no effect on
  // an existing file; saving has to narrow it to 0600.
  chmod(stream.c_str(), 0644);
  ASSERT_EQ(runner({"--progid", "QuorvantaOPC.DirectCreditPayment",
                    order_file(std::string("MerchantKey=") + kKey + "\nTimeout=45\n"), "--save-stream", stream}),
            0)
      << output_;
  EXPECT_EQ(mode_of(stream), 0600u);
  const std::string saved = paykit_test::read_file(stream);
  ASSERT_GE(saved.size(), 8u);
  EXPECT_EQ(saved.substr(0, 8), std::string(8, '\0'));  // version 0, revision 0

  // Loaded into a new object, the stream gives the key back: the round trip the editor needs.
  const std::string config = path("direct.cfg");
  // This order carries no settings, so the key and timeout found in the saved configuration can
  // only have come from the stream.
  ASSERT_EQ(runner({"--progid", "QuorvantaOPC.DirectCreditPayment", order_file(""), "--load-stream", stream,
                    "--save-config", config}),
            0)
      << output_;
  EXPECT_EQ(mode_of(config), 0600u);
  const std::string text = paykit_test::read_file(config);
  // The key is looked for in the file, since the output must not contain it. The newlines on both
  // sides demand a whole line, so a longer name or value does not match.
  EXPECT_NE(text.find(std::string("\nMerchantKey=") + kKey + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nTimeout=45\n"), std::string::npos) << text;
  EXPECT_EQ(text.rfind("QVID=test-tgx\n", 0), 0u) << text;
  expect_no_secret_shown();

  // A damaged stream is refused with the component's code.
  paykit_test::write_file(stream, std::string("\x01\0\0\0", 4));
  // The stream now holds 4 bytes, fewer than the 8 that open a saved one, and starts with 1
  // instead of 0.
  EXPECT_EQ(runner({"--progid", "QuorvantaOPC.DirectCreditPayment", order_file(""), "--load-stream", stream}), 2);
  EXPECT_NE(output_.find("could not load its stream"), std::string::npos) << output_;
  EXPECT_NE(output_.find("0x80030104"), std::string::npos) << output_;
}

TEST_F(RunnerSettingsTest, ConfigurationFilesGoThroughTheConfigurationDictionary) {
  const std::string config = path("given.cfg");
  paykit_test::write_file(config, std::string("MerchantKey=") + kKey + "\nUseProxy=1\nProxyPassword=" +
                                      kProxyPassword + "\nApplyWhen=0\nMethod=visa\n");
  const std::string saved = path("saved.cfg");
  ASSERT_EQ(runner({"--progid", "QuorvantaMtsOPC.MtsDirectCreditPayment", order_file(""), "--config", config,
                    "--show-settings", "--save-config", saved}),
            0)
      << output_;
  // UseProxy was given as 1 and is shown as -1, so the runner prints the component's own value and
  // not an echo of the file.
  EXPECT_NE(output_.find("[settings]\nMerchantKey=****\nUseProxy=-1\nProxyPassword=****\nApplyWhen=0\n"
                         "Method=visa\n[order]"),
            std::string::npos)
      << output_;
  // ApplyWhen 0 and no "_payment_method": the order is left alone.
  EXPECT_EQ(output_.rfind("result=0x00000000\nerror_level=1\n", 0), 0u) << output_;
  expect_no_secret_shown();
  EXPECT_NE(paykit_test::read_file(saved).find("\nUseProxy=-1\n"), std::string::npos);

  // The SSL component has no configuration dictionary.
  EXPECT_EQ(runner({"--progid", "QuorvantaOPC.SSLCreditPayment", order_file(""), "--config", config}), 2);
  EXPECT_NE(output_.find("refused the configuration"), std::string::npos) << output_;
  EXPECT_NE(output_.find("0x80004002"), std::string::npos) << output_;
  // A refused configuration still contained the key and a password, so the error text is checked
  // as well.
  expect_no_secret_shown();
}

TEST_F(RunnerSettingsTest, UnregisteredComponentsAreNotFound) {
  // Fatal on failure, because the lookup below proves nothing while the class is still registered.
  ASSERT_EQ(runner({"--unregister", BinaryPath("cardpipe.so")}), 0) << output_;
  EXPECT_EQ(runner({"--progid", "QuorvantaOPC.DirectCreditPayment", order_file("")}), 2);
  EXPECT_NE(output_.find("no class is registered as QuorvantaOPC.DirectCreditPayment"), std::string::npos)
      << output_;
  // The other build is still there.
  EXPECT_EQ(runner({"--progid", "QuorvantaMtsOPC.MtsDirectCreditPayment", order_file("")}), 0) << output_;
  EXPECT_EQ(runner({"--register", path("nothing.so")}), 2);
  // The file name after --save-stream is missing; the usage text is expected even though this
  // ProgID is no longer registered.
  EXPECT_EQ(runner({"--progid", "QuorvantaOPC.DirectCreditPayment", order_file(""), "--save-stream"}), 2);
  EXPECT_NE(output_.find("usage:"), std::string::npos) << output_;
}

}  // namespace
}  // namespace cardpipe_test
