#include "shell/print_report.h"

#include <strings.h>

#include <vector>

#include "shell/runtime_error.h"
#include "shell/text_file.h"

namespace shell {
namespace {

bool ContainsIgnoringCase(const std::string& text, const char* word) {
  const std::size_t length = std::char_traits<char>::length(word);
  for (std::size_t at = 0; at + length <= text.size(); ++at) {
    if (strncasecmp(text.c_str() + at, word, length) == 0) return true;
  }
  return false;
}

}  // namespace

bool IsPageHeaderLine(const std::string& line, const std::string& program_name, const std::string& page_header) {
  return line.find(program_name) != std::string::npos && line.find(page_header) != std::string::npos &&
         ContainsIgnoringCase(line, "PAGE");
}

Status PrintReport(ShellState& state, const std::string& file_name, const std::string& program_name,
                   const std::string& page_header, int16_t& orientation, ListingPrinter& printer) {
  state.ErrorMessage = std::string("Error in Public Function PrintReport:") + kCrLf;
  state.MessageStyle = kStyleCritical;
  if (file_name.empty()) {
    state.ErrorMessage += "Report file " + file_name + " does not exist.";
    return kFailure;
  }
  if (program_name.empty()) {
    state.ErrorMessage += "No program name passed to function: PrintReport.";
    return kFailure;
  }
  if (page_header.empty()) {
    state.ErrorMessage += "No page header passed to function: PrintReport.";
    return kFailure;
  }
  if (orientation != kPortrait && orientation != kLandscape) orientation = kPortrait;

  std::vector<std::string> lines;
  if (const int error = ReadTextLines(file_name, lines); error != 0) {
    state.ErrorMessage += RuntimeErrorTextFromErrno(error);
    return kFailure;
  }
  if (!printer.Begin(kListingFont, kListingPointSize, orientation)) {
    state.ErrorMessage += printer.error();
    return kFailure;
  }
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string& line = lines[n];
    // A form feed is the listing's own page break, which a page printer takes as one.
    const bool form_feed = !line.empty() && line.front() == '\f';
    if (form_feed) line.erase(0, 1);
    if ((n >= 2 && IsPageHeaderLine(line, program_name, page_header)) || (form_feed && n > 0)) printer.NewPage();
    printer.PrintLine(line);
  }
  if (!printer.End()) {
    state.ErrorMessage += printer.error();
    return kFailure;
  }
  return kSuccess;
}

Status PrintReport(ShellState& state, const std::string& file_name, const std::string& program_name,
                   const std::string& page_header, int16_t& orientation) {
  if (state.DefaultPrinter == nullptr) {
    state.ErrorMessage = std::string("Error in Public Function PrintReport:") + kCrLf + "No default printer.";
    state.MessageStyle = kStyleCritical;
    return kFailure;
  }
  return PrintReport(state, file_name, program_name, page_header, orientation, *state.DefaultPrinter);
}

}  // namespace shell
