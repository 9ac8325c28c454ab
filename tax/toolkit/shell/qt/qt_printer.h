// Listings on a Qt printer: the default printer, or a PDF file when one is named (tests).
#pragma once

#include <QPainter>
#include <QPrinter>
#include <memory>
#include <string>

#include "shell/print_report.h"

namespace shell_qt {

class QtListingPrinter : public shell::ListingPrinter {
 public:
  // An empty name prints on the default printer.
  explicit QtListingPrinter(std::string pdf_file = "");

  bool Begin(const std::string& font, double point_size, int16_t orientation) override;
  void NewPage() override;
  void PrintLine(const std::string& line) override;
  bool End() override;
  std::string error() const override { return error_; }

 private:
  std::string pdf_file_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  int line_height_ = 0;
  int ascent_ = 0;
  int y_ = 0;
  std::string error_;
};

}  // namespace shell_qt
