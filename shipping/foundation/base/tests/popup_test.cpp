// The pop-up: colour sequences, the full screen on a terminal (a pseudo-terminal here) that
// waits for a key or the time-out, and the fall-back to standard error where nobody can answer.
#include "foundation/base/popup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "scratch_files.h"

namespace foundation {
namespace {

// Checks the pop-up at three levels: the parser that strips colour sequences, the full screen
// drawn on a terminal, and the plain text written where no one can answer. Parser tests go through
// parse(), which pairs the stripped text with the colours found. Screen tests run the pop-up in a
// child process on a pseudo-terminal, while the parent collects the drawing, types keys and reads
// the exit code. Each of them waits for an expected text before it searches the collected output
// or asks for the exit code.
struct Parsed {
  std::string text;
  PopupColors colors;
};

// The returned length excludes the terminator, so it has to equal the size of the text read back
// from the buffer.
Parsed parse(const std::string& text) {
  char out[256];
  Parsed parsed;
  size_t length = popup_parse_colors(text.c_str(), out, sizeof out, &parsed.colors);
  parsed.text = out;
  EXPECT_EQ(length, parsed.text.size());
  return parsed;
}

TEST(PopupColors, DefaultIsWhiteOnBlack) {
  Parsed parsed = parse("plain");
  EXPECT_EQ(parsed.text, "plain");
  const PopupRgb& white = popup_palette(parsed.colors.text);
  const PopupRgb& black = popup_palette(parsed.colors.background);
  // The three channels are packed into one number, red highest, so that a single comparison covers
  // the whole colour.
  EXPECT_EQ((white.red << 16) | (white.green << 8) | white.blue, 0xFFFFFF);
  EXPECT_EQ((black.red << 16) | (black.green << 8) | black.blue, 0);
}

TEST(PopupColors, BrightYellowOnNavy) {
  // The first sequence decides the colours: 1 with 33 gives bright yellow and 44 gives navy. The
  // later 31;40 is stripped from the text but changes neither.
  Parsed parsed = parse("Fatal: \x1b[1;33;44mdisk full\x1b[31;40m again");
  EXPECT_EQ(parsed.text, "Fatal: disk full again");
  const PopupRgb& text = popup_palette(parsed.colors.text);
  const PopupRgb& back = popup_palette(parsed.colors.background);
  EXPECT_EQ((text.red << 16) | (text.green << 8) | text.blue, 0xFFFF00);
  EXPECT_EQ((back.red << 16) | (back.green << 8) | back.blue, 0x000080);
}

TEST(PopupColors, SequencesAreDroppedWhateverTheyHold) {
  EXPECT_EQ(parse("a\x1b" "bc").text, "abc");                  // escape without '[' alone
  EXPECT_EQ(parse("a\x1b[2Jb").text, "ab");                    // another command
  EXPECT_EQ(parse("end\x1b").text, "end");
  EXPECT_EQ(parse("cut\x1b[1;3").text, "cut");                 // never closed
  // A blank separates numbers as a semicolon does, so 32 sets text colour 2 and 41 sets background
  // 1.
  Parsed normal = parse("\x1b[32 41mx");
  EXPECT_EQ(normal.colors.text, 2);
  EXPECT_EQ(normal.colors.background, 1);
  // 5 and 99 select no colour and are passed over, but the 30 after them still counts and sets
  // text colour 0.
  Parsed ignored = parse("\x1b[5;99;30mx");
  EXPECT_EQ(ignored.colors.text, 0);
  EXPECT_EQ(ignored.colors.background, 0);
}

TEST(PopupColors, OutputIsCutToItsBuffer) {
  // Four bytes hold three characters and the terminator. The colour result is optional, so null is
  // accepted for it.
  char out[4];
  EXPECT_EQ(popup_parse_colors("abcdef", out, sizeof out, nullptr), 3u);
  EXPECT_STREQ(out, "abc");
}

// Runs body in a child whose terminal is the returned master end; output collects what it drew.
class PseudoTerminal {
 public:
  template <typename Body>
  explicit PseudoTerminal(Body body) {
    // In the child, forkpty makes the new terminal standard input, output and error, so body()
    // draws straight into the master end.
    child_ = forkpty(&master_, nullptr, nullptr, nullptr);
    if (child_ == 0) {
      body();
      // _exit ends the child without the exit handlers and buffered output it inherited from the
      // test program.
      _exit(0);
    }
  }
  ~PseudoTerminal() {
    // Closing the master hangs up the terminal, so a child still attached to it is sent SIGHUP.
    if (master_ >= 0) close(master_);
  }
  bool started() const { return child_ > 0; }

  // Reads until the text appears or the time runs out.
  bool wait_for(const std::string& text, int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // The search covers everything read so far, so a text split over two reads is found, and one
    // that came earlier matches at once.
    while (output_.find(text) == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd in{master_, POLLIN, 0};
      // A poll that ends without data goes back to the deadline check, which alone decides when to
      // give up.
      if (poll(&in, 1, static_cast<int>(left.count())) <= 0) continue;
      char chunk[512];
      ssize_t n = read(master_, chunk, sizeof chunk);
      // Once the child has closed its end, the read fails or returns nothing. No more text can
      // come, so waiting on is pointless.
      if (n <= 0) return false;
      output_.append(chunk, static_cast<size_t>(n));
    }
    return true;
  }
  // Sends the bare key with no line end, so the pop-up has to react before a whole line is typed.
  void type(char key) { ASSERT_EQ(write(master_, &key, 1), 1); }
  // Blocks until the child ends and reaps it, so call it once, after the pop-up has a reason to
  // close. A child killed by a signal gives -1.
  int exit_status() {
    int status = 0;
    waitpid(child_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& output() const { return output_; }

 private:
  int master_ = -1;
  pid_t child_ = -1;
  std::string output_;
};

TEST(PopupTerminal, FullScreenWaitsForAKey) {
  PseudoTerminal terminal([] {
    // Set in the child only, so the parent and later tests keep their own language.
    setenv("KESMOOR_LANG", "deu", 1);
    popup_show_wait("Hello \x1b[1;33;44mcolour");
  });
  ASSERT_TRUE(terminal.started());
  // The prompt has to be on the screen before the key is typed. The checks below read only what
  // had arrived by then.
  ASSERT_TRUE(terminal.wait_for("Beliebige Taste druecken...", 5000)) << terminal.output();
  EXPECT_NE(terminal.output().find("\x1b[?1049h"), std::string::npos);
  // The colours are sent in the pop-up's own form: bright yellow, given as 1;33, becomes 93. The
  // caller's sequence itself must not reach the terminal.
  EXPECT_NE(terminal.output().find("\x1b[0;93;44m"), std::string::npos);
  EXPECT_NE(terminal.output().find("Hello colour"), std::string::npos);
  EXPECT_EQ(terminal.output().find("\x1b[1;33;44m"), std::string::npos);
  terminal.type('k');
  EXPECT_TRUE(terminal.wait_for("\x1b[?1049l", 5000));
  EXPECT_EQ(terminal.exit_status(), 0);
}

TEST(PopupTerminal, TimeOutClosesIt) {
  PseudoTerminal terminal([] { popup_show("short", 200); });
  ASSERT_TRUE(terminal.started());
  EXPECT_TRUE(terminal.wait_for("\x1b[?1049l", 5000)) << terminal.output();
  EXPECT_NE(terminal.output().find("Press any key..."), std::string::npos);
  EXPECT_EQ(terminal.exit_status(), 0);
}

TEST(PopupTerminal, LongLinesBreakAtWords) {
  PseudoTerminal terminal([] {
    // Ten rows of twenty columns, set before the pop-up starts. "alpha beta gamma" takes 16
    // columns and " delta" would make it 22, so delta starts the next line, again at column 2.
    winsize size{10, 20, 0, 0};
    ioctl(STDERR_FILENO, TIOCSWINSZ, &size);
    popup_show("alpha beta gamma delta epsilon", 100);
  });
  ASSERT_TRUE(terminal.started());
  EXPECT_TRUE(terminal.wait_for("\x1b[?1049l", 5000));
  EXPECT_NE(terminal.output().find("\x1b[2;2Halpha beta gamma\x1b[3;2Hdelta epsilon"), std::string::npos)
      << terminal.output();
  terminal.exit_status();
}

TEST(PopupTerminal, ServiceModeNeverWaits) {
  PseudoTerminal terminal([] {
    popup_set_service_mode(true);
    popup_show_wait("from a service");
  });
  ASSERT_TRUE(terminal.started());
  EXPECT_TRUE(terminal.wait_for("from a service", 5000));
  // No key is ever typed here, so this call returns only because the pop-up did not wait.
  EXPECT_EQ(terminal.exit_status(), 0);
  EXPECT_EQ(terminal.output().find("\x1b[?1049h"), std::string::npos);
}

TEST(PopupWithoutTerminal, TextGoesToStandardErrorAtOnce) {
  ScratchFiles files;
  int saved = dup(STDERR_FILENO);
  int file = open(files.path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  dup2(file, STDERR_FILENO);
  popup_show_wait("\x1b[31mno terminal here");
  // Standard error is put back before the comparison, so that a failure message reaches the real
  // output and not the scratch file.
  dup2(saved, STDERR_FILENO);
  close(saved);
  close(file);
  // The colour sequence is gone and a line end has been added.
  EXPECT_EQ(files.read("stderr"), "no terminal here\n");
}

TEST(PopupDeathTest, FatalStopEndsWithItsCode) {
  // The call runs in a child process because it ends the program. The pattern is a regular
  // expression matched against standard error, hence the escaped brackets and dot.
  EXPECT_EXIT(fatal_stop("Resource Manager (open/2).", 251), ::testing::ExitedWithCode(251),
              "Resource Manager \\(open/2\\)\\.");
}

}  // namespace
}  // namespace foundation
