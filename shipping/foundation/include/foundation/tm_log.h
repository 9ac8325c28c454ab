// Where the Transaction Manager's log lines go. The server framework points this at its log; until
// it does, lines go to standard error.
#pragma once

using TrnLogSink = void (*)(const char* line);

// Sets the sink; none puts standard error back.
void trn_set_log_sink(TrnLogSink sink);
void trn_log(const char* line);
