/*
 * Loads chart source texts into storage: one function compiles a standard chart source into
 * resources, the other parses zone chart texts and writes them to a folder.
 */
#include "ups/charts/seed_charts.h"

#include <functional>

#include "foundation/base/file_io.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/ups_chart_command.h"
#include "ups/charts/zone_chart_text.h"

namespace ups {
namespace {

bool read_file(const std::string& path, std::string* text) {
  int handle = -1;
  if (foundation::fio_open(path.c_str(), 0, &handle) != 1) return false;
  char buffer[8192];
  bool ok = true;
  // The append sits in the loop step, so it runs after a successful read that returned data; an
  // error or the end of the file breaks out before it.
  for (size_t done = 0;; text->append(buffer, done)) {
    if (foundation::fio_read(handle, buffer, sizeof buffer, &done) != 1) ok = false;
    if (!ok || done == 0) break;
  }
  foundation::fio_close(handle);
  return ok;
}

}  // namespace

int16_t seed_standard_charts(foundation::ResourceAccess& resources, const char* source_path, const ChartLog& log) {
  StandardChartSink sink(resources);
  UpsChartCompiler compiler(sink, {}, nullptr);
  // std::ref passes this compiler itself instead of a copy, so its state carries over from command
  // to command. The sink and the compiler outlive the load, which finishes before the function
  // returns.
  return rate_parse_chart_file(std::ref(compiler), source_path, log);
}

// Stops at the first file that fails and names it in message. Files handled before it are not
// undone, so a false result can leave part of the folder written.
bool seed_zone_folder(const std::vector<std::string>& text_paths, const std::string& folder, foundation::ResourceFiles& files,
                      std::string* message) {
  for (const std::string& path : text_paths) {
    std::string text, reason;
    // Declared inside the loop so that charts of one file do not carry over into the next.
    ZoneChartSet set;
    if (!read_file(path, &text)) {
      *message = "Unable to open \"" + path + "\"";
      return false;
    }
    if (!zone_charts_parse(text, &set, &reason) || !zone_charts_write(set, folder, files, &reason)) {
      *message = path + ": " + reason;
      return false;
    }
  }
  return true;
}

}  // namespace ups
