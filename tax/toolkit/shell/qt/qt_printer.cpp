#include "qt_printer.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include "qt_text.h"

namespace shell_qt {

QtListingPrinter::QtListingPrinter(std::string pdf_file) : pdf_file_(std::move(pdf_file)) {}

bool QtListingPrinter::Begin(const std::string& font, double point_size, int16_t orientation) {
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!pdf_file_.empty()) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(ToQt(pdf_file_));
  }
  printer_->setPageOrientation(orientation == shell::kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    error_ = pdf_file_.empty() ? "The default printer could not be started." : "Unable to write " + pdf_file_ + ".";
    painter_.reset();
    return false;
  }
  // The named font where the machine has it, else the system's fixed-pitch one.
  QFont chosen(ToQt(font));
  if (!QFontInfo(chosen).fixedPitch()) chosen = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  chosen.setPointSizeF(point_size);
  painter_->setFont(chosen);
  const QFontMetrics metrics(chosen, printer_.get());
  line_height_ = metrics.lineSpacing();
  ascent_ = metrics.ascent();
  y_ = 0;
  return true;
}

void QtListingPrinter::NewPage() {
  printer_->newPage();
  y_ = 0;
}

void QtListingPrinter::PrintLine(const std::string& line) {
  // A line that does not fit goes on a page of its own making.
  if (y_ > 0 && y_ + line_height_ > painter_->viewport().height()) NewPage();
  painter_->drawText(0, y_ + ascent_, ToQt(line));
  y_ += line_height_;
}

bool QtListingPrinter::End() {
  const bool ended = painter_->end();
  painter_.reset();
  printer_.reset();
  if (!ended) error_ = "The printer did not take the document.";
  return ended;
}

}  // namespace shell_qt
