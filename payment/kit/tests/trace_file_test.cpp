// The trace file: labelled version lines and their wrapping, the version header once per process,
// records appended whole under the named mutex shared with other processes, file errors, and
// trace records with every secret masked.
#include "kit/trace_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <regex>
#include <string>

#include "kit/message_block.h"
#include "kit/kit_memory.h"
#include "kit/secret_masking.h"
#include "kit/url_coding.h"
#include "kit/trace_record.h"
#include "platform/mutex.h"
#include "platform/os.h"
#include "support/test_support.h"

namespace paykit {
namespace {

using paykit_test::read_file;
using paykit_test::ScratchDirectory;
using paykit_test::write_file;

// Runs body in a new process (a fresh "once per process") and gives its exit status.
template <typename Body>
int in_child(Body body) {
  const pid_t child = fork();
  // _exit keeps the child from going on with the parent's tests, and from running exit handlers or
  // flushing stdio buffers copied from the parent.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by a signal gives -1, which no exit status from 0 to 255 can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Texts are built with bare line feeds but stand in the file with CR LF, so expected contents pass
// through here first.
std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

class TraceFileTest : public ::testing::Test {
 protected:
  // The variable is set before a test forks, so children inherit the same namespace and contend
  // for the same mutex as the parent.
  void SetUp() override {
    // The named mutex of these tests is met by no other test run.
    setenv("OBJECT_NAMESPACE", ("paykit-trace-" + std::to_string(getpid())).c_str(), 1);
  }
  ScratchDirectory scratch_;
};

TEST(TraceLabelledLine, LabelInTwentyColumnsValueWrappedAt77) {
  EXPECT_EQ(TraceLabelledLine("Product Name:", "Quorvanta Payment Kit"),
            "\n    Product Name:       Quorvanta Payment Kit");
  // The blank at the end of this label counts towards its twenty columns, so the value starts
  // where it would without it.
  EXPECT_EQ(TraceLabelledLine("File Version: ", "2.1.0.7"), "\n    File Version:       2.1.0.7");
  // An empty value still gets its line, with the label padded to full width.
  EXPECT_EQ(TraceLabelledLine("File Version:", ""), "\n    File Version:       ");

  const std::string indent(24, ' ');
  // 53 columns are left after the label: "aaaa " words fill them, the next word goes below.
  std::string words;
  // Nine words of five letters and the eight blanks between them make exactly 53, so word8 ends in
  // column 77 and the tenth word has to wrap. The blank after the last word is dropped.
  for (int i = 0; i < 12; ++i) words += "word" + std::to_string(i % 10) + " ";
  const std::string wrapped = TraceLabelledLine("Product Name:", words);
  EXPECT_EQ(wrapped, "\n    Product Name:       word0 word1 word2 word3 word4 word5 word6 word7 word8\n" + indent +
                         "word9 word0 word1");
  // Starting at 1 skips the leading line break. The last line has no break after it, so std::min
  // turns npos into the end of the text.
  std::size_t start = 1;
  while (start < wrapped.size()) {
    const std::size_t end = std::min(wrapped.find('\n', start), wrapped.size());
    EXPECT_LE(end - start, 77u);
    start = end + 1;
  }
  // Tabs become blanks, every kind of line break one new line; a word longer than a line stays whole.
  EXPECT_EQ(TraceLabelledLine("File Name:", "a\tb\r\nc\rd\ne"),
            "\n    File Name:          a b\n" + indent + "c\n" + indent + "d\n" + indent + "e");
  // With the indent this line is 94 columns wide: the word moves below "x" but is not cut.
  const std::string long_word(70, 'p');
  EXPECT_EQ(TraceLabelledLine("File Name:", "x " + long_word), "\n    File Name:          x\n" + indent + long_word);
}

TEST(TraceVersionHeader, FourLinesAndTheLeadingBreaksOnlyAfterContent) {
  ModuleIdentity identity;
  identity.path = "/opt/kit/tgxkit.so";
  identity.product_name = "Quorvanta Payment Kit";
  identity.product_version = "2.1.0.7";
  identity.file_version = "2.1.0.7";
  const std::string lines = "\n    Product Name:       Quorvanta Payment Kit"
                            "\n    Product Version:    2.1.0.7"
                            "\n    File Name:          /opt/kit/tgxkit.so"
                            "\n    File Version:       2.1.0.7";
  // The flag is true when the file has no content yet; otherwise two line breaks set the header
  // off from what comes before.
  EXPECT_EQ(TraceVersionHeader(identity, true), "VERSION INFO:\n" + lines);
  EXPECT_EQ(TraceVersionHeader(identity, false), "\n\nVERSION INFO:\n" + lines);
}

TEST(TracePath, DoubledSeparatorsMadeSingleBeyondTheStart) {
  // Runs of any length shrink to one separator, except that a pair at the very start is kept, as
  // the //server path below shows.
  EXPECT_EQ(CleanTracePath("/var//log///kit/trace.log"), "/var/log/kit/trace.log");
  EXPECT_EQ(CleanTracePath("//server//share/trace.log"), "//server/share/trace.log");
  EXPECT_EQ(CleanTracePath("trace.log"), "trace.log");
  EXPECT_EQ(CleanTracePath("/"), "/");
  EXPECT_EQ(CleanTracePath(""), "");
}

TEST_F(TraceFileTest, NewFileStartsWithTheHeaderOncePerProcess) {
  // None of the three directories exists yet, so the first write has to create them.
  const std::string path = scratch_.file("one/two/three/trace.log");
  // Both writes share one child, which makes the second show that the header is not repeated
  // within a process. The header state of the test process itself stays untouched.
  ASSERT_EQ(in_child([&] {
              return WriteTraceFile(path, "\n\nfirst record", 1000) == 0 &&
                             WriteTraceFile(path, "\n\nsecond record", 1000) == 0
                         ? 0
                         : 1;
            }),
            0);
  const std::string header = TraceVersionHeader(OwnModuleIdentity(), true);
  EXPECT_EQ(read_file(path), crlf(header + "\n\nfirst record\n\nsecond record"));
  // The expected contents above come from the same header function, so this pins its opening to a
  // literal and an empty header cannot pass.
  EXPECT_EQ(header.substr(0, 14), "VERSION INFO:\n");
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  // The mask drops the file type bits; what remains must be read and write for the owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0600u);

  // Another process appends its own header behind what is there.
  ASSERT_EQ(in_child([&] { return WriteTraceFile(path, "\n\nthird record", 1000) == 0 ? 0 : 1; }), 0);
  EXPECT_EQ(read_file(path), crlf(header + "\n\nfirst record\n\nsecond record\n\n" + header + "\n\nthird record"));
}

TEST_F(TraceFileTest, MutexHeldLongerThanTheWaitLosesTheRecord) {
  const std::string path = scratch_.file("trace.log");
  write_file(path, "before");
  // Two pipes keep the processes in step: ready tells the parent that the mutex is held, done
  // tells the child to let go of it.
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    long error = 0;
    // The child owns the mutex from its creation, so the byte sent next reports a mutex already
    // held.
    auto mutex = platform::Mutex::create_named(kTraceMutexName, true, &error);
    char c = mutex ? 'y' : 'n';
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    if (mutex) mutex->release();
    _exit(0);
  }
  char c = 0;
  // Blocking here matters: a write tried before the child holds the mutex could succeed and spoil
  // the timeout check.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  EXPECT_EQ(WriteTraceFile(path, "\n\nlost", 200), TGX_E_TIMEOUT);
  // A timed-out call leaves the file as it was, with neither the record nor a version header
  // added.
  EXPECT_EQ(read_file(path), "before");
  ASSERT_EQ(write(done[1], "x", 1), 1);
  // Once the child has been reaped the mutex is free, so the next write cannot run into the same
  // wait.
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(WriteTraceFile(path, "\n\nwritten", 2000), TGX_S_OK);
  EXPECT_NE(read_file(path).find("\r\n\r\nwritten"), std::string::npos);
  for (int fd : {ready[0], ready[1], done[0], done[1]}) close(fd);
}

TEST_F(TraceFileTest, FileErrorsAreReported) {
  // A plain file stands where a directory is needed, so the path itself is refused.
  write_file(scratch_.file("plain"), "x");
  EXPECT_EQ(WriteTraceFile(scratch_.file("plain/sub/trace.log"), "r", 1000), TGX_E_BAD_FILE_PATH);
  EXPECT_EQ(WriteTraceFile("", "r", 1000), TGX_E_BAD_FILE_PATH);
  mkdir(scratch_.file("a-directory").c_str(), 0700);
  // Here the parent directory exists and only the file cannot be written, which counts as an I/O
  // error and not a bad path.
  EXPECT_EQ(WriteTraceFile(scratch_.file("a-directory"), "r", 1000), TGX_E_FILE_IO);

  // Declared before the function is replaced, so that the real write is back when the test ends,
  // even after a failed check.
  platform::OsOverride restore;
  platform::os().write = [](int, const void*, size_t) -> ssize_t {
    errno = ENOSPC;
    return -1;
  };
  EXPECT_EQ(WriteTraceFile(scratch_.file("full.log"), "r", 1000), TGX_E_FILE_IO);
}

TEST(TraceRecord, MethodParametersMessagesAndResult) {
  // One record is filled in the order of a real call: the method on construction, then the
  // parameters, then Close with messages and result. The block is expected with MERCHANT_KEY first
  // although it was added second.
  CMessageBlock config;
  config.Add("QVPS_HOST", "https://gw.example/cgi");
  config.Add("MERCHANT_KEY", "k-very-private");
  TraceRecord record("socketSendMessageBlock()");
  record.AddBlock(kTraceLabelConfigBlock, config);
  record.AddText(kTraceLabelPaymentUrl, "https://gw.example/cgi/QV-1");
  // Raw text is masked pair by pair: the amount stays readable and the card number becomes four
  // asterisks.
  record.AddRawText(kTraceLabelRequestText, "amount=5&card-number=4111111111111111");
  record.Close("\n\nError Message:  went wrong", TGX_E_TIMEOUT);
  // The time of the call is not known to the test, so only its shape is matched; the fraction has
  // one to three digits because it is not padded.
  const std::string stamp = R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\.\d{1,3})";
  const std::regex expected("\n\nMETHOD:\\+\\+ " + stamp +
                            " socketSendMessageBlock\\(\\)\n\nPARAMETERS:"
                            "\n\n\\[in\\] VARIANT \\*mbConfig==\n\\$\\$-Quorvanta-1\\.0-\\$\\$\n"
                            "MERCHANT_KEY: \\*\\*\\*\\*\nQVPS_HOST: https://gw\\.example/cgi\n\\$\\$-Quorvanta-End--\\$\\$\n?"
                            "\n\n\\[in\\] BSTR paymentURL==\nhttps://gw\\.example/cgi/QV-1"
                            "\n\n\\[in\\] BSTR request==\namount=5&card-number=\\*\\*\\*\\*"
                            "\n\nMESSAGE\\(S\\):\n\nError Message:  went wrong"
                            "\n\nMETHOD:-- " + stamp + " socketSendMessageBlock\\(\\) returning TGX_E_TIMEOUT \\(0x800400F0\\)");
  // regex_match has to cover the whole text, so a secret left readable anywhere in the record
  // fails the test.
  EXPECT_TRUE(std::regex_match(record.text(), expected)) << record.text();

  TraceRecord quiet("m()");
  // An empty message leaves out the whole MESSAGE(S) section, heading included.
  quiet.Close("", TGX_S_OK);
  EXPECT_EQ(quiet.text().find("MESSAGE(S)"), std::string::npos);
}

TEST(SecretMasking, NamesWhoseValuesAreNeverShown) {
  // Letter case and the choice of hyphen or underscore make no difference, and card-exp is found
  // behind a prefix too. Under cpi. even an amount is masked.
  for (const char* name : {"card-number", "x.card-exp", "check-account", "cpi.card-number", "cpi.amount",
                           "MERCHANT_KEY", "merchant-key", "Merchant_Key", "secret", "ClientSecret",
                           "ProxyPassword", "password"}) {
    EXPECT_EQ(trace_masks_value(name), 1) << name;
  }
  // Near misses stay readable: key-id and session-key contain "key", while card and checks lack
  // the hyphenated part that card-number and check-account have.
  for (const char* name : {"amount", "QUORVANTA_ID", "key-id", "session-key", "card", "checks", "PROXY_HOST"}) {
    EXPECT_EQ(trace_masks_value(name), 0) << name;
  }
  EXPECT_EQ(trace_masks_value(nullptr), 0);
}

TEST(SecretMasking, UrlEncodedTexts) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // The name is decoded only to decide: merchant%5fkey is masked but keeps its spelling. An empty
  // secret still shows asterisks, so its emptiness is hidden, while a name without "=" has no
  // value to mask.
  for (const Case& c : {Case{"amount=5&card-number=4111", "amount=5&card-number=****"},
                        Case{"merchant%5fkey=abc&x=1", "merchant%5fkey=****&x=1"},
                        Case{"password=a%3db&&secret=", "password=****&&secret=****"},
                        Case{"no pairs at all", "no pairs at all"}, Case{"", ""},
                        Case{"card-number&card-exp=1", "card-number&card-exp=****"},
                        Case{"=card-x&a=b&", "=card-x&a=b&"}}) {
    EXPECT_EQ(MaskUrlEncodedText(c.text), c.shown) << c.text;
  }
}

TEST(SecretMasking, ItemsKeepOrderAndRepeatedNames) {
  // The name a occurs twice with a secret between, so merging or reordering the items would change
  // the text checked below.
  NvListPtr list(nv_list_from_urlencoded("a=1&secret=s&a=2&card-exp=0199"));
  ASSERT_TRUE(list);
  NvListPtr masked = MaskedItems(list.get());
  ASSERT_TRUE(masked);
  KitText text(nv_list_to_urlencoded(masked.get()));
  EXPECT_STREQ(text.get(), "a=1&secret=****&a=2&card-exp=****");
  // No list gives no list, not an empty one.
  EXPECT_FALSE(MaskedItems(nullptr));
}

}  // namespace
}  // namespace paykit
