// The copies of the ...ALIGNED exports, in this process and through the loaded library.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "adminlib/aligned_records.h"
#include "loaded_nexbase.h"
#include "nexus_data.h"

namespace adminlib {
namespace {

using namespace testing;
using taxdata::testing::set_text;

// Each field is given a different case: a NUL inside the text, no NUL at all, and a one-character
// flag whose value is itself NUL.
TEST(AlignedCopy, TextFieldsStopAtANulAndFlagsCopyUnchanged) {
  auto in = taxdata::testing::local_nexus("ACME", "05", '\0', "OAK", "HQ");
  in.company_id[2] = '\0';  // "AC", then NUL and "ME"
  in.state[1] = '\0';
  const taxdata::loclnexus out = aligned_copy(in);
  // The NUL at index 2 ends the copy, so the E at index 3 and the blanks behind it come out as
  // NULs: two characters and 18 NULs.
  EXPECT_EQ(std::string(out.company_id, 20), std::string("AC") + std::string(18, '\0'));
  EXPECT_EQ(std::string(out.state, 2), std::string("0\0", 2));
  EXPECT_EQ(out.level, '\0') << "a flag is copied as it is";
  EXPECT_EQ(std::string(out.name, 26), "OAK" + std::string(23, ' ')) << "no NUL: the whole width";
  EXPECT_EQ(std::string(out.business_location, 13), "HQ" + std::string(11, ' '));
}

TEST(AlignedCopy, EveryProfileFieldFromItsOwnPlace) {
  // Every byte different, then a NUL at the start of each address group's city.
  taxdata::merchant_profile in;
  auto* bytes = reinterpret_cast<unsigned char*>(&in);
  // The values run from 33 to 122 and repeat every 90 bytes, so neighbours differ and no byte is a
  // NUL or a blank that could end a field early.
  for (std::size_t i = 0; i < sizeof in; ++i) bytes[i] = static_cast<unsigned char>('!' + i % 90);
  for (taxdata::AddressGroup* g : {&in.ship_from, &in.order_origin, &in.order_acceptance}) g->city[0] = '\0';
  taxdata::merchant_profile out = aligned_copy(in);
  // This turns the input into the expected output, so it has to follow the copy: a city that
  // starts with a NUL comes out as 26 NULs.
  for (taxdata::AddressGroup* g : {&in.ship_from, &in.order_origin, &in.order_acceptance}) std::memset(g->city, 0, 26);
  EXPECT_EQ(bytes_of(out), bytes_of(in));
}

TEST(AlignedExports, AReadCopiesNothingBackAndAnAddStopsAtTheNul) {
  const Nexbase& nb = fresh_nexbase();
  platform::Module* m = loaded_module("NEXBASE.so");
  auto* add = bind<decltype(NIOASTNEXALIGNED)>(m, "NIOASTNEXALIGNED");
  auto* read_next = bind<decltype(NIORNEXSTNEXALIGNED)>(m, "NIORNEXSTNEXALIGNED");
  auto* remove = bind<decltype(NIODSTNEXALIGNED)>(m, "NIODSTNEXALIGNED");
  ASSERT_TRUE(add && read_next && remove);
  ASSERT_EQ(nb.open('t') & 0xFF, 1) << nb.error();

  char record[37];
  // The x bytes behind each NUL would show up in the stored record if the add copied past it. The
  // offsets follow the widths: 20 + 2 + 13 + 2 = 37.
  std::memset(record, 'x', sizeof record);  // an odd address, text ended by NULs
  std::memcpy(record, "ACME\0", 5);
  std::memcpy(record + 20, "05", 2);
  std::memcpy(record + 22, "HQ\0", 3);
  std::memcpy(record + 35, "01", 2);
  alignas(8) char unaligned[40];
  // The buffer is aligned to 8, so one byte further on is certain to be an odd address.
  std::memcpy(unaligned + 1, record, sizeof record);
  auto* at = reinterpret_cast<taxdata::stnexus*>(unaligned + 1);
  ASSERT_EQ(add(at), 1) << nb.error();

  auto stored = taxdata::testing::blank_record<taxdata::stnexus>();
  // No check below expects 7, so a later 0 or 1 was written by the library.
  std::uint8_t end = 7;
  ASSERT_EQ(nb.read_next_stnex(&stored, 1, 0, &end, 0), 1) << nb.error();
  EXPECT_EQ(std::string(stored.company_id, 20), "ACME" + std::string(16, '\0'));
  EXPECT_EQ(std::string(stored.business_location, 13), "HQ" + std::string(11, '\0'));

  auto search = taxdata::testing::blank_record<taxdata::stnexus>();
  const std::string before = bytes_of(search);
  // The result 1 and the end flag 0 say a record was found, yet the caller's blank record keeps
  // its bytes.
  EXPECT_EQ(read_next(&search, 1, 0, &end, 0), 1);
  EXPECT_EQ(end, 0);
  EXPECT_EQ(bytes_of(search), before);

  auto ignored = taxdata::testing::blank_record<taxdata::stnexus>();
  // The record passed in is blank and still the stored one is gone afterwards, so the delete does
  // not go by the content of its argument.
  EXPECT_EQ(remove(&ignored, 1, &end), 0) << "the last record: nothing follows";
  EXPECT_EQ(end, 1);
  EXPECT_EQ(bytes_of(ignored), before);
  EXPECT_EQ(nb.read_next_stnex(&stored, 1, 0, &end, 0), 0);
  EXPECT_EQ(end, 1) << "deleted";
}

}  // namespace
}  // namespace adminlib
