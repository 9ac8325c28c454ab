// Named file mappings: shared memory that processes open by name, as the original's mappings
// backed by its paging file.
//
// A mapping is created with a size and zero bytes and lives while some process has it or a view
// of it open; create opens the one that exists (keeping its size), as the original's create call
// did. Views are the mapping's bytes, read and write, until the view goes.
//
// Names are kept apart per user, and per OBJECT_NAMESPACE when that is set (tests set it so that
// parallel runs never meet). The same holds for named mutexes (mutex.h) and the atom table.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace platform {

namespace detail {
class SharedObject;
}

class MappedView {
 public:
  MappedView() = default;

  // Null when mapping failed.
  void* data() const { return data_; }
  size_t size() const { return size_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  friend class FileMapping;
  MappedView(std::shared_ptr<detail::SharedObject> object, void* data, size_t size)
      : object_(std::move(object)), data_(data), size_(size) {}

  std::shared_ptr<detail::SharedObject> object_;  // the mapping lives while a view does
  void* data_ = nullptr;
  size_t size_ = 0;
};

class FileMapping {
 public:
  // Creates the named mapping of size bytes or opens it. error receives ERROR_SUCCESS (created),
  // ERROR_ALREADY_EXISTS (opened) or, with a null result, the failure (ERROR_INVALID_PARAMETER
  // for size 0, ERROR_INVALID_NAME, ERROR_FILENAME_EXCED_RANGE, ERROR_ACCESS_DENIED,
  // ERROR_NOT_ENOUGH_MEMORY, ...).
  static std::unique_ptr<FileMapping> create(std::string_view name, size_t size, long* error);
  // Opens the named mapping that exists; null with ERROR_FILE_NOT_FOUND when none does.
  static std::unique_ptr<FileMapping> open(std::string_view name, long* error);

  size_t size() const;
  // A view of the first size bytes (0: all of them); empty when size exceeds the mapping.
  MappedView map(size_t size = 0) const;

 private:
  explicit FileMapping(std::shared_ptr<detail::SharedObject> object) : object_(std::move(object)) {}

  std::shared_ptr<detail::SharedObject> object_;
};

}  // namespace platform
