// Raw print jobs: printers found by name in any case, a directory printer's jobs one file each,
// bytes written outside a document kept in a job of their own, and the spooler's codes.
#include "platform/print.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/registry.h"

namespace {

using namespace platform::print;

class Print : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/print_test_XXXXXX";
    root_ = mkdtemp(name);
    setenv("WINDIR", (root_ + "/windows").c_str(), 1);
    setenv("REGISTRY_DIR", (root_ + "/registry").c_str(), 1);
    setenv("PIPE_DIR", (root_ + "/pipes").c_str(), 1);
    const char* path = std::getenv("PATH");
    saved_path_ = path ? path : "";
    setenv("PATH", root_.c_str(), 1);  // no CUPS tools: only the configured printers exist
    platform::RegKey key;
    ASSERT_EQ(key.create(platform::HKEY_LOCAL_MACHINE, "Software\\Printers"), 0);
    ASSERT_EQ(key.set_string("Spool", "dir:" + root_), 0);
    ASSERT_EQ(key.set_string("Queue", "cups:labels"), 0);
  }
  void TearDown() override {
    setenv("PATH", saved_path_.c_str(), 1);
    std::system(("rm -rf '" + root_ + "'").c_str());
  }
  std::string read(const std::string& name) {
    std::ifstream in(root_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string root_;
  std::string saved_path_;
};

TEST_F(Print, EachJobIsAFileOfItsOwn) {
  Printer printer;
  uint32_t error = 0;
  ASSERT_TRUE(printer.open("SPOOL", &error));
  ASSERT_TRUE(printer.start_doc("first", &error));
  ASSERT_TRUE(printer.write("A\0B", 3, &error));
  ASSERT_TRUE(printer.end_doc(&error));
  ASSERT_TRUE(printer.write("loose", 5, &error));  // outside a document: a job of its own...
  printer.close();                                 // ...ended with the printer
  EXPECT_EQ(read("job-1"), std::string("A\0B", 3));
  EXPECT_EQ(read("job-2"), "loose");
}

TEST_F(Print, UnknownPrintersAndUnreachableQueues) {
  Printer printer;
  uint32_t error = 0;
  EXPECT_FALSE(printer.open("Nowhere", &error));
  EXPECT_EQ(error, 2u);
  ASSERT_TRUE(printer.open("queue", &error));
  ASSERT_TRUE(printer.start_doc("label", &error));
  ASSERT_TRUE(printer.write("^XA^XZ", 6, &error));
  EXPECT_FALSE(printer.end_doc(&error));  // lp cannot be run
  EXPECT_EQ(error, kPrinterOffline);
  EXPECT_EQ(printer_names().size(), 2u);
}

}  // namespace
