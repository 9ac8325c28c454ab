// The wait-and-retry rule that every lock and open attempt follows, tuned by BT_TRIES, BT_TICKS,
// BT_WAITS and BT_TOCKS.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <random>
#include <thread>

#include "recfile/lock.h"

namespace recfile {
namespace {

// Text without leading digits gives 0, and a number too large for the type stops at its limit.
long long decimal(const char* text) { return std::strtoll(text, nullptr, 10); }

// C spins on the clock and P sleeps, both for ms; with any other letter the wait is a countdown
// from tocks and ms plays no part.
void wait_ms(const WaitSettings& s, int ms) {
  if (s.strategy == 'C') {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
    }
  } else if (s.strategy == 'P') {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  } else {
    // Volatile keeps the compiler from dropping a loop that has no other effect.
    volatile long n = s.tocks;
    while (n > 0) {
      n = n - 1;
    }
  }
}

}  // namespace

// Variables that lookup does not find leave the defaults of WaitSettings in place.
WaitSettings parse_wait_settings(const char* (*lookup)(const char*)) {
  WaitSettings s;
  if (const char* v = lookup("BT_TRIES")) s.tries = static_cast<int>(std::clamp<long long>(decimal(v), INT16_MIN, INT16_MAX));
  if (const char* v = lookup("BT_TICKS")) {
    // Clamped to 32 bits first, so the negation below cannot overflow. The sign only selects
    // random waits: -2 gives random_waits and 2 ticks.
    long long ticks = std::clamp<long long>(decimal(v), INT32_MIN, INT32_MAX);
    s.random_waits = ticks < 0;
    s.ticks = static_cast<int>(std::min<long long>(ticks < 0 ? -ticks : ticks, kMaxTicks));
  }
  if (const char* v = lookup("BT_WAITS")) s.strategy = static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])));
  if (const char* v = lookup("BT_TOCKS")) s.tocks = static_cast<long>(std::clamp<long long>(decimal(v), 0, kMaxTocks));
  return s;
}

// A random wait lies between 1 and ticks: with ticks 250 and a draw of 1000, 1000 % 250 + 1 = 1.
// Zero ticks skip the draw, which would divide by zero.
int wait_length_ms(const WaitSettings& settings, std::minstd_rand& random) {
  int ms = settings.ticks;
  if (settings.random_waits && ms != 0) ms = static_cast<int>(random() % static_cast<unsigned>(ms)) + 1;
  return ms;
}

// Gives 1 to go ahead with the attempt, 0 to give up. Attempt 0 never waits. With tries 3,
// attempts 1 and 2 wait first and attempt 3 is refused; with tries 0 the attempts go on without
// limit or wait.
int lock_wait(int attempt) {
  // Read once per process, so later changes to the environment have no effect.
  static const WaitSettings settings = parse_wait_settings([](const char* name) -> const char* { return std::getenv(name); });
  static std::minstd_rand random(static_cast<unsigned>(std::time(nullptr)));
  if (attempt <= 0 || settings.tries == 0) return 1;
  if (attempt >= settings.tries) return 0;
  wait_ms(settings, wait_length_ms(settings, random));
  return 1;
}

}  // namespace recfile
