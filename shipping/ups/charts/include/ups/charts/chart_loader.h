// The chart source loader: reads a source line by line, checks the order of START and END, and
// hands every command of a chart to a command handler that compiles the chart between START and
// END and stores it at END. A rejected chart is not stored; loading goes on at the next START.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "ups/charts/chart_image.h"
#include "ups/charts/chart_log.h"

namespace ups {

inline constexpr int16_t kSeeServerWindow = 342;

struct ChartCommand {
  int id = 0;                  // ChartCommandId
  int previous = 0;            // the command of the line before
  std::string_view word;       // the command word as written
  std::string_view argument;   // the rest of the line, trimmed
  long line = 0;
};

// 0 accepts the command; any other result rejects the chart with message (which names the line).
using ChartCommandHandler = std::function<int(const ChartCommand& command, ChartImage& image, std::string& message)>;

// Compiles every chart of the file at path (a Windows-style name): 0 when every chart loaded,
// 342 ("See server window for more information") otherwise, with the reasons in the log.
[[nodiscard]] int16_t rate_parse_chart_file(const ChartCommandHandler& handler, const char* path, const ChartLog& log);

// The same over a source already in memory.
[[nodiscard]] int16_t rate_parse_chart_text(const ChartCommandHandler& handler, std::string_view source, const ChartLog& log);

// "<text> (line <n>)", the form of every message about a source line.
std::string chart_line_message(const char* text, long line);

}  // namespace ups
