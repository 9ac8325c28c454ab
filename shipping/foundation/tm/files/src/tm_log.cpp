// The Transaction Manager's log lines.
#include "foundation/tm/tm_log.h"

#include <atomic>

#include "foundation/server/server_log.h"

namespace {

// Sends log lines through one atomic, process-wide sink, so it can be swapped while threads log;
// null restores the server log.
void to_server_log(const char* line) { foundation::srv_log(line, foundation::kLogPlain); }

std::atomic<TrnLogSink> g_sink{to_server_log};

}  // namespace

void trn_set_log_sink(TrnLogSink sink) { g_sink = sink ? sink : to_server_log; }

void trn_log(const char* line) { g_sink.load()(line); }
