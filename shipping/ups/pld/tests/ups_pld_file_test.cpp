// PLD files written from close-out files, read back by a column checker written from the record
// layouts alone; write failures leave no file; the EDI request's names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "pld_fixture.h"
#include "platform/os.h"
#include "ups/pld/ups_pld_file.h"
#include "ups/pld/ups_pld_requests.h"

namespace {

using pld_test::package;
using pld_test::StoredPackage;

// Runs the column checker on the file: its summary lines, or a FAULT line.
std::vector<std::string> columns(const std::string& file) {
  // The single quotes are needed because PLD names contain a backtick, which the shell would
  // otherwise take as the start of a command.
  std::string command = std::string("python3 ") + TEST_SOURCE_DIR + "/shipping/ups/pld/tests/pld_columns.py '" + file + "'";
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {"FAULT: cannot run the checker"};
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  int status = pclose(pipe);
  // A checker that dies without its own FAULT line gets one here, so callers need to look only at
  // the last line.
  if (status != 0 && (lines.empty() || lines.back().rfind("FAULT", 0) != 0)) lines.push_back("FAULT: checker failed");
  return lines;
}

// Quantity is in thousandths: 2000 at a unit value of 1050 makes a line value of 2100. snprintf
// cuts a text that is too long for its field and still terminates it.
CommodityLineData line(const char* product, int32_t quantity, int32_t unit_value, int32_t unit_weight) {
  CommodityLineData l{};
  std::snprintf(l.product_id, sizeof l.product_id, "%s", product);
  std::snprintf(l.description, sizeof l.description, "%s", "Steel widgets, boxed");
  std::snprintf(l.unit_of_measure, sizeof l.unit_of_measure, "%s", "ea");
  l.quantity = quantity;
  l.unit_value = unit_value;
  l.unit_weight = unit_weight;
  l.country_of_manufacture = 998;
  return l;
}

// The numbers come back in the head records: 42 at the end of the H line, 1234567 and 5 in the B
// line.
constexpr ups::PldTagInfo kInfo{42, 1234567, 5, {0, 0}};

class PldFile : public pld_test::PldFixture {
 protected:
  // Applies the writer's own naming to the close-out name, so tests can look for the file even
  // when no path was returned.
  std::string pld_name(int sequence = 0) const {
    std::string name = close_out_name(sequence);
    name[6] = '`';
    name.replace(9, 3, "PLD");
    return path(name);
  }
};

TEST_F(PldFile, OneBundleOfThreeDomesticPackagesIsOneShipment) {
  StoredPackage first{package(1, 5), {line("WIDGET", 2000, 1050, 1500)}};
  StoredPackage second{package(2, 5), {line("BOLT", 500, 333, 200), line("NUT", 1000, 1, 1)}};
  StoredPackage third{package(3, 5), {}};
  std::string close_out = make_close_out({first, second, third}, &kInfo);
  std::string written;
  ASSERT_EQ(ups::pld_write_file(shipper(), close_out, &written), 0);
  EXPECT_EQ(written, pld_name());
  const std::string L = " 03 5 1000x800x600 0 124 15000 kind=3 pack=02 cod= ";
  // All three packages share bundle 5, so there is one D line, carried by the first package's
  // number. K lines are numbered through the whole shipment, and the third package, which has
  // none, still gets its L line. The value of BOLT is 500 thousandths of 333, or 166.5, written as
  // 167.
  EXPECT_EQ(columns(written), (std::vector<std::string>{
                                  "H BOX42 20260301 42",
                                  "A 999AA1 US 31-1234567",
                                  "B 1234567 5 1",
                                  "D 1Z999AA10000000001 PRE 3 371 lines=3 intl=  tpb=  to=Acme Supply|Atlanta|GA|30301|US",
                                  "K 1 WIDGET 2100 2 2 EA",
                                  "K 2 BOLT 167 1 1 EA",
                                  "K 3 NUT 1 1 1 EA",
                                  "L 1Z999AA10000000001" + L,
                                  "L 1Z999AA10000000002" + L,
                                  "L 1Z999AA10000000003" + L,
                              }));
}

TEST_F(PldFile, ShipmentsBreakAtEachBundleAndAtEveryDomesticPackageWithoutOne) {
  struct Case {
    std::vector<std::pair<int32_t, int16_t>> bundles_and_services;
    size_t shipments;
  };
  // In the first row the two unbundled packages count one each and bundle 9 counts once, which
  // makes 3.
  const Case cases[] = {
      {{{0, 1}, {0, 1}, {9, 1}, {9, 1}}, 3},  // each unbundled domestic package alone
      {{{3, 1}, {4, 1}, {3, 1}}, 2},  // read in bundle order, so bundle 3 is one shipment
      {{{0, 13}, {0, 13}}, 1},  // international packages without a bundle stay together
      {{{8, 2}, {8, 2}, {8, 2}}, 1},
  };
  for (const Case& c : cases) {
    std::vector<StoredPackage> stored;
    int32_t msn = 0;
    for (auto [bundle, service] : c.bundles_and_services) stored.push_back({package(++msn, bundle, service), {}});
    // Every row makes its close-out under the same name, so the previous one is removed first.
    std::filesystem::remove(path(close_out_name()));
    std::string written;
    ASSERT_EQ(ups::pld_write_file(shipper(), make_close_out(stored, &kInfo), &written), 0);
    std::vector<std::string> lines = columns(written);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back().rfind("FAULT", 0), std::string::npos) << lines.back();
    size_t shipments = 0;
    for (const std::string& l : lines) shipments += l.rfind("D ", 0) == 0;
    EXPECT_EQ(shipments, c.shipments) << "first bundle " << c.bundles_and_services.front().first;
    // The third line is the B record, whose stored count has to agree with the number of D records
    // found.
    EXPECT_EQ(lines[2], "B 1234567 5 " + std::to_string(c.shipments));
  }
}

TEST_F(PldFile, InternationalAndThirdPartyShipmentsGetTheirRecords) {
  StoredPackage p{package(1, 6, 13), {line("VALVE", 3000, 2000, 2500)}};
  p.record.tpb = 1;
  std::snprintf(p.record.rcpacct, sizeof p.record.rcpacct, "%s", "34 567XBB8");
  p.export_detail = true;
  p.detail.destination_country = 998;
  p.detail.sed_type = 1;
  p.detail.related = 1;
  std::snprintf(p.detail.package_description, sizeof p.detail.package_description, "%s", "Brass valves");
  std::string written;
  ASSERT_EQ(ups::pld_write_file(shipper(), make_close_out({p}, &kInfo), &written), 0);
  std::vector<std::string> lines = columns(written);
  // One line each for H, A, B, D, E, I, K and L. Checking the number first keeps the indexes below
  // within range.
  ASSERT_EQ(lines.size(), 8u) << lines.back();
  EXPECT_EQ(lines[3].substr(0, 33), "D 1Z999AA10000000001 TPB 1 124 li");
  EXPECT_EQ(lines[4], "E 6000 15000 US Brass valves");
  EXPECT_EQ(lines[5], "I 567BB8");
  EXPECT_EQ(lines[6], "K 1 VALVE 6000 3 3 EA");
  const std::string record = pld_test::read_text(written);
  // The head records take 142 characters and the D record 519, so the E record begins at 661. The
  // next two columns are not part of the checker's summary and are read from the raw file.
  const size_t e = 142 + 519;
  EXPECT_EQ(record.substr(e + 71, 1), "1");
  EXPECT_EQ(record.substr(e + 271, 1), "R");
}

TEST_F(PldFile, PaymentTextsByServiceAndPayer) {
  struct Case {
    int16_t service, paytype, tpb, consignee_billing;
    const char* payment;
  };
  // With pay type 1 the third-party flag decides: TPB when set, otherwise PRE for service 1 and
  // SDT for service 13. With pay type 2, consignee billing turns COL into CBS for service 1.
  const Case cases[] = {
      {1, 2, 0, 1, "CBS"}, {1, 2, 0, 0, "COL"}, {1, 1, 1, 0, "TPB"}, {1, 1, 0, 0, "PRE"},
      {13, 1, 1, 0, "TPB"}, {13, 1, 0, 0, "SDT"}, {13, 2, 0, 0, "COL"}, {13, 6, 0, 0, "PRE"},
  };
  for (const Case& c : cases) {
    StoredPackage p{package(1, 2, c.service), {}};
    p.record.paytype = c.paytype;
    p.record.tpb = c.tpb;
    p.record.consignee_billing = c.consignee_billing;
    std::filesystem::remove(path(close_out_name()));
    std::string written;
    ASSERT_EQ(ups::pld_write_file(shipper(), make_close_out({p}, &kInfo), &written), 0);
    // The D record starts right after the 142 head characters and has the payment text at offset
    // 37, so it is read at 179.
    EXPECT_EQ(pld_test::read_text(written).substr(142 + 37, 3), c.payment) << c.service << "/" << c.paytype;
  }
}

// Writes to PLD files stop after `allowed` calls: the next one writes a few bytes, then nothing.
struct ShortWrites {
  // The hooks are static functions without an object, so their settings must be static too. Each
  // test has to set them before installing a hook, because values stay from earlier use.
  static inline int allowed = 0;
  static inline bool pwrite_fails = false;
  // Linux shows the path behind a descriptor as a link under /proc/self/fd. readlink does not
  // terminate its result, so the returned length is used. Looking for ".PLD" anywhere in the path
  // also matches a temporary name with a further extension.
  static bool is_pld(int fd) {
    char link[64], target[4096] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    return n > 4 && std::string(target, static_cast<size_t>(n)).find(".PLD") != std::string::npos;
  }
  static ssize_t write(int fd, const void* buf, size_t n) {
    if (!is_pld(fd)) return ::write(fd, buf, n);
    // With allowed at 2, two writes pass and leave 0. The third fails this test and leaves -1, so
    // the next line writes at most 5 bytes. The fourth leaves -2 and returns 0, as if nothing more
    // would fit.
    if (allowed-- > 0) return ::write(fd, buf, n);
    if (allowed == -1) return ::write(fd, buf, n < 5 ? n : 5);
    return 0;
  }
  static ssize_t pwrite(int fd, const void* buf, size_t n, off_t offset) {
    if (is_pld(fd) && pwrite_fails) {
      errno = ENOSPC;
      return -1;
    }
    return ::pwrite(fd, buf, n, offset);
  }
};

TEST_F(PldFile, AnyFailedWriteGivesFileWriteFailureAndLeavesNoFile) {
  // Bundles 5 and 6 make two shipments, and the file takes eight writes in all: 3 + 3 + 2.
  // Allowing 0 to 7 therefore makes each of them the failing one in turn.
  std::vector<StoredPackage> stored{{package(1, 5), {line("A", 1000, 1, 1)}}, {package(2, 6), {}}};
  std::string close_out = make_close_out(stored, &kInfo);
  // The three head records, then *D, *K, *L of the first shipment, *D and *L of the second.
  for (int allowed : {0, 1, 2, 3, 4, 5, 6, 7}) {
    // The real functions come back at the end of this scope. Without that, the successful write
    // after these blocks would still go through the hook.
    platform::OsOverride restore;
    ShortWrites::allowed = allowed;
    ShortWrites::pwrite_fails = false;
    platform::os().write = ShortWrites::write;
    EXPECT_EQ(ups::pld_write_file(shipper(), close_out), 50) << "after " << allowed << " writes";
    EXPECT_FALSE(std::filesystem::exists(pld_name())) << "after " << allowed << " writes";
  }
  {
    platform::OsOverride restore;
    // All ordinary writes succeed here. Only the positioned write fails, the one that puts the
    // shipment count into the B record written earlier.
    ShortWrites::pwrite_fails = true;
    platform::os().pwrite = ShortWrites::pwrite;
    EXPECT_EQ(ups::pld_write_file(shipper(), close_out), 50) << "the shipment count";
    EXPECT_FALSE(std::filesystem::exists(pld_name()));
  }
  ShortWrites::pwrite_fails = false;
  ASSERT_EQ(ups::pld_write_file(shipper(), close_out), 0);
  EXPECT_EQ(columns(pld_name())[2], "B 1234567 5 2");
  // A rewrite that fails keeps the file that was there.
  const std::string good = pld_test::read_text(pld_name());
  {
    platform::OsOverride restore;
    // Four writes pass, so the failure comes in the middle of the new contents while a finished
    // file already has the final name.
    ShortWrites::allowed = 4;
    platform::os().write = ShortWrites::write;
    EXPECT_EQ(ups::pld_write_file(shipper(), close_out), 50);
  }
  EXPECT_EQ(pld_test::read_text(pld_name()), good);
  // The contents are built in a .part file that takes the final name only when complete, so a
  // failed run must remove it.
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST_F(PldFile, TheFinishedFileIsSyncedIntoItsDirectory) {
  std::string close_out = make_close_out({{package(1, 5), {}}}, &kInfo);
  // Created after the close-out file, so that only the PLD writer's own steps are recorded.
  pld_test::RenameSteps renames;
  std::string written;
  ASSERT_EQ(ups::pld_write_file(shipper(), close_out, &written), 0);
  const std::filesystem::path pld(written);
  EXPECT_EQ(renames.steps(),
            (std::vector<std::string>{"rename " + pld.filename().string(), renames.sync_of(pld.parent_path())}));
}

TEST_F(PldFile, EdiTakesOnlyCloseOutNamesOfTheTransactionsDirectory) {
  std::string close_out = make_close_out({{package(1, 5), {}}}, &kInfo);
  const std::string name = close_out_name();
  std::string pld = name;
  pld[6] = '`';
  pld.replace(9, 3, "PLD");
  struct Case {
    std::string id;
    int16_t status;
  };
  // The bare name and the same name under the transactions directory are the two accepted forms. A
  // wrong path, a PLD name and a close-out that does not exist share status 2.
  const Case cases[] = {
      {"", 2},
      {"/etc/passwd", 2},
      {"../" + name, 2},
      {"/tmp/" + name, 2},
      {pld, 2},
      {name.substr(0, 7) + "#.SHP", 2},  // the next sequence's name, not there
      {name, 0},
      {dir_ + "/" + name, 0},
  };
  for (const Case& c : cases) {
    pld_test::TestList request, reply;
    request.verb(410).add(220, int32_t{pld_test::kShipperId}).add(118, c.id);
    EXPECT_EQ(ups::ups_edi_request(request, reply, context_), c.status) << c.id;
  }
  pld_test::TestList without, reply;
  without.verb(410).add(220, int32_t{pld_test::kShipperId});
  // A request without the ID token is treated like one with an empty text.
  EXPECT_EQ(ups::ups_edi_request(without, reply, context_), 2);
  EXPECT_TRUE(std::filesystem::exists(pld_name()));
}

TEST_F(PldFile, NoPldFileForAShipperWithoutPld) {
  foundation::UpsShipperRecord s = shipper();
  s.zone_structure = 0;
  set_shipper(s);
  make_close_out({{package(1, 5), {}}}, &kInfo);
  pld_test::TestList request, reply;
  request.verb(410).add(220, int32_t{pld_test::kShipperId}).add(118, close_out_name());
  // Nothing to write is a success here, whereas TRANSMIT answers 303 for such a shipper.
  EXPECT_EQ(ups::ups_edi_request(request, reply, context_), 0);
  EXPECT_FALSE(std::filesystem::exists(pld_name()));
}

TEST_F(PldFile, CloseOutWithoutPldInformationIsRefused) {
  std::string close_out = make_close_out({{package(1, 5), {}}}, nullptr);
  // The file is refused for its missing information, and the check below makes sure that no partly
  // written PLD file remains.
  EXPECT_EQ(ups::pld_write_file(shipper(), close_out), 2);
  EXPECT_FALSE(std::filesystem::exists(pld_name()));
}

}  // namespace
