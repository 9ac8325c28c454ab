// The debug file of one call: created empty (mode 0600: it holds the queries, with addresses)
// when the call begins, each line appended by opening, writing and closing it, so that calls at
// the same time all land in it. A debug file that is off takes nothing.
#pragma once

#include <string>

namespace suitelink {

class DebugFile {
 public:
  DebugFile(bool on, std::string path) : on_(on), path_(std::move(path)) {}

  void create() const;
  // printf-style.
  void line(const char* format, ...) const __attribute__((format(printf, 2, 3)));

 private:
  bool on_;
  std::string path_;
};

}  // namespace suitelink
