// Binding the record manager (WBTRV32, its export BTRCALL) once per process, and stopping it.
#pragma once

#include <cstddef>

// Makes the manager's token list, loads and binds the record manager and waits until it answers
// Version; messages for a failure go into message. With log, the engine's notice goes to the log
// first. 1/0.
[[nodiscard]] int trn_bind_engine(char* message, size_t size, bool log);
// Frees the token list and stops the record manager.
void trn_stop_engine();
