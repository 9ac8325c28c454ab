// The report cards parm022 (the tax master report, "TAX022") and parm030 (the audit file
// report, "TAX030").
#include <cstring>

#include "adminlib/tax_cards.h"
#include "card_text.h"
#include "taxdata/field.h"

namespace adminlib {
namespace {

using taxdata::IoOp;

// Writes and reads back the cards of two reports as lines of fixed positions. Setting refuses bad
// flags before anything is written; getting checks the program name and the same flags, and hands
// out the states last. One table of rules drives both audit functions, so positions and permitted
// values cannot drift apart between them. The audit card stores an exclude list as its complement,
// while the tax card passes its states through toolkit_normalize_states in both directions.
constexpr const char* kSource = "taxtools";
constexpr const char* kTaxFile = "parm022";
constexpr const char* kAuditFile = "parm030";

// parm022: detail 6, sort 7, "A" (all states) 8, the states from 9, the flag at 133.
constexpr std::size_t kTaxLength = 135, kTaxDetail = 6, kTaxSort = 7, kTaxAll = 8, kTaxStates = 9, kTaxFlag = 133;
// parm030: the flags 6 and 23 to 32, the dates 7 and 15, the company 33, the states 53, the flag 177.
constexpr std::size_t kAuditLength = 180, kCompressed = 6, kFromDate = 7, kToDate = 15, kDateType = 23,
                      kDivision = 24, kDetail = 25, kRounded = 26, kSummary = 27, kTaxTypes = 28, kCompany = 33,
                      kAuditStates = 53, kAuditFlag = 177;
// These widths fix the audit positions: the dates fill 7 to 14 and 15 to 22, just before the date
// type at 23, and the company fills 33 to 52, just before the states at 53.
constexpr std::size_t kDateLength = 8, kCompanyLength = 20;

// strchr also finds the terminator of allowed, so without the first test a null character would
// pass every rule.
bool one_of(char c, const char* allowed) { return c != '\0' && std::strchr(allowed, c) != nullptr; }

bool refuse(IoOp operation, int line, const char* file) {
  refuse_field(kSource, operation, line, file);
  return false;
}

// The audit report's flags in card order, each with its values.
struct FlagRule {
  // A member pointer, so the same loop can read a flag when setting and assign it when getting.
  char AuditReportFlags::*field;
  std::size_t position;
  const char* allowed;
};
constexpr FlagRule kAuditFlags[] = {
    {&AuditReportFlags::compressed, kCompressed, "Y "}, {&AuditReportFlags::date_type, kDateType, "ITFOP "},
    {&AuditReportFlags::division, kDivision, "Y "},     {&AuditReportFlags::detail, kDetail, "DEIC"},
    {&AuditReportFlags::rounded, kRounded, "Y "},       {&AuditReportFlags::summary, kSummary, "CLB "},
    {&AuditReportFlags::sales, kTaxTypes, "S "},        {&AuditReportFlags::use, kTaxTypes + 1, "U "},
    {&AuditReportFlags::rental, kTaxTypes + 2, "R "},   {&AuditReportFlags::service, kTaxTypes + 3, "V "},
    {&AuditReportFlags::consumer, kTaxTypes + 4, "C "},
};

// Both dates valid and in order; checked only when a date type is given.
bool dates_valid(const char* from, const char* to) {
  // The length tests come first, so the checks after them always have eight characters to read.
  // The order is compared as characters, and equal dates pass.
  return from != nullptr && to != nullptr && strnlen(from, kDateLength) == kDateLength &&
         strnlen(to, kDateLength) == kDateLength && taxdata::field_is_date(from) && taxdata::field_is_date(to) &&
         std::memcmp(from, to, kDateLength) <= 0;
}

}  // namespace

bool set_tax_report_card(std::int32_t state_count, char* states, std::size_t states_size, char detail, char sort,
                         char flag) {
  if (!one_of(detail, "D ") || !one_of(sort, "AZ ")) return refuse(IoOp::writing, __LINE__, kTaxFile);
  const StateBuffer buffer{states, states_size};
  // Has to precede the code below, which fills or copies the whole state field in the caller's
  // buffer.
  if (!state_buffer_fits(buffer, false, IoOp::writing, __LINE__, kSource, kTaxFile)) return false;
  CardText text(kTaxLength);
  text.put(0, "TAX022");
  if (state_count == 0) {
    // The caller's own buffer is blanked, and that blank list is then put on the card beside the
    // 'A'.
    std::memset(states, ' ', kCardStateField);
    text.put(kTaxAll, 'A');
  } else {
    // Beyond being other than 0, state_count is not used: the list itself is normalized and
    // counted afresh.
    std::int32_t count = 0;
    if (!toolkit_normalize_states(states, flag, 'I', count, IoOp::writing, kTaxFile, StateScope::tax)) return false;
  }
  text.put(kTaxDetail, detail);
  text.put(kTaxSort, sort);
  text.put(kTaxStates, states, kCardStateField);
  text.put(kTaxFlag, flag);
  return write_card(tax_card_side(), kTaxFile, text.str(), CardWrite::replace);
}

bool get_tax_report_card(std::int32_t* state_count, char* states, std::size_t states_size, char* detail,
                         char* sort, char* flag) {
  const StateBuffer buffer{states, states_size};
  if (!state_buffer_fits(buffer, true, IoOp::reading, __LINE__, kSource, kTaxFile)) return false;
  char line[kTaxLength];
  if (!read_tax_card(kTaxFile, line, kTaxLength)) return false;
  if (std::memcmp(line, "TAX022", 6) != 0) return refuse(IoOp::reading, __LINE__, kTaxFile);
  *state_count = 0;
  *detail = line[kTaxDetail];
  *sort = line[kTaxSort];
  *flag = line[kTaxFlag];
  // The outputs are already filled at this point, so after a refusal they may hold values the
  // rules do not permit.
  if (!one_of(*detail, "D ") || !one_of(*sort, "AZ ")) return refuse(IoOp::reading, __LINE__, kTaxFile);
  char list[kCardStateField];
  std::int32_t count = 0;
  // The 'A' at position 8 is not consulted on reading; the states come from the list alone.
  if (!take_state_entries(line + kTaxStates, kCardStateEntries, list, count, kTaxFile)) return false;
  if (!toolkit_normalize_states(list, *flag, 'I', count, IoOp::reading, kTaxFile, StateScope::tax)) return false;
  *state_count = count;
  hand_out_states(buffer, list);
  return true;
}

bool set_audit_report_card(const AuditReportFlags& flags, const char* from_date, const char* to_date,
                           const char* company, std::int32_t state_count, char* states, std::size_t states_size,
                           char flag) {
  if (flag != 'I' && flag != 'E') return refuse(IoOp::writing, __LINE__, kAuditFile);
  CardText text(kAuditLength);
  text.put(0, "TAX030");
  // Nothing reaches the card file until the loop and the checks after it have passed, so a refused
  // call leaves the stored card as it was.
  for (const FlagRule& rule : kAuditFlags) {
    const char value = flags.*rule.field;
    if (!one_of(value, rule.allowed)) return refuse(IoOp::writing, __LINE__, kAuditFile);
    text.put(rule.position, value);
    // The dates are checked and stored at the date type's turn. With a blank type they are not
    // touched and may be null.
    if (rule.position == kDateType && value != ' ') {
      if (!dates_valid(from_date, to_date)) return refuse(IoOp::writing, __LINE__, kAuditFile);
      text.put(kFromDate, from_date, kDateLength);
      text.put(kToDate, to_date, kDateLength);
    }
  }
  if (company == nullptr) return refuse(IoOp::writing, __LINE__, kAuditFile);
  // Takes at most 20 characters: a longer company is cut, and an empty one is accepted.
  text.put(kCompany, company, strnlen(company, kCompanyLength));
  // A count outside this range is not refused; the card then simply gets no states.
  if (state_count >= 1 && state_count <= kCardStateEntries) {
    if (!toolkit_check_states(state_count, kCardStateEntries, 1, states, states_size))
      return refuse(IoOp::writing, __LINE__, kAuditFile);
    if (state_count < kCardStateEntries) {
      if (flag == 'I') {
        // Two characters a state: three included states fill positions 53 to 58.
        text.put(kAuditStates, states, 2 * static_cast<std::size_t>(state_count));
      } else {
        char complement[kCardStateField];
        // Blanked first because the whole field is copied, however few states the complement
        // holds.
        std::memset(complement, ' ', sizeof complement);
        std::int32_t found = 0;
        if (!toolkit_complement_states(states, complement, found, StateForm::abbreviation, StateScope::tax))
          return false;
        // A blank list selects every state: excluding them all cannot be stored.
        if (found == 0) return refuse(IoOp::writing, __LINE__, kAuditFile);
        text.put(kAuditStates, complement, sizeof complement);
      }
    }
  }
  // Kept as the caller gave it. With 'E' the list above holds the states that remain, and
  // get_audit_report_card needs the flag to turn it back.
  text.put(kAuditFlag, flag);
  text.end_line();
  return write_card(tax_card_side(), kAuditFile, text.str(), CardWrite::replace);
}

bool get_audit_report_card(AuditReportFlags& flags, char* from_date, char* to_date, char* company,
                           std::int32_t* state_count, char* states, std::size_t states_size, char* flag) {
  const StateBuffer buffer{states, states_size};
  if (!state_buffer_fits(buffer, true, IoOp::reading, __LINE__, kSource, kAuditFile)) return false;
  char line[kAuditLength];
  if (!read_tax_card(kAuditFile, line, kAuditLength)) return false;
  if (std::memcmp(line, "TAX030", 6) != 0) return refuse(IoOp::reading, __LINE__, kAuditFile);
  *state_count = 0;
  // With a blank date type both dates stay empty strings.
  from_date[0] = to_date[0] = '\0';
  for (const FlagRule& rule : kAuditFlags) {
    const char value = line[rule.position];
    flags.*rule.field = value;
    if (!one_of(value, rule.allowed)) return refuse(IoOp::reading, __LINE__, kAuditFile);
    if (rule.position == kDateType && value != ' ') {
      std::memcpy(from_date, line + kFromDate, kDateLength);
      std::memcpy(to_date, line + kToDate, kDateLength);
      // Each date buffer therefore needs nine characters, eight for the date and one for the
      // terminator.
      from_date[kDateLength] = to_date[kDateLength] = '\0';
      if (!dates_valid(from_date, to_date)) return refuse(IoOp::reading, __LINE__, kAuditFile);
    }
  }
  // Exactly 20 characters are copied with their padding and no terminator, so the caller must not
  // treat company as a string as it stands.
  std::memcpy(company, line + kCompany, kCompanyLength);
  *flag = line[kAuditFlag] == 'E' ? 'E' : 'I';
  char list[kCardStateField];
  std::int32_t count = 0;
  if (!take_state_entries(line + kAuditStates, kCardStateEntries, list, count, kAuditFile)) return false;
  // An empty list is not complemented, as that would turn a card without states into one excluding
  // every state.
  if (*flag == 'E' && count > 0 && !complement_back(list, count, StateForm::abbreviation, StateScope::tax))
    return false;
  // An exclude list without states excludes nothing, so it is reported as 'I' with a count of 0.
  if (*flag == 'E' && count == 0) *flag = 'I';
  *state_count = count;
  // Reached only when every check has passed; a refusal leaves the caller's states without this
  // card's list.
  hand_out_states(buffer, list);
  return true;
}

}  // namespace adminlib
