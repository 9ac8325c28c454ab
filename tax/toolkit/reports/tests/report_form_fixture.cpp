#include "report_form_fixture.h"

#include <cstdio>

namespace reports::testing {

std::optional<bool> FakeReportCards::GetAuditCard(ReportParameters& parameters) {
  if (unbound) return std::nullopt;
  if (refuse || !audit) return false;
  parameters = *audit;
  return true;
}

std::optional<bool> FakeReportCards::SetAuditCard(ReportParameters& parameters) {
  if (unbound) return std::nullopt;
  ++writes;
  if (refuse) return false;
  audit = parameters;
  return true;
}

std::optional<bool> FakeReportCards::GetDetailCard(std::string& record) {
  if (unbound) return std::nullopt;
  if (refuse || !detail) return false;
  record = *detail;
  return true;
}

std::optional<bool> FakeReportCards::SetDetailCard(std::string& record) {
  if (unbound) return std::nullopt;
  ++writes;
  if (refuse) return false;
  detail = record;
  return true;
}

ReportFormTest::ReportFormTest() {
  ConfigureAll();
  WriteManyStates(20);
}

void ReportFormTest::WriteStates(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  WriteFile(In("taxstapd"), text);
}

void ReportFormTest::WriteManyStates(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    char line[40];
    std::snprintf(line, sizeof line, "%02d%c%cSTATE NUMBER %02d", i, 'A' + (i - 1) / 26, 'A' + (i - 1) % 26, i);
    lines.push_back(line);
  }
  WriteStates(lines);
}

ReportForm& ReportFormTest::Open(int16_t kind) {
  state_.CurrentScreen = kind;
  form_ = std::make_unique<ReportForm>(host_, ReportFormServices{cards_, &printer_}, &owner_);
  form_->Load(12000, 9000);
  return *form_;
}

void ReportFormTest::Type(const std::string& keys) {
  for (const char key : keys) {
    const std::string box = form_->Focus;
    if (!form_->KeyPress(box, key)) continue;
    std::string text = Text(box.c_str());
    const size_t most = box.find("Year") != std::string::npos ? 4 : 2;
    if (key == '\b') {
      if (text.empty()) continue;
      text.pop_back();
    } else {
      // A full box takes no more characters.
      if (text.size() >= most) continue;
      text += key;
    }
    form_->Change(box, text);
  }
}

std::vector<std::string> ReportFormTest::BoxTexts() const {
  std::vector<std::string> texts;
  for (const char* box : {"tbxFromMonth", "tbxFromDay", "tbxFromYear", "tbxToMonth", "tbxToDay", "tbxToYear"})
    texts.push_back(Text(box));
  return texts;
}

std::vector<std::string> ReportFormTest::SelectedCodes() const {
  std::vector<std::string> codes;
  for (const shell::StateEntry& entry : form_->states().SelectedStates)
    if (entry.AlphaCode.after_blanks()) codes.push_back(entry.AlphaCode.str());
  return codes;
}

ReportParameters AuditCard(char date_type, const std::string& from, const std::string& to, const std::string& states,
                           char flag) {
  ReportParameters card;
  card.RptCompressedPrint = ' ';
  card.RptDateType = date_type;
  card.RptFromDate = from;
  card.RptToDate = to;
  card.RptDetailLevel = 'D';
  card.RptSummaryType = 'B';
  card.RptStateCodes = states;
  card.RptStateCount = static_cast<int32_t>(states.size() / 2);
  card.RptInclExcl = flag;
  return card;
}

std::string DetailRecord(const std::string& from, const std::string& to, char date_type, const std::string& mark,
                         const std::string& states, char flag) {
  std::string record(kDetailRecordLength, ' ');
  record.replace(0, 6, "TAX032");
  record.replace(6, from.size(), from);
  record.replace(14, to.size(), to);
  record[22] = date_type;
  record.replace(140, mark.size(), mark);
  record.replace(143, states.size(), states);
  record[267] = flag;
  return record;
}

}  // namespace reports::testing
