/*
 * Asks a separately loaded library for its version text and shows it in a message box. A menu
 * command is mapped to a library description, CallVersionText binds and calls the function it
 * names, and ShowVersionText presents the text or an error. Bound libraries are kept in a static
 * map for later calls.
 */
#include "shell/version_text.h"

#include <map>
#include <memory>

#include "platform/module.h"
#include "platform/window.h"
#include "shell/status.h"

namespace shell {
namespace {

using VersionFunction = int32_t(char* buffer);

constexpr VersionLibrary kInstl{"QLTINSTL", "INSTLVERSIONINFO", 450, "QLTINSTL.DLL"};
constexpr VersionLibrary kReprt{"QLTREPRT", "REPRTVERSIONINFO", 450, "QLTREPRT.DLL"};
constexpr VersionLibrary kZip{"QLTZIP", "ZIPVERSIONINFO", 256, "QLTZIP.DLL"};
constexpr VersionLibrary kPostload{"POSTLOAD", "POSTLOADINFO", 256, "POSTLOAD.DLL"};
constexpr VersionLibrary kPostlist{"POSTLIST", "POSTLISTINFO", 256, "POSTLIST.DLL"};

// A library once found stays loaded and bound; one not found is looked for again next time.
VersionFunction* Bound(const VersionLibrary& library) {
  static std::map<std::string, std::unique_ptr<platform::Module>> modules;
  // The line break keeps the two names apart, so different pairs can't run together into one key.
  std::unique_ptr<platform::Module>& module = modules[std::string(library.module) + '\n' + library.function];
  if (!module) {
    // Loaded into a local first; a failure leaves the map slot empty, which makes the next call
    // try again.
    auto loaded = std::make_unique<platform::Module>();
    if (!loaded->load(library.module)) return nullptr;
    module = std::move(loaded);
  }
  return module->function<VersionFunction>(library.function);
}

}  // namespace

const VersionLibrary* VersionLibraryOf(Command command) {
  switch (command) {
    case Command::InfoQltreprt: return &kReprt;
    case Command::InfoQltinstl: return &kInstl;
    case Command::InfoQltzip: return &kZip;
    case Command::InfoPostload: return &kPostload;
    case Command::InfoPostlist: return &kPostlist;
    default: return nullptr;
  }
}

VersionCall CallVersionText(const VersionLibrary& library) {
  VersionCall call;
  VersionFunction* function = Bound(library);
  // Covers both a missing library and a missing function; the caller gets the untouched default
  // result.
  if (!function) return call;
  // One byte past the blanks stays NUL, so a library that fills them all still ends the text.
  std::string buffer(library.buffer_size + 1, ' ');
  buffer.back() = '\0';
  call.result = function(buffer.data());
  buffer.resize(library.buffer_size);
  // Keeps what comes before the first NUL. If the library wrote none, find reports no position and
  // all buffer_size characters remain.
  call.text = buffer.substr(0, buffer.find('\0'));
  return call;
}

void ShowVersionText(ShellState& state, const VersionLibrary& library) {
  const VersionCall call = CallVersionText(library);
  state.MessageAnswer = call.result;
  // A result of 0 means failure and stays in MessageAnswer; on success the message box's answer
  // replaces the result.
  if (call.result != 0) {
    const std::string text = std::string(library.file_name) + kCrLf + kCrLf + call.text;
    state.MessageAnswer = platform::message_box(state.MainWindow, text, kProgramTitle, platform::MB_ICONINFORMATION);
    return;
  }
  const std::string text = std::string("Error generating information about ") + library.file_name + ".";
  platform::message_box(state.MainWindow, text, "Toolkit error", platform::MB_ICONEXCLAMATION);
}

}  // namespace shell
