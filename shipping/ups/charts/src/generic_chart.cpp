/*
 * Compiles the commands of a generic chart into its binary image. START picks the resource by
 * service text, the header commands append name, date, zones and an optional kilogram mark, and
 * rows append a 32-bit key followed by scaled values. resource_, step_ and zone_count_ carry the
 * state between calls and are reset by START or set by the header. END adds a zero key and writes
 * the image out. A call returns 0 on success, or 1 with the reason in message.
 */
#include "ups/charts/generic_chart.h"

#include <strings.h>

#include <cctype>
#include <cstdio>

#include "foundation/base/error_table.h"
#include "foundation/base/number_text.h"
#include "ups/charts/chart_commands.h"
#include "ups/charts/generic_chart_format.h"
#include "ups/charts/number_text.h"

namespace ups {
namespace {

constexpr int16_t kFileWriteFailure = 50;

int reject(std::string& message, const char* text, long line) {
  message = chart_line_message(text, line);
  return 1;
}

std::string trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// Appends the words from index from onwards as scaled numbers. The caller must make sure that from
// is not past the end of words, since the subtraction is unsigned and would wrap. The words are
// all checked before the first append, so a bad one adds no values.
bool values(const std::vector<std::string>& words, size_t from, size_t count, int decimals, ChartImage& image,
            std::string& message, long line) {
  bool ok = words.size() - from == count;
  for (size_t i = from; ok && i < words.size(); ++i) ok = num_is_value(words[i]);
  if (!ok) {
    char text[64];
    snprintf(text, sizeof text, "Must contain %hd values", static_cast<short>(count));
    message = chart_line_message(text, line);
    return false;
  }
  for (size_t i = from; i < words.size(); ++i) image.append32(foundation::num_parse_scaled(words[i], decimals));
  return true;
}

}  // namespace

int GenericChartCompiler::operator()(const ChartCommand& command, ChartImage& image, std::string& message) {
  switch (command.id) {
    case kCmdStart: {
      resource_ = 0;
      std::string service = trim(command.argument);
      // The table ends at a null pointer or at resource 0, which is why 0 can also mean "not
      // found". Case is ignored, and the loop runs on after a match, so the last of several equal
      // texts wins.
      for (const GenericService* s = services_; s != nullptr && s->resource != 0; ++s)
        if (strcasecmp(s->text, service.c_str()) == 0) resource_ = s->resource;
      if (resource_ == 0) return reject(message, "Invalid service on START command", command.line);
      step_ = 0;
      zone_count_ = 0;
      image.clear();
      return 0;
    }
    case kCmdName:
    case kCmdDate:
    case kCmdZones:
    case kCmdKg: return header(command, image, message);
    default: return row(command, image, message);
  }
}

int GenericChartCompiler::header(const ChartCommand& command, ChartImage& image, std::string& message) {
  // Ranks the header commands 1 to 4 and accepts one just when step_ is a single step behind. DATE
  // has rank 2 and needs step_ 1, so it fails before NAME and also when repeated.
  const int wanted = command.id == kCmdName ? 1 : command.id == kCmdDate ? 2 : command.id == kCmdZones ? 3 : 4;
  if (step_ != wanted - 1) return reject(message, "Header information for chart must be specified first", command.line);
  step_ = wanted;
  switch (command.id) {
    case kCmdName:
    case kCmdDate: image.append_text(command.argument); return 0;
    case kCmdZones: {
      std::vector<std::string> zones = chart_value_words(command.argument);
      // An empty zone list becomes one unnamed zone, which zone_column() matches to whatever zone
      // is asked for. It also keeps the count above 0, which generic_chart_read() requires.
      if (zones.empty()) zones.emplace_back();
      zone_count_ = zones.size();
      image.append16(static_cast<int16_t>(zone_count_));
      for (const std::string& zone : zones) image.append_text(zone);
      return 0;
    }
    default: image.append32(kGenericKilograms); return 0;
  }
}

int GenericChartCompiler::row(const ChartCommand& command, ChartImage& image, std::string& message) {
  const long line = command.line;
  // Rows need the zones first, because zone_count_ sets how many values they carry. The kilogram
  // step is optional, so 3 is enough.
  if (step_ < 3) return reject(message, "Header information for chart must be specified first", line);
  if (command.id == kCmdEnd) {
    // The zero key tells the reader where the rows end. It goes in before the size check so that
    // it is counted too.
    image.append32(0);
    if (image.overflowed()) {
      char text[96];
      snprintf(text, sizeof text, "Actual chart size (%ld) exceeds maximum (%ld)", static_cast<long>(image.length()),
               static_cast<long>(kChartImageMax));
      message = text;
      return 1;
    }
    if (!resources_.write(resource_, image.bytes())) return reject(message, foundation::err_text(kFileWriteFailure), line);
    return 0;
  }
  if (command.id == kCmdWeight) {
    std::vector<std::string> words = chart_value_words(chart_weight_line_text(command.word, command.argument));
    // The weight becomes the row key in thousandths, so "5" is stored as 5000. It must be at least
    // 1, since key 0 ends the chart and negative keys stand for codes.
    if (words.empty() || !num_is_value(words[0]) || foundation::num_parse_scaled(words[0], 3) < 1)
      return reject(message, "Invalid weight", line);
    image.append32(foundation::num_parse_scaled(words[0], 3));
    return values(words, 1, zone_count_, 2, image, message, line) ? 0 : 1;
  }
  const GenericCodeInfo* info = generic_code_for_command(command.id);
  if (info == nullptr) return reject(message, "Invalid command", line);
  // Both codes extend the weight row just before them, and rate_chart_weight_charge() looks for
  // them in the row directly after a weight.
  if ((info->code == kGenericAddl || info->code == kGenericCwt) && command.previous != kCmdWeight)
    return reject(message, "Command must be preceeded by valid weight", line);
  image.append32(info->code);
  // A table count of 0 means one value per zone.
  size_t count = info->values == 0 ? zone_count_ : static_cast<size_t>(info->values);
  return values(chart_value_words(command.argument), 0, count, info->decimals, image, message, line) ? 0 : 1;
}

}  // namespace ups
