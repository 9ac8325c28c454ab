// TAX030, the audit summary report: the card checks, the selection of audit lines into tmpdb030
// and its key order, the break levels and their totals, the pages and the summary by state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "amount_text.h"
#include "audit_lines.h"
#include "job_test_env.h"
#include "report_jobs.h"

namespace jobtests {
namespace {

constexpr const char* kStates = "05CACALIFORNIA\n06COCOLORADO\n52QCQUEBEC\n";

struct Card030 {
  char compressed = ' ', date_type = ' ', division = ' ', detail = 'D', dollars = ' ', cust_loc = ' ';
  std::string from = "", to = "", types = "", company = "", states = "";

  std::string str() const {
    return Line(184)
        .at(0, "TAX030").at(6, std::string(1, compressed)).at(7, from).at(15, to).at(23, std::string(1, date_type))
        .at(24, std::string(1, division)).at(25, std::string(1, detail)).at(26, std::string(1, dollars))
        .at(27, std::string(1, cust_loc)).at(28, types).at(33, company).at(53, states)
        .str() + "\n";
  }
};

AuditLine sale(const std::string& invoice, const std::string& state, const std::string& county,
               const std::string& city, long long taxable, long long state_tax) {
  AuditLine l;
  l.set(&TaxAuditRec::company_id, "ACME").set(&TaxAuditRec::division, "EAST")
      .set(&TaxAuditRec::invoice_number, invoice).set(&TaxAuditRec::invoice_line, "00001")
      .set(&TaxAuditRec::invoice_date, "20240301").set(&TaxAuditRec::state_number, state)
      .set(&TaxAuditRec::county_name, county).set(&TaxAuditRec::city_name, city)
      .set(&TaxAuditRec::processing_date, "20240305").set(&TaxAuditRec::fiscal_date, "20240331")
      .set(&TaxAuditRec::customer_number, "CUST1").set(&TaxAuditRec::business_location, "LOC1")
      .set(&TaxAuditRec::user_product_code, "P0001").set(&TaxAuditRec::return_code, "00");
  l.rec().tax_type[1] = 'S';
  l.taxable(1, taxable).tax(1, state_tax);
  return l;
}

class Tax030Test : public JobTest {
 protected:
  std::uint32_t run(const Card030& card, const std::vector<AuditLine>& lines) {
    put("parm030", card.str());
    put("taxstapd", kStates);
    write_audit_file(out_dir(), lines);
    return qltreprt::run_tax030(&window_);
  }
  std::string listing() const { return read_file(work_dir() / "tax030.out"); }
  std::vector<std::string> boxes() const {
    std::vector<std::string> texts;
    for (const auto& box : window_.boxes()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(Tax030Test, Smoke) {
  Card030 card;
  ASSERT_EQ(run(card, {sale("INV1", "05", "ORANGE", "IRVINE", 10000, 725), sale("INV2", "05", "ORANGE", "IRVINE", 5000, 363)}), 1u);
  std::cout << listing();
  for (auto& b : boxes()) std::cout << "BOX: " << b << "\n";
}

}  // namespace
}  // namespace jobtests
