// The audit reports' parameter cards, read and written only through the toolkit library's
// exports (toolkit.so, bound by name at the first call): parm030 field by field with
// GETAUDITRPTPARMS and SETAUDITRPTPARMS, parm032 as its one 268-character record with
// GETTAX032PARMS and SETTAX032PARMS. Tests hand the form a store of their own.
#pragma once

#include <optional>
#include <string>

#include "reports/report_form_parameters.h"

namespace reports {

class ReportCardStore {
 public:
  virtual ~ReportCardStore() = default;
  // The export's answer (true for non-zero), or nothing when the library or its export cannot be
  // bound (why() then says what the loader said). The 17 arguments are the fields of parameters
  // in the exports' order.
  virtual std::optional<bool> GetAuditCard(ReportParameters& parameters) = 0;
  virtual std::optional<bool> SetAuditCard(ReportParameters& parameters) = 0;
  // record: kDetailRecordLength characters, as the library hands it back.
  virtual std::optional<bool> GetDetailCard(std::string& record) = 0;
  virtual std::optional<bool> SetDetailCard(std::string& record) = 0;
  // CALL_TIOGERR's text, at most 255 characters.
  virtual std::string LastIoError() = 0;
  virtual std::string why() const = 0;
};

class ToolkitReportCards : public ReportCardStore {
 public:
  std::optional<bool> GetAuditCard(ReportParameters& parameters) override;
  std::optional<bool> SetAuditCard(ReportParameters& parameters) override;
  std::optional<bool> GetDetailCard(std::string& record) override;
  std::optional<bool> SetDetailCard(std::string& record) override;
  std::string LastIoError() override;
  std::string why() const override { return why_; }

 private:
  std::string why_;
};

}  // namespace reports
