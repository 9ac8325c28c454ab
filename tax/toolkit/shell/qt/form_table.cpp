#include "form_table.h"

namespace shell_qt {

void FormTable::Register(std::string name, FormFactory factory) { factories_[std::move(name)] = std::move(factory); }

const FormFactory* FormTable::Find(std::string_view name) const {
  const auto found = factories_.find(name);
  return found == factories_.end() ? nullptr : &found->second;
}

QEvent::Type FormActivatedEvent() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

}  // namespace shell_qt
