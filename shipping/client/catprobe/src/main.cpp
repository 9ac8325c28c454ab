// catprobe 1 {clsid}: exit code 0 when the class implements the "Dravenport Servers" category,
// 1 in every other case.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/registry.h"

namespace {

constexpr const char* kServersCategory = "{1B82D7B0-EF43-11d0-8F11-0EF47D000000}";
constexpr size_t kClassIdKept = 99;

void usage() {
  std::fputs("Usage: catprobe 1 {clsid}\n", stdout);
  std::fputs("\n", stdout);
  std::fputs("Sets errorlevel 0 if the specified \"clsid\" implements\n", stdout);
  std::fputs("the \"Dravenport Servers\" category, 1 otherwise\n", stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    usage();
    return 1;
  }
  if (std::strcmp(argv[1], "1") != 0) {
    std::fputs("Invalid command line\n", stdout);
    return 1;
  }
  std::string clsid;
  for (const char* p = argv[2]; *p != '\0' && p < argv[2] + kClassIdKept; ++p)
    if (*p != '{' && *p != '}') clsid += *p;
  // The class id goes into the key path as given: a text that is no class id names no key.
  std::string path = "CLSID\\{" + clsid + "}\\Implemented Categories\\" + kServersCategory;
  platform::RegKey key;
  if (key.open(platform::HKEY_CLASSES_ROOT, path) != 0) return 1;
  key.close();
  return 0;
}
