// The MaxiCode message each language writes, encoded by zint and read back by ZXingReader: a
// symbol the printer would draw from that message decodes to the structured carrier message
// (ZXing puts the primary message's postal code, country and class after the "[)>" header).
#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "label_fixture.h"
#include "formats/engine/label_primitives.h"
#include "maxicode_lists.h"

namespace labelengine {
namespace {

constexpr size_t kHeaderLength = 9;  // "[)>" RS "01" GS "96"

bool have_tool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null").c_str()) == 0; }

std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char chunk[4096];
  for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, got);
  pclose(pipe);
  return output;
}

// The bytes of ZXingReader's "Bytes:" line.
std::string decoded_bytes(const std::string& report) {
  size_t at = report.find("\nBytes:");
  if (at == std::string::npos) return "(no symbol found)";
  std::istringstream hex(report.substr(at + 7, report.find('\n', at + 1) - at - 7));
  std::string bytes;
  for (std::string pair; hex >> pair;) bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
  return bytes;
}

class MaxiCodeOracleTest : public LabelTest {
 protected:
  void SetUp() override {
    if (!have_tool("zint") || !have_tool("ZXingReader")) GTEST_SKIP() << "zint or ZXingReader missing";
    LabelTest::SetUp();
  }

  // Encodes the primary message (postal code, country, class) and the secondary message in the
  // given mode and reads the symbol back.
  std::string round_trip(const std::string& primary, const std::string& secondary, int mode) {
    write_file("secondary.bin", secondary);
    std::string png = dir_ + "/symbol.png";
    std::string encode = "zint -b MAXICODE --mode=" + std::to_string(mode) + " --primary='" + primary + "' -i '" +
                         dir_ + "/secondary.bin' -o '" + png + "' 2>&1";
    std::string complaint = run(encode);
    EXPECT_EQ(complaint, "") << encode;
    return decoded_bytes(run("ZXingReader '" + png + "'"));
  }

  // The message of a structured carrier message split the way the symbol holds it.
  std::string round_trip(const std::string& message) {
    std::string items[3];
    size_t at = kHeaderLength;
    for (std::string& item : items) {
      size_t end = message.find('\x1d', at);
      item = message.substr(at, end - at);
      at = end + 1;
    }
    int mode = items[0].size() == 9 && items[0].find_first_not_of("0123456789") == std::string::npos ? 2 : 3;
    return round_trip(items[0] + items[1] + items[2], message.substr(0, kHeaderLength) + message.substr(at), mode);
  }

  // The message as the job's language wrote it: from "[)>" to EOT.
  std::string written_message(uint16_t model, const std::string& list) {
    open(model);
    mark();
    EXPECT_EQ(lbl_barcode(job_, error_, 10, 265, 0, kMaxiCode, 0, 0, 100, 100, list.c_str()), 1);
    std::string text = since_mark();
    size_t start = text.find("[)>");
    size_t end = text.find('\x04', start);
    if (start == std::string::npos || end == std::string::npos) return text;
    return text.substr(start, end + 1 - start);
  }
};

TEST_F(MaxiCodeOracleTest, MessagesOfDplSbplAndExclDecodeAsWritten) {
  for (const std::string& list : {kUsList, kCanadianList}) {
    for (uint16_t model : {10023, 10024, 10025}) {
      std::string message = written_message(model, list);
      EXPECT_EQ(round_trip(message), message) << model;
    }
  }
}

// ZPL writes the primary message in the symbol's own order (class, country, postal code) and
// the secondary in hex escapes; decoded, the symbol holds the same message as the others.
TEST_F(MaxiCodeOracleTest, ZplFieldDecodesToTheSameMessage) {
  struct Case {
    const std::string* list;
    const char* command;
    size_t postal_length;
    int mode;
  } cases[] = {{&kUsList, "^BD^FH^FD", 9, 2}, {&kCanadianList, "^BD3^FH^FD", 6, 3}};
  for (const Case& c : cases) {
    std::string expected = written_message(10023, *c.list);
    open(10010);
    mark();
    lbl_barcode(job_, error_, 10, 265, 0, kMaxiCode, 0, 0, 100, 100, c.list->c_str());
    std::string text = since_mark();
    size_t start = text.find(c.command);
    ASSERT_NE(start, std::string::npos) << text;
    std::string field = text.substr(start + std::string(c.command).size());
    field = field.substr(0, field.find("^FS"));
    std::string data;
    for (size_t i = 0; i < field.size(); ++i) {
      if (field[i] == '_') {
        data.push_back(static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        data.push_back(field[i]);
      }
    }
    data = data.substr(0, data.find('\x04') + 1);  // the "!" after the message only pad the field
    std::string primary = data.substr(6, c.postal_length) + data.substr(3, 3) + data.substr(0, 3);
    EXPECT_EQ(round_trip(primary, data.substr(6 + c.postal_length), c.mode), expected);
  }
}

}  // namespace
}  // namespace labelengine
