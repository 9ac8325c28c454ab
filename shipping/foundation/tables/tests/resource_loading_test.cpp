// The resource file at start-up (open, merge of the update, creation), zone-chart folders and
// loading, and the tables round-tripped through a resource file in the resource library's format.
#include "foundation/tables/resource_loading.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/tables/charge_table.h"
#include "foundation/tables/commitment_table.h"
#include "foundation/tables/origin_table.h"
#include "foundation/tables/resource_library.h"
#include "foundation/ipc/resource_stubs.h"
#include "foundation/tables/shipper_table.h"
#include "foundation/tables/zone_charts.h"
#include "log_capture.h"
#include "memory_resources.h"
#include "platform/registry.h"
#include "resource_file_fixture.h"
#include "scratch_files.h"
#include "token_list_fixture.h"

namespace foundation {
namespace {

// Runs the test inside a work directory of the scratch tree (the resource file and the chart
// folders are found from the current directory).
class InWorkDirectory : public testing::Test {
 protected:
  // The work directory lies one level below the scratch root, so the relative folders ../Zones and
  // ../ZoneCharts also fall inside the scratch tree. Failures are added with ADD_FAILURE because a
  // fatal assertion can't be used in a constructor or destructor.
  InWorkDirectory() {
    char cwd[PATH_MAX];
    saved_ = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/";
    mkdir(scratch_.path("work").c_str(), 0755);
    if (chdir(scratch_.path("work").c_str()) != 0) ADD_FAILURE() << "no work directory";
  }
  // The body runs before the members are destroyed, so the process has left the work directory by
  // the time scratch_ goes.
  ~InWorkDirectory() override {
    if (chdir(saved_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
  }
  std::string work(const std::string& name) const { return scratch_.path("work/" + name); }

  ScratchFiles scratch_;
  std::string saved_;
  LogCapture capture_;
  // A reference to the captured lines, so clearing log_ clears the capture itself. A line starts
  // with its level, as in "0:" or "4:".
  std::vector<std::string>& log_ = capture_.lines;
  FileResourceFiles files_;
};

using ResourceLoading = InWorkDirectory;

// Writes through FileResources, which saves the whole file at each record, so nothing is left to
// flush on return. An empty list leaves a file of zero bytes, and a repeated id keeps its last
// text.
void make_file(const std::string& path, std::initializer_list<std::pair<int16_t, std::string>> records) {
  auto file = FileResources::create(path);
  for (const auto& [id, text] : records) {
    file->write(id, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
}

// Ids 1000 and -2 lie in the ranges the callback names and keep their old text. Id 5 is replaced
// and id 7 is added.
TEST_F(ResourceLoading, MergesTheUpdateOutsideTheProtectedRangesAndDeletesIt) {
  make_file(work("PKGQUOTE.RSC"), {{1000, "shippers"}, {5, "old"}, {-2, "origins"}});
  make_file(work("PKGQUOTE.BI"), {{1000, "new shippers"}, {5, "new five"}, {7, "seven"}, {-2, "new origins"}});
  std::vector<int> kinds;
  std::unique_ptr<ResourceAccess> file;
  // Kind 1 comes before the merge, with the update open, and is the call that collects the
  // protected ranges. Kind 2 follows once the merge is done. Both ends of a range count, so {1000,
  // 1000} protects a single id.
  auto callback = [&](int kind, std::vector<ResourceIdRange>* ranges, ResourceAccess* opened, ResourceAccess* update) {
    kinds.push_back(kind);
    EXPECT_NE(opened, nullptr);
    if (kind == 1) {
      EXPECT_NE(update, nullptr);
      ranges->push_back({1000, 1000});
      ranges->push_back({-2, -2});
    }
  };
  ASSERT_EQ(res_load_resource_file("PKGQUOTE", files_, callback, &file, 0), 1);
  EXPECT_EQ(kinds, (std::vector<int>{1, 2}));
  // The protected ids leave no line in the log, only the two ids that were written.
  EXPECT_EQ(log_, (std::vector<std::string>{"0:", "0:Loading Resources...", "0:  Updating Resource ID #5...",
                                            "0:  Adding Resource ID #7..."}));
  EXPECT_FALSE(scratch_.read("work/PKGQUOTE.BI").size()) << "the update is deleted";
  EXPECT_NE(access(work("PKGQUOTE.BI").c_str(), F_OK), 0);
  // A fresh open reads from disk, which shows that the merge was saved and not just held in
  // memory.
  auto reopened = FileResources::open(work("PKGQUOTE.RSC"));
  auto text = [&](int16_t id) {
    auto bytes = reopened->read(id);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("-");
  };
  EXPECT_EQ(text(1000), "shippers");
  EXPECT_EQ(text(-2), "origins");
  EXPECT_EQ(text(5), "new five");
  EXPECT_EQ(text(7), "seven");
}

TEST_F(ResourceLoading, AnUpdateEntirelyInsideTheRangesChangesNothingButIsDeleted) {
  make_file(work("PKGQUOTE.RSC"), {{1000, "shippers"}});
  make_file(work("PKGQUOTE.BI"), {{1000, "other"}});
  std::unique_ptr<ResourceAccess> file;
  auto callback = [](int kind, std::vector<ResourceIdRange>* ranges, ResourceAccess*, ResourceAccess*) {
    if (kind == 1) ranges->push_back({900, 1100});
  };
  ASSERT_EQ(res_load_resource_file("PKGQUOTE", files_, callback, &file, 0), 1);
  EXPECT_NE(access(work("PKGQUOTE.BI").c_str(), F_OK), 0);
  // Just the blank line and the loading line: no resource was updated or added.
  EXPECT_EQ(log_.size(), 2u);
  auto bytes = file->read(1000);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "shippers");
}

// 70000 bytes don't fit the 16-bit size of an ordinary record, so the fixture stores a huge one
// and the log wording changes with it. The null callback means that no range is protected.
TEST_F(ResourceLoading, HugeResourcesAreNamedInTheLog) {
  make_file(work("PKGQUOTE.RSC"), {});
  make_file(work("PKGQUOTE.BI"), {{9, std::string(70000, 'z')}});
  std::unique_ptr<ResourceAccess> file;
  ASSERT_EQ(res_load_resource_file("PKGQUOTE", files_, nullptr, &file, 0), 1);
  EXPECT_EQ(log_.back(), "0:  Adding Huge Resource ID #9...");
  EXPECT_EQ(file->read(9)->size(), 70000u);
}

// With no resource file to merge into, the update takes its place: PKGQUOTE.RSC exists afterwards
// and PKGQUOTE.BI is gone.
TEST_F(ResourceLoading, AnUpdateAloneBecomesTheResourceFile) {
  make_file(work("PKGQUOTE.BI"), {{3, "three"}});
  std::unique_ptr<ResourceAccess> file;
  ASSERT_EQ(res_load_resource_file("PKGQUOTE", files_, nullptr, &file, 0), 1);
  EXPECT_EQ(log_.back(), "0:  Using new Resource File...");
  EXPECT_TRUE(file->exists(3));
  EXPECT_EQ(access(work("PKGQUOTE.RSC").c_str(), F_OK), 0);
  EXPECT_NE(access(work("PKGQUOTE.BI").c_str(), F_OK), 0);
}

// The last argument decides what happens when both files are absent: 0 gives result 0 and a null
// file, 1 creates an empty file.
TEST_F(ResourceLoading, NeitherFileCreatesOnlyWhenAsked) {
  std::unique_ptr<ResourceAccess> file;
  EXPECT_EQ(res_load_resource_file("PKGQUOTE", files_, nullptr, &file, 0), 0);
  EXPECT_EQ(file, nullptr);
  ASSERT_EQ(res_load_resource_file("PKGQUOTE", files_, nullptr, &file, 1), 1);
  EXPECT_EQ(log_.back(), "0:  Creating empty Resource File...");
  EXPECT_EQ(access(work("PKGQUOTE.RSC").c_str(), F_OK), 0);
}

TEST_F(ResourceLoading, AnUpdateThatCannotBeMergedIsKept) {
  make_file(work("PKGQUOTE.RSC"), {{1, "one"}});
  make_file(work("PKGQUOTE.BI"), {{2, "two"}});
  chmod(work("PKGQUOTE.BI").c_str(), 0644);
  std::string bytes = scratch_.read("work/PKGQUOTE.RSC");
  // The four bytes are a record head, id 5 and size 0x50, which promises 80 bytes where none
  // follow, so FileResources::open gives null. The explicit length 4 is needed because the literal
  // holds zero bytes.
  bytes += std::string("\x05\x00\x50\x00", 4);  // a record longer than the file
  scratch_.write("work/PKGQUOTE.RSC", bytes);
  std::unique_ptr<ResourceAccess> file;
  EXPECT_EQ(res_load_resource_file("PKGQUOTE", files_, nullptr, &file, 0), 0);
  EXPECT_EQ(access(work("PKGQUOTE.BI").c_str(), F_OK), 0) << "nothing of the update is lost";
}

// From 2000 the ids 2000 and 2001 are taken, which gives 2002; from 2003 the answer is 2004. At
// 32767, the largest 16-bit id, there is nothing higher to try and the result is empty instead of
// wrapping to a negative id.
TEST(NextFreeId, FirstIdWithoutAResource) {
  MemoryResources resources;
  resources.put(2000, "a");
  resources.put(2001, "b");
  resources.put(2003, "c");
  EXPECT_EQ(res_next_free_id(resources, 2000), 2002);
  EXPECT_EQ(res_next_free_id(resources, 2003), 2004);
  resources.put(32767, "z");
  EXPECT_EQ(res_next_free_id(resources, 32767), std::nullopt);
}

class ZoneCharts : public InWorkDirectory {
 protected:
  // A value from the caller's environment would come ahead of the folders that the tests make.
  ZoneCharts() { unsetenv("KESMOOR_ZONE_DIR"); }
  // The environment belongs to the whole process, so a variable left set would reach the next
  // test.
  ~ZoneCharts() override {
    unsetenv("KESMOOR_ZONE_DIR");
    unsetenv("KESMOOR_DRIVE_D");
  }
  void set_cd(const char* value) {
    platform::RegKey key;
    ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport"), 0);
    ASSERT_EQ(key.set_string("CD", value), 0);
  }
  std::string locate(const char* name, std::string* message) {
    // The path must start out empty: zone_locate_charts takes a path that already holds text as
    // found and leaves it alone.
    char path[512] = "";
    return zone_locate_charts(path, sizeof path, name, message) ? path : "none";
  }
};

// The first read finds no value but makes the key, which is why the open after it succeeds. Of
// "d:", "D:" and "1:" only "D:" yields a letter.
TEST_F(ZoneCharts, TheCdValueMustBeACapitalLetter) {
  EXPECT_EQ(reg_read_cd_drive(), 0) << "no value (the key is made)";
  platform::RegKey key;
  EXPECT_EQ(key.open(platform::HKEY_LOCAL_MACHINE, "Software\\Dravenport"), 0);
  set_cd("d:");
  EXPECT_EQ(reg_read_cd_drive(), 0) << "lower case is no drive letter";
  set_cd("D:");
  EXPECT_EQ(reg_read_cd_drive(), 'D');
  set_cd("1:");
  EXPECT_EQ(reg_read_cd_drive(), 0);
}

// The test adds one place at a time, from the last resort up. The configured root wins over the
// drive, and the drive over the folders beside the work directory.
TEST_F(ZoneCharts, FoldersAreSearchedInOrder) {
  std::string message;
  EXPECT_EQ(locate("UPS", &message), "none");
  EXPECT_EQ(message, "CD-ROM drive letter not found");

  set_cd("d:");
  mkdir(scratch_.path("Zones").c_str(), 0755);
  mkdir(scratch_.path("Zones/UPS").c_str(), 0755);
  EXPECT_EQ(locate("UPS", &message), "../Zones/UPS") << "\"d:\" is no drive letter: on to ..\\Zones";

  mkdir(scratch_.path("ZoneCharts").c_str(), 0755);
  mkdir(scratch_.path("ZoneCharts/DHL").c_str(), 0755);
  EXPECT_EQ(locate("DHL", &message), "../ZoneCharts/DHL");

  set_cd("D:");
  // A valid drive letter whose folder is absent gives another message than a missing letter, and
  // FEDX has no folder in the other places either.
  EXPECT_EQ(locate("FEDX", &message), "none");
  EXPECT_EQ(message, "Incorrect CD-ROM in drive D:");
  // This variable stands in for drive D:. UPS now exists both there and in ../Zones, so the result
  // shows which is searched first.
  setenv("KESMOOR_DRIVE_D", scratch_.path("cdrom").c_str(), 1);
  std::system(("mkdir -p '" + scratch_.path("cdrom/KESMOOR/ZONE/UPS") + "'").c_str());
  EXPECT_EQ(locate("UPS", &message), scratch_.path("cdrom/KESMOOR/ZONE/UPS")) << "the drive's folder first";

  setenv("KESMOOR_ZONE_DIR", scratch_.path("charts").c_str(), 1);
  std::system(("mkdir -p '" + scratch_.path("charts/UPS") + "'").c_str());
  EXPECT_EQ(locate("UPS", &message), scratch_.path("charts/UPS")) << "the configured root stands for the CD-ROM";
  // The configured root has no DHL folder, so the search goes on to the folders beside the work
  // directory.
  EXPECT_EQ(locate("DHL", &message), "../ZoneCharts/DHL");

  // UPS could be found here, but the text already in the buffer stays and the call still reports
  // success.
  char kept[64] = "kept";
  EXPECT_EQ(zone_locate_charts(kept, sizeof kept, "UPS", &message), 1);
  EXPECT_STREQ(kept, "kept");
}

TEST_F(ZoneCharts, LoadingStoresUniqueAndMasterCharts) {
  setenv("KESMOOR_ZONE_DIR", scratch_.path("charts").c_str(), 1);
  std::system(("mkdir -p '" + scratch_.path("charts/UPS") + "'").c_str());
  MemoryResources resources;
  Bytes info;
  // The service info is laid out field by field, so widths and order must match what
  // shp_load_service_info reads.
  info.i16(2).i16(2);
  for (auto [id, name] : {std::pair<int16_t, const char*>{1, "Ground"}, {2, "Next Day Air"}}) {
    info.i16(54).i16(id).text("S", 11).text(name, 31).i16(998).i16(0).i16(1).i16(0);
  }
  resources.put(kServiceInfoResource, info.get());
  ServiceInfo services;
  ASSERT_TRUE(shp_load_service_info(resources, &services));
  OriginTable origins;
  for (auto [id, name] : {std::pair<int16_t, const char*>{1, "Main Dock"}, {4, "Annex"}}) {
    Origin origin{};
    origin.head.id = id;
    std::strcpy(origin.head.name, name);
    // The fourth value has bit 0 set, which asks for a chart of its own; the next service has it
    // clear.
    origin.services.push_back(OriginService{1, {0, 0, 0}, 0, 1, {}});
    origin.services.push_back(OriginService{2, {0, 0, 0}, 0, 0, {}});  // shares the service's chart
    origins.origins.push_back(origin);
  }
  std::vector<int16_t> asked;
  // Stands in for the chart reader. It calls only origin 4 unique and returns the origin number as
  // the chart's single byte, so a stored chart tells which call it came from.
  auto reader = [&](int16_t origin, const uint8_t*, uint16_t, const std::string& folder, bool* unique,
                    std::vector<uint8_t>* chart, std::string*) -> int16_t {
    EXPECT_EQ(folder, scratch_.path("charts/UPS"));
    asked.push_back(origin);
    *unique = origin == 4;
    *chart = {static_cast<uint8_t>(origin)};
    return 0;
  };
  ASSERT_EQ(zone_load_chart(2, "UPS", 2000, resources, &origins, services, reader), 0);
  // Origin 1 turns out not to be unique, so the reader is asked again with origin 0 for the master
  // chart. Origin 4 is unique and needs no second call.
  EXPECT_EQ(asked, (std::vector<int16_t>{1, 0, 4}));
  EXPECT_EQ(log_, (std::vector<std::string>{
                      "0:", "0:Loading zone chart for Ground for Main Dock...Successful (using master chart)",
                      "0:Loading zone chart for Ground for Annex...Successful (using unique chart)"}));
  int16_t master = origins.origins[0].services[0].chart;
  int16_t unique = origins.origins[1].services[0].chart;
  // The stored byte is 0 and not 1: the chart kept is the one from the master call, not the first
  // answer for origin 1.
  EXPECT_EQ(*resources.read(master), (std::vector<uint8_t>{0}));
  EXPECT_EQ(*resources.read(unique), (std::vector<uint8_t>{4}));
  EXPECT_EQ(origins.origins[0].services[1].chart, 0) << "a service without bit 0 is left alone";
  OriginTable saved;
  ASSERT_TRUE(shp_load_origins(resources, &saved)) << "the origin table is saved";
  EXPECT_EQ(saved.origins[1].services[0].chart, unique);

  // Both services with bit 0 now have a chart, so carrier 9 finds nothing to load. The second
  // services still have chart 0, but their bit is clear.
  log_.clear();
  asked.clear();
  ASSERT_EQ(zone_load_chart(9, "UPS", 2000, resources, &origins, services, reader), 0);
  EXPECT_TRUE(asked.empty()) << "other carriers load only services without a chart";
}

// Both failures give 342, whether the folder is missing or the reader returns 2; only the logged
// message tells them apart. In the first call there is neither a configured root nor a drive
// letter, so the message is that of the folder search.
TEST_F(ZoneCharts, AChartThatCannotBeFoundOrReadGives342) {
  MemoryResources resources;
  ServiceInfo services;
  OriginTable origins;
  Origin origin{};
  origin.head.id = 1;
  std::strcpy(origin.head.name, "Dock");
  origin.services.push_back(OriginService{1, {0, 0, 0}, 0, 1, {}});
  origins.origins.push_back(origin);
  auto failing = [](int16_t, const uint8_t*, uint16_t, const std::string&, bool*, std::vector<uint8_t>*,
                    std::string* message) -> int16_t {
    *message = "Zone chart file damaged";
    return 2;
  };
  EXPECT_EQ(zone_load_chart(2, "UPS", 2000, resources, &origins, services, failing), 342);
  EXPECT_EQ(log_.back(), "4:CD-ROM drive letter not found");
  setenv("KESMOOR_ZONE_DIR", scratch_.path("charts").c_str(), 1);
  std::system(("mkdir -p '" + scratch_.path("charts/UPS") + "'").c_str());
  EXPECT_EQ(zone_load_chart(2, "UPS", 2000, resources, &origins, services, failing), 342);
  EXPECT_EQ(log_.back(), "4:Zone chart file damaged");
}

// The tables written into a resource file, read back by a fresh open, and the file's records
// listed by a reader written apart from this code: once in the file format alone, once through
// the resource library.
class ResourceFileRoundTrip : public InWorkDirectory {
 protected:
  // Fills the caller's shipper table as well as the file, so that check_tables can later compare
  // the stored bytes with the originals.
  static void write_tables(ResourceAccess& file, ShipperTable* shippers) {
    shippers->resource_id = 1000;
    // The records are kept as raw bytes, so this size has to agree with the struct copied in
    // below.
    shippers->record_size = sizeof(UpsShipperRecord);
    UpsShipperRecord record{};
    record.head.id = 3;
    record.head.in_use = 1;
    std::strcpy(record.head.company, "Acme Parcel");
    std::strcpy(record.account, "12 3456789");
    record.origin = 1;
    const auto* raw = reinterpret_cast<const uint8_t*>(&record);
    shippers->records.assign(raw, raw + sizeof record);
    ASSERT_TRUE(shp_save_table(file, *shippers));

    OriginTable origins;
    Origin origin{};
    origin.head.id = 1;
    std::strcpy(origin.head.name, "Main Dock");
    // The country as a little-endian number: 0x03E6 is 998, the value check_tables expects from
    // country().
    origin.head.address[2] = 0xE6, origin.head.address[3] = 0x03;
    // The third commitment id, 2002, is the id under which the zip table is stored below.
    origin.services.push_back(OriginService{1, {2000, 2001, 2002}, 150, 0, {}});
    origins.origins.push_back(origin);
    ASSERT_TRUE(shp_save_origins(file, origins));

    CommitmentEdit edit;
    ASSERT_EQ(cmt_begin(kCommitByZip, 1, &edit), 0);
    ASSERT_EQ(cmt_add_range(60601, 60699, 120, &edit), 0);
    ASSERT_EQ(cmt_store(file, 2002, edit), 0);

    Bytes charges;
    // A charge table of 107 bytes built by hand: 65 for the charge on this line and 42 for the
    // rest. The lookup in check_tables must find the amount 1000 in it.
    charges.i16(1).text("Saturday Delivery", 41).i16(1).i32(1000).zeros(4).i16(0).i16(0).i16(2).i16(0).i32(0);
    charges.i16(0).i32(0).zeros(30).i16(1).i16(1).i16(0);
    ASSERT_TRUE(file.write(8, charges.get()));
  }

  static void check_tables(ResourceAccess& file, const ShipperTable& shippers) {
    ShipperTable shippers_back;
    ASSERT_TRUE(shp_load_table(file, 1000, &shippers_back));
    EXPECT_EQ(shippers_back.records, shippers.records);
    EXPECT_EQ(shp_name_or_undefined(shippers_back.head(0)), "Acme Parcel");
    OriginTable origins_back;
    ASSERT_TRUE(shp_load_origins(file, &origins_back));
    ASSERT_EQ(origins_back.origins.size(), 1u);
    EXPECT_EQ(origins_back.origins[0].name(), "Main Dock");
    EXPECT_EQ(origins_back.origins[0].country(), 998);
    EXPECT_EQ(origins_back.origins[0].services[0].commitments[2], 2002);
    // Only the third table is set. The destination 606500000 is zip 60650 times 10000, which lies
    // within 60601 to 60699 and so gives 120.
    const int16_t tables[3] = {0, 0, 2002};
    EXPECT_EQ(cmt_lookup(file, tables, "", "", 606500000), 120);
    int32_t amount = 0;
    // The bytes read for id 8 are a temporary that lives until the end of this statement, long
    // enough for the lookup. The amount starts at 0, so 1000 can only come from the table.
    chg_lookup(file, *file.read(8), {}, 1, 1, 1, &amount);
    EXPECT_EQ(amount, 1000);
  }

  // The records of the file in the order they lie in it.
  std::string records_of(const std::string& path) const {
    std::string command = std::string("python3 '") + TEST_SOURCE_DIR +
                          "/shipping/foundation/tables/tests/resource_file_records.py' '" + path + "'";
    FILE* listing = popen(command.c_str(), "r");
    if (listing == nullptr) return "no listing";
    std::string records;
    char chunk[256];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, listing)) > 0;) records.append(chunk, n);
    // A nonzero exit of the listing script fails the test. EXPECT is used because ASSERT can't
    // return from a function that gives back a string.
    EXPECT_EQ(pclose(listing), 0);
    return records;
  }
};

// A listed line holds the id, the size of the data in bytes and the first four data bytes in
// hexadecimal, no longer inverted. The sizes depend on the table layouts, so a field added to a
// record changes them.
constexpr const char* kShipperRecords = "1000 430 00000000\n";  // six kept bytes, then the count 1
constexpr const char* kOriginRecords = "-2 304 00000100\n";    // spare, count 1, then the entry
constexpr const char* kChargeRecords = "8 107 01005361\n";     // charge 1 "Sa...", a service, the end
constexpr const char* kZipRecords = "2002 10 90fa1e24\n";      // 606010000 little-endian

TEST_F(ResourceFileRoundTrip, InTheFileFormat) {
  auto file = FileResources::create(work("PKGQUOTE.RSC"));
  ASSERT_NE(file, nullptr);
  ShipperTable shippers;
  write_tables(*file, &shippers);
  file.reset();
  auto reopened = FileResources::open(work("PKGQUOTE.RSC"));
  ASSERT_NE(reopened, nullptr);
  check_tables(*reopened, shippers);
  // The ids come out as -2, 8, 1000, 2002 although 1000 was written first, because FileResources
  // keeps its records in a map sorted by id. Comparing the whole text also shows that no further
  // record is in the file.
  EXPECT_EQ(records_of(work("PKGQUOTE.RSC")),
            std::string(kOriginRecords) + kChargeRecords + kShipperRecords + kZipRecords);
}

// A process of the resource library: an instance of its own in a namespace of the test's.
class LibraryInstance {
 public:
  // The process id in the name keeps test processes running at the same time out of each other's
  // instance. The variable is set before res_init so that it is in place when the library starts.
  LibraryInstance() {
    setenv("OBJECT_NAMESPACE", ("resource-tables-" + std::to_string(getpid())).c_str(), 1);
    res_init(nullptr, 0);
  }
  ~LibraryInstance() { res_shutdown(); }
  // A copy would call res_shutdown a second time for the same start.
  LibraryInstance(const LibraryInstance&) = delete;
  LibraryInstance& operator=(const LibraryInstance&) = delete;
};

TEST_F(ResourceFileRoundTrip, ANewResourceFileIsForTheGroupOnly) {
  LibraryInstance instance;
  LibraryResourceFiles files;
  // With the mask at 0 the mode of the new file is what the library itself asks for, not what the
  // environment trims it to. The old mask is put back right after the create.
  const mode_t old_mask = ::umask(0);
  auto file = files.create(work("PKGQUOTE.RSC"));
  ::umask(old_mask);
  ASSERT_NE(file, nullptr);
  struct stat st;
  ASSERT_EQ(::stat(work("PKGQUOTE.RSC").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST_F(ResourceFileRoundTrip, ThroughTheResourceLibrary) {
  // Declared outside the block because the comparison comes after the first instance has shut
  // down.
  ShipperTable shippers;
  {
    // Declared first and so destroyed last: the file is closed before res_shutdown runs.
    LibraryInstance instance;
    LibraryResourceFiles files;
    auto file = files.create(work("PKGQUOTE.RSC"));
    ASSERT_NE(file, nullptr);
    write_tables(*file, &shippers);
    std::vector<uint8_t> big(70000, 0x5A);
    // Starts with a resource of 4 bytes so that the write of 70000 bytes has to turn an existing
    // ordinary resource into a huge one.
    ASSERT_TRUE(file->write(8000, Bytes().i32(1).get()));
    ASSERT_TRUE(file->write(8000, big)) << "an ordinary resource that outgrows its form";
    EXPECT_TRUE(file->is_huge(8000));
    EXPECT_TRUE(file->remove(8000));
    // The second removal finds nothing and reports false.
    EXPECT_FALSE(file->remove(8000));
  }
  // A new instance after the first one has ended, so the tables have to come from the file.
  LibraryInstance later;
  auto reopened = LibraryResourceFile::open(work("PKGQUOTE.RSC"));
  ASSERT_NE(reopened, nullptr);
  check_tables(*reopened, shippers);
  EXPECT_FALSE(reopened->exists(8000));
  std::string records = records_of(work("PKGQUOTE.RSC"));
  // Each record is searched for on its own, so the test doesn't depend on the order in which the
  // library lays out its file.
  for (const char* record : {kShipperRecords, kOriginRecords, kChargeRecords, kZipRecords}) {
    EXPECT_NE(records.find(record), std::string::npos) << record << " in\n" << records;
  }
}

// The same merge with the library in place of the fixture. make_file still writes the inputs, so
// the library must also read files in the fixture's format.
TEST_F(ResourceLoading, MergesThroughTheResourceLibrary) {
  make_file(work("PKGQUOTE.RSC"), {{1000, "shippers"}, {5, "old"}});
  make_file(work("PKGQUOTE.BI"), {{1000, "new shippers"}, {5, "new five"}, {7, "seven"}});
  LibraryInstance instance;
  LibraryResourceFiles files;
  std::unique_ptr<ResourceAccess> file;
  auto callback = [](int kind, std::vector<ResourceIdRange>* ranges, ResourceAccess*, ResourceAccess* update) {
    if (kind != 1) return;
    EXPECT_TRUE(update->exists(7));
    ranges->push_back({1000, 1000});
  };
  ASSERT_EQ(res_load_resource_file("PKGQUOTE", files, callback, &file, 0), 1);
  EXPECT_NE(access(work("PKGQUOTE.BI").c_str(), F_OK), 0);
  auto text = [&](int16_t id) {
    auto bytes = file->read(id);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("-");
  };
  EXPECT_EQ(text(1000), "shippers");
  EXPECT_EQ(text(5), "new five");
  EXPECT_EQ(text(7), "seven");
  // Id 9 is in neither input, so the dash shows that the helper can tell a missing resource from a
  // stored one.
  EXPECT_EQ(text(9), "-");
}

}  // namespace
}  // namespace foundation
