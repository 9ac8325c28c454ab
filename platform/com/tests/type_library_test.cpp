// Type library registration: the entries of a library and its interfaces, and two libraries that
// describe one interface, unregistered in either order.
#include "platform/com/type_library.h"

#include <gtest/gtest.h>

#include "com_test_support.h"

namespace {

using namespace platform::com;

class TypeLibraryTest : public com_test::RegistryTest {};

constexpr TypeLibraryInterface kShared[] = {{make_guid("7A000001-0000-4000-8000-00000000000A"), "IShared"}};
constexpr TypeLibraryInterface kOwn[] = {{make_guid("7A000002-0000-4000-8000-00000000000B"), "IOwn"},
                                         {make_guid("7A000001-0000-4000-8000-00000000000A"), "IShared"}};
constexpr TypeLibrary kFirst{make_guid("7A00000F-0000-4000-8000-000000000001"), 1, 0, 0x409, "first 1.0", kShared};
constexpr TypeLibrary kSecond{make_guid("7A00000F-0000-4000-8000-000000000002"), 1, 0, 0x409, "second 1.0", kOwn};

constexpr const char* kSharedKey = "Interface\\{7A000001-0000-4000-8000-00000000000A}";

TEST_F(TypeLibraryTest, RegistersTheLibraryAndItsInterfaces) {
  ASSERT_EQ(register_type_library(kFirst, "/opt/lib/first.so"), S_OK);
  const std::string version = "TypeLib\\{7A00000F-0000-4000-8000-000000000001}\\1.0";
  EXPECT_EQ(value_of(version), "first 1.0");
  EXPECT_EQ(value_of(version + "\\409\\win64"), "/opt/lib/first.so");
  EXPECT_EQ(value_of(version + "\\HELPDIR"), "/opt/lib");
  EXPECT_EQ(value_of(kSharedKey), "IShared");
  EXPECT_EQ(value_of(std::string(kSharedKey) + "\\TypeLib"), "{7A00000F-0000-4000-8000-000000000001}");
  EXPECT_EQ(value_of(std::string(kSharedKey) + "\\TypeLib", "Version"), "1.0");
  ASSERT_EQ(unregister_type_library(kFirst), S_OK);
  EXPECT_FALSE(key_exists("TypeLib\\{7A00000F-0000-4000-8000-000000000001}"));
  EXPECT_FALSE(key_exists(kSharedKey));
}

TEST_F(TypeLibraryTest, AnInterfaceStaysWithTheLibraryThatRegisteredItLast) {
  ASSERT_EQ(register_type_library(kFirst, "/opt/lib/first.so"), S_OK);
  ASSERT_EQ(register_type_library(kSecond, "/opt/lib/second.so"), S_OK);
  ASSERT_EQ(unregister_type_library(kFirst), S_OK);
  EXPECT_EQ(value_of(std::string(kSharedKey) + "\\TypeLib"), "{7A00000F-0000-4000-8000-000000000002}");
  ASSERT_EQ(unregister_type_library(kSecond), S_OK);
  EXPECT_FALSE(key_exists(kSharedKey));
  EXPECT_FALSE(key_exists("Interface\\{7A000002-0000-4000-8000-00000000000B}"));
  EXPECT_EQ(unregister_type_library(kSecond), S_OK) << "nothing left";
}

}  // namespace
