// DMTest: exercises the merchant shipping object by hand. The stand-in keeps its profiles in
// merchant_profiles.txt in the Windows directory.
#include <QApplication>
#include <QMessageBox>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "main_window.h"
#include "merchant/stand_in.h"
#include "qt_dialog_host.h"

namespace {

// Takes the first variable that is set and not empty. With only HOME=/home/u the result is
// /home/u/.config/winroot/merchant_profiles.txt; with none of the three it is a bare file name,
// relative to the working directory.
std::string StorePath() {
  std::filesystem::path dir;
  if (const char* windir = std::getenv("WINDIR"); windir && *windir) {
    dir = windir;
  } else if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
    dir = std::filesystem::path(config) / "winroot";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = std::filesystem::path(home) / ".config" / "winroot";
  }
  // The error_code overload keeps a directory that cannot be made from throwing here.
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return (dir / "merchant_profiles.txt").string();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Declared outside the try block and before everything that refers to it, so it is destroyed
  // last.
  std::unique_ptr<merchant::MerchantStandIn> object;
  try {
    object = std::make_unique<merchant::MerchantStandIn>(StorePath());
  } catch (const merchant::AutomationError& error) {
    QMessageBox::critical(nullptr, "DMTest", error.description());
    return 1;
  }
  dmtest::Program program(*object);
  dmtest::QtDialogHost host;
  dmtest::QtMessageShower messages;
  dmtest::MainForm form(program, host, messages);
  // Load comes before the window, whose constructor copies the form's state and fixes its size
  // from it.
  form.Load();
  dmtest::MainWindow window(form);
  // The form needs the host and the window needs the form, so the owner can be set only now.
  host.set_owner(&window);
  window.show();
  return app.exec();
}
