// Scratch settings for the parameter card tests: QLTTAX.INI naming in/ as QLTIN, QLTZIP.INI
// naming zipin/ as ZIPIN, a state table with the rows the lists must pass over, and every cache
// and error record of the cards cleared.
//
// The state table: 01 AL, 02 AK, 04 AZ, 05 CA, 06 CO, 07 "XX" RESERVED, 08 with no abbreviation,
// 10 FL, 33 NY, 52 CN and 53 MX (which the zip cards leave out), and the provinces 60 AB, 61 BC.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "nexus_test_env.h"

namespace adminlib::testing {

extern const char kCardStates[];

class CardTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A file of in/ or zipin/, or "" when it does not exist.
  std::string in_file(const std::string& name) const;
  std::string zip_file(const std::string& name) const;
  void put_in(const std::string& name, const std::string& bytes) const { settings_->write("in/" + name, bytes); }
  void put_zip(const std::string& name, const std::string& bytes) const { settings_->write("zipin/" + name, bytes); }
  std::filesystem::path in_path(const std::string& name) const { return settings_->root() / "in" / name; }
  std::filesystem::path zip_path(const std::string& name) const { return settings_->root() / "zipin" / name; }

  // The records' texts with the source line taken out: "(line N - ...".
  static std::string tax_error();
  static std::string zip_error();

  std::optional<ScratchSettings> settings_;
};

// A card of width blanks with fields put at columns.
class Card {
 public:
  explicit Card(std::size_t width) : text_(width, ' ') {}
  Card& at(std::size_t column, const std::string& field) {
    text_.replace(column, field.size(), field);
    return *this;
  }
  std::string str() const { return text_; }
  std::string line() const { return text_ + "\r\n"; }

 private:
  std::string text_;
};

// A 125-byte state buffer holding text, blank-padded to 124 and ended by a NUL.
struct States {
  explicit States(const std::string& text = "") {
    std::string padded = text;
    padded.resize(124, ' ');
    padded.copy(bytes, 124);
    bytes[124] = '\0';
  }
  std::string str() const { return std::string(bytes, 124); }
  char bytes[125];
};

}  // namespace adminlib::testing
