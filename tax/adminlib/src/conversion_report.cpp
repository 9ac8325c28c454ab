// The product code conversion report (PCCREPORT): a page per company, business location and tax
// product code with the user codes and ranges that convert to it, at most 55 lines a page.
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "adminlib/company_reports.h"
#include "adminlib/report_files.h"
#include "adminlib/toolkit_directories.h"
#include "adminlib/toolkit_errors.h"
#include "taxdata/prodconv_data.h"
#include "text_format.h"

namespace adminlib {
namespace {

using detail::format;
using taxdata::prodconv_data;

// Lists the product code conversions of chosen companies as paged text. write_conversion_report
// opens the conversion file, reads it from the first record to the last and hands the records of
// chosen companies to ConversionReport, which prints one line for each and starts pages. Grouping
// compares a record only with the one printed before it, so the records of a group share pages
// only if they follow one another in reading order.
constexpr const char* kSource = "pccrept";
// The header takes 16 lines and leaves the count at 17, so 39 records fit before the count reaches
// 56 and the next record starts a page: 16 + 39 = 55.
constexpr int kPageLines = 55;

std::string run_date() {
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  // tm_mon counts from 0 and tm_year from 1900, so 2, 5 and 124 print as 03/05/2024.
  return format("%-2.2d/%-2.2d/%-4.4d", t.tm_mon + 1, t.tm_mday, t.tm_year + 1900);
}

// Copies a fixed-width field into a string, whose c_str() then ends with the NUL that the formats
// need.
std::string text(const char* field, std::size_t n) { return std::string(field, n); }

class ConversionReport {
 public:
  ConversionReport(ReportWriter& out, const char* version) : out_(out), version_(version), date_(run_date()) {}

  void record(const prodconv_data& r) {
    // The page test comes first: for the first record, last_ holds no printed record to compare
    // with.
    const bool new_group = page_ == 0 || std::memcmp(r.company_id, last_.company_id, sizeof r.company_id) != 0 ||
                           std::memcmp(r.business_location, last_.business_location, sizeof r.business_location) != 0 ||
                           std::memcmp(r.tax_product_code, last_.tax_product_code, sizeof r.tax_product_code) != 0;
    if (new_group || count_ > kPageLines) {
      // Written between pages only, so the report neither starts nor ends with a form feed.
      if (page_ != 0) out_.write("\f");
      header(r);
    }
    line(format("%25.25s%40.25s", text(r.first_code, 25).c_str(), text(r.last_code, 25).c_str()));
    // Kept after each record, not just at a new group, for the comparison with the next one.
    last_ = r;
  }

 private:
  void line(const std::string& t) {
    out_.write(t + "\n");
    ++count_;
  }

  void header(const prodconv_data& r) {
    // Must be set before the lines below, because each of them adds to it.
    count_ = 1;
    ++page_;
    const std::string dashes_20(20, '-'), dashes_13(13, '-'), dashes_25(25, '-');
    line(format("%s%46s%04i", "PRODUCT CODE CONVERSION REPORT", "Page:#", page_));
    line("");
    line(format("%s%s%40s%-10s", "Run Date: ", date_.c_str(), "Version: ", version_));
    line("");
    line("");
    line("");
    line(format("%17s%55s", "Company ID", "Bus. Loc. ID"));
    line(format("%s%53s", dashes_20.c_str(), dashes_13.c_str()));
    line(format("%20.20s%53.13s", text(r.company_id, 20).c_str(), text(r.business_location, 13).c_str()));
    line("");
    line(format("%s%9.9s", "Levrant product code: ", text(r.tax_product_code, 9).c_str()));
    line("");
    line(format("%40s", "User Codes"));
    line("");
    line(format("%18s%40s", "Lower Limit", "Upper Limit"));
    line(format("%s%40s", dashes_25.c_str(), dashes_25.c_str()));
  }

  ReportWriter& out_;
  // Only the pointer is kept, so the text must outlive the report; the caller passes a literal.
  const char* version_;
  std::string date_;
  int page_ = 0;
  int count_ = 0;
  prodconv_data last_ = {};
};

bool chosen(const std::vector<std::string>& ids, const char (&company)[20]) {
  for (const std::string& id : ids)
    if (id.compare(0, std::string::npos, company, sizeof company) == 0) return true;
  return false;
}

}  // namespace

bool write_conversion_report(const std::vector<std::string>& given, std::int32_t count, const char* name, bool keep,
                             bool production, std::string& message) {
  taxdata::IoErrorRecord& errors = toolkit_tax_error();
  if (count < 1) {
    message = "ERROR: Cannot process less than 1 company ID.";
    return false;
  }
  std::vector<std::string> ids;
  for (std::string id : given) {
    id.resize(20, ' ');
    ids.push_back(id);
  }
  taxdata::PathBuffer path;
  if (!report_path(name, "prodconv", errors, kSource, path, message)) {
    if (message.empty()) message = "The environment variable QLTAUDIT does not \nhave a path associated with it.\n";
    return false;
  }
  const char* key = production ? "QLTOUT" : "TOOLKITOUT";
  taxdata::PathBuffer directory;
  if (!toolkit_read_directory(key, directory)) {
    message = errors.text();
    return false;
  }
  // No separator is added between directory and name, so the directory must already end with one.
  const std::string full = std::string(directory) + "prodconv";
  taxdata::PathBuffer full_name = {};
  // A name as long as the buffer is refused too, because the copy below also writes the NUL.
  if (full.size() >= sizeof full_name) {
    errors.set(taxdata::io_kind::setting, taxdata::IoOp::reading_env, __LINE__, kSource, key,
               taxdata::setting_detail::too_long);
    message = errors.text();
    return false;
  }
  std::memcpy(full_name, full.c_str(), full.size() + 1);
  ReportRecordFile conversions{"prodconv", taxdata::Structure::userprod_data, 92, 20};
  bool missing = false;
  if (!conversions.open(full_name, errors, kSource, missing)) {
    message = missing ? "The file system:\n" + full + "\ndoes not exist\n" : std::string(errors.text());
    return false;
  }
  // The output is created only after the conversion file has opened, so a missing input leaves no
  // new report behind.
  ReportWriter out;
  bool ok = keep ? next_free_report_name(path) : true;
  if (ok && !out.create(path)) {
    errors.set(taxdata::io_kind::file, taxdata::IoOp::opening, __LINE__, kSource, path, 0);
    message = errors.text();
    ok = false;
  }
  bool read_to_end = false;
  if (ok) {
    ConversionReport report(out, key);
    int found = recfile::isam_read_first(*conversions.handle, conversions.record.get());
    if (found < 0)
      errors.set(taxdata::io_kind::record_file, taxdata::IoOp::reading, __LINE__, kSource, full_name,
                 recfile::last_error().code);
    while (found > 0) {
      prodconv_data r;
      std::memcpy(&r, conversions.record.get(), sizeof r);
      if (chosen(ids, r.company_id)) report.record(r);
      found = conversions.read_next(errors, kSource);
    }
    // A result of 0 means the end was reached and a negative one a failed read, so a report cut
    // short by an error is not returned as a success.
    read_to_end = found == 0;
    if (found < 0) message = errors.text();
  }
  // Closes the output in any case; a failed close replaces the message only if creating the report
  // had succeeded.
  if (!out.close() && ok) {
    errors.set(taxdata::io_kind::file, taxdata::IoOp::closing, __LINE__, kSource, path, 0);
    message = errors.text();
    ok = false;
  }
  conversions.close();
  // Success needs both a completely written output and an input read to its end; message then
  // carries the report's path.
  if (ok && read_to_end) {
    message = path;
    return true;
  }
  return false;
}

}  // namespace adminlib
