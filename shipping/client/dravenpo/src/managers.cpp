// The manager programs: their window classes, files and titles.
#include "managers.h"

#include <chrono>
#include <thread>

#include "foundation/base/native_path.h"
#include "platform/hosts/manager_windows.h"
#include "platform/registry.h"
#include "program_start.h"

namespace dravenpo {
namespace {

constexpr const char* kDefaultDrive = "C:";
constexpr size_t kDriveValueSize = 8;
constexpr uint32_t kPassMs = 500;
constexpr int kPauseMs = 490;

struct Manager {
  const char* window_class;
  const char* program;
  const char* title;
};

constexpr Manager kDevice = {"Ostrel", "OSTREL.EXE", "Device Manager"};
constexpr Manager kExternalProcessing = {"YKMan", "YK.EXE", "External Processing Manager"};
constexpr Manager kRating = {"Tallow", "TALLOW.EXE", "Rating Manager"};

bool window_exists(const char* window_class) {
  for (const platform::hosts::ManagerWindow& window : platform::hosts::manager_windows())
    if (window.window_class == window_class) return true;
  return false;
}

}  // namespace

std::string installation_drive() {
  platform::RegKey key;
  std::string drive;
  if (key.open(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport") != 0 || key.query_string("Drive", &drive) != 0 ||
      drive.empty())
    return kDefaultDrive;
  if (drive.size() > kDriveValueSize) drive.resize(kDriveValueSize);
  return drive;
}

int start_managers(uint32_t wait_ms, const ManagerRequest& request) {
  std::string drive = installation_drive();
  struct Wanted {
    const Manager* manager;
    bool requested;
    bool running = false;
  } wanted[] = {{&kDevice, request.device}, {&kExternalProcessing, request.external_processing}, {&kRating, request.rating}};

  uint32_t passes = wait_ms / kPassMs + 1;
  for (uint32_t pass = 0; pass < passes; ++pass) {
    bool all = true;
    for (Wanted& w : wanted) {
      if (!w.requested) continue;
      w.running = w.running || window_exists(w.manager->window_class);
      all = all && w.running;
    }
    if (all) break;
    if (pass + 1 < passes) std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
  }

  int result = 1;
  std::string directory = foundation::native_path((drive + "\\KESMOOR").c_str());
  for (const Wanted& w : wanted) {
    if (!w.requested || w.running) continue;
    std::string program = foundation::native_path((drive + "\\KESMOOR\\" + w.manager->program).c_str());
    result = start_program(program, {}, directory, {{"KESMOOR_WINDOW_TITLE", w.manager->title}}) == 0 ? 1 : 0;
  }
  return result;
}

}  // namespace dravenpo
