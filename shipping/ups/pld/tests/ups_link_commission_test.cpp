// Commissioning with the carrier (INIT), reading the shipper information back (READ), and the
// commissioning data file built from its template.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "pld_fixture.h"
#include "ups/pld/ups_link_cmsn_file.h"
#include "ups/pld/ups_link_library.h"
#include "ups/pld/ups_link_requests.h"

namespace {

using pld_test::TestList;

class Commission : public pld_test::PldFixture {
 protected:
  void SetUp() override {
    // The base must run first: path() and set_control() rely on the directory and resources it
    // creates.
    PldFixture::SetUp();
    setenv("ULINKTCP_LOG", path("calls.log").c_str(), 1);
    // Clears a failure that an earlier test may have left switched on.
    unsetenv("ULINKTCP_FAIL");
    ups::set_link_binding(std::make_unique<ups::LinkBinding>(pld_test::standin_path(true)));
    // Small templates with known parameters, so the tests can compare the expanded text exactly.
    pld_test::write_text(path("CMSN.TPL"), "CPU=|PROCESSOR|\r\nFLOPPY=|FLOPPY|\r\nACCT=|SHIPACCT| |SHIPCITY|\r\n");
    pld_test::write_text(path("ADDSHIP.TPL"), "NAME=|SHIPCOMPANY|\r\n");
    // The 17 is the page counter, which a test below expects to outlive commissioning.
    set_control({0, 17, 2, 40});
  }
  void TearDown() override {
    ups::set_link_binding(std::make_unique<ups::LinkBinding>("ULINKTCP"));
    unsetenv("ULINKTCP_LOG");
    unsetenv("ULINKTCP_SETTINGS");
    PldFixture::TearDown();
  }
  // The growing run number makes the variable's value different on each call, even for the same
  // text: cmsnStat=1 becomes cmsnStat=1;run=1, then cmsnStat=1;run=2.
  static void settings(const std::string& text) {
    static int run = 0;
    setenv("ULINKTCP_SETTINGS", (text + ";run=" + std::to_string(++run)).c_str(), 1);
  }
  std::string calls() const { return pld_test::read_text(path("calls.log")); }
  // Builds fresh lists for each call. The modem token is left out, not sent empty, when no modem
  // is given, because the two cases are tested apart.
  int16_t init(const char* modem = nullptr) {
    TestList request, reply;
    request.verb(5).add(220, int32_t{pld_test::kShipperId});
    if (modem != nullptr) request.add(436, modem);
    return ups::ups_init_request(request, reply, context_);
  }
  int16_t read() {
    TestList request, reply;
    request.verb(73).add(220, int32_t{pld_test::kShipperId});
    return ups::ups_read_request(request, reply, context_);
  }
};

TEST_F(Commission, CommissionedShipperGetsItsBooksFromTheConfigurationFile) {
  settings("cmsnStat=1;modemName=Modem X;mailboxID=MBOX77;book1=0001111;book2=0002222");
  ASSERT_EQ(init(), 0);
  const foundation::UpsShipperRecord s = shipper();
  // The leading zeros of 0001111 are dropped and the rest is read as decimal.
  EXPECT_EQ(s.pld_book1, 1111);
  EXPECT_EQ(s.pld_book2, 2222);
  EXPECT_STREQ(s.pld_mailbox, "MBOX77");
  // New books start over: no book is in use yet, and the page goes to -1.
  EXPECT_EQ(control().pld_book, 0u);
  EXPECT_EQ(control().pld_page, -1);
  EXPECT_EQ(control().pld_pages, 17u) << "the page counter goes on";
  EXPECT_NE(calls().find("UPScmsn 999AA1 CMSN.TMP\n"), std::string::npos) << calls();
  // The table was saved with the new books.
  foundation::ShipperTable stored;
  // Loads the table from the resources, since shipper() would show just the copy in memory.
  ASSERT_TRUE(foundation::shp_load_table(*resources_, pld_test::kShipperTableResource, &stored));
  foundation::UpsShipperRecord saved{};
  std::memcpy(&saved, stored.records.data(), sizeof saved);
  EXPECT_EQ(saved.pld_book2, 2222);
}

TEST_F(Commission, ShipperNotCommissionedSendsItsConfigurationAndWaits) {
  pld_test::LogCapture log;
  settings("cmsnStat=0;mailboxID=NEWBOX");
  EXPECT_EQ(init(), 342);
  EXPECT_TRUE(log.has("Use 'Download Shipper Info' in a few hours to check for the shipper info file")) << log.all();
  EXPECT_NE(calls().find("UPSsendMail 11 ADDSHIP.TMP PC_CONFIG_MSG NEWBOX 1 1 UPS_CONFIG\n"), std::string::npos)
      << calls();
  const std::string data = pld_test::read_text(path("ADDSHIP.TMP"));
  // The head is 74 bytes: the mailbox fills 24 bytes from offset 42, and eight digits of length
  // follow at 66.
  ASSERT_GE(data.size(), 74u);
  EXPECT_EQ(data.substr(0, 19), "0000AddShipper     ");
  EXPECT_EQ(data.substr(42, 24), "NEWBOX                  ");
  EXPECT_EQ(data.substr(74), "\r\nNAME=Kesmoor Test Co\r\n\x1a");
  char length[16];
  // The length counts what follows the head, line ends and closing 0x1A included. The body checked
  // above has 25 bytes, so the field holds 00000025.
  std::snprintf(length, sizeof length, "%08zu", data.size() - 74);
  EXPECT_EQ(data.substr(66, 8), length);
}

// Covers the order of choice: a modem given in the request wins, then one already set in the link,
// then the first of the link's list. With none of these the request fails with 342.
TEST_F(Commission, ModemChosenBeforeCommissioning) {
  struct Case {
    std::string settings;
    const char* supplied;
    int16_t status;
    std::string modem;  // the link's modemName afterwards ("" when not looked at)
    std::string logged;
  };
  const std::string books = ";book1=0000001;book2=0000002;cmsnStat=1";
  const Case cases[] = {
      {"modems=First,Second" + books, nullptr, 0, "First", "Modem set to 'First' before commissioning"},
      {"modemName=Kept;modems=First" + books, nullptr, 0, "Kept", ""},
      {"modems=First" + books, "Given", 0, "Given", ""},
      {books.substr(1), nullptr, 342, "", "Modem name has not been set prior to commissioning"},
  };
  for (const Case& c : cases) {
    // A new capture per case, so a line logged by an earlier case cannot satisfy this one.
    pld_test::LogCapture log;
    settings(c.settings);
    EXPECT_EQ(init(c.supplied), c.status) << c.settings;
    if (!c.logged.empty()) {
      EXPECT_TRUE(log.has(c.logged)) << log.all();
    }
    // The failing case leaves no modem name to look at.
    if (c.modem.empty()) continue;
    ups::LinkSetting entry{};
    std::snprintf(entry.name, sizeof entry.name, "modemName");
    // Asks the library itself for the setting, which shows that the choice reached the link and
    // not just the log.
    ASSERT_EQ(ups::link_binding().functions().ini_proc(nullptr, 1, &entry), 0);
    EXPECT_STREQ(entry.value, c.modem.c_str()) << c.settings;
  }
}

// Here the account in the mail matches the shipper's, so both books are taken over.
TEST_F(Commission, ReadTakesTheShipperInformationOfTheMail) {
  settings("cmsnStat=1;mailboxID=BOX;book1=0000300;book2=0000400;shipper=999AA1");
  ASSERT_EQ(read(), 0);
  EXPECT_EQ(shipper().pld_book1, 300);
  EXPECT_EQ(shipper().pld_book2, 400);
  EXPECT_NE(calls().find("UPSreadMail 12 \"\" 01 01 READMAIL 1\n"), std::string::npos) << calls();
}

TEST_F(Commission, RefusedShipperInformation) {
  struct Case {
    std::string settings;
    std::string logged;
  };
  // One case each for a mail of another account, a mail without its second book, and two messages
  // read at once.
  const Case cases[] = {
      {"shipper=111BB2;book1=1;book2=2", "Shipper information file is for account '111BB2', not '999AA1'"},
      {"shipper=999AA1;book1=0000001", "Unable to locate book numbers in configuration file"},
      {"shipper=999AA1;book1=1;book2=2;readCount=2", "UPSlink read mail error (2 messages)"},
  };
  for (const Case& c : cases) {
    pld_test::LogCapture log;
    // Removes the mail file of the case before, so that it cannot be taken for this case's answer.
    std::filesystem::remove(path("READMAIL.000"));
    settings("cmsnStat=1;" + c.settings);
    EXPECT_EQ(read(), 342) << c.settings;
    EXPECT_TRUE(log.has(c.logged)) << log.all();
    // 1234567 is the book from shipper_record(), so a refused mail must not have touched the
    // table.
    EXPECT_EQ(shipper().pld_book1, 1234567) << "the table keeps its books";
  }
}

TEST_F(Commission, ShipperWithoutPldOrLinkIsRefused) {
  settings("cmsnStat=1");
  setenv("ULINKTCP_FAIL", "UPSiniProc", 1);
  EXPECT_EQ(init(), 342);
  unsetenv("ULINKTCP_FAIL");
  foundation::UpsShipperRecord s = shipper();
  // Clears the PLD setting. The library works again by now, so 303 comes from the shipper alone.
  s.zone_structure = 0;
  set_shipper(s);
  EXPECT_EQ(init(), 303);
  EXPECT_EQ(read(), 303);
}

TEST_F(Commission, TemplateLinesWithTheirValues) {
  // Fixed values instead of the machine's own, so the expanded lines are the same everywhere.
  const ups::CmsnSystemValues system{"i586", 1000, 2000, "Win NT 6.1"};
  const foundation::UpsShipperRecord s = shipper();
  struct Case {
    std::string line, expanded;
  };
  // Besides plain values these cover parameters that touch each other, an empty address line, a
  // single bar that stays as it is, and a parameter behind 300 other characters.
  const Case cases[] = {
      {"FLOPPY=|FLOPPY|\r\n", "FLOPPY=1423\r\n"},
      {"|PROCESSOR||DISKSIZE|/|MEMSIZE|", "i5861000/2000"},
      {"OS |OSVER| v|PROGVER|", "OS Win NT 6.1 v3.1"},
      {"|SHIPACCT|,|SHIPCOUNTRY|,|SHIPCONTACT|,|SHIPPHONE|", "999AA1,USA,Pat Sender,9375550100"},
      {"|SHIPADDR1|;|SHIPADDR2|;|SHIPCITY|;|SHIPSTATE|;|SHIPPOSTAL|", "9 Dock Rd;;Dayton;OH;45402"},
      {"a lone | stays", "a lone | stays"},
      {std::string(300, 'x') + "|FLOPPY|", std::string(300, 'x') + "1423"},
  };
  for (const Case& c : cases) {
    std::string out, unknown;
    ASSERT_TRUE(ups::cmsn_expand_line(c.line, s, system, out, unknown)) << c.line;
    EXPECT_EQ(out, c.expanded);
  }
  std::string out, unknown;
  // An unknown parameter fails the line and hands back its name without the bars.
  EXPECT_FALSE(ups::cmsn_expand_line("x |NOSUCH| y", s, system, out, unknown));
  EXPECT_EQ(unknown, "NOSUCH");
  // Known names count from 1 and 0 means unknown; the lower-case name shows that case matters.
  EXPECT_EQ(ups::ups_cmsn_param_index("PROCESSOR"), 1);
  EXPECT_EQ(ups::ups_cmsn_param_index("SHIPSTATE"), 17);
  EXPECT_EQ(ups::ups_cmsn_param_index("processor"), 0);
}

TEST_F(Commission, DataFileHasItsHeadAndLength) {
  std::string name;
  // The true selects CMSN.TPL and its head of 23 bytes; false selects ADDSHIP.TPL.
  ASSERT_EQ(ups::ulink_build_cmsn_file(shipper(), true, name), 0);
  EXPECT_EQ(name, "CMSN.TMP");
  const std::string data = pld_test::read_text(path(name));
  EXPECT_EQ(data.substr(0, 15), "0000S999AA1    ");
  char length[16];
  // Offset 15 holds eight digits with the size of everything from byte 23 on.
  std::snprintf(length, sizeof length, "%08zu", data.size() - 23);
  EXPECT_EQ(data.substr(15, 8), length);
  // Searched for, not compared whole, because the processor line before it depends on the machine.
  EXPECT_NE(data.find("\r\nFLOPPY=1423\r\nACCT=999AA1 Dayton\r\n\x1a"), std::string::npos);
  EXPECT_EQ(data.back(), '\x1a');
}

TEST_F(Commission, DataFileFailures) {
  pld_test::LogCapture log;
  std::string name;
  // The bad parameter is on the second line, so a good line has been handled before the failure;
  // still no output file may remain.
  pld_test::write_text(path("CMSN.TPL"), "ok\r\n|WHATEVER|\r\n");
  EXPECT_EQ(ups::ulink_build_cmsn_file(shipper(), true, name), 3);
  EXPECT_TRUE(log.has("Unknown commissioning parameter 'WHATEVER'"));
  EXPECT_FALSE(std::filesystem::exists(path("CMSN.TMP")));
  // With the template gone the builder reports 45, a different status from the 3 for a bad
  // parameter.
  std::filesystem::remove(path("ADDSHIP.TPL"));
  EXPECT_EQ(ups::ulink_build_cmsn_file(shipper(), false, name), 45);
  EXPECT_TRUE(log.has("Can't open commissioning template file 'ADDSHIP.TPL'"));
}

// The machine's values against Python's own view of the same machine.
TEST_F(Commission, SystemValuesOfThisMachine) {
  const ups::CmsnSystemValues values = ups::cmsn_system_values();
  // The script prints disk, memory, system version and processor in this order, and the reads
  // below depend on it. Sizes are cut to whole kilobytes.
  FILE* pipe = popen(
      "python3 -c \"import os,platform; s=os.statvfs('.'); "
      "print(s.f_blocks*s.f_frsize//1024); "
      "print(os.sysconf('SC_PHYS_PAGES')*os.sysconf('SC_PAGE_SIZE')//1024); "
      "r=platform.release().split('.'); print('Win NT %d.%d' % (int(r[0]), int(r[1].split('-')[0]))); "
      "print('i586' if platform.machine()=='x86_64' else 'Unknown')\"",
      "r");
  ASSERT_NE(pipe, nullptr);
  char disk[64] = {}, memory[64] = {}, os_version[64] = {}, processor[64] = {};
  // Without python3 the shell still starts, so it is this first read that fails.
  ASSERT_NE(std::fgets(disk, sizeof disk, pipe), nullptr);
  ASSERT_NE(std::fgets(memory, sizeof memory, pipe), nullptr);
  ASSERT_NE(std::fgets(os_version, sizeof os_version, pipe), nullptr);
  ASSERT_NE(std::fgets(processor, sizeof processor, pipe), nullptr);
  pclose(pipe);
  // fgets keeps the line end, hence the added newline.
  EXPECT_EQ(std::to_string(values.disk_kb) + "\n", disk);
  EXPECT_EQ(std::to_string(values.memory_kb) + "\n", memory);
  EXPECT_EQ(values.os_version + "\n", os_version);
  EXPECT_EQ(values.processor + "\n", processor);
}

}  // namespace
