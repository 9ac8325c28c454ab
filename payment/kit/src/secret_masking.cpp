// Masking secret values in item lists and URL-encoded texts.
#include "kit/secret_masking.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "kit/kit_memory.h"
#include "kit/lib_log.h"
#include "kit/url_coding.h"

namespace paykit {
namespace {

bool holds_ignoring_case(const char* text, const char* part) {
  const std::size_t length = std::strlen(part);
  for (const char* p = text; *p != '\0'; ++p) {
    if (strncasecmp(p, part, length) == 0) return true;
  }
  return false;
}

std::string decoded(std::string_view text) {
  const std::string source(text);
  std::vector<char> out(source.size() + 1);
  if (url_decode(source.c_str(), out.data(), static_cast<int>(out.size())) == 0) return source;
  return out.data();
}

}  // namespace

int trace_masks_value(const char* name) {
  if (name == nullptr) return 0;
  if (log_masks_value(name)) return 1;
  for (const char* part : {"merchant_key", "merchant-key", "secret", "password"}) {
    if (holds_ignoring_case(name, part)) return 1;
  }
  return 0;
}

NvListPtr MaskedItems(const NvList* items) {
  NvListPtr copy(nv_list_copy(nullptr, items));
  if (!copy) return copy;
  for (std::int32_t i = 0; i < copy->count; ++i) {
    NvPair& item = copy->items[i];
    if (!trace_masks_value(item.name)) continue;
    char* masked = kit_strdup(kMaskedValue);
    if (masked == nullptr) return nullptr;
    kit_free(item.value);
    item.value = masked;
  }
  return copy;
}

std::string MaskUrlEncodedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (true) {
    const std::size_t end = text.find('&');
    const std::string_view part = text.substr(0, end);
    const std::size_t equals = part.find('=');
    if (equals != std::string_view::npos && trace_masks_value(decoded(part.substr(0, equals)).c_str())) {
      out.append(part.substr(0, equals + 1));
      out.append(kMaskedValue);
    } else {
      out.append(part);
    }
    if (end == std::string_view::npos) break;
    out += '&';
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace paykit
