#include "masters/job_kit/listing_print.h"

#include <algorithm>

#include "shell/runtime_error.h"
#include "shell/text_file.h"

namespace job_kit {
namespace {

constexpr int kErrPrinter = 482;

std::string ErrorText(const std::string& number_and_description) { return "ERROR:  " + number_and_description; }

std::string PrinterError(const std::string& why) {
  return ErrorText(std::to_string(kErrPrinter) + " " + (why.empty() ? "Printer error" : why));
}

}  // namespace

ListingPages PaginateListing(const std::vector<std::string>& lines) {
  ListingPages pages(1);
  // A count as wide as the file: a listing of any length prints to its end.
  for (size_t index = 0; index < lines.size(); ++index) {
    std::string line = lines[index];
    const bool form_feed = line.find('\f') != std::string::npos;
    if (form_feed && index > 1) pages.emplace_back();
    line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
    pages.back().push_back(std::move(line));
  }
  return pages;
}

shell::Status PrintJobListing(shell::ShellState& state, const std::string& path, int16_t orientation,
                              shell::ListingPrinter* printer) {
  if (!shell::IsRegularFile(path)) {
    state.ErrorMessage = "Report file " + path + " does not exist.";
    state.MessageStyle = shell::kStyleCritical;
    return shell::kFailure;
  }
  std::vector<std::string> lines;
  if (const int error = shell::ReadTextLines(path, lines); error != 0) {
    state.ErrorMessage = ErrorText(shell::RuntimeErrorTextFromErrno(error));
    return shell::kFailure;
  }
  if (printer == nullptr) {
    state.ErrorMessage = PrinterError("No default printer");
    return shell::kFailure;
  }
  if (!printer->Begin(kJobListingFont, kJobListingPointSize, orientation)) {
    state.ErrorMessage = PrinterError(printer->error());
    return shell::kFailure;
  }
  const ListingPages pages = PaginateListing(lines);
  for (size_t page = 0; page < pages.size(); ++page) {
    if (page > 0) printer->NewPage();
    for (const std::string& line : pages[page]) printer->PrintLine(line);
  }
  if (!printer->End()) {
    state.ErrorMessage = PrinterError(printer->error());
    return shell::kFailure;
  }
  return shell::kSuccess;
}

}  // namespace job_kit
