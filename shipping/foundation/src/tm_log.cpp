// The Transaction Manager's log lines.
#include "foundation/tm_log.h"

#include <atomic>
#include <cstdio>

namespace {

// Passes each log line to one process-wide sink, swapped atomically; setting null brings back
// standard error.
void to_stderr(const char* line) { std::fprintf(stderr, "%s\n", line); }

std::atomic<TrnLogSink> g_sink{to_stderr};

}  // namespace

void trn_set_log_sink(TrnLogSink sink) { g_sink = sink ? sink : to_stderr; }

void trn_log(const char* line) { g_sink.load()(line); }
