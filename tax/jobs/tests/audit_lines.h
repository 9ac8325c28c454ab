// Audit lines in the engine's layout for the audit report tests: a TaxAuditRec filled with blanks
// and its line feed, fields set by name, written as the audit file taxaudit in QLTOUT (where
// QLTAUDIT falls back).
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audit_record.h"

namespace jobtests {

class AuditLine {
 public:
  AuditLine() {
    std::memset(&rec_, ' ', sizeof rec_);
    reinterpret_cast<char*>(&rec_)[sizeof rec_ - 1] = '\n';
    for (auto* amount : {&rec_.gross_amount, &rec_.freight_amount, &rec_.contract_amount, &rec_.installation_amount,
                         &rec_.discount_amount})
      zero(*amount);
    for (int i = 0; i < 8; ++i) {
      zero(rec_.tax_amount[i]);
      zero(rec_.exempt_amount[i]);
      zero(rec_.taxable_amount[i]);
      std::memcpy(rec_.level_code[i], "00", 2);
    }
    std::memcpy(rec_.basis_percent, "100000", 6);
  }

  template <std::size_t N>
  AuditLine& set(char (TaxAuditRec::*field)[N], const std::string& text) {
    put(rec_.*field, N, text);
    return *this;
  }
  AuditLine& set(char TaxAuditRec::*field, char c) {
    rec_.*field = c;
    return *this;
  }
  // An amount in hundredths, as the engine writes it ("%0*.0f", width 13).
  static void amount(char (&field)[13], long long cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%013lld", cents);
    std::memcpy(field, text, 13);
  }
  AuditLine& money(char (TaxAuditRec::*field)[13], long long cents) {
    amount(rec_.*field, cents);
    return *this;
  }
  AuditLine& tax(int level, long long cents) {
    amount(rec_.tax_amount[level], cents);
    return *this;
  }
  AuditLine& exempt(int index, long long cents) {
    amount(rec_.exempt_amount[index], cents);
    return *this;
  }
  AuditLine& taxable(int level, long long cents) {
    amount(rec_.taxable_amount[level], cents);
    return *this;
  }
  TaxAuditRec& rec() { return rec_; }
  std::string str() const { return std::string(reinterpret_cast<const char*>(&rec_), sizeof rec_); }

 private:
  static void zero(char (&field)[13]) { std::memset(field, '0', 13); }
  static void put(char* field, std::size_t n, const std::string& text) {
    std::memset(field, ' ', n);
    std::memcpy(field, text.data(), text.size() < n ? text.size() : n);
  }
  TaxAuditRec rec_;
};

// The lines as the audit file, each ended by CR LF (crlf) or LF.
inline void write_audit_file(const std::filesystem::path& dir, const std::vector<AuditLine>& lines, bool crlf = true) {
  std::ofstream out(dir / "taxaudit", std::ios::binary);
  for (const AuditLine& l : lines) {
    std::string text = l.str();
    if (crlf) text.insert(text.size() - 1, "\r");
    out << text;
  }
}

}  // namespace jobtests
