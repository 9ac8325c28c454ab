// The merchant stand-in's profile store from outside bytes: a store that loads is saved again
// (through a change that leaves it as it was), and that save loads too; saved once more it gives
// the same bytes, so that what the writer escapes the reader takes back, and the same profiles.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "merchant/stand_in.h"
#include "scratch_directory.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

const std::string& store_path() {
  static const std::string path = (fuzz::scratch_directory("merchant-store-fuzz") / "store.txt").string();
  return path;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Saves the store as it is: the first profile locked as it was.
void save_unchanged(merchant::MerchantStandIn& merchant) {
  const std::string first = merchant.profiles().begin()->first;
  merchant.LockProfile(first, merchant.IsProfileLocked(first));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = store_path();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::unique_ptr<merchant::MerchantStandIn> loaded;
  try {
    loaded = std::make_unique<merchant::MerchantStandIn>(path);
  } catch (const merchant::AutomationError&) {
    return 0;  // a damaged store is refused
  }
  check(!loaded->profiles().empty());
  save_unchanged(*loaded);
  const std::string saved = read_all(path);

  merchant::MerchantStandIn again(path);  // a store the writer made always loads
  check(again.profiles().size() == loaded->profiles().size());
  for (auto a = loaded->profiles().begin(), b = again.profiles().begin(); a != loaded->profiles().end(); ++a, ++b) {
    check(a->first == b->first && a->second.country == b->second.country &&
          a->second.language == b->second.language && a->second.locked == b->second.locked &&
          a->second.methods.size() == b->second.methods.size() && a->second.holidays == b->second.holidays &&
          a->second.non_shipping_days == b->second.non_shipping_days);
  }
  save_unchanged(again);
  check(read_all(path) == saved);
  return 0;
}
