// The zip data set the engine tests share, and a scratch environment that names it in QLTZIP.INI.
//
// States 06 CA, 34 NJ, 36 NY, 52 CN; NY holds ZIPs 10000 to 14999 and the exception 06390, ZIP
// 07001 is valid in CA and NJ only. The zip master has three records for ZIP 10001 (two in county
// 061 NEW YORK, one in 047 KINGS), MANHATTAN over 10001 to 10003 in 061 and 10004 in 047,
// BROOKLYN twice at 11201, BUFFALO in 029 ERIE, FISHERS ISLAND in a county the county file lacks,
// and the hash-totals record.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "zip/engine/qltzip.h"
#include "zip/io/testing/zip_fixture.h"

namespace zipengine::testing {

namespace fs = std::filesystem;

inline zipio::testing::ZipFixture sample_data_set() {
  zipio::testing::ZipFixture f;
  f.state("06CACALIFORNIA").state("34NJNEW JERSEY").state("36NYNEW YORK").state("52CNCANADA");
  f.range("361000014999").range("340700008999").range("060700107001");
  f.exception("06390XY36");
  f.zip("36 10001 01 061 NEW YORK").zip("36 10001 02 061 MANHATTAN").zip("36 10001 03 047 NEW YORK");
  f.zip("36 10002 01 061 MANHATTAN").zip("36 10003 01 061 MANHATTAN").zip("36 10004 01 047 MANHATTAN");
  f.zip("36 11201 01 047 BROOKLYN").zip("36 11201 02 047 BROOKLYN").zip("36 14201 01 029 BUFFALO");
  f.zip("36 06390 01 103 FISHERS ISLAND").zip("36 00000 00 000 999999").zip("06 90001 01 037 LOS ANGELES");
  f.county("36 061 NEW YORK").county("36 047 KINGS").county("36 029 ERIE").county("06 037 LOS ANGELES");
  return f;
}

// A request record from its texts, blank-padded.
inline ZipSearchRec search(std::string_view state, std::string_view zip, std::string_view city = "",
                           std::string_view zip_ext = "") {
  ZipSearchRec r;
  std::memset(&r, ' ', sizeof r);
  std::memcpy(r.state, state.data(), std::min<std::size_t>(state.size(), 2));
  std::memcpy(r.zip, zip.data(), std::min<std::size_t>(zip.size(), 5));
  std::memcpy(r.zip_ext, zip_ext.data(), std::min<std::size_t>(zip_ext.size(), 4));
  std::memcpy(r.city, city.data(), std::min<std::size_t>(city.size(), 26));
  return r;
}

// An entry as "state zip range geo plus4-low plus4-high city county name flag", each field and the
// whole without trailing blanks, a NUL shown as "~".
std::string describe(const Zip020Entry& e);

// Scratch directories set as WINDIR, REGISTRY_DIR, PIPE_DIR and BT_PROCDIR, with ZIPIN and ZIPOUT
// below them in QLTZIP.INI.
class ScratchDirectories {
 public:
  ScratchDirectories();
  ~ScratchDirectories();
  void write_ini(const std::string& extra = "");
  std::string in;
  std::string out;
  fs::path root;
};

}  // namespace zipengine::testing
