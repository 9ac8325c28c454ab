// The kit's order form: storage of its class name, and operations that derived forms supply.
#include "kit/order_form.h"

namespace paykit {

void COrderForm::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << kClassName << kSchema;
    return;
  }
  std::string class_name;
  std::int32_t schema = 0;
  archive >> class_name;
  if (class_name != kClassName) throw ArchiveException(ArchiveException::kBadClass);
  archive >> schema;
}

std::int32_t COrderForm::GetNumber(const char*, std::int32_t*) { return 0; }
std::int32_t COrderForm::GetText(const char*, std::string*) { return 0; }
std::int32_t COrderForm::PutText(const char*, const char*) { return 0; }

}  // namespace paykit
