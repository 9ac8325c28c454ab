/*
 * Turns chart source text into calls on a command handler and reports progress and errors through
 * a log callback. The file entry point reads the source into memory and hands it to the text entry
 * point, which splits lines, looks up keywords and tracks whether a chart is open. One ChartImage
 * serves the whole source and is cleared at START, so its bytes last no longer than the next
 * START. An error sets the result to kSeeServerWindow but reading goes on, so one run can report
 * errors in several charts.
 */
#include "ups/charts/chart_loader.h"

#include <cstdio>
#include <string>

#include "foundation/base/file_io.h"
#include "ups/charts/chart_commands.h"

namespace ups {
namespace {

constexpr char kEofMark = 26;

void log_error(const ChartLog& log, const std::string& text) { log(text.c_str(), kLogError); }

// Reads the whole file; false when it cannot be opened or read.
bool read_file(const char* path, std::string* text) {
  int handle = -1;
  if (foundation::fio_open(path, 0, &handle) != 1) return false;
  char buffer[8192];
  bool ok = true;
  for (;;) {
    size_t done = 0;
    if (foundation::fio_read(handle, buffer, sizeof buffer, &done) != 1) {
      ok = false;
      break;
    }
    if (done == 0) break;
    text->append(buffer, done);
  }
  foundation::fio_close(handle);
  return ok;
}

// Walks the lines of a text it does not own; the views it hands out point into the caller's text.
// Whatever follows the first byte 26, and that byte itself, is dropped.
class SourceLines {
 public:
  explicit SourceLines(std::string_view text) : text_(text) {
    size_t mark = text_.find(kEofMark);
    if (mark != std::string_view::npos) text_ = text_.substr(0, mark);
  }

  bool next(std::string_view* line) {
    if (at_ >= text_.size()) return false;
    size_t end = text_.find_first_of("\r\n", at_);
    if (end == std::string_view::npos) {
      *line = text_.substr(at_);
      at_ = text_.size();
      return true;
    }
    *line = text_.substr(at_, end - at_);
    // CR LF counts as one line ending, a lone CR or LF as one too. "A\r\n\r\nB" gives "A", "" and
    // "B", so blank lines keep their place in the line numbers.
    at_ = text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n' ? end + 2 : end + 1;
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

std::string chart_line_message(const char* text, long line) {
  char buffer[64];
  snprintf(buffer, sizeof buffer, " (line %ld)", line);
  return std::string(text) + buffer;
}

int16_t rate_parse_chart_text(const ChartCommandHandler& handler, std::string_view source, const ChartLog& log) {
  ChartImage image;
  int16_t result = 0;
  int previous = kCmdEnd;  // before the first START no chart is open
  bool started_any = false;
  bool in_chart = false;
  // Set after an error and held until the next START, so that one bad line does not draw follow-up
  // errors from the handler. Skipped lines are still checked for length and keyword.
  bool skip = false;
  long number = 0;
  SourceLines lines(source);
  std::string_view raw;
  while (lines.next(&raw)) {
    ++number;
    if (raw.size() > kChartLineMax) {
      log_error(log, chart_line_message("Line too long", number));
      result = kSeeServerWindow;
      skip = true;
      continue;
    }
    ChartLine line;
    if (!chart_split_line(raw, &line)) continue;
    int id = rate_chart_keyword(line.command);
    if (id == kCmdNone) {
      log_error(log, chart_line_message("No command found", number));
      result = kSeeServerWindow;
      skip = true;
      continue;
    }
    ChartCommand command{id, previous, line.command, line.argument, number};
    if (id == kCmdStart) {
      // The missing END is reported, yet the new chart is still loaded.
      if (previous != kCmdEnd) {
        log_error(log, chart_line_message("END not found", number));
        result = kSeeServerWindow;
      }
      std::string loading = "Loading chart: " + line.argument + "...";
      log(loading.c_str(), kLogPlain);
      image.clear();
      skip = false;
      started_any = true;
      in_chart = true;
    } else if (skip) {
      // previous keeps following skipped commands, so that the END of a broken chart still closes
      // it for the next START and for the end-of-file check.
      previous = id;
      continue;
    } else if (!in_chart) {
      log_error(log, chart_line_message("Chart has not been started yet", number));
      result = kSeeServerWindow;
      // Going back to kCmdEnd keeps a stray command from also causing "END not found" or
      // "Unexpected end of file".
      previous = kCmdEnd;
      continue;
    }
    std::string message;
    if (handler(command, image, message) != 0) {
      log_error(log, message);
      result = kSeeServerWindow;
      skip = true;
    } else if (id == kCmdEnd) {
      log("Successful", kLogPlain);
      in_chart = false;
    }
    previous = id;
  }
  if (previous != kCmdEnd) {
    log_error(log, chart_line_message("Unexpected end of file", number));
    result = kSeeServerWindow;
  }
  if (!started_any) {
    log_error(log, "No charts found");
    result = kSeeServerWindow;
  }
  return result;
}

int16_t rate_parse_chart_file(const ChartCommandHandler& handler, const char* path, const ChartLog& log) {
  std::string source;
  if (!read_file(path, &source)) {
    char text[600];
    snprintf(text, sizeof text, "Unable to open file \"%s\"", path);
    log(text, kLogError);
    return kSeeServerWindow;
  }
  return rate_parse_chart_text(handler, source, log);
}

}  // namespace ups
