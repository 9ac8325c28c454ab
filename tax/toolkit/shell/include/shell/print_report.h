// Printing a listing file (TKCODE1.PrintReport): each line as it stands in the system's
// fixed-pitch font, a new page before each of the listing's own page headers.
#pragma once

#include <cstdint>
#include <string>

#include "shell/shell_state.h"
#include "shell/status.h"

namespace shell {

inline constexpr const char* kListingFont = "Fixedsys";
inline constexpr double kListingPointSize = 8.25;
inline constexpr int16_t kPortrait = 1;
inline constexpr int16_t kLandscape = 2;

// A printer of text lines; false results leave the reason in error().
class ListingPrinter {
 public:
  virtual ~ListingPrinter() = default;
  virtual bool Begin(const std::string& font, double point_size, int16_t orientation) = 0;
  virtual void NewPage() = 0;
  virtual void PrintLine(const std::string& line) = 0;
  // Ends the document and hands it to the printer.
  virtual bool End() = 0;
  virtual std::string error() const = 0;
};

// kSuccess, or kFailure with the reason in ErrorMessage (MessageStyle 16). An orientation other
// than portrait or landscape becomes portrait, in the caller's variable too. A page starts before
// every line from the third on that holds the program name, the page header and "PAGE" (in any
// case), and at a form feed that begins a line after the first.
Status PrintReport(ShellState& state, const std::string& file_name, const std::string& program_name,
                   const std::string& page_header, int16_t& orientation, ListingPrinter& printer);
// The same on the program's default printer.
Status PrintReport(ShellState& state, const std::string& file_name, const std::string& program_name,
                   const std::string& page_header, int16_t& orientation);

// Whether a listing line starts one of its pages.
bool IsPageHeaderLine(const std::string& line, const std::string& program_name, const std::string& page_header);

}  // namespace shell
