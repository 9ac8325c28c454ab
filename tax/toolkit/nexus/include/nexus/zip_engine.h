// The zip engine QLTZIP as address verification reaches it: one open, one lookup and one close
// per verification. The program's engine binds QLTZIP.so by name at the first verification
// (LibraryZipEngine); the form's tests hand in one of their own.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace nexus {

// The request, 37 bytes of fixed-width single-byte text.
struct ZipSearchRec {
  char state[2];     // the section's numeric state code ("52" Canada)
  char zip[5];
  char zip_ext[4];   // never filled by the form
  char city[26];
};
static_assert(sizeof(ZipSearchRec) == 37, "the engine reads 37 request bytes");

// A request of blanks, as the form starts with.
inline ZipSearchRec BlankRequest() {
  ZipSearchRec request;
  std::memset(&request, ' ', sizeof request);
  return request;
}

// One entry of the answer, 78 characters.
struct ZipAnswerEntry {
  char state[2];
  char zip[5];
  char range_end[5];
  char geo[2];
  char ext_low[4];
  char ext_high[4];
  char city[26];
  char county_code[3];
  char county_name[26];
  char outside_city_limits;  // '*' outside
};
static_assert(sizeof(ZipAnswerEntry) == 78, "the engine writes 78-character entries");

inline constexpr int kZipMaxMatches = 300;
inline constexpr std::size_t kZipAnswerSize = 23400;
static_assert(kZipMaxMatches * sizeof(ZipAnswerEntry) == kZipAnswerSize, "300 entries fill the answer");
// The form's answer text is one character longer than what the engine writes.
using ZipAnswer = std::array<char, kZipAnswerSize + 1>;

// Function code of Open: the zip code file together with the county file.
inline constexpr int32_t kZipOpenWithCounty = 3;

class ZipEngine {
 public:
  virtual ~ZipEngine() = default;

  // False when the library cannot be loaded or an export is missing; why receives the run-time
  // failure as "<number>  <description>".
  virtual bool Bound(std::string* why) = 0;
  // ZIPOPEN: 0 opened; 1 bad function code; 2 zip code file, 3 county file not opened; 4 zpexseq,
  // 5 zipstapd or zipvalzp not loaded.
  virtual uint8_t Open(int32_t function_code) = 0;
  // ZIPGENALIGNED: the completion code and the answer, which the engine blanks first.
  virtual void Lookup(const ZipSearchRec& request, int32_t& completion_code, ZipAnswer& answer) = 0;
  // ZIPCLOSE: closes whatever is open, also after a failed open.
  virtual void Close() = 0;
  // POSTIVA_IO_ERR: the engine's last error text ("No I/O Error" when none).
  virtual std::string LastError() = 0;
};

// The engine open for one verification and closed on every way out, whatever Open answered (a
// failed open may leave the zip code file open).
class OpenZipEngine {
 public:
  explicit OpenZipEngine(ZipEngine& engine) : engine_(engine), status_(engine.Open(kZipOpenWithCounty)) {}
  ~OpenZipEngine() { engine_.Close(); }
  OpenZipEngine(const OpenZipEngine&) = delete;
  OpenZipEngine& operator=(const OpenZipEngine&) = delete;

  uint8_t status() const { return status_; }

 private:
  ZipEngine& engine_;
  uint8_t status_;
};

// QLTZIP.so, bound by name at the first call and kept loaded.
std::unique_ptr<ZipEngine> LibraryZipEngine();

}  // namespace nexus
