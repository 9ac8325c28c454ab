// The Java natives in a real JVM (JDK 17): the test class loads tgxkit.so by its full path, seals
// a text that the independent gateway peer then opens, opens a reply the peer sealed, and gets the
// result code's text as the message of the exception for a text that is not sealed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <string>

#include "kit_library.h"

namespace {

using tgxkit_test::read_file;
using tgxkit_test::write_file;

constexpr const char* kMerchantKey = "java-merchant-key";

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs a command, bounded in time; its standard output, and whether it exited with 0.
bool run(const std::string& command, std::string* output) {
  FILE* pipe = popen(("timeout 120 " + command).c_str(), "r");
  if (pipe == nullptr) return false;
  char chunk[4096];
  std::size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) output->append(chunk, got);
  return pclose(pipe) == 0;
}

class Jni : public tgxkit_test::KitTest {
 protected:
  // The gateway peer's side: seal-reply or open-request of `in` in a directory of its files.
  std::string peer(const std::string& mode, const std::string& in, const std::string& session_key = "") {
    const std::string dir = file("peer-" + mode);
    mkdir(dir.c_str(), 0700);
    write_file(dir + "/merchant_key", kMerchantKey);
    write_file(dir + "/in", in);
    if (!session_key.empty()) write_file(dir + "/session_key", session_key);
    std::string ignored;
    const std::string command = quoted(PAYKIT_PYTHON) + " " + quoted(std::string(PAYKIT_TOOLS_DIR) + "/seal_peer.py") +
                                " " + quoted(std::string(PAYKIT_INCLUDE_DIR) + "/kit/seal_constants.h") + " " +
                                quoted(PAYKIT_OPENSSL) + " " + mode + " " + quoted(dir);
    if (!run(command, &ignored)) return "<peer failed: " + read_file(dir + "/error") + ">";
    return read_file(dir + "/out");
  }
};

TEST_F(Jni, SealsAndOpensThroughTheJvm) {
  const std::string plain = "mo.order-id=J-7&mo.price=2500&note=caf\xc3\xa9";
  const std::string reply_plain = "pop.status=success&pop.auth-code=J7";
  const std::string sealed_reply = peer("seal-reply", reply_plain, "java-session-1");
  ASSERT_EQ(sealed_reply.rfind("version=1.0&", 0), 0u) << sealed_reply;

  // Under the sanitizers the JVM needs their runtime first, and its own SIGSEGV handling.
  std::string environment;
#ifdef TGXKIT_SANITIZER_RUNTIME
  environment = "env LD_PRELOAD=" + quoted(TGXKIT_SANITIZER_RUNTIME) +
                " ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0:detect_odr_violation=0 ";
#endif
  const std::string command = environment + quoted(TGXKIT_JAVA) + " -Xss8m -cp " + quoted(TGXKIT_CLASSPATH) +
                              " tgxkit.JniCheck " + quoted(kit().module().path()) + " " + quoted(kMerchantKey) +
                              " acct-java " + quoted(plain) + " " + quoted(sealed_reply);
  std::string output;
  ASSERT_TRUE(run(command + " 2>&1", &output)) << output;
  std::map<std::string, std::string> lines;
  for (std::size_t start = 0; start < output.size();) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    if (const std::size_t equals = line.find('='); equals != std::string::npos) {
      lines.emplace(line.substr(0, equals), line.substr(equals + 1));
    }
    start = end + 1;
  }
  ASSERT_TRUE(lines.count("sealed")) << output;
  EXPECT_EQ(lines["sealed"].rfind("key-id=acct-java&version=1.0&", 0), 0u) << output;
  EXPECT_EQ(peer("open-request", lines["sealed"]), plain);  // the UTF-8 bytes, sealed as they are
  EXPECT_EQ(lines["opened"], reply_plain) << output;
  EXPECT_EQ(lines["failure"], "TGX_E_CRYPTO_FAILURE (0x800400C8)") << output;
  EXPECT_EQ(lines.count("unexpected"), 0u) << output;
}

}  // namespace
