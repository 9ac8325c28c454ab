// A job form over the real libraries in the one configuration of library_configuration.h: the
// offscreen application its printer needs, the form opened in a mode as the program opens it,
// its boxes recorded, and its listing printed to a PDF file under TOOLKITOUT that poppler's tools
// read.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "library_configuration.h"
#include "masters_fixture.h"
#include "qt_printer.h"

namespace masters::testing {

template <typename Form, typename Services>
class LibraryFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "masters_library_tests";
    static char* argv[] = {name, nullptr};
    // One for the process, never destroyed: each form's suite comes here, and an application
    // torn down among the other statics at exit takes its fonts and printers with it first.
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
  // pdf_name: the printed listing's file in TOOLKITOUT.
  explicit LibraryFormTest(const char* pdf_name)
      : config_(LibraryConfiguration::Use()), pdf_(config_.dir("toolkitout") + "/" + pdf_name) {}

  Form& Open(int16_t mode) {
    state_.FormMode = mode;
    form_.reset();
    form_.emplace(host_, Services{cards_, jobs_, job_kit::SystemRetryClock(), &printer_}, &owner_, &results_);
    form_->Load();
    form_->Activate();
    return *form_;
  }
  std::string LastBox() const { return owner_.boxes().empty() ? std::string() : owner_.boxes().back().text; }

  // What pdfinfo says of the printed file: its page count and the first page's size.
  struct PdfInfo {
    std::string text;
    int pages = 0;
    double width = 0, height = 0;
  };
  void ReadPdfInfo(PdfInfo& info) const {
    info.text = CommandOutput("pdfinfo '" + pdf_ + "'");
    const size_t count = info.text.find("Pages:");
    ASSERT_NE(count, std::string::npos) << info.text;
    ASSERT_EQ(std::sscanf(info.text.c_str() + count, "Pages: %d", &info.pages), 1) << info.text;
    const size_t size = info.text.find("Page size:");
    ASSERT_NE(size, std::string::npos) << info.text;
    ASSERT_EQ(std::sscanf(info.text.c_str() + size, "Page size: %lf x %lf", &info.width, &info.height), 2)
        << info.text;
  }

  const LibraryConfiguration& config_;
  shell::ShellState state_;
  TestHost host_{state_};
  job_kit::ToolkitCardStore cards_;
  job_kit::BoundJobExports jobs_;
  platform::RecordingWindow owner_;
  platform::RecordingWindow results_;
  std::string pdf_;
  shell_qt::QtListingPrinter printer_{pdf_};
  std::optional<Form> form_;
};

}  // namespace masters::testing
