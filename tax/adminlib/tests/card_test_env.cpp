// Scratch settings for the parameter card tests.
#include "card_test_env.h"

#include <fstream>
#include <iterator>

#include "adminlib/card_states.h"
#include "adminlib/zip_cards.h"
#include "taxdata/directories.h"
#include "taxdata/io_error.h"
#include "zip/io/directories.h"
#include "zip/io/errors.h"

namespace adminlib::testing {

namespace fs = std::filesystem;

// Each row is a two-digit number, a two-character abbreviation and the name. The tests spell out
// complements in this row order, so adding or moving a row changes their expected lists.
const char kCardStates[] =
    "01ALALABAMA\n02AKALASKA\n04AZARIZONA\n05CACALIFORNIA\n06COCOLORADO\n07XXRESERVED\n08  NO CODE\n"
    "10FLFLORIDA\n33NYNEW YORK\n52CNCANADA\n53MXMEXICO\n60ABALBERTA\n61BCBRITISH COLUMBIA\n";

namespace {

// A missing file and an empty one give the same result, so a test that must tell them apart has to
// check the path.
std::string file_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string without_line(std::string text) {
  const std::size_t at = text.find("(line ");
  if (at != std::string::npos) text.replace(at + 6, text.find(" - ", at) - at - 6, "N");
  return text;
}

}  // namespace

void CardTest::SetUp() {
  settings_.emplace("adminlib-cards");
  fs::create_directories(settings_->root() / "zipin");
  settings_->write("QLTTAX.INI", "[QLTTAX]\nQLTIN=" + settings_->dir("in") + "\n");
  settings_->write("QLTZIP.INI", "[QLTZIP]\nZIPIN=" + settings_->dir("zipin") + "\n");
  put_in("taxstapd", kCardStates);
  put_zip("zipstapd", "05CACALIFORNIA\n06COCOLORADO\n");
  // These caches and error records outlive a test, so they are cleared here, before each one, and
  // the first use reads the files just written.
  taxdata::reset_directory_caches();
  zipio::zipio_forget_directories();
  toolkit_forget_states();
  zip_cards_forget_states();
  taxdata::taxio_last_error().clear();
  zipio::zipio_last_error().clear();
}

void CardTest::TearDown() { settings_.reset(); }

std::string CardTest::in_file(const std::string& name) const { return file_text(in_path(name)); }
std::string CardTest::zip_file(const std::string& name) const { return file_text(zip_path(name)); }

std::string CardTest::tax_error() { return without_line(taxdata::taxio_last_error().text()); }
std::string CardTest::zip_error() { return without_line(zipio::zipio_error_text()); }

}  // namespace adminlib::testing
