// The loader with a handler that records what it is handed and rejects on request.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "chart_fixture.h"
#include "ups/charts/chart_commands.h"
#include "ups/charts/chart_loader.h"

namespace {

using ups_test::RecordingLog;

// The word and argument are held as strings of their own, so they can be checked after the loader
// has returned and its line is gone.
struct Seen {
  int id;
  int previous;
  std::string word;
  std::string argument;
  long line;
};

struct Recorder {
  std::vector<Seen> seen;
  std::string reject_word;  // a command word whose line is rejected
  // The handler works on this recorder through its address, so the recorder must outlive the load.
  // A nonzero return with a message is how a handler rejects a line.
  ups::ChartCommandHandler handler() {
    return [this](const ups::ChartCommand& c, ups::ChartImage&, std::string& message) {
      // Recording comes before the rejection, so a rejected command also appears in the list of
      // what was seen.
      seen.push_back({c.id, c.previous, std::string(c.word), std::string(c.argument), c.line});
      if (!reject_word.empty() && c.word == reject_word) {
        message = ups::chart_line_message("Rejected", c.line);
        return 1;
      }
      return 0;
    };
  }
};

// Bracketed words match in any case, and a bare number or range counts as a weight line. A command
// word without brackets, an unknown word, empty brackets and a number with a letter in it give no
// command.
TEST(ChartCommands, Keywords) {
  EXPECT_EQ(ups::rate_chart_keyword("[START]"), ups::kCmdStart);
  EXPECT_EQ(ups::rate_chart_keyword("[start]"), ups::kCmdStart);
  EXPECT_EQ(ups::rate_chart_keyword("[WeekEnd]"), ups::kCmdWeekend);
  EXPECT_EQ(ups::rate_chart_keyword("[WEIGHT]"), ups::kCmdWeight);
  EXPECT_EQ(ups::rate_chart_keyword("0-150"), ups::kCmdWeight);
  EXPECT_EQ(ups::rate_chart_keyword("1.5"), ups::kCmdWeight);
  EXPECT_EQ(ups::rate_chart_keyword("START"), ups::kCmdNone);
  EXPECT_EQ(ups::rate_chart_keyword("[BOGUS]"), ups::kCmdNone);
  EXPECT_EQ(ups::rate_chart_keyword("[]"), ups::kCmdNone);
  EXPECT_EQ(ups::rate_chart_keyword("12a"), ups::kCmdNone);
  // Ties the names to the ids: each name from 1 to the weekend command, put in brackets, must lead
  // back to its own id. A command added on one side only would show up here.
  for (int id = 1; id <= ups::kCmdWeekend; ++id)
    EXPECT_EQ(ups::rate_chart_keyword("[" + std::string(ups::rate_chart_command_name(id)) + "]"), id);
}

TEST(ChartCommands, LinesAndValueWords) {
  ups::ChartLine line;
  // A line holding just a comment or blanks reports that there is nothing to handle.
  EXPECT_FALSE(ups::chart_split_line("   /* only a comment */", &line));
  EXPECT_FALSE(ups::chart_split_line(" \t ", &line));
  ASSERT_TRUE(ups::chart_split_line("  [zones]   002  003 /* ground */  ", &line));
  EXPECT_EQ(line.command, "[zones]");
  // Blanks around the argument and the comment go, but the two blanks inside it stay; splitting
  // into values is a separate step.
  EXPECT_EQ(line.argument, "002  003");
  // Quotes and apostrophes separate words just as blanks and tabs do, so d'e becomes D and E,
  // while commas, points, percent signs and slashes stay inside a word. Letters come out in upper
  // case.
  std::vector<std::string> words = ups::chart_value_words("a,b \"c\"\td'e 10.00% x/y");
  EXPECT_EQ(words, (std::vector<std::string>{"A,B", "C", "D", "E", "10.00%", "X/Y"}));
  // On a bare weight line the first word is itself data and is put back before the argument; after
  // [weight] the argument alone is the data.
  EXPECT_EQ(ups::chart_weight_line_text("0-150", "1.00 2.00"), "0-150 1.00 2.00");
  EXPECT_EQ(ups::chart_weight_line_text("[weight]", "1-2"), "1-2");
}

TEST(ChartLoader, HandsEveryCommandOfAChartWithItsPredecessor) {
  Recorder recorder;
  RecordingLog log;
  const char* source =
      "/* header */\n"
      "[start] gnd_com\r\n"
      "\n"
      "[name]   Ground Commercial  \r"
      "0-1  5.00\n"
      "[end]\n";
  EXPECT_EQ(ups::rate_parse_chart_text(recorder.handler(), source, log.writer()), 0);
  ASSERT_EQ(recorder.seen.size(), 4u);
  EXPECT_EQ(recorder.seen[0].id, ups::kCmdStart);
  EXPECT_EQ(recorder.seen[0].argument, "gnd_com");
  EXPECT_EQ(recorder.seen[0].line, 2);
  EXPECT_EQ(recorder.seen[1].argument, "Ground Commercial");
  // The predecessor is the last command, not the last line: the blank line between them does not
  // disturb it.
  EXPECT_EQ(recorder.seen[1].previous, ups::kCmdStart);
  EXPECT_EQ(recorder.seen[1].line, 4);
  EXPECT_EQ(recorder.seen[2].id, ups::kCmdWeight);
  EXPECT_EQ(recorder.seen[2].word, "0-1");
  EXPECT_EQ(recorder.seen[2].line, 5);
  EXPECT_EQ(recorder.seen[3].previous, ups::kCmdWeight);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Loading chart: gnd_com...", "Successful"}));
  EXPECT_EQ(log.lines[0].colour, ups::kLogPlain);
}

TEST(ChartLoader, OrderMessages) {
  // Each case gives the full list of errors expected, so a second message caused by the first
  // would fail it. "No charts found" appears only where no chart was started, and a missing end is
  // reported at the last line. In the sixth case the unknown line drops chart a, the name after it
  // passes without a word, and chart b still loads.
  struct Case {
    const char* source;
    std::vector<std::string> errors;
  } cases[] = {
      {"", {"No charts found"}},
      {"[name] x\n[end]\n", {"Chart has not been started yet (line 1)", "Chart has not been started yet (line 2)", "No charts found"}},
      {"[start] a\n[name] x\n", {"Unexpected end of file (line 2)"}},
      {"[start] a\n[start] b\n[end]\n", {"END not found (line 2)"}},
      {"[start] a\n[end]\n[name] y\n", {"Chart has not been started yet (line 3)"}},
      {"[start] a\nhello there\n[name] ignored\n[end]\n[start] b\n[end]\n", {"No command found (line 2)"}},
      {"[start] a\n[end]\nnot a command\n", {"No command found (line 3)"}},
  };
  for (const Case& c : cases) {
    Recorder recorder;
    RecordingLog log;
    // One error anywhere makes the whole load return this status, even when another chart in the
    // same text succeeded.
    EXPECT_EQ(ups::rate_parse_chart_text(recorder.handler(), c.source, log.writer()), ups::kSeeServerWindow) << c.source;
    EXPECT_EQ(log.errors(), c.errors) << c.source;
  }
}

TEST(ChartLoader, RejectedChartIsSkippedToTheNextStart) {
  Recorder recorder;
  recorder.reject_word = "[name]";
  RecordingLog log;
  const char* source = "[start] a\n[name] x\n[zones] 1\n[end]\n[start] b\n[zones] 1\n[end]\n";
  EXPECT_EQ(ups::rate_parse_chart_text(recorder.handler(), source, log.writer()), ups::kSeeServerWindow);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Loading chart: a...", "Rejected (line 2)", "Loading chart: b...",
                                                   "Successful"}));
  // Nothing of the rejected chart after its NAME reached the handler; the skipped END still closed it.
  ASSERT_EQ(recorder.seen.size(), 5u);
  EXPECT_EQ(recorder.seen[2].argument, "b");
  EXPECT_EQ(recorder.seen[2].previous, ups::kCmdEnd);
}

// Pins the longest line allowed. "[name] " has 7 characters, so 243 more make a line of exactly
// 250, which loads; the zones line has 8 + 300 = 308 and is refused. Only its own chart is lost,
// and chart c after it still loads.
TEST(ChartLoader, LongLineRejectsItsChart) {
  Recorder recorder;
  RecordingLog log;
  std::string source = "[start] a\n[name] " + std::string(250 - 7, 'x') + "\n[end]\n[start] b\n[zones] " +
                       std::string(300, 'y') + "\n[end]\n[start] c\n[end]\n";
  EXPECT_EQ(ups::rate_parse_chart_text(recorder.handler(), source, log.writer()), ups::kSeeServerWindow);
  EXPECT_EQ(log.texts(), (std::vector<std::string>{"Loading chart: a...", "Successful", "Loading chart: b...",
                                                   "Line too long (line 5)", "Loading chart: c...", "Successful"}));
}

TEST(ChartLoader, ReadsFilesAndReportsOnesThatCannotBeOpened) {
  // The process id in the folder name keeps test programs running at the same time out of each
  // other's files.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("upsload-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "RATES.TXT").string();
  // The byte 0x1A ends the text. Were the rest read, the line behind it would be an error and the
  // load would not return 0.
  std::ofstream(path) << "[start] a\n[end]\n\x1a[garbage after the end mark]\n";
  Recorder recorder;
  RecordingLog log;
  EXPECT_EQ(ups::rate_parse_chart_file(recorder.handler(), path.c_str(), log.writer()), 0);
  std::string missing = (dir / "NONE.TXT").string();
  EXPECT_EQ(ups::rate_parse_chart_file(recorder.handler(), missing.c_str(), log.writer()), ups::kSeeServerWindow);
  // Both loads share one log. The first added no error, so the last error belongs to the missing
  // file.
  EXPECT_EQ(log.errors().back(), "Unable to open file \"" + missing + "\"");
  std::filesystem::remove_all(dir);
}

}  // namespace
