// The parts of binding the record manager, apart so that each can be tried on its own.
#pragma once

#include <chrono>
#include <cstddef>

#include "tm_btrieve.h"

struct TokenList;

// The manager's token list: made by trn_bind_engine, freed by trn_stop_engine.
TokenList* trn_token_list();

// Loads library by its module name (the program's directory first, then the loader's search) and
// binds BTRCALL; 1, or 0 with the message.
[[nodiscard]] int trn_bind_library(const char* library, char* message, size_t size);
// Calls Version until it succeeds, attempts times at most, interval apart.
[[nodiscard]] bool trn_wait_for_engine(trn_btrieve::Entry entry, int attempts, std::chrono::milliseconds interval);
