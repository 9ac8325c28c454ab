// The zip jobs' parameter cards, read and written only through the toolkit library's zip card
// exports (toolkit.so, bound by name at the first call), and the library's last zip I/O error
// text. Tests hand the form a store of their own.
//
// Every card's states cross as a buffer of 125 characters: the GETs write 124 state characters
// and their terminator, and the report SETs rewrite 124 characters in place, whatever the card's
// own state field holds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace masters {

inline constexpr int kZipStatesBuffer = 125;

enum class ZipCard { load, update, code_report, range_report };  // parmz010, parmz040, parmz050, parmz055

struct ZipCardFields {
  int32_t StateCount = 0;
  std::string StateCodesText = std::string(kZipStatesBuffer, ' ');
  char ReportSeqCode = ' ';    // the ZIP code report only
  char PrintOptionCode = ' ';  // the ZIP code report only
  char InclExclCode = ' ';
};

class ZipCardStore {
 public:
  virtual ~ZipCardStore() = default;
  // The export's answer (true for non-zero), or nothing when the library or its export cannot be
  // bound (why() then says what the loader said).
  virtual std::optional<bool> GetZipCard(ZipCard card, ZipCardFields& fields) = 0;
  virtual std::optional<bool> SetZipCard(ZipCard card, ZipCardFields& fields) = 0;
  // CALL_ZIOGERR's text, at most 255 characters.
  virtual std::string LastZipIoError() = 0;
  virtual std::string why() const = 0;
};

// Over toolkit.so.
class ToolkitZipCardStore : public ZipCardStore {
 public:
  std::optional<bool> GetZipCard(ZipCard card, ZipCardFields& fields) override;
  std::optional<bool> SetZipCard(ZipCard card, ZipCardFields& fields) override;
  std::string LastZipIoError() override;
  std::string why() const override { return why_; }

 private:
  std::string why_;
};

}  // namespace masters
