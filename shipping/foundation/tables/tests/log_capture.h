// The lines the process's server log shows while a capture lives, as "colour:text".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/server/server_log.h"

class LogCapture {
 public:
  LogCapture() {
    foundation::ServerLog::instance().set_display(
        true, [this](const char* text, uint8_t colour) { lines.push_back(std::to_string(colour) + ":" + text); });
  }
  ~LogCapture() { foundation::ServerLog::instance().set_display(false, nullptr); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // The texts without their colours.
  std::vector<std::string> texts() const {
    std::vector<std::string> all;
    for (const std::string& line : lines) all.push_back(line.substr(line.find(':') + 1));
    return all;
  }

  std::vector<std::string> lines;
};
