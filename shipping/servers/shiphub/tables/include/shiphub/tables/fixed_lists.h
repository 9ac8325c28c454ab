// The network's fixed lists: payment terms (Incoterms and payer texts), package types and
// delivery commitments. Their texts cross the wire as they stand.
#pragma once

#include <cstdint>
#include <span>

namespace shiphub {

struct PaymentTerm {
  int16_t id;
  const char* symbol;
  const char* short_name;
  const char* name;
};

struct PackageType {
  int16_t id;
  const char* symbol;
  const char* name;
};

struct Commitment {
  int16_t id;
  const char* symbol;
  const char* name;
};

std::span<const PaymentTerm> payment_terms();
std::span<const PackageType> package_types();
std::span<const Commitment> commitments();

}  // namespace shiphub
