// MODIFY, GET (and QUERY), DELETE and ENUM of scripts, QUERY PRINT and the script report. A
// stored or deleted script is announced as kind 1 with "application\x02name".
#include <strings.h>

#include <algorithm>

#include "announcements.h"
#include "foundation/base/date.h"
#include "foundation/server/server_threads.h"
#include "hub_handlers.h"
#include "hub_tokens.h"
#include "kmrtoken/token_ids.h"
#include "script_report.h"
#include "shiphub/tables/hub_data.h"
#include "shiphub/tables/script_store.h"

namespace shiphub {
namespace {

constexpr int16_t kScriptChanged = 1;
// Sent as PRINTCMD ahead of each page's lines, so the client can tell where a page begins.
constexpr int16_t kStartPage = 1;
constexpr int kDateLayout = 5;

struct ScriptNames {
  std::string application, machine, name;
};

// SCRIPT carries the script's own name and NAME its application. All three items must be present;
// on false some fields may already be filled, so callers drop the result.
bool names_of(TokenList* request, ScriptNames* names) {
  return token_text(request, TOKEN_SCRIPT, 0, &names->name) && token_text(request, TOKEN_NAME, 0, &names->application) &&
         token_text(request, TOKEN_MACHINE, 0, &names->machine);
}

void announce_change(const ScriptNames& names) {
  // The machine is not part of the text, so listeners learn the application and script but not
  // which machine's copy changed.
  announcements().broadcast(kScriptChanged, true, names.application + '\x02' + names.name, {});
}

}  // namespace

int16_t hub_enum_script_applications(TokenList*, TokenList* reply, HubConnection&) {
  std::vector<std::string> listed;
  for (const ScriptEntry& entry : hub_data().scripts.entries()) {
    // Case is ignored, so "Rates" and "RATES" are listed once, spelled as in the entry met first.
    auto same = [&](const std::string& name) { return strcasecmp(name.c_str(), entry.application.c_str()) == 0; };
    if (std::any_of(listed.begin(), listed.end(), same)) continue;
    listed.push_back(entry.application);
    add_text(reply, TOKEN_NAME, entry.application);
  }
  return 0;
}

// Lists the application's scripts for all machines, so one name can come several times, each
// followed by its machine.
int16_t hub_enum_scripts(TokenList* request, TokenList* reply, HubConnection&) {
  std::string application;
  if (!token_text(request, TOKEN_NAME, 0, &application)) return kStatusNoScript;
  bool found = false;
  for (const ScriptEntry& entry : hub_data().scripts.entries()) {
    if (strcasecmp(entry.application.c_str(), application.c_str()) != 0) continue;
    add_text(reply, TOKEN_SCRIPT, entry.name);
    add_text(reply, TOKEN_MACHINE, entry.machine);
    found = true;
  }
  // No match is an error status here, where hub_enum_script_applications answers an empty list
  // with 0.
  return found ? 0 : kStatusNoScript;
}

// Serves GET and QUERY alike. Missing names give kStatusNoHandler, as in hub_modify_script, while
// deleting and printing answer kStatusNoScript.
int16_t hub_get_script(TokenList* request, TokenList* reply, HubConnection&) {
  ScriptNames names;
  if (!names_of(request, &names)) return foundation::kStatusNoHandler;
  ScriptText script;
  if (int16_t status = load_script(names.application, names.machine, names.name, &script); status != 0) return status;
  // The length counts bytes of the body and goes ahead of the text.
  add_long(reply, TOKEN_LENGTH, static_cast<int32_t>(script.body.size()));
  add_text(reply, TOKEN_DATA, script.body);
  return 0;
}

int16_t hub_modify_script(TokenList* request, TokenList*, HubConnection&) {
  ScriptNames names;
  if (!names_of(request, &names)) return foundation::kStatusNoHandler;
  ScriptText script{names.application, names.machine, names.name, ""};
  // Without a DATA item the request ends before anything is stored.
  if (!token_text(request, TOKEN_DATA, 0, &script.body)) return kStatusNoData;
  if (int16_t status = store_script(script); status != 0) return status;
  // Announced only after the store succeeded, so a listener that reads the script on hearing of it
  // does not come too early.
  announce_change(names);
  return 0;
}

int16_t hub_delete_script(TokenList* request, TokenList*, HubConnection&) {
  ScriptNames names;
  if (!names_of(request, &names)) return kStatusNoScript;
  if (int16_t status = delete_script(names.application, names.machine, names.name); status != 0) return status;
  // The same announcement as for a change: a listener finds out that the script is gone when it
  // asks for it.
  announce_change(names);
  return 0;
}

// Runs the check that hub_print_script starts with, so a client can try its printer, stock and
// format without printing.
int16_t hub_query_print(TokenList* request, TokenList* reply, HubConnection&) {
  if (int16_t status = check_report_printer(request); status != 0) return status;
  add_flag(reply, TOKEN_VALUE, true);
  return 0;
}

int16_t hub_print_script(TokenList* request, TokenList* reply, HubConnection&) {
  if (int16_t status = check_report_printer(request); status != 0) return status;
  ScriptNames names;
  if (!names_of(request, &names)) return kStatusNoScript;
  int16_t length = 0, width = 0;
  // Occurrence 0 of PRINTCMD is the page length and occurrence 2 the width; occurrence 1 is not
  // read. A length under 12 is refused with the stock status, while a missing width stays 0 and
  // the layout raises it to 70.
  if (!token_short(request, TOKEN_PRINTCMD, 0, &length) || length < kMinPageLength) return kStatusPrinterStock;
  // No width given: the report uses its least.
  (void)token_short(request, TOKEN_PRINTCMD, 2, &width);
  ScriptText script;
  // The last step that can refuse the request; nothing has been added to the reply so far, so a
  // refusal carries no partial report.
  if (int16_t status = load_script(names.application, names.machine, names.name, &script); status != 0) return status;
  foundation::DateRec today;
  foundation::date_now(&today);
  char date[foundation::kDateTextSize];
  // Formatted once, so all pages show the same date even when midnight passes.
  foundation::date_format(kDateLayout, 0, &today, date, sizeof date);
  for (const ReportPage& page : script_report_pages(script, length, width, date)) {
    add_short(reply, TOKEN_PRINTCMD, kStartPage);
    for (const std::string& line : page.lines) add_text(reply, TOKEN_DATA, line);
  }
  return 0;
}

}  // namespace shiphub
