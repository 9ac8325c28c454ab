// 1Z tracking numbers: check digits, the shipper number, service codes, serials and the checks of
// numbers a client supplies.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <set>
#include <thread>

#include "foundation/server/server_log.h"
#include "memory_resources.h"
#include "rating_fixture.h"
#include "ups/rating/ups_check_digits.h"
#include "ups/rating/ups_tracking_number.h"

namespace {

using ups_test::MemoryResources;

// The second and third rows differ only in their last character, so one body is shown both with
// its right digit and with a wrong one.
TEST(TrackingCheckDigit, KnownNumbers) {
  struct Case {
    const char* number;
    bool valid;
  } cases[] = {
      {"1Z5915806855587736", true},
      {"1Z999AA10123456784", true},
      {"1Z999AA10123456785", false},
      {"1z999aa10123456784", true},  // letters count upper-cased
  };
  for (const Case& c : cases) {
    std::string number = c.number;
    // The function gets the whole 18-character number and its answer is compared with index 17,
    // the last character. For a row marked false the two must differ.
    EXPECT_EQ(ups::ups_tracking_check_digit(number) == number[17], c.valid) << number;
  }
}

TEST(TrackingCheckDigit, ElevenCharacterNumbers) {
  EXPECT_EQ(ups::ups_check_digit10("D1234567895"), '5');
  // The first ten characters match those of the line above, so an implementation that merely
  // echoed the last character would fail here.
  EXPECT_NE(ups::ups_check_digit10("D1234567894"), '4');
  // Everything after the letter is zero and the expected digit is '0', so this letter does not
  // shift the result.
  EXPECT_EQ(ups::ups_check_digit10("C0000000000"), '0');
}

// Algorithm::CheckDigits, written apart from this code, completes random bodies alike.
TEST(TrackingCheckDigit, AgreesWithPerlCheckDigits) {
  // The shell gives a nonzero status when perl or the module is absent, and the test is then
  // skipped rather than failed.
  if (system("perl -MAlgorithm::CheckDigits -e 1 2>/dev/null") != 0)
    GTEST_SKIP() << "libalgorithm-checkdigits-perl is not installed";
  // A fixed seed and a plain remainder give the same 300 bodies on every run and every standard
  // library, so a mismatch can be repeated.
  std::mt19937 random(20261231);
  const char alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::vector<std::string> bodies;
  for (int i = 0; i < 300; ++i) {
    std::string body = "1Z";
    // "1Z" and 15 characters make 17, which leaves index 17 for the check digit.
    for (int k = 0; k < 15; ++k) body += alphabet[random() % 36];
    bodies.push_back(body);
  }
  // mkstemp replaces the XXXXXX in place, so this must be a writable array; the finished name is
  // used again for the command and for unlink.
  char path[] = "/tmp/upscheckXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  FILE* out = fdopen(fd, "w");
  for (const std::string& body : bodies) fprintf(out, "%s\n", body.c_str());
  // Closing flushes the buffered lines and also closes fd, which fdopen took over. Without it perl
  // could read an incomplete file.
  fclose(out);
  // With -n perl runs the code once per line: it strips the newline and prints the body with its
  // check digit, so the output lines come in the order of bodies.
  std::string command = std::string("perl -MAlgorithm::CheckDigits -ne 'chomp; print CheckDigits(\"ups\")->complete($_), \"\\n\"' ") + path;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[64];
  size_t at = 0;
  // The bound on at keeps bodies[at] in range. Output that ends too early shows up in the count
  // compared after the loop.
  while (fgets(line, sizeof line, pipe) != nullptr && at < bodies.size()) {
    std::string completed(line, strcspn(line, "\n"));
    // The X only makes the string 18 characters long, so that index 17 exists when it is
    // overwritten.
    std::string number = bodies[at] + "X";
    number[17] = ups::ups_tracking_check_digit(number);
    EXPECT_EQ(number, completed);
    ++at;
  }
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_EQ(at, bodies.size());
  unlink(path);
}

// In the first case the result is characters 4 to 6 and 8 to 10 of the ten: "12 " and the X drop
// out and 999 joins AA1. The second text, also ten characters long, gives its first six, and a
// shorter text is returned without padding.
TEST(ShipperNumber, FromAccountText) {
  EXPECT_EQ(ups::ups_shipper_number("12 999XAA1"), "999AA1");
  EXPECT_EQ(ups::ups_shipper_number("ABCDEFGHIJ"), "ABCDEF");
  EXPECT_EQ(ups::ups_shipper_number("ABC"), "ABC");
}

TEST(TrackingServiceCode, ByServiceAndOptions) {
  // The flags come in the order aod, sig, calltag, satdel. For service 2, no flag gives 01, aod
  // gives 25, and aod with satdel gives 47. Service 14 gives 67 even with all four flags set, and
  // service 5 has no code, which is an empty string rather than an error.
  struct Case {
    int16_t service;
    bool aod, sig, calltag, satdel;
    const char* code;
  } cases[] = {
      {1, false, false, false, false, "03"}, {1, false, false, true, false, "51"}, {1, true, false, false, false, "43"},
      {1, true, true, false, false, "42"},   {2, false, false, false, false, "01"}, {2, false, false, false, true, "44"},
      {2, true, false, false, false, "25"},  {2, true, false, false, true, "47"},  {2, true, true, false, false, "24"},
      {2, true, true, false, true, "58"},    {3, false, false, false, false, "13"}, {3, true, true, false, false, "29"},
      {3, true, false, false, false, "30"},  {4, false, false, false, false, "02"}, {4, true, false, false, false, "36"},
      {4, true, true, false, false, "35"},   {8, false, false, false, false, "12"}, {8, true, false, false, false, "40"},
      {8, true, true, false, false, "39"},   {10, false, false, false, true, "68"}, {11, false, false, false, false, "66"},
      {13, false, false, false, true, "69"}, {12, false, false, false, false, "67"}, {14, true, true, true, true, "67"},
      {24, false, false, false, false, "15"}, {24, false, false, false, true, "41"}, {25, false, false, false, false, "07"},
      {25, true, false, false, false, "18"}, {25, true, true, false, false, "19"},  {5, false, false, false, false, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ups::ups_tracking_service_code(c.service, c.aod, c.sig, c.calltag, c.satdel), c.code) << c.service;
}

// The serial counter is not in the shipper record but in a control record, stored under the
// shipper's owned_resource. Tests store one with set_last before asking for a number and read it
// back through control().
struct TrackingSerials : ::testing::Test {
  MemoryResources resources;
  foundation::UpsShipperRecord shipper = ups_test::make_shipper(1);
  // Replaces the whole stored record, not just the serial. The page value 7 is a marker that lets
  // a test see whether other fields survive an update.
  void set_last(uint32_t last) {
    foundation::UpsControlRecord control{};
    control.last_serial = last;
    control.pld_page = 7;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&control);
    resources.items[shipper.head.owned_resource].assign(bytes, bytes + sizeof control);
  }
  // Returns a copy of the stored bytes as they are now, so it must be called again after each
  // update. The at() call throws when nothing was stored under the resource.
  foundation::UpsControlRecord control() {
    foundation::UpsControlRecord c{};
    std::memcpy(&c, resources.items.at(shipper.head.owned_resource).data(), sizeof c);
    return c;
  }
};

// With the range 100 to 200, a last serial of 199 still gives 200, the upper end being included,
// while 200 itself restarts at 100. Values outside the range, such as 250 or 5, also lead to 100.
TEST_F(TrackingSerials, NextSerialAndRestarts) {
  shipper.first_serial = 100;
  shipper.last_serial = 200;
  struct Case {
    uint32_t last;
    uint32_t next;
  } cases[] = {{150, 151}, {199, 200}, {200, 100}, {250, 100}, {5, 100}, {99, 100}, {0, 100}};
  for (const Case& c : cases) {
    set_last(c.last);
    uint32_t serial = 0;
    ASSERT_EQ(ups::ups_next_tracking_serial(resources, shipper, &serial), 0);
    EXPECT_EQ(serial, c.next) << c.last;
    // The serial handed out must also be the one stored, because the next call counts on from the
    // stored value.
    EXPECT_EQ(control().last_serial, c.next);
    EXPECT_EQ(control().pld_page, 7) << "the rest of the control record stays";
  }
}

// Numbers handed out again are worth a warning; the first number of a range is not.
TEST_F(TrackingSerials, RestartAfterTheRangeIsLogged) {
  shipper.first_serial = 100;
  shipper.last_serial = 200;
  std::vector<std::string> lines;
  // The lambda holds a reference to the local vector, while the log instance outlives this test,
  // so the display has to be switched off again with set_display(false, nullptr).
  foundation::ServerLog::instance().set_display(true, [&](const char* text, uint8_t) { lines.push_back(text); });
  uint32_t serial = 0;
  // A last serial of 0 leads to 100 just as 200 does below, but here nothing has been handed out
  // yet, so no line may appear.
  set_last(0);
  ASSERT_EQ(ups::ups_next_tracking_serial(resources, shipper, &serial), 0);
  EXPECT_TRUE(lines.empty());
  set_last(200);
  ASSERT_EQ(ups::ups_next_tracking_serial(resources, shipper, &serial), 0);
  foundation::ServerLog::instance().set_display(false, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  // The single line has to name the shipper and the serial at which numbering starts again.
  EXPECT_NE(lines[0].find("SHIPPER1"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("100"), std::string::npos) << lines[0];
}

TEST_F(TrackingSerials, UnsavedControlRecordGivesWriteFailure) {
  set_last(10);
  // set_last writes straight into the stored items; this flag is for the write that the call under
  // test makes.
  resources.fail_writes = true;
  uint32_t serial = 0;
  EXPECT_EQ(ups::ups_next_tracking_serial(resources, shipper, &serial), ups::kStatusWriteFailure);
  // The caller must not receive a serial that was not saved, since the next call would start from
  // the old value and hand it out again.
  EXPECT_EQ(serial, 0u);
}

TEST_F(TrackingSerials, MakesTheWorkedExample) {
  shipper.auto_tracking = 1;
  // The next serial is 2345678. Joined as 1Z, shipper number 999AA1, service code 01, the
  // seven-digit serial and check digit 4, it gives 1Z999AA10123456784.
  set_last(2345677);
  UpsPackageRecord package = ups_test::make_package(1, 2, 1000, "102");
  ASSERT_EQ(ups::ups_make_tracking_number(resources, shipper, package), 0);
  EXPECT_STREQ(package.tracknbr, "1Z999AA10123456784");
  EXPECT_EQ(ups::ups_format_tracking_number("999AA1", "01", 2345678), "1Z999AA10123456784");
}

// Status 0 does not imply a number: service 1 without auto tracking, and service 24 without pld,
// succeed and leave tracknbr empty. Services 10 and 13 give 262 without poa, and pld without auto
// tracking gives 221.
TEST_F(TrackingSerials, WhoGetsNumbers) {
  struct Case {
    int16_t service;
    bool autotrk, pld, poa;
    int16_t status;
    bool numbered;
  } cases[] = {
      {1, true, false, false, 0, true},     {1, false, false, false, 0, false},  {1, false, true, false, 221, false},
      {10, true, false, false, 262, false}, {13, true, true, false, 262, false}, {13, true, true, true, 0, true},
      {24, true, false, false, 0, false},   {24, true, true, false, 0, true},    {6, true, false, false, 38, false},
  };
  for (const Case& c : cases) {
    set_last(0);
    shipper.auto_tracking = c.autotrk ? 1 : 0;
    // The two switches are separate bits of zone_structure, so a row with both pld and poa stores
    // 0x0600.
    shipper.zone_structure = static_cast<uint16_t>((c.pld ? 0x0200 : 0) | (c.poa ? 0x0400 : 0));
    UpsPackageRecord package = ups_test::make_package(1, c.service, 1000, "102");
    EXPECT_EQ(ups::ups_make_tracking_number(resources, shipper, package), c.status) << c.service;
    EXPECT_EQ(package.tracknbr[0] != 0, c.numbered) << c.service;
  }
}

// Two threads asking at once never get one serial twice.
TEST_F(TrackingSerials, ConcurrentRequestsNeverShareASerial) {
  // Both threads use the same resources and shipper, so reading, raising and saving the serial
  // must act as one step. If two calls read the same last value, both would hand out the same
  // number.
  shipper.auto_tracking = 1;
  set_last(0);
  constexpr int kEach = 400;
  // Each thread appends to its own vector, so the test itself needs no lock.
  std::vector<std::string> numbers[2];
  auto take = [&](int which) {
    for (int i = 0; i < kEach; ++i) {
      UpsPackageRecord package = ups_test::make_package(1, 1, 1000, "002");
      if (ups::ups_make_tracking_number(resources, shipper, package) == 0) numbers[which].push_back(package.tracknbr);
    }
  };
  std::thread first(take, 0), second(take, 1);
  first.join();
  second.join();
  std::set<std::string> all(numbers[0].begin(), numbers[0].end());
  all.insert(numbers[1].begin(), numbers[1].end());
  // The first count shows that all 800 calls succeeded, the set then shows that no number occurs
  // twice, and the stored serial shows that no update was lost.
  EXPECT_EQ(numbers[0].size() + numbers[1].size(), 2u * kEach);
  EXPECT_EQ(all.size(), 2u * kEach);
  EXPECT_EQ(control().last_serial, 2u * kEach);
}

TEST(CheckTrackingNumber, SuppliedNumbers) {
  foundation::UpsShipperRecord shipper = ups_test::make_shipper(1);
  // Here satdel comes before calltag, the reverse of the service code table above. Status -1 is no
  // real status: it marks rows whose check digit the test fills in and which must then pass with
  // 0.
  struct Case {
    const char* number;
    int16_t service;
    bool aod, sig, satdel, calltag, groundsaver;
    int16_t status;
  } cases[] = {
      {"1234567", 1, false, false, false, false, true, 0},
      {"1234567", 1, false, false, false, false, false, 168},
      {"12345A7", 1, false, false, false, false, true, 169},
      {"D1234567895", 1, false, false, false, false, false, 168},
      {"61234567895", 1, false, false, false, false, false, 0},
      {"7123456789X", 1, false, false, false, false, false, 169},
      {"A123456789A", 3, false, false, false, false, false, 169},
      {"A1234567895", 3, false, false, false, false, false, 0},
      {"A1234567894", 3, false, false, false, false, false, 170},
      {"T1234567895", 8, false, false, false, false, false, 0},
      {"41234567895", 13, false, false, false, false, false, 0},
      {"31234567895", 1, false, false, false, false, false, 168},  // only for hundredweight
      {"1Z999AA10312345670", 1, false, false, false, false, false, -1},
      {"1Z999AA10323456784", 1, true, false, false, false, false, -1},
      {"1Z999AA14323456784", 1, false, false, false, false, false, 168},
      {"1Z999AA14323456784", 1, true, false, false, false, false, -1},
      {"1Z999AA15123456784", 1, false, false, false, true, false, -1},
      {"1Z999AA12523456784", 2, true, false, false, false, false, -1},
      {"1Z999AA15823456784", 2, true, true, true, false, false, -1},
      {"1Z999AA15823456784", 2, true, true, false, false, false, 168},
      {"2Z999AA10323456784", 1, false, false, false, false, false, 120},
      {"1Z888AA10323456784", 1, false, false, false, false, false, 171},
      {"123", 1, false, false, false, false, false, 167},
  };
  // An option code needs its option: 43 without aod gives 168. The plain code 03 is still accepted
  // when aod is set. Among the other rows, 167 is for a length that fits no form, 169 for a letter
  // where a digit belongs, 170 for a wrong check digit and 171 for another shipper's number.
  for (const Case& c : cases) {
    UpsPackageRecord package = ups_test::make_package(1, c.service, 1000, "002");
    package.aod = c.aod;
    package.aod_sig = c.sig;
    package.satdel = c.satdel;
    package.calltag = c.calltag;
    std::string number = c.number;
    // Index 17 exists only in the 18-character form, so a shorter number must not be marked -1.
    if (c.status == -1) number[17] = ups::ups_tracking_check_digit(number);  // a valid number of that form
    ups_test::set_text(package.tracknbr, number);
    EXPECT_EQ(ups::ups_check_tracking_number(shipper, package, c.groundsaver), c.status == -1 ? 0 : c.status)
        << number << " service " << c.service;
  }
  UpsPackageRecord wrong_digit = ups_test::make_package(1, 2, 1000, "102");
  ups_test::set_text(wrong_digit.tracknbr, "1Z999AA10123456785");
  EXPECT_EQ(ups::ups_check_tracking_number(shipper, wrong_digit, false), 170);
  ups_test::set_text(wrong_digit.tracknbr, "1Z999AA10123456784");
  EXPECT_EQ(ups::ups_check_tracking_number(shipper, wrong_digit, false), 0);
}

TEST(CheckTrackingNumber, HundredweightPrefixes) {
  foundation::UpsShipperRecord shipper = ups_test::make_shipper(1);
  // With this option set, prefix 3 passes for service 1; without it the table above expects 168
  // for the same prefix and service.
  shipper.options = 1;
  UpsPackageRecord package = ups_test::make_package(1, 1, 1000, "002");
  for (const char* body : {"3123456789", "7523456789", "6123456789", "7023456789"}) {
    // Each body has ten characters; the question mark holds index 10 until the check digit
    // replaces it.
    std::string number = std::string(body) + "?";
    number[10] = ups::ups_check_digit10(number);
    ups_test::set_text(package.tracknbr, number);
    EXPECT_EQ(ups::ups_check_tracking_number(shipper, package, false), 0) << number;
  }
}

}  // namespace
