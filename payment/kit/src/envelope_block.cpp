// Block items to and from envelope text.
#include "kit/envelope_block.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "kit/lib_log.h"

namespace paykit {
namespace {

bool is_name_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

// The key line must fit the reader's line. A value with characters below a blank is written with
// line breaks; each of its lines must fit one physical line, or the reader would take the wrap for
// a line break of the value.
bool value_lines_fit(const char* name, const char* value) {
  if (std::strlen(name) + 2 > static_cast<std::size_t>(kEnvelopeLineCapacity)) return false;
  bool multi = false;
  for (const char* c = value; *c != '\0'; ++c) multi = multi || static_cast<unsigned char>(*c) < 0x20;
  if (!multi) return true;
  std::size_t line = std::strlen(name) + 2;  // name and "; "
  for (const char* c = value; *c != '\0'; ++c) {
    if (*c == '\r' || *c == '\n') {
      if (*c == '\r' && c[1] == '\n') ++c;
      line = 1;  // the continuation's leading blank
    } else if (++line > static_cast<std::size_t>(kEnvelopeLineCapacity)) {
      return false;
    }
  }
  return true;
}

TgxResult finish_text(QuorvMessage* message, std::string* text) {
  long length = 0;
  if (message->Finish(-1, 0, kEnvelopeBlockLineLength, nullptr, &length) != ENV_OK) return TGX_E_WRITING_ITEMS;
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
  long counter = 0;
  if (message->Finish(length + 1, 0, kEnvelopeBlockLineLength, buffer.data(), &counter) != ENV_OK) {
    return TGX_E_WRITING_ITEMS;
  }
  text->assign(buffer.data(), static_cast<std::size_t>(length));
  return TGX_S_OK;
}

std::string escaped_name(const char* name) {
  std::string escaped = "%";
  for (const char* c = name; *c != '\0'; ++c) {
    const bool kept = (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '.' || *c == '_';
    if (kept) {
      escaped += *c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(*c));
      escaped += hex;
    }
  }
  return escaped;
}

}  // namespace

int envelope_name_round_trips(const char* name) {
  if (name == nullptr) return 0;
  const std::size_t length = std::strlen(name);
  for (std::size_t i = 0; i < length; ++i) {
    if (!is_name_char(name[i])) return 0;
  }
  std::size_t digits = 0;
  while (digits < length && name[length - 1 - digits] >= '0' && name[length - 1 - digits] <= '9') ++digits;
  const bool index_suffix = digits > 0 && digits < length && name[length - 1 - digits] == '-';
  return index_suffix ? 0 : 1;
}

TgxResult WriteEnvelopeText(const NvList* items, std::string* text) {
  try {
    QuorvMessage message;
    message.Begin(nullptr, 1, 0, 0);
    for (std::int32_t i = 0; i < nv_list_count(items); ++i) {
      const NvPair* item = nv_list_item(items, i);
      if (!envelope_name_round_trips(item->name) || !value_lines_fit(item->name, item->value)) {
        return TGX_E_WRITING_ITEMS;
      }
      // A repeated key (names differing only in case) is refused too.
      if (message.AddValue(item->name, 0, item->value) != ENV_OK) return TGX_E_WRITING_ITEMS;
    }
    return finish_text(&message, text);
  } catch (const std::bad_alloc&) {
    return TGX_E_WRITING_ITEMS;
  }
}

TgxResult ParseEnvelopeText(const char* text, QuorvMessage* message) {
  const int result = message->Parse(text == nullptr ? "" : text);
  if (result == ENV_OK) return TGX_S_OK;
  return result == ENV_E_NO_MEMORY ? TGX_E_OUTOFMEMORY : TGX_E_READING_ITEMS;
}

std::string TraceEnvelopeText(const NvList* items) {
  QuorvMessage message;
  message.Begin(nullptr, 1, 0, 0);
  for (std::int32_t i = 0; i < nv_list_count(items); ++i) {
    const NvPair* item = nv_list_item(items, i);
    const char* value = log_masks_value(item->name) ? "****" : item->value;
    const bool clash = message.GetValue(item->name, -1, nullptr) == ENV_OK;
    if (envelope_name_round_trips(item->name) && !clash) {
      message.AddValue(item->name, 0, value);
      continue;
    }
    // A name repeated in the block takes the next index of its escaped key.
    const std::string key = escaped_name(item->name);
    std::int32_t index = 0;
    while (message.GetValue(key, index, nullptr) == ENV_OK) ++index;
    message.AddValue(key.c_str(), index, value);
  }
  std::string text;
  finish_text(&message, &text);
  return text;
}

}  // namespace paykit
