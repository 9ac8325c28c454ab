// Writes EXPQUOTE's seed data into a directory: EXPQUOTE.RSC with every table the server needs.
//
//   expquote_seed DIR [--shipper ID:NAME[:FLAGS]]... [--omit RESOURCE_ID]... [--version N]
//
// The shippers are the ones the shipping server names in ENUM SHIPPER; without any, 1:ACME.
// FLAGS is the DHL flags word (1 airbill numbers from the range, 2 USA domestic label, 16
// dimensional rating, 32 test mode for transmission). --version stores another layout version.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "expquote/rating/dhl_seed_data.h"
#include "expquote/tables/dhl_server_state.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/tables/resource_library.h"

namespace {

// Returns 2 so that main can pass it on as the exit status; 1 stands for a seed that could not be
// written.
int usage() {
  std::fprintf(stderr, "usage: expquote_seed DIR [--shipper ID:NAME[:FLAGS]]... [--omit RESOURCE_ID]... [--version N]\n");
  return 2;
}

// Accepts a decimal number only if it fills the text to its end and lies within low to high, both
// included: "12x" and "" are refused. *value is written on success only, so a default set by the
// caller survives a refusal.
bool parse_number(const std::string& text, long low, long high, long* value) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it, so an older error would otherwise be
  // taken for this one.
  errno = 0;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || number < low || number > high) return false;
  *value = number;
  return true;
}

// Splits ID:NAME[:FLAGS]. In "2:GLOBEX:2" the colons are at 1 and 8, so the name is the 8 - 1 - 1
// = 6 characters from position 2. The flags are 0 when left out, and a further colon lands in the
// flags text and is refused as not a number.
bool parse_shipper(const std::string& text, dhl::SeedShipper* shipper) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  const size_t second = text.find(':', colon + 1);
  long id = 0, flags = 0;
  if (!parse_number(text.substr(0, colon), 1, 32767, &id)) return false;
  const std::string name = text.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1);
  if (name.empty() || name.size() > 24) return false;
  if (second != std::string::npos && !parse_number(text.substr(second + 1), 0, 0xffff, &flags)) return false;
  *shipper = {static_cast<int16_t>(id), name, static_cast<uint16_t>(flags)};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::filesystem::path directory = argv[1];
  std::vector<dhl::SeedShipper> shippers;
  std::vector<int16_t> omitted;
  long version = dhl::kLayoutVersion;
  for (int n = 2; n < argc; ++n) {
    const std::string option = argv[n];
    // Each option takes a value, so one at the end of the line without its value is a usage error.
    if (n + 1 >= argc) return usage();
    const std::string value = argv[++n];
    long number = 0;
    dhl::SeedShipper shipper{};
    // Parsing is part of each condition, so a known option with a bad value falls through to
    // usage() like an unknown one. The branch for --version is empty because parse_number has
    // already stored the number.
    if (option == "--shipper" && parse_shipper(value, &shipper)) {
      shippers.push_back(shipper);
    } else if (option == "--omit" && parse_number(value, -32768, 32767, &number)) {
      omitted.push_back(static_cast<int16_t>(number));
    } else if (option == "--version" && parse_number(value, 0, 32767, &version)) {
    } else {
      return usage();
    }
  }
  if (shippers.empty()) shippers.push_back({1, "ACME", 0});

  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) {
    std::fprintf(stderr, "expquote_seed: cannot make %s: %s\n", directory.c_str(), error.message().c_str());
    return 1;
  }
  const std::filesystem::path file = directory / "EXPQUOTE.RSC";
  // An earlier file goes first, so that the new seed does not mix with old resources. That there
  // is none is not an error.
  std::filesystem::remove(file, error);

  foundation::res_init(nullptr, 1);
  int result = 0;
  {
    // The inner block destroys resources and then files before res_shutdown runs. Errors inside it
    // set result and do not return, so the shutdown is reached on each path.
    foundation::LibraryResourceFiles files;
    std::unique_ptr<foundation::ResourceAccess> resources = files.create(file.string());
    if (resources == nullptr) {
      std::fprintf(stderr, "expquote_seed: cannot create %s\n", file.c_str());
      result = 1;
    } else if (int16_t status = dhl::dhl_seed_tables(*resources, shippers); status != 0) {
      std::fprintf(stderr, "expquote_seed: the seed data could not be written (%d)\n", status);
      result = 1;
    } else {
      // dhl_seed_tables runs first, and the layout resource is then overwritten only for another
      // version. It is two 16-bit values in the machine's own byte order, the version and a zero.
      const int16_t layout[2] = {static_cast<int16_t>(version), 0};
      const auto* bytes = reinterpret_cast<const uint8_t*>(layout);
      if (version != dhl::kLayoutVersion && !resources->write(dhl::kLayoutResource, {bytes, sizeof layout})) result = 1;
      // Removal comes last, so --omit can also take out the layout resource, even one just written
      // for --version.
      for (int16_t id : omitted) resources->remove(id);
    }
  }
  foundation::res_shutdown();
  return result;
}
