// The request log: one line per token, with secrets masked.
#include <cstdio>
#include <string>

#include "foundation/server/server_log.h"
#include "foundation/server/server_threads.h"
#include "foundation/ipc/token_stubs.h"

namespace foundation {
namespace {

constexpr int kNameColumns = 15;
constexpr int kLevel3Text = 62;
constexpr char kMasked[] = "****";

// Tokens whose values must not reach a log: USER, PWD and the account numbers.
bool is_secret(int16_t id) {
  switch (id) {
    case 30:    // ACCOUNT
    case 59:    // PAYORACCT
    case 228:   // ACCVALUE
    case 272:   // CWTACCOUNT
    case 301:   // USER
    case 302:   // PWD
    case 357:   // DUTYACCT
    case 397:   // RCPACCT
    case 401:   // TPBACCT
      return true;
    default:
      return false;
  }
}

// QUERY TRANSMIT 14 hands the link its logon texts in the DATA items.
bool carries_logon(TokenList* list) {
  int16_t operation = 0;
  return tok_get(list, 0, 0) == 158 && tok_get_short(list, 187, 0, 0, 0, &operation) != 0 && operation == 14;
}

}  // namespace

void srv_log_tokens(TokenList* list, int log_level) {
  if (log_level < 3 || list == nullptr) return;
  int width = ServerLog::instance().text_width();
  const bool logon = carries_logon(list);
  for (uint32_t occurrence = 0;; ++occurrence) {
    const char* text = "";
    int16_t id = tok_get_string(list, 0, occurrence, &text);
    if (id == 0) break;
    const bool secret = is_secret(id) || (logon && id == 153);  // 153 DATA
    if (text == nullptr || secret) text = secret ? kMasked : "";
    std::string line = "  ";
    char field[32];
    if (const char* name = tok_id_to_str(id)) {
      std::snprintf(field, sizeof field, "%-*s ", kNameColumns, name);
    } else {
      std::snprintf(field, sizeof field, "%-*hd ", kNameColumns, id);
    }
    line += field;
    std::string value(text);
    if (log_level == 3) {
      line += value.substr(0, kLevel3Text);
    } else {
      line += "\"" + value.substr(0, static_cast<size_t>(width > 0 ? width : 1)) + "\"";
    }
    srv_log(line.c_str(), kLogPlain);
  }
}

}  // namespace foundation
