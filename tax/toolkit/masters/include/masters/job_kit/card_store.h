// The job parameter cards, read and written only through the toolkit library's GET...PARMS and
// SET...PARMS exports (toolkit.so, bound by name at the first call), and the library's last I/O
// error text. Tests hand the forms a store of their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace job_kit {

inline constexpr int kCardCodesBuffer = 55;
inline constexpr int kCardStatesBuffer = 125;
inline constexpr int kIoErrorBuffer = 256;

enum class ProductCard { load, update, report };  // parm006, parm007, parm008

// The seven fields in the order the exports take them; the two texts cross as buffers of their
// full length and come back as the library left them.
struct ProductCardFields {
  char AllProductsFlag = 0;
  char RangeFlag = 0;
  int32_t StoredCodeCount = 0;
  std::string SelectedCodes = std::string(kCardCodesBuffer, ' ');
  int32_t StateCount = 0;
  std::string StateCodeString = std::string(kCardStatesBuffer, ' ');
  char InclExclFlag = 0;
};

enum class TaxCard { load, update, report };  // parm021, taxupdt, parm022

// The load and update cards carry the states and the flag; the report card all five.
struct TaxCardFields {
  int32_t StateCount = 0;
  std::string StateCodeString = std::string(kCardStatesBuffer, ' ');
  char DupsFlag = ' ';
  char PrintSequence = ' ';
  char InclExclFlag = 0;
};

// An administration code card entry: state code (2), record type, code.
inline constexpr int kAdminCodeEntryLength = 4;

class CardStore {
 public:
  virtual ~CardStore() = default;
  // The export's answer (true for non-zero), or nothing when the library or its export cannot be
  // bound (why() then says what the loader said).
  virtual std::optional<bool> GetProductCard(ProductCard card, ProductCardFields& fields) = 0;
  virtual std::optional<bool> SetProductCard(ProductCard card, ProductCardFields& fields) = 0;
  virtual std::optional<bool> GetTaxCard(TaxCard card, TaxCardFields& fields) = 0;
  virtual std::optional<bool> SetTaxCard(TaxCard card, TaxCardFields& fields) = 0;
  // parm025 written whole from entries of kAdminCodeEntryLength characters.
  virtual std::optional<bool> SetAdminCodes(const std::vector<std::string>& entries) = 0;
  // CALL_TIOGERR's text, at most 255 characters.
  virtual std::string LastIoError() = 0;
  virtual std::string why() const = 0;
};

// Over toolkit.so.
class ToolkitCardStore : public CardStore {
 public:
  std::optional<bool> GetProductCard(ProductCard card, ProductCardFields& fields) override;
  std::optional<bool> SetProductCard(ProductCard card, ProductCardFields& fields) override;
  std::optional<bool> GetTaxCard(TaxCard card, TaxCardFields& fields) override;
  std::optional<bool> SetTaxCard(TaxCard card, TaxCardFields& fields) override;
  std::optional<bool> SetAdminCodes(const std::vector<std::string>& entries) override;
  std::string LastIoError() override;
  std::string why() const override { return why_; }

 private:
  std::string why_;
};

}  // namespace job_kit
