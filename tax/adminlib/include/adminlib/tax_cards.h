// The tax jobs' parameter cards in QLTIN: for each job a SET that checks its arguments and writes
// the card, and a GET that reads the card back, checks it and hands the arguments out.
//
// Each gives true when the card was written or read and valid; otherwise the reason is in the
// tax record (source "taxtools" for the fields, "toolkit" for the states and the card file). A
// GET hands out the fields it has read before a check failed. states_size is the size of the
// caller's state buffer: the lists rewritten in place need 124 bytes, the lists handed out 125
// (124 characters and a NUL); the SETs with a count put a NUL after the caller's count entries
// when it falls within the list field and the buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace adminlib {

enum class ProductCard { load, update, report };  // parm006, parm007, parm008

// codes: code_count x 5 characters. The report card rewrites its 124 states in place and takes
// no count.
bool set_product_card(ProductCard card, char all, char range, std::int32_t code_count, const char* codes,
                      std::int32_t state_count, char* states, std::size_t states_size, char flag);
// codes: 30 characters and a NUL (the report card: no NUL).
bool get_product_card(ProductCard card, char* all, char* range, std::int32_t* code_count, char* codes,
                      std::int32_t* state_count, char* states, std::size_t states_size, char* flag);

// taxupdt, whose bytes after the first 80 are kept.
bool set_tax_update_card(std::int32_t state_count, char* states, std::size_t states_size, char flag);
bool get_tax_update_card(std::int32_t* state_count, char* states, std::size_t states_size, char* flag);

// parm021.
bool set_tax_load_card(std::int32_t state_count, char* states, std::size_t states_size, char flag);
bool get_tax_load_card(std::int32_t* state_count, char* states, std::size_t states_size, char* flag);

// parm025: count entries of four characters (state, level, sub-code); the GET hands out at most
// capacity entries (more: kind 5, code 3).
bool set_admin_code_card(const char* entries, std::int32_t count);
bool get_admin_code_card(char* entries, std::int32_t* count, std::int32_t capacity);

// parm022: a state count of 0 selects all states and blanks the caller's 124 characters.
bool set_tax_report_card(std::int32_t state_count, char* states, std::size_t states_size, char detail, char sort,
                         char flag);
bool get_tax_report_card(std::int32_t* state_count, char* states, std::size_t states_size, char* detail,
                         char* sort, char* flag);

// parm030, the audit file report.
struct AuditReportFlags {
  char compressed, date_type, division, detail, rounded, summary;
  char sales, use, rental, service, consumer;
};
bool set_audit_report_card(const AuditReportFlags& flags, const char* from_date, const char* to_date,
                           const char* company, std::int32_t state_count, char* states, std::size_t states_size,
                           char flag);
// The dates come back as 8 characters and a NUL, empty for a blank date type; company 20
// characters.
bool get_audit_report_card(AuditReportFlags& flags, char* from_date, char* to_date, char* company,
                           std::int32_t* state_count, char* states, std::size_t states_size, char* flag);

// parm032 (268 characters) and parm999 (190), passed whole; their state lists are normalized in
// the caller's card. The parm999 SET puts a line feed, which is not written, into the 191st byte.
bool set_audit_query_card(char* card);
bool get_audit_query_card(char* card);
bool set_audit999_card(char* card);
bool get_audit999_card(char* card);

}  // namespace adminlib
