// Writes seed inputs for the open fuzzer: small keyed files in each access mode.
//   recfile_fuzz_seeds DIR
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "recfile/isam.h"

using namespace recfile;

static std::vector<uint8_t> slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  // mkdtemp overwrites the X's in place, so the template has to be a writable array rather than a
  // pointer to a literal.
  char work[] = "/tmp/recfile_seeds_XXXXXX";
  if (!mkdtemp(work)) return 1;
  setenv("BT_PROCDIR", work, 1);
  // The first key covers the four digits at offset 0, the second the six digits after them; the -1
  // entry ends the list, as no count is passed.
  const KeyDescEntry keys[] = {{0, 4, 1}, {4, 6, 0x80 | 0x40 | 5}, {-1, 0, 0}};
  int seed = 0;
  for (int records : {0, 3, 40}) {
    std::string base = std::string(work) + "/s" + std::to_string(records);
    if (isam_create(base.c_str(), 16, keys) != 0) return 1;
    IsamPtr file = isam_open(base.c_str(), kUpdate | kExclusive);
    uint8_t* r = isam_alloc_record(file.get(), 0);
    for (int i = 0; i < records; ++i) {
      // Record 3 becomes "0021000003......", 16 characters. The first key is unique over 40
      // records, while the second repeats every five.
      std::snprintf(reinterpret_cast<char*>(r), 17, "%04d%06d......", i * 7 % 1000, i % 5);
      isam_add(*file, r);
    }
    isam_free_record(r);
    // Closed before the files are read back, so the seeds hold their finished contents.
    isam_close(std::move(file));
    std::vector<uint8_t> dt = slurp(base + ".dt"), nx = slurp(base + ".nx");
    // As the open fuzzer decodes them: 0 is exclusive update, 1 shared update, 7 shared read-only
    // with record locks.
    for (uint8_t access : {0, 1, 7}) {
      std::vector<uint8_t> input = {access, static_cast<uint8_t>(dt.size()), static_cast<uint8_t>(dt.size() >> 8),
                                    static_cast<uint8_t>(dt.size() >> 16), static_cast<uint8_t>(dt.size() >> 24)};
      input.insert(input.end(), dt.begin(), dt.end());
      input.insert(input.end(), nx.begin(), nx.end());
      std::ofstream out(std::string(argv[1]) + "/seed" + std::to_string(seed++), std::ios::binary);
      out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
  }
  return 0;
}
