// QLTZIP.so bound by name: ZIPOPEN, ZIPGENALIGNED, ZIPCLOSE and POSTIVA_IO_ERR.
#include <cstring>

#include "nexus/zip_engine.h"
#include "platform/module.h"

namespace nexus {
namespace {

// The four entry points, null until LibraryEngine::Bound has looked them up. Open, Lookup, Close
// and LastError call through them unchecked, so Bound must have returned true first.
struct Calls {
  uint8_t (*ZIPOPEN)(int32_t function_code);
  uint8_t (*ZIPGENALIGNED)(const ZipSearchRec* request, int32_t* completion_code, char* answer);
  uint8_t (*ZIPCLOSE)();
  char* (*POSTIVA_IO_ERR)(char* text);
};

// Function is deduced from the slot, so the signature declared in Calls is the one the symbol gets
// called with; nothing compares it with the library.
template <typename Function>
bool Bind(const platform::Module& module, const char* name, Function*& slot) {
  slot = module.function<Function>(name);
  return slot != nullptr;
}

class LibraryEngine : public ZipEngine {
 public:
  // Only success is remembered: after a failure the next call tries again, without loading a
  // module that is already loaded. A null why means that no reason is wanted.
  bool Bound(std::string* why) override {
    if (bound_) return true;
    if (!module_.loaded() && !module_.load("QLTZIP")) {
      if (why) *why = "53  File not found";
      return false;
    }
    // The first missing name ends the chain and leaves the later slots null.
    if (!Bind(module_, "ZIPOPEN", calls_.ZIPOPEN) || !Bind(module_, "ZIPGENALIGNED", calls_.ZIPGENALIGNED) ||
        !Bind(module_, "ZIPCLOSE", calls_.ZIPCLOSE) || !Bind(module_, "POSTIVA_IO_ERR", calls_.POSTIVA_IO_ERR)) {
      if (why) *why = "453  Specified DLL function not found";
      return false;
    }
    bound_ = true;
    return true;
  }

  uint8_t Open(int32_t function_code) override { return calls_.ZIPOPEN(function_code); }

  void Lookup(const ZipSearchRec& request, int32_t& completion_code, ZipAnswer& answer) override {
    calls_.ZIPGENALIGNED(&request, &completion_code, answer.data());
  }

  void Close() override { calls_.ZIPCLOSE(); }

  std::string LastError() override {
    // The engine writes at most 255 characters and a NUL.
    char text[256];
    std::memset(text, 0, sizeof text);
    calls_.POSTIVA_IO_ERR(text);
    text[sizeof text - 1] = '\0';
    return text;
  }

 private:
  platform::Module module_;
  Calls calls_{};
  bool bound_ = false;
};

}  // namespace

std::unique_ptr<ZipEngine> LibraryZipEngine() { return std::make_unique<LibraryEngine>(); }

}  // namespace nexus
