// The record tests of the product file installation: the validation of one prodseq record, and
// the order check of county and local records against the state record before them.
#pragma once

#include <string>
#include <string_view>

namespace qltinstl {

// The message of the first failing test, empty when the record is valid.
std::string validate_prodseq(std::string_view line);

class ProdseqOrder {
 public:
  ProdseqOrder();

  // The message when the record is out of order, else empty. A state record becomes the
  // reference for the records after it whether or not it passes.
  std::string check(std::string_view line);
  // A written state record becomes the reference.
  void written(std::string_view line);

 private:
  std::string state_;  // the last state record, blank before the first
  bool county_seen_ = false;
  bool city_seen_ = false;
};

}  // namespace qltinstl
