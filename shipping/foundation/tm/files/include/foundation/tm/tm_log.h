// Where the Transaction Manager's log lines go: the server log, unless a sink is set in its place.
#pragma once

using TrnLogSink = void (*)(const char* line);

// Sets the sink; none puts the server log back.
void trn_set_log_sink(TrnLogSink sink);
void trn_log(const char* line);
