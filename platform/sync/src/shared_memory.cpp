// Named file mappings over named objects of the kind "map"; every view shares the object's one
// mapping, which lasts while the mapping or a view does.
#include "platform/shared_memory.h"

#include "named_object.h"
#include "platform/winerror.h"

namespace platform {

std::unique_ptr<FileMapping> FileMapping::create(std::string_view name, size_t size, long* error) {
  auto object = detail::SharedObject::open("map", name, size, true, error);
  return object ? std::unique_ptr<FileMapping>(new FileMapping(std::move(object))) : nullptr;
}

std::unique_ptr<FileMapping> FileMapping::open(std::string_view name, long* error) {
  auto object = detail::SharedObject::open("map", name, 0, false, error);
  if (!object) return nullptr;
  *error = ERROR_SUCCESS;
  return std::unique_ptr<FileMapping>(new FileMapping(std::move(object)));
}

size_t FileMapping::size() const { return object_->size(); }

MappedView FileMapping::map(size_t size) const {
  if (size == 0) size = object_->size();
  if (size > object_->size()) return MappedView();
  return MappedView(object_, object_->data(), size);
}

}  // namespace platform
