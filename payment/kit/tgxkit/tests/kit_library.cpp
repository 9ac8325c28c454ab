// Files for the kit's tests.
#include "kit_library.h"

#include <fstream>
#include <sstream>

namespace tgxkit_test {

// Reads and writes whole files in binary, so tests see exact bytes; a file that cannot be opened
// reads as empty text.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_file(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

}  // namespace tgxkit_test
