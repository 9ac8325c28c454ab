// Access to a commerce order form, for the payment components to supply. The kit's own form has
// no fields: every operation does nothing and returns 0.
#pragma once

#include <cstdint>
#include <string>

#include "kit/archive.h"

namespace paykit {

class COrderForm {
 public:
  static constexpr const char* kClassName = "COrderForm";
  static constexpr std::int32_t kSchema = 1;

  COrderForm() = default;
  virtual ~COrderForm() = default;

  // Stores the class name and version only; loading another class name raises
  // ArchiveException(kBadClass).
  virtual void Serialize(CArchive& archive);

  virtual std::int32_t GetNumber(const char* name, std::int32_t* number);
  virtual std::int32_t GetText(const char* name, std::string* text);
  virtual std::int32_t PutText(const char* name, const char* value);
};

}  // namespace paykit
