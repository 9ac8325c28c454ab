// The commerce suite stand-in (see CMakeLists.txt). Its record is the suite's own declaration,
// kept apart from the extension's.
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Value {
  std::int32_t type;
  std::int32_t flags;
  char* text;
  std::int32_t status;
  char message[256];
};
// Pins the layout for 8-byte pointers: two 4-byte integers, the pointer at 8, status at 16 and
// message directly after it at 20.
static_assert(offsetof(Value, text) == 8 && offsetof(Value, status) == 16 && offsetof(Value, message) == 20);

using Export = int(void*, void*, Value**, int, Value*);

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s LIBRARY EXPORT [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  void* library = dlopen(argv[1], RTLD_NOW);
  if (library == nullptr) {
    std::fprintf(stderr, "%s\n", dlerror());
    return 2;
  }
  auto call = reinterpret_cast<Export*>(dlsym(library, argv[2]));
  if (call == nullptr) return 3;
  // Sized once before the loop, because arguments keeps pointers into this vector and growing it
  // would leave them dangling.
  std::vector<Value> values(static_cast<std::size_t>(argc - 3));
  std::vector<Value*> arguments;
  for (int i = 3; i < argc; ++i) {
    Value& v = values[static_cast<std::size_t>(i - 3)];
    std::memset(&v, 0, sizeof v);
    v.type = 2;
    v.text = argv[i];
    arguments.push_back(&v);
  }
  Value result;
  std::memset(&result, 0, sizeof result);
  result.type = -7;  // untouched by a failure
  const int returned = call(nullptr, nullptr, arguments.data(), argc - 3, &result);
  // The outcome of the call goes to stdout; exit code 0 says just that the export was found and
  // called.
  std::printf("%d %d %d\n", returned, result.status, result.type);
  if (result.status == 0 && result.text != nullptr) {
    std::fwrite(result.text, 1, std::strlen(result.text), stdout);
    // Released with free, so the export must have allocated the text with malloc.
    std::free(result.text);
  } else {
    // The message may fill all 256 bytes without a NUL, hence strnlen.
    std::fwrite(result.message, 1, strnlen(result.message, sizeof result.message), stdout);
  }
  return 0;
}
