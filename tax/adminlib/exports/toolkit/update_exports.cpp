// The update-file exports: the caller's blocks of company ids or file names into lists.
#include <cstring>
#include <string>
#include <vector>

#include "adminlib/toolkit.h"
#include "adminlib/toolkit_errors.h"
#include "adminlib/update_files.h"
#include "export_call.h"
#include "platform/export.h"

using namespace adminlib;

namespace {

// Cuts fixed-width text blocks into lists of strings and passes them to the update-file
// operations, returning 1 or 0. Ids and names go through the same slots helper, differing in width
// and trimming, while null type and mode strings are replaced before use. GETCURRENTNAME takes one
// id and copies a path back.
constexpr std::size_t kIdWidth = 20;
constexpr std::size_t kNameWidth = 29;

// The slots of a block up to its NUL, at most max_slots of them (the last one may be short);
// names lose their trailing blanks.
std::vector<std::string> slots(const char* block, std::size_t width, std::size_t max_slots, bool trim) {
  std::vector<std::string> out;
  if (block == nullptr) return out;
  // A block need not end in a NUL if it fills all max_slots, as strnlen stops there.
  const std::size_t length = strnlen(block, width * max_slots);
  // With width 20, a length of 45 gives slots of 20, 20 and 5 characters.
  for (std::size_t at = 0; at < length; at += width) {
    std::string slot(block + at, std::min(width, length - at));
    // For an all-blank slot the search gives npos, and npos + 1 wraps to 0, so the slot is emptied
    // but still kept in the list.
    if (trim) slot.erase(slot.find_last_not_of(' ') + 1);
    out.push_back(slot);
  }
  return out;
}

// A negative count becomes 0, which makes slots return an empty list.
std::size_t count_of(std::int32_t count) { return count > 0 ? static_cast<std::size_t>(count) : 0; }

// Null and an empty string both come out as '\0'.
char first(const char* text) { return text != nullptr ? text[0] : '\0'; }

const char* type_of(const char* type) { return type != nullptr ? type : ""; }

template <typename Body>
std::uint8_t update_call(Body&& body) noexcept {
  return guarded_fresh_call<std::uint8_t>(toolkit_update_error(), 0, [&] { return body() ? 1 : 0; });
}

}  // namespace

extern "C" {

API_EXPORT std::uint8_t CREATEUPDATEFILE(const char* ids, std::int32_t count, const char* type, const char* log_mode) {
  return update_call([&] {
    // The list runs to the block's NUL whatever count says, so the block must have one; dividing
    // SIZE_MAX by the width keeps width * max_slots from overflowing.
    return create_update_files(slots(ids, kIdWidth, SIZE_MAX / kIdWidth, false), count, type_of(type), first(log_mode));
  });
}

API_EXPORT std::uint8_t CLOSEUPDATEFILE(const char* ids, std::int32_t count, const char* type, const char* log_mode) {
  return update_call([&] {
    return close_update_files(slots(ids, kIdWidth, count_of(count), false), count, type_of(type), first(log_mode));
  });
}

API_EXPORT std::uint8_t CREATEBASEUPDATE(const char* ids, std::int32_t count, const char* type, const char* log_mode,
                                         const char* remove) {
  return update_call([&] {
    return create_base_updates(slots(ids, kIdWidth, count_of(count), false), count, type_of(type), first(log_mode),
                               first(remove));
  });
}

API_EXPORT std::uint8_t MERGEUPDATEFILES(const char* names, std::int32_t count, const char* type,
                                         const char* log_mode) {
  return update_call([&] {
    return merge_update_files(slots(names, kNameWidth, count_of(count), true), count, type_of(type), first(log_mode));
  });
}

API_EXPORT std::uint8_t GETCURRENTNAME(const char* id, const char* type, char* path) {
  // Returns before update_call, so no guard runs for a null id or path.
  if (id == nullptr || path == nullptr) return 0;
  return update_call([&] {
    taxdata::PathBuffer out;
    if (!current_update_name(std::string(id, strnlen(id, kIdWidth)), type_of(type), out)) return false;
    // The + 1 includes the NUL; path is written only on success and must have room for the whole
    // name.
    std::memcpy(path, out, std::strlen(out) + 1);
    return true;
  });
}

}  // extern "C"
