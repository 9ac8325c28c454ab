/*
 * Binds the NEXBASE library's functions by name at first use and hands out one shared table of
 * them. Callers get null while the library or one of its functions cannot be found, and must check
 * for it before each use.
 */
#include "reports/conversion_calls.h"

#include "platform/module.h"

namespace reports {
namespace {

constexpr std::size_t kErrorTextSize = 1024;  // the library fills 256 characters; room to spare

template <typename Function>
bool Bind(const platform::Module& module, const char* name, Function*& slot) {
  slot = module.function<Function>(name);
  return slot != nullptr;
}

struct Binding {
  platform::Module module;
  ConversionCalls calls{};
  bool bound = false;
};

}  // namespace

const ConversionCalls* BoundConversionCalls() {
  // The binding lives until the program ends, so the returned pointer stays valid. After a failure
  // bound is still false, and the next call tries again without reloading a module that is already
  // loaded.
  static Binding binding;
  if (binding.bound) return &binding.calls;
  if (!binding.module.loaded() && !binding.module.load("NEXBASE")) return nullptr;
  ConversionCalls& c = binding.calls;
  const platform::Module& m = binding.module;
  if (!Bind(m, "NIOOPEN", c.NIOOPEN) || !Bind(m, "NIOCLOSE", c.NIOCLOSE) || !Bind(m, "NIORNEXMERCH", c.NIORNEXMERCH) ||
      !Bind(m, "NEXBASE_IO_ERR", c.NEXBASE_IO_ERR) || !Bind(m, "PCCOPEN", c.PCCOPEN) ||
      !Bind(m, "PCCCLOSE", c.PCCCLOSE) || !Bind(m, "NIORPROD", c.NIORPROD) ||
      !Bind(m, "NIOAPRODALIGNED", c.NIOAPRODALIGNED) || !Bind(m, "NIOUPRODALIGNED", c.NIOUPRODALIGNED) ||
      !Bind(m, "NIODPRODALIGNED", c.NIODPRODALIGNED)) {
    return nullptr;
  }
  binding.bound = true;
  return &c;
}

std::string LastNexbaseError(const ConversionCalls& calls) {
  char text[kErrorTextSize] = {};
  calls.NEXBASE_IO_ERR(text);
  // The last byte is forced to zero so that the text ends inside the buffer.
  text[sizeof text - 1] = '\0';
  return text;
}

}  // namespace reports
