// GUIDs: compile-time reading, the registry text form both ways, malformed texts refused.
#include "platform/com/guid.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::com;

// Checks GUIDs read at compile time by make_guid and at run time by guid_from_string and
// CLSIDFromString, and written by guid_to_string and StringFromGUID2. make_guid is given text
// without braces, while guid_from_string insists on them. Reading takes either case and writing
// gives upper case, so a round trip can change the text but not the value.
TEST(Guid, ReadsTextIntoItsFields) {
  constexpr GUID g = make_guid("20F2E702-55E7-11D1-8121-080009CCA146");
  static_assert(g.Data1 == 0x20F2E702 && g.Data2 == 0x55E7 && g.Data3 == 0x11D1);
  EXPECT_EQ(g.Data4[0], 0x81);
  EXPECT_EQ(g.Data4[7], 0x46);
  EXPECT_EQ(guid_to_string(g), "{20F2E702-55E7-11D1-8121-080009CCA146}");
}

TEST(Guid, TextRoundTripsInEitherCase) {
  GUID g{};
  ASSERT_TRUE(guid_from_string("{5a68ac61-9bdb-11d1-b9aa-0800099df276}", &g));
  EXPECT_EQ(g, make_guid("5A68AC61-9BDB-11D1-B9AA-0800099DF276"));
  EXPECT_EQ(guid_to_string(g), "{5A68AC61-9BDB-11D1-B9AA-0800099DF276}");
}

TEST(Guid, MalformedTextsAreRefusedAndLeaveTheTarget) {
  const GUID before = make_guid("20F2E702-55E7-11D1-8121-080009CCA146");
  for (const char* text : {"", "20F2E702-55E7-11D1-8121-080009CCA146", "{20F2E702-55E7-11D1-8121-080009CCA14}",
                           "{20F2E702-55E7-11D1-8121-080009CCA1466}", "{20F2E702+55E7-11D1-8121-080009CCA146}",
                           "{20F2E702-55E7-11D1-8121-080009CCA14G}", "(20F2E702-55E7-11D1-8121-080009CCA146)"}) {
    // g starts with a known value, so fields written before the fault was noticed would show up in
    // the comparison.
    GUID g = before;
    EXPECT_FALSE(guid_from_string(text, &g)) << text;
    EXPECT_EQ(g, before) << text;
  }
}

TEST(Guid, WideForms) {
  constexpr GUID g = make_guid("651B9CF6-F6F8-11D1-9CF7-080009CCA146");
  // 32 digits, 4 dashes and 2 braces make 38 characters, and the terminator makes 39. The returned
  // count includes the terminator, and a buffer of 38 gets 0.
  OLECHAR text[39];
  EXPECT_EQ(StringFromGUID2(g, text, 38), 0);
  ASSERT_EQ(StringFromGUID2(g, text, 39), 39);
  EXPECT_EQ(std::u16string(text), u"{651B9CF6-F6F8-11D1-9CF7-080009CCA146}");
  CLSID read{};
  EXPECT_EQ(CLSIDFromString(text, &read), S_OK);
  EXPECT_EQ(read, g);
  EXPECT_EQ(CLSIDFromString(u"QuorvantaTGX.Wallet", &read), CO_E_CLASSSTRING);
  EXPECT_EQ(CLSIDFromString(u"{651B9CF6-F6F8-11D1-9CF7-080009CCA14\u00e9}", &read), CO_E_CLASSSTRING);
}

TEST(Guid, HashSeparatesNeighbours) {
  GuidHash hash;
  // The two differ only in the last digit of Data1, 60 against 61.
  EXPECT_NE(hash(make_guid("5A68AC60-9BDB-11D1-B9AA-0800099DF276")),
            hash(make_guid("5A68AC61-9BDB-11D1-B9AA-0800099DF276")));
}

}  // namespace
