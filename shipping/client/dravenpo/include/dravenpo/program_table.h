// The product family's programs: registration asks which have a pipe of their own, the shipping
// server names and describes the programs of its register by them.
#pragma once

#include <cstdint>

namespace dravenpo {

inline constexpr int16_t kManagerProgram = 52;
inline constexpr int16_t kReceiverProgram = 64;

enum ProgramKind : int16_t { kOtherProgram = 0, kDocumentServer = 2, kRateServer = 3 };

struct Program {
  int16_t id;
  const char* name;
  ProgramKind kind;
  const char* pipe;  // empty for programs without a server pipe
};

const Program* find_program(int16_t id);
// Whether the program serves a pipe of its own; the manager program counts as one.
bool has_own_pipe(int16_t id);
// The manager and the receiver register with the shipping server, the others with the local
// manager.
bool registers_with_server(int16_t id);

}  // namespace dravenpo
