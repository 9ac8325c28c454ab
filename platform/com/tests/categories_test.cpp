// Registering and finding a class's implemented categories in the registry stand-in.
#include "platform/com/categories.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/registry.h"
#include "platform/winerror.h"

namespace platform::com {
namespace {

// Runs the category functions against a registry kept in a temporary directory that lasts for one
// test. The constructor points WINDIR and REGISTRY_DIR there before the test body runs, and the
// destructor deletes the tree, so a registration made by one test is not seen by the next. One
// test checks the key path as plain text; the other takes a class from absent to registered and
// back, and its steps depend on that order.
class Categories : public ::testing::Test {
 protected:
  Categories() {
    // mkdtemp overwrites the six X's in place, so the template has to be a writable array and not
    // a pointer to a literal.
    char dir[] = "/tmp/com_test_XXXXXX";
    dir_ = mkdtemp(dir);
    setenv("WINDIR", dir_.c_str(), 1);
    setenv("REGISTRY_DIR", (dir_ + "/registry").c_str(), 1);
  }
  ~Categories() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  std::string dir_;
};

// The class is spelled without braces and the category with them, so one call with this pair
// covers both spellings.
constexpr const char* kClass = "CE0653B4-1990-11D1-98BF-00AA0017A6BA";
constexpr const char* kCategory = "{1B82D7B0-EF43-11d0-8F11-0EF47D000000}";

TEST_F(Categories, KeyPathWithBracesWhateverWasGiven) {
  EXPECT_EQ(implemented_category_key(kClass, kCategory),
            "CLSID\\{CE0653B4-1990-11D1-98BF-00AA0017A6BA}\\Implemented Categories\\"
            "{1B82D7B0-EF43-11d0-8F11-0EF47D000000}");
  EXPECT_EQ(implemented_category_key("{x}", "y"), "CLSID\\{x}\\Implemented Categories\\{y}");
}

TEST_F(Categories, RegisterFindUnregister) {
  EXPECT_FALSE(class_implements_category(kClass, kCategory));
  EXPECT_EQ(register_class_category(kClass, kCategory), win::ERROR_SUCCESS);
  EXPECT_TRUE(class_implements_category(std::string("{") + kClass + "}", kCategory));
  EXPECT_TRUE(class_implements_category(kClass, "1b82d7b0-ef43-11d0-8f11-0ef47d000000")) << "names match in any case";
  RegKey key;
  EXPECT_EQ(key.open(HKEY_LOCAL_MACHINE, std::string("Software\\Classes\\") + implemented_category_key(kClass, kCategory)),
            win::ERROR_SUCCESS)
      << "classes live below the machine's Software\\Classes";
  EXPECT_EQ(unregister_class_category(kClass, kCategory), win::ERROR_SUCCESS);
  EXPECT_FALSE(class_implements_category(kClass, kCategory));
  // A second removal is not silent: it reports the missing key.
  EXPECT_EQ(unregister_class_category(kClass, kCategory), win::ERROR_FILE_NOT_FOUND);
}

}  // namespace
}  // namespace platform::com
