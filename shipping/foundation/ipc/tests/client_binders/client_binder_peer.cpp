// A program of the family whose directory may lack the client libraries: prints what the stubs
// give, one line each, so that the test can compare.
#include <cstdio>
#include <cstring>

#include "foundation/ipc/address_stubs.h"
#include "foundation/ipc/client_stubs.h"
#include "foundation/base/popup.h"
#include "foundation/ipc/resource_stubs.h"

namespace {

// Most stubs get null pointers and made-up codes: the output shows what each gives back for them.
void address() {
  std::printf("bind %d\n", foundation::na_bind() ? 1 : 0);
  std::printf("set_postal %d\n", foundation::na_set_postal(nullptr, "60601", nullptr, nullptr));
  std::printf("validate %d\n", foundation::na_validate_addr(nullptr));
  std::printf("country_name [%s]\n", foundation::na_get_country_name(nullptr));
  std::printf("country_info %s\n", foundation::na_get_country_info(-1, 998, nullptr, nullptr) == nullptr ? "null" : "row");
  // The message starts empty, so a stub that writes nothing prints as []. printf gets the array as
  // a pointer and reads it after the call, whatever the order in which the arguments are
  // evaluated.
  char start[11] = "60601", end[11] = "60699", message[64] = "";
  std::printf("range_validate %d [%s]\n", foundation::na_postal_range_validate(998, start, end, message), message);
  // Text put in beforehand shows in the output whether the stub touched the caller's buffer.
  char lines[8] = "kept";
  std::printf("fmt_addr %d [%s]\n", foundation::na_fmt_addr(nullptr, 1, 6, lines, 0), lines);
}

void client() {
  char message[130] = "";
  std::printf("register %d [%s]\n", foundation::client_register_program(3, message, nullptr, 1, 0), message);
  char name[16] = "old";
  std::printf("machine %d [%s]\n", foundation::client_get_machine_name(name), name);
}

void resource() {
  // Flushed first, because a process that ends inside res_init may never write out its buffered
  // output.
  std::fflush(stdout);
  foundation::res_init(nullptr, 0);
  std::printf("not reached\n");
}

}  // namespace

int main(int argc, char** argv) {
  foundation::popup_set_service_mode(true);
  // An unknown word prints nothing and still returns 0.
  if (argc != 2) return 2;
  if (std::strcmp(argv[1], "address") == 0) address();
  if (std::strcmp(argv[1], "client") == 0) client();
  if (std::strcmp(argv[1], "resource") == 0) resource();
  return 0;
}
