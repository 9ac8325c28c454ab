// The program table.
#include "dravenpo/program_table.h"

namespace dravenpo {
namespace {

constexpr Program kPrograms[] = {
    {2, "UPS Rate Server", kRateServer, "\\pipe\\PKGQUOTE"},
    {9, "DHL Rate Server", kRateServer, "\\pipe\\EXPQUOTE"},
    {51, "Dravenport Server", kOtherProgram, "\\pipe\\SHIPHUB"},
    {kManagerProgram, "Dravenport Manager", kOtherProgram, ""},
    {kReceiverProgram, "Announcement Receiver", kOtherProgram, ""},
};

}  // namespace

const Program* find_program(int16_t id) {
  for (const Program& program : kPrograms)
    if (program.id == id) return &program;
  return nullptr;
}

bool has_own_pipe(int16_t id) {
  if (id == kManagerProgram) return true;
  const Program* program = find_program(id);
  return program != nullptr && program->pipe[0] != '\0';
}

bool registers_with_server(int16_t id) { return id == kManagerProgram || id == kReceiverProgram; }

}  // namespace dravenpo
