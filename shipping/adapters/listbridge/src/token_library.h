// KMRTOKEN for one comtoken object: loaded by its file name when the object is made, the exports
// the object calls bound by name, and freed with the object.
#pragma once

#include <cstdint>

#include "platform/module.h"

struct TokenList;
struct IpcConnection;

namespace listbridge {

struct TokenCalls {
  TokenList* (*init_instance)();
  void (*dispose_instance)(TokenList*);
  void (*start_add)(TokenList*);
  uint32_t (*add)(TokenList*, int32_t id);
  uint32_t (*add_string)(TokenList*, int32_t id, const char* text);
  uint32_t (*add_long)(TokenList*, int32_t id, int32_t decimals, int32_t value);
  uint32_t (*add_short)(TokenList*, int32_t id, int32_t decimals, int32_t value);
  uint32_t (*add_boolean)(TokenList*, int32_t id, int32_t flag);
  uint16_t (*ipc_read)(TokenList*, IpcConnection*);
  uint16_t (*ipc_write)(TokenList*, IpcConnection*);
  int16_t (*get)(TokenList*, int32_t id, uint32_t occurrence);
  int16_t (*get_string)(TokenList*, int32_t id, uint32_t occurrence, const char** text);
};

class TokenLibrary {
 public:
  // False when KMRTOKEN or one of the exports is missing.
  [[nodiscard]] bool load();
  const TokenCalls& calls() const { return calls_; }

 private:
  platform::Module module_;
  TokenCalls calls_{};
};

}  // namespace listbridge
