/*
 * Reads and writes the stored report parameters through functions of the toolkit library that are
 * looked up by name at each call. The audit card travels as separate arguments, the detail card as
 * one record of fixed length. Texts are copied into ended buffers for the call and copied back
 * afterwards. An empty optional means the function could not be bound, with the reason in why_;
 * false means that the library was called and returned zero.
 */
#include "reports/report_form_cards.h"

#include <cstring>

#include "shell/bound_export.h"

namespace reports {
namespace {

constexpr const char* kToolkitLibrary = "toolkit";
constexpr size_t kIoErrorBuffer = 256;

using GetAudit = uint8_t(char*, char*, char*, char*, char*, char*, char*, char*, char*, char*, char*, char*, char*,
                         char*, int32_t*, char*, char*);
using SetAudit = uint8_t(char, const char*, const char*, char, char, char, char, char, char, char, char, char, char,
                         const char*, int32_t, char*, char);
using DetailCard = uint8_t(char*);
using ErrorText = char*(char*);

// A field's buffer of its full length and one byte more that keeps it ended.
template <size_t N>
std::string Buffer(const shell::FixedText<N>& field) {
  // An 8-character date gives a buffer of 9 bytes.
  std::string buffer(field.view());
  buffer.push_back('\0');
  return buffer;
}

// What the library left in a buffer, up to its end marker, blank padded to the field.
template <size_t N>
void TakeBack(shell::FixedText<N>& field, const std::string& buffer) {
  // The search stops at N, so a field filled to its last character needs no end marker. A buffer
  // that starts with the marker gives an all-blank field.
  field = std::string_view(buffer.data(), strnlen(buffer.data(), N));
}

}  // namespace

// The one-character codes and the state count are passed by address, so the library writes
// straight into p. After a false result p may be partly overwritten, and the caller has to reset
// it; after an empty result it is untouched.
std::optional<bool> ToolkitReportCards::GetAuditCard(ReportParameters& p) {
  auto* get = shell::BoundFunction<GetAudit>(kToolkitLibrary, "GETAUDITRPTPARMS", why_);
  if (get == nullptr) return std::nullopt;
  std::string from = Buffer(p.RptFromDate), to = Buffer(p.RptToDate), company = Buffer(p.RptCompanyID);
  std::string states = Buffer(p.RptStateCodes);
  // Many neighbouring arguments have the same type, so the compiler would accept two that are
  // swapped. The order has to follow GetAudit and the library's function.
  const bool read = get(&p.RptCompressedPrint, from.data(), to.data(), &p.RptDateType, &p.RptDivSummary,
                        &p.RptDetailLevel, &p.RptRoundAmounts, &p.RptSummaryType, &p.RptTaxSales, &p.RptTaxUse,
                        &p.RptTaxRental, &p.RptTaxService, &p.RptTaxConsumerUse, company.data(), &p.RptStateCount,
                        states.data(), &p.RptInclExcl) != 0;
  TakeBack(p.RptFromDate, from);
  TakeBack(p.RptToDate, to);
  TakeBack(p.RptCompanyID, company);
  TakeBack(p.RptStateCodes, states);
  return read;
}

// Passes the codes and the count by value. The dates and the state codes are taken back from their
// buffers whether or not the write succeeded; the company ID keeps the value it had.
std::optional<bool> ToolkitReportCards::SetAuditCard(ReportParameters& p) {
  auto* set = shell::BoundFunction<SetAudit>(kToolkitLibrary, "SETAUDITRPTPARMS", why_);
  if (set == nullptr) return std::nullopt;
  std::string from = Buffer(p.RptFromDate), to = Buffer(p.RptToDate), company = Buffer(p.RptCompanyID);
  std::string states = Buffer(p.RptStateCodes);
  const bool written = set(p.RptCompressedPrint, from.data(), to.data(), p.RptDateType, p.RptDivSummary,
                           p.RptDetailLevel, p.RptRoundAmounts, p.RptSummaryType, p.RptTaxSales, p.RptTaxUse,
                           p.RptTaxRental, p.RptTaxService, p.RptTaxConsumerUse, company.data(), p.RptStateCount,
                           states.data(), p.RptInclExcl) != 0;
  TakeBack(p.RptFromDate, from);
  TakeBack(p.RptToDate, to);
  TakeBack(p.RptStateCodes, states);
  return written;
}

std::optional<bool> ToolkitReportCards::GetDetailCard(std::string& record) {
  auto* get = shell::BoundFunction<DetailCard>(kToolkitLibrary, "GETTAX032PARMS", why_);
  if (get == nullptr) return std::nullopt;
  std::string buffer = record;
  // Pads a short record or cuts a long one, so that the library has the full length to work in.
  buffer.resize(kDetailRecordLength, ' ');
  buffer.push_back('\0');
  const bool read = get(buffer.data()) != 0;
  // Copies by length and not up to an end marker, so the record has the exact size
  // SplitDetailRecord demands.
  record.assign(buffer.data(), kDetailRecordLength);
  return read;
}

std::optional<bool> ToolkitReportCards::SetDetailCard(std::string& record) {
  auto* set = shell::BoundFunction<DetailCard>(kToolkitLibrary, "SETTAX032PARMS", why_);
  if (set == nullptr) return std::nullopt;
  std::string buffer = record;
  buffer.resize(kDetailRecordLength, ' ');
  buffer.push_back('\0');
  const bool written = set(buffer.data()) != 0;
  // The caller's record is replaced by the buffer's content even when the write failed.
  record.assign(buffer.data(), kDetailRecordLength);
  return written;
}

// Returns the library's text for its last error, or the binding reason when the function itself
// cannot be reached.
std::string ToolkitReportCards::LastIoError() {
  auto* text = shell::BoundFunction<ErrorText>(kToolkitLibrary, "CALL_TIOGERR", why_);
  if (text == nullptr) return why_;
  char buffer[kIoErrorBuffer];
  std::memset(buffer, ' ', sizeof buffer);
  buffer[sizeof buffer - 1] = '\0';
  text(buffer);
  // Ended again after the call, because the library may have overwritten the last byte. The text
  // is therefore at most 255 characters.
  buffer[sizeof buffer - 1] = '\0';
  return buffer;
}

}  // namespace reports
