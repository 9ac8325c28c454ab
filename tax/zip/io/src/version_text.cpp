// The zip libraries' version text.
#include "zip/io/version_text.h"

#include <cstdio>

namespace zipio {

std::string zip_version_text(const char* build_date, const char* build_time) {
  char text[256];
  // The text is cut at 255 characters if the arguments are too long. Both must be terminated
  // strings. The return copies the local buffer into the string, so nothing points at it
  // afterwards.
  std::snprintf(text, sizeof text,
                "Levrant Postiva System information.\n"
                " 1. C Release R3.1 Version -9805-1.\n"
                " 2. Compiled on %s at %s.\n"
                " 3. PC 32 bit.       \n"
                " 4. Using multiple file handles - NO. \n"
                " 5. Multi user BTree version. \n"
                "\n\n\n",
                build_date, build_time);
  return text;
}

}  // namespace zipio
