// The machine name.
#include "machine_name.h"

#include <unistd.h>

#include <cctype>
#include <cstring>

namespace dravenpo {

// Copies the host name up to its first dot; a name that begins with a dot leaves nothing and gives
// false.
bool machine_name(char* buffer) {
  buffer[0] = '\0';
  char host[256] = {};
  // The last byte stays 0, so the name is terminated even if gethostname cuts it.
  if (::gethostname(host, sizeof host - 1) != 0) return false;
  size_t n = 0;
  while (host[n] != '\0' && host[n] != '.' && n < kMachineNameSize - 1) {
    buffer[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(host[n])));
    ++n;
  }
  buffer[n] = '\0';
  return n > 0;
}

}  // namespace dravenpo
