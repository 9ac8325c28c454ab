#include "platform/hosts/hub_registration.h"

#include "platform/module.h"

namespace platform::hosts {
namespace {

using RegisterFunction = int16_t(int32_t program, char* message, RegisteredConnection* connection, int32_t version,
                                 int32_t port);

constexpr int kMessageSize = 130;

}  // namespace

bool register_with_hub(int16_t program, FrameLink* link, std::string* message) {
  // The library stays loaded with the connection it opened.
  static Module* library = new Module;
  if (!library->loaded() && !library->load("DRAVENPO")) {
    *message = "DRAVENPO could not be loaded";
    return false;
  }
  auto* register_program = library->function<RegisterFunction>("_NEWREGISTERPROG32");
  if (register_program == nullptr) {
    *message = "DRAVENPO has no _NEWREGISTERPROG32";
    return false;
  }
  char text[kMessageSize] = "";
  RegisteredConnection connection = {};
  if (register_program(program, text, &connection, 1, 0) != 1) {
    *message = text;
    return false;
  }
  *link = FrameLink(connection.kind == FrameLink::kSocket ? FrameLink::kSocket : FrameLink::kPipe,
                    static_cast<int>(connection.handle));
  return true;
}

}  // namespace platform::hosts
