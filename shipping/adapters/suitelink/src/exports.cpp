// The suite's two entry points.
#include <new>
#include <string>

#include "debug_file.h"
#include "dmcgi_query.h"
#include "platform/export.h"
#include "result.h"
#include "settings.h"
#include "suitelink/suite_value.h"

namespace {

using namespace suitelink;

constexpr std::size_t kValueLimit = 199;

int run_query(SuiteValue** arguments, int count, SuiteValue* result) {
  Settings config;
  std::string problem;
  if (!settings(&config, &problem)) return fail(result, "%s", problem.c_str());
  const DebugFile debug(config.debug, config.debug_file);
  debug.create();
  if (count != 1) return fail(result, "Wrong number of parameters to DMCGI, expected 1, got %d", count);
  std::string query, reply, message;
  try {
    query = std::string(argument_text(arguments, 0));
  } catch (const std::bad_alloc&) {
    return fail(result, "Unable to allocate memory buffers");
  }
  debug.line("\n\nConnecting to Dravenport.Merchant through DMCGI @ %s:\r\n", config.server.c_str());
  if (!query_dmcgi(config.server, query, debug, &reply, &message)) return fail(result, "%s", message.c_str());
  debug.line("Read %d bytes from DMCGI: [%s]\r\n", static_cast<int>(reply.size()), reply.c_str());
  debug.line("Returning the results to the suite.\r\n");
  return succeed(result, reply);
}

// The value of "name=" where it begins the text or a line.
std::string_view item_value(std::string_view reply, std::string_view name) {
  const std::string key = std::string(name) + "=";
  for (std::size_t at = reply.find(key); at != std::string_view::npos; at = reply.find(key, at + 1)) {
    if (at != 0 && reply[at - 1] != '\r' && reply[at - 1] != '\n') continue;
    std::string_view value = reply.substr(at + key.size());
    value = value.substr(0, std::min(value.find_first_of("\r\n"), kValueLimit));
    return value;
  }
  return {};
}

int get_item(SuiteValue** arguments, int count, SuiteValue* result) {
  Settings config;
  std::string problem;
  if (!settings(&config, &problem)) return fail(result, "%s", problem.c_str());
  if (count != 2) return fail(result, "Wrong number of parameters, expected 2, got %d", count);
  const std::string_view name = argument_text(arguments, 1);
  DebugFile(config.debug, config.debug_file)
      .line("Parameter requested: [%.*s]\n", static_cast<int>(name.size()), name.data());
  return succeed(result, item_value(argument_text(arguments, 0), name));
}

}  // namespace

extern "C" API_EXPORT int propmi(void*, void*, SuiteValue** arguments, int count, SuiteValue* result) {
  if (result == nullptr) return -1;
  try {
    return run_query(arguments, count, result);
  } catch (...) {
    return fail(result, "Unable to allocate memory buffers");
  }
}

extern "C" API_EXPORT int progetitem(void*, void*, SuiteValue** arguments, int count, SuiteValue* result) {
  if (result == nullptr) return -1;
  try {
    return get_item(arguments, count, result);
  } catch (...) {
    return fail(result, "Error getting memory for return data");
  }
}
