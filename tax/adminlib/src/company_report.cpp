// The company profile report (NEXREPORT): per company its master record and addresses, its state
// nexus with the descriptions and the locally administered cities and counties, and its business
// locations, in pages of at most 53 lines.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "adminlib/company_reports.h"
#include "adminlib/nexus_tables.h"
#include "adminlib/report_files.h"
#include "taxdata/directories.h"
#include "taxdata/loclnexus.h"
#include "taxdata/merchant_profile.h"
#include "taxdata/state_table.h"
#include "taxdata/stnexus.h"
#include "text_format.h"

namespace adminlib {
namespace {

using detail::format;
using taxdata::loclnexus;
using taxdata::merchant_profile;
using taxdata::stnexus;

// Writes the company profile report as paged text for a list of company ids. write_company_report
// loads the tables, opens three record files and creates the output; CompanyReport then prints
// each company's master record, state nexus and business locations, in that order. Records are
// found by filling key fields in a file's record buffer and reading into that same buffer, so the
// buffer is refilled before each keyed read. Body text passes through one method that counts and
// breaks pages. A ReportStop thrown while printing ends the whole report, after which the output
// and record files are still closed.
constexpr const char* kSource = "nexrept";
constexpr int kProfileKey = 5;
constexpr int kCompanyStateKey = 2;
constexpr int kPageLines = 53;
// The line count assumed once the nexus banner is out. It leaves 53 - 34 = 19 calls of line()
// before the next page break.
constexpr int kNexusSectionCount = 34;
const std::string kRule(45, '-');
// Fills a column of the locality table when its list is the shorter one.
const std::string kBlankName(26, ' ');

// Thrown inside the report when it must end with the message given.
struct ReportStop {
  std::string message;
};

// Gives a field's array length as the precision for "%.*s". The record fields are fixed-width text
// without a NUL, so the precision is what stops the read at the field's end.
template <std::size_t N>
int width(const char (&)[N]) {
  return static_cast<int>(N);
}

const char* service_text(char flag) {
  switch (flag) {
    case ' ': return "Nonservice";
    case 'R': return "Rental";
    case 'S': return "Service";
    // An unknown flag prints as nothing and does not stop the report.
    default: return "";
  }
}

// The state number of a field (its leading digits).
int state_number(const char (&state)[2]) {
  int n = 0;
  for (const char c : state) {
    // Stops at the first character that is not a digit: "07" and "7 " both give 7, while blanks or
    // letters give 0, which state_row treats as an error.
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Holds the page state and the three record files for one report. The caller must load states, set
// descriptions and open the files before calling company(), and the writer must outlive this
// object because only a reference is kept.
class CompanyReport {
 public:
  CompanyReport(ReportWriter& out, std::string version) : out_(out), version_(std::move(version)), date_(report_date()) {}

  taxdata::StateTable states;
  std::vector<std::string> descriptions;  // code (2) and trimmed text
  ReportRecordFile profiles{"npcomprf", taxdata::Structure::merchant_profile, 530, 10};
  ReportRecordFile state_nexus{"npstnex", taxdata::Structure::stnexus, 37, 10};
  ReportRecordFile local_nexus{"nplocnex", taxdata::Structure::loclnexus, 62, 20};

  void company(const std::string& id) {
    // Only the line count starts over for a company. The page number and the written-header flag
    // carry on through the whole report.
    count_ = 0;
    company_information(id);
    nexus_information(id);
    business_locations(id);
    // The form feed goes straight to the writer, so it is not counted as a line.
    out_.write("\f");
  }

 private:
  // Tells line() which banner to repeat after a page break; the company section has none.
  enum class Section { none, company, nexus, business };

  void header() {
    ++page_;
    // Written directly and not through line(), which calls this method itself and would otherwise
    // count the header as body text.
    out_.write(format("DOMICA%44cCompany Profile Report%37cPage:%-4d%sDate:%s%40cVersion:%s%s%s", ' ', ' ', page_, "\n",
                      date_.c_str(), ' ', version_.c_str(), "\n", "\n"));
    count_ = 1;
  }

  void line(const std::string& text) {
    // The count goes up by one per call, not per newline, so a text with several line ends still
    // counts once. At a count of 53 the next call starts a page: the header is written, the count
    // becomes 3, a section banner raises it to 4 and the text itself to 5. Setting it to 3 before
    // the banner matters, since the banner comes back through this method and must not trigger
    // another break.
    if (count_ + 1 > kPageLines) {
      header();
      count_ = 3;
      if (section_ == Section::nexus) nexus_banner();
      if (section_ == Section::business) business_banner();
    }
    ++count_;
    out_.write(text);
  }

  void begin(Section section) {
    section_ = section;
    // The nexus section does not ask for the first header; the company or business section does,
    // whichever begins first, and the flag keeps that to once per report.
    if (section != Section::nexus && !header_written_) {
      header();
      header_written_ = true;
    }
  }

  void nexus_banner() {
    line(format("%s%s%4cNexus Information%4c%s%s%s%s", "\n", kRule.c_str(), ' ', ' ', kRule.c_str(), "\n", "\n", "\n"));
  }
  void business_banner() {
    line(format("%s%s%4cBusiness Locations%4c%s%s%s", "\n", kRule.c_str(), ' ', ' ', kRule.c_str(), "\n", "\n"));
  }

  int read(ReportRecordFile& file, int key) {
    // Looks up the key fields the caller has put in the record buffer. Errors leave as ReportStop,
    // so callers see only 0 for not found or a positive result.
    const int found = file.read_equal(key, company_report_error(), kSource);
    if (found < 0) throw ReportStop{company_report_error().text()};
    return found;
  }
  int next(ReportRecordFile& file) {
    // Continues from the record that the last read on this file reached, so a successful read()
    // must come first.
    const int found = file.read_next(company_report_error(), kSource);
    if (found < 0) throw ReportStop{company_report_error().text()};
    return found;
  }

  // The state's row; a state of 0 ends the report.
  const taxdata::StateRow& state_row(const char (&state)[2]) {
    const int n = state_number(state);
    // Ends the report for all remaining companies too, not just for this one.
    if (n == 0) throw ReportStop{"Error converting state code\n"};
    return states[n];
  }

  void address(const char* title, const taxdata::AddressGroup& a, char place, const char* service) {
    line(format("%s%s%51c%s%s%s", "\n", "\n", ' ', title, "\n", "\n"));
    // An address with a blank state is printed as labels without values. Skipping state_row here
    // is what keeps such an address from ending the report.
    const bool blank = std::string_view(a.state, 2) == "  ";
    const taxdata::StateRow* row = blank ? nullptr : &state_row(a.state);
    // A precision of 0 makes "%.*s" print nothing: w(26) is 26 for a filled address and 0 for a
    // blank one.
    auto w = [&](int n) { return blank ? 0 : n; };
    line(format("City:%1c%.*s%3cSt.:%1c%.*s%1c%.*s%3cZip:%1c%.*s%s", ' ', w(26), a.city, ' ', ' ', w(2),
                row ? row->alpha_code : "", ' ', w(26), row ? row->name : "", ' ', ' ', w(5), a.zip_code, "\n"));
    // place is a single character without a NUL, so it is printed through its address with a
    // precision of at most 1.
    line(format("County:%1c%.*s%1c%.*s%3cGeo Code:%1c%.*s%3cBus. Place:%1c%.*s%3cServ. Ind:%1c%s%s", ' ', w(3),
                a.county_code, ' ', w(26), a.county_name, ' ', ' ', w(2), a.geo_code, ' ', ' ', w(1), &place, ' ', ' ',
                blank ? "" : service, "\n"));
  }

  void company_information(const std::string& id) {
    merchant_profile& p = *reinterpret_cast<merchant_profile*>(profiles.record.get());
    // Blanks the whole record so that nothing from an earlier read remains in the key fields.
    std::memset(&p, ' ', sizeof p);
    p.master_flag = 'Y';
    // Copies the full field width, so id must already be padded; write_company_report does that.
    std::memcpy(p.company_id, id.data(), sizeof p.company_id);
    // A company without a master record skips this section only; its nexus and business locations
    // are still printed.
    if (read(profiles, kProfileKey) == 0) return;
    const merchant_profile m = p;
    begin(Section::company);
    // Looked up before the section's lines are written, so a bad state ends the report ahead of
    // them.
    const taxdata::StateRow& row = state_row(m.state);
    const char* service = service_text(m.service_flag);
    line(format("%51cCompany Information%s%s", ' ', "\n", "\n"));
    line(format("Comp. ID:%1c%.*s%3cBus. Loc:%1c%.*s%3cComp. Mast:%1c%c%3cDiv.:%1c%.*s%s", ' ', width(m.company_id),
                m.company_id, ' ', ' ', width(m.business_location), m.business_location, ' ', ' ', m.master_flag, ' ',
                ' ', width(m.division), m.division, "\n"));
    line(format("Cost Cent:%1c%.*s%3cServ. Ind:%1c%s%3cCity:%1c%.*s%s", ' ', width(m.cost_center), m.cost_center, ' ',
                ' ', service, ' ', ' ', width(m.city), m.city, "\n"));
    line(format("State:%1c%.2s%1c%.26s%3cZip:%1c%.*s%3cCounty:%1c%.*s%1c%.*s%3cGeo Code:%1c%.*s%s", ' ',
                row.alpha_code, ' ', row.name, ' ', ' ', width(m.zip_code), m.zip_code, ' ', ' ', width(m.county_code),
                m.county_code, ' ', width(m.county_name), m.county_name, ' ', ' ', width(m.geo_code), m.geo_code, "\n"));
    line(format("Effect Date:%1c%.*s%3cExpire Date:%1c%.*s%3cUse KEVA:%1c%c%3cUse KEVA Expire Date:%1c%c%s", ' ',
                width(m.effective_date), m.effective_date, ' ', ' ', width(m.expiry_date), m.expiry_date, ' ', ' ',
                m.use_keva, ' ', ' ', m.use_keva_expiry, "\n"));
    line(format("Use Master Nexus:%1c%c%3cUse Juris:%1c%c%3cUse Error File:%1c%c%3cTax All States:%1c%c%s", ' ',
                m.use_master_nexus, ' ', ' ', m.use_jurisdiction, ' ', ' ', m.use_error_file, ' ', ' ',
                m.tax_all_states, "\n"));
    line(format("Use Audit File:%1c%c%3cAudit File Name:%1c%.*s%s", ' ', m.use_audit_file, ' ', ' ',
                width(m.audit_file_name), m.audit_file_name, "\n"));
    // Each address prints its own place-of-business flag.
    address("Ship From Information", m.ship_from, m.business_place, service);
    address("Point Of Order Origin", m.order_origin, m.flag_299, service);
    address("Point Of Order Acceptance", m.order_acceptance, m.flag_365, service);
  }

  std::string description(const char (&code)[2]) const {
    for (const std::string& d : descriptions)
      if (d.compare(0, 2, code, 2) == 0) return d.substr(2);
    return "Invalid data encountered.";
  }

  void nexus_information(const std::string& id) {
    begin(Section::nexus);
    nexus_banner();
    // Replaces whatever count the company section and the banner reached, so it must follow the
    // banner call.
    count_ = kNexusSectionCount;
    // Asks for each state number by exact key. Row 0 is left out, as 0 stands for no usable state
    // elsewhere in this report.
    for (int state = 1; state < taxdata::kStateRows; ++state) {
      stnexus& s = *reinterpret_cast<stnexus*>(state_nexus.record.get());
      std::memset(&s, ' ', sizeof s);
      std::memcpy(s.company_id, id.data(), sizeof s.company_id);
      // State 7 is looked up as "07", the two-digit form of the key.
      s.state[0] = static_cast<char>('0' + state / 10);
      s.state[1] = static_cast<char>('0' + state % 10);
      if (read(state_nexus, kCompanyStateKey) == 0) continue;
      const stnexus n = s;
      // Type "00" prints nothing, just like a state without a record.
      if (std::string_view(n.nexus_type, 2) == "00") continue;
      const taxdata::StateRow& row = states[state];
      line(format("%s%.*s%1c%.*s%s", "\n", 2, row.alpha_code, ' ', 26, row.name, "\n"));
      line(format("%.*s%1c%s%s%s%s", 2, n.nexus_type, ' ', description(n.nexus_type).c_str(), "\n", "\n", "\n"));
      const std::string_view type(n.nexus_type, 2);
      // Only these two types list localities. The state is passed from the copy, not from the
      // record buffer.
      if (type == "04" || type == "05") localities(id, n.state);
    }
  }

  // A new name goes before an equal one.
  static void insert(std::vector<std::string>& list, const std::string& name) {
    // Inserting at the lower bound keeps the list sorted after each name, and equal names are all
    // kept.
    list.insert(std::lower_bound(list.begin(), list.end(), name), name);
  }

  void localities(const std::string& id, const char (&state)[2]) {
    std::vector<std::string> cities, counties;
    loclnexus& l = *reinterpret_cast<loclnexus*>(local_nexus.record.get());
    std::memset(&l, ' ', sizeof l);
    std::memcpy(l.company_id, id.data(), sizeof l.company_id);
    std::memcpy(l.state, state, sizeof l.state);
    // Starts at the keyed record and walks on in key order. The company and state are compared
    // again after each step because next() runs on into the records of the following state or
    // company. If nothing is found, only the two headings are printed.
    for (int found = read(local_nexus, kCompanyStateKey);
         found == 1 && std::memcmp(l.company_id, id.data(), sizeof l.company_id) == 0 &&
         std::memcmp(l.state, state, sizeof l.state) == 0;
         found = next(local_nexus)) {
      // Level '3' goes to the cities and '2' to the counties; other levels are passed over. The
      // names keep their trailing blanks because the format below cuts but does not pad.
      if (l.level == '3') insert(cities, std::string(l.name, sizeof l.name));
      if (l.level == '2') insert(counties, std::string(l.name, sizeof l.name));
    }
    line(format("%5c%s%22c%s%s%s", ' ', "Locally Administered Cities", ' ', "Locally Administered Counties", "\n",
                "\n"));
    // The longer list sets the number of rows: three cities and one county give three rows, the
    // last two with a blank county.
    for (std::size_t i = 0; i < std::max(cities.size(), counties.size()); ++i)
      line(format("%.*s%25c%.*s%s", 26, i < cities.size() ? cities[i].c_str() : kBlankName.c_str(), ' ', 26,
                  i < counties.size() ? counties[i].c_str() : kBlankName.c_str(), "\n"));
  }

  // Along key 5 from the first business location record while the company's 'N' records last.
  void business_locations(const std::string& id) {
    merchant_profile& p = *reinterpret_cast<merchant_profile*>(profiles.record.get());
    std::memset(&p, ' ', sizeof p);
    p.master_flag = 'N';
    std::memcpy(p.company_id, id.data(), sizeof p.company_id);
    // Delays the banner until a location is found, so a company without any gets no business
    // section.
    bool first = true;
    // p refers to the live record buffer, so the conditions test the record just read and end the
    // walk at the next company or at a record with another flag.
    for (int found = read(profiles, kProfileKey);
         found == 1 && p.master_flag == 'N' && std::memcmp(p.company_id, id.data(), sizeof p.company_id) == 0;
         found = next(profiles)) {
      const merchant_profile b = p;
      if (first) {
        begin(Section::business);
        business_banner();
        first = false;
      }
      const taxdata::StateRow& row = state_row(b.state);
      line(format("Bus. Loc:%1c%.*s%3cDiv.:%1c%.*s%3cCost Cent:%1c%.*s%3cServ. Ind:%1c%s%s", ' ',
                  width(b.business_location), b.business_location, ' ', ' ', width(b.division), b.division, ' ', ' ',
                  width(b.cost_center), b.cost_center, ' ', ' ', service_text(b.service_flag), "\n"));
      line(format("City:%1c%.*s%3cState:%1c%.2s%1c%.26s%3cZip:%1c%.*s%s%s", ' ', width(b.city), b.city, ' ', ' ',
                  row.alpha_code, ' ', row.name, ' ', ' ', width(b.zip_code), b.zip_code, "\n", "\n"));
    }
  }

  ReportWriter& out_;
  std::string version_;
  std::string date_;
  int page_ = 0;
  // Calls of line() counted on the current page, although header() and the nexus section set it to
  // fixed values.
  int count_ = 0;
  bool header_written_ = false;
  Section section_ = Section::none;
};

// The descriptions NIOOPEN loaded in this process from the nexdesc that QLTIN names now, else
// that file read now, trimmed. The nexus side's last error stays as it was.
std::vector<std::string> descriptions() {
  const NexusTables& tables = nexus_tables();
  // Works on a copy, so reading the file below does not change the shared nexus tables.
  NexusDescriptionTable loaded = tables.descriptions;
  const taxdata::IoErrorRecord kept = taxdata::netio_last_error();
  taxdata::PathBuffer current = {};
  const bool named = taxdata::netio_get_dir("nexdesc", current, 0);
  // The loaded table is used only if it has rows and came from the path that is current now.
  // Otherwise the file is read, and a failed read leaves no rows, so each nexus type prints the
  // fallback text.
  if (loaded[0].code[0] == '\0' || !named || tables.descriptions_path != current) {
    if (!netioseq_load_descriptions(loaded)) loaded = {};
  }
  // The directory lookup and the load may both change the last error, so it is put back after
  // them.
  taxdata::netio_last_error() = kept;
  std::vector<std::string> out;
  for (const NexusDescription& row : loaded) {
    if (row.code[0] == '\0') break;
    // Takes code and text as one run of characters, relying on text directly following code in the
    // row.
    std::string text(row.code, sizeof row.code + sizeof row.text);
    text.erase(text.find_last_not_of(' ') + 1);
    out.push_back(text);
  }
  return out;
}

}  // namespace

// One record for the process, separate from the nexus side's last error, which is copied into it
// when a load or directory lookup fails.
taxdata::IoErrorRecord& company_report_error() {
  static taxdata::IoErrorRecord record;
  return record;
}

// On success message holds the path of the written report, on failure the text to show. The count
// is only tested for being at least 1; the companies printed come from ids.
bool write_company_report(const std::vector<std::string>& ids, std::int32_t count, const char* name, bool keep,
                          bool production, std::string& message) {
  // QLTTAX.INI may name other directories since the last call (the program's setup window).
  taxdata::reset_directory_caches();
  if (count < 1) {
    message = "ERROR: Cannot process less than 1 company ID.\n";
    return false;
  }
  ReportWriter out;
  CompanyReport report(out, production ? "QLTOUT" : "TOOLKITOUT");
  if (!taxdata::netioseq_load_states(report.states)) {
    company_report_error() = taxdata::netio_last_error();
    message = std::string(company_report_error().text()) + "\n";
    return false;
  }
  taxdata::PathBuffer path;
  if (!report_path(name, "domicarp", company_report_error(), kSource, path, message)) {
    if (message.empty()) message = "Unable to determine audit directory path from environment variable.\n";
    return false;
  }
  // A file that opens moves on to the next; any failure falls through to closing all three and
  // returning, before an output file exists.
  for (ReportRecordFile* file : {&report.profiles, &report.state_nexus, &report.local_nexus}) {
    taxdata::PathBuffer full;
    bool missing = false;
    if (!taxdata::netio_get_dir(file->base_name, full, production ? 1 : 10)) {
      company_report_error() = taxdata::netio_last_error();
      message = company_report_error().text();
    } else if (!file->open(full, company_report_error(), kSource, missing)) {
      message = missing ? format("The files system:\n%s\ndoes not exist.\n", full) : company_report_error().text();
    } else {
      continue;
    }
    for (ReportRecordFile* f : {&report.profiles, &report.state_nexus, &report.local_nexus}) f->close();
    return false;
  }
  report.descriptions = descriptions();
  bool ok = keep ? next_free_report_name(path) : true;
  if (ok && !out.create(path)) {
    company_report_error().set(taxdata::io_kind::file, taxdata::IoOp::opening, __LINE__, kSource, path, 0);
    message = company_report_error().text();
    ok = false;
  }
  if (ok) {
    try {
      for (std::string id : ids) {
        // "ABC" gains 17 blanks and a longer id is cut to 20, which gives the key copies their
        // full width.
        id.resize(20, ' ');
        report.company(id);
      }
    } catch (const ReportStop& stop) {
      message = stop.message;
      ok = false;
    }
  }
  // The close runs even after a failure, but its own error is reported only if nothing failed
  // earlier.
  if (!out.close() && ok) {
    company_report_error().set(taxdata::io_kind::file, taxdata::IoOp::closing, __LINE__, kSource, path, 0);
    message = company_report_error().text();
    ok = false;
  }
  for (ReportRecordFile* f : {&report.profiles, &report.state_nexus, &report.local_nexus}) f->close();
  if (ok) message = path;
  return ok;
}

}  // namespace adminlib
