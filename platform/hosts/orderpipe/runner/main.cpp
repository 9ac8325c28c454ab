// orderpipe_run: runs one pipeline component on an order file and prints the order form after.
//
//   orderpipe_run MODULE {CLSID} ORDER_FILE [--transaction]
//
// Exit status 0 when the component ran (whatever its error level), 2 otherwise.
#include <cstdio>
#include <cstring>
#include <string>

#include "orderpipe/runner.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc > 5 || (argc == 5 && std::strcmp(argv[4], "--transaction") != 0)) {
    std::fprintf(stderr, "usage: %s MODULE {CLSID} ORDER_FILE [--transaction]\n", argv[0]);
    return 2;
  }
  orderpipe::RunOptions options;
  options.module_path = argv[1];
  options.in_transaction = argc == 5;
  if (!platform::com::guid_from_string(argv[2], &options.clsid)) {
    std::fprintf(stderr, "%s: not a class identifier: %s\n", argv[0], argv[2]);
    return 2;
  }
  orderpipe::OrderFile file;
  std::string error;
  if (!orderpipe::ReadOrderFile(argv[3], &file, &error)) {
    std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[3], error.c_str());
    return 2;
  }
  orderpipe::RunOutcome outcome;
  if (!orderpipe::RunComponent(options, file, &outcome, &error)) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 2;
  }
  std::fputs(orderpipe::FormatOutcome(outcome, options.in_transaction).c_str(), stdout);
  return 0;
}
