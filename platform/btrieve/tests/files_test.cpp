// Create, Open, Close, Stat, Version and Stop, and the statuses that refuse them.
#include <fcntl.h>
#include <unistd.h>

#include "btrieve_fixture.h"
#include "platform/os.h"

namespace btrieve_test {
namespace {

using namespace btrieve;

std::vector<uint8_t> simple_spec() {
  return create_spec(100, 1024, 0, 2, {{1, 4, kKeyBinary}, {5, 8, kKeyDuplicates | kKeyModifiable}});
}

class Files : public EngineTest {};

TEST_F(Files, CreatedFileOpensAndStatsItsSpecification) {
  const std::string path = dir_.file("A.DAT");
  ASSERT_EQ(create_file(path, simple_spec()), kOk);
  PositionBlock block;
  ASSERT_EQ(open_file(block, path), kOk);
  std::string record(100, 'x');
  put_u32(record, 0, 7);
  ASSERT_EQ(insert(block, record), kOk);

  uint8_t stat[64] = {};
  uint32_t length = sizeof stat;
  char key[255];
  ASSERT_EQ(call(kOpStat, &block, stat, &length, key, 0), kOk);
  EXPECT_EQ(length, 48u);
  EXPECT_EQ(spec_get16(stat + file_spec::kRecordLength), 100);
  EXPECT_EQ(spec_get16(stat + file_spec::kPageSize), 1024);
  EXPECT_EQ(spec_get16(stat + file_spec::kKeyCount), 2);
  EXPECT_EQ(spec_get32(stat + file_spec::kRecordCount), 1u);
  EXPECT_EQ(spec_get16(stat + 16 + key_spec::kPosition), 1);
  EXPECT_EQ(spec_get16(stat + 16 + key_spec::kLength), 4);
  EXPECT_EQ(spec_get16(stat + 16 + key_spec::kFlags), kKeyBinary);
  EXPECT_EQ(spec_get16(stat + 32 + key_spec::kPosition), 5);
  EXPECT_EQ(spec_get16(stat + 32 + key_spec::kFlags), kKeyDuplicates | kKeyModifiable);
  EXPECT_EQ(stat[32 + key_spec::kKeyNumber], 1);
  EXPECT_EQ(close_file(block), kOk);
}

}  // namespace
}  // namespace btrieve_test
