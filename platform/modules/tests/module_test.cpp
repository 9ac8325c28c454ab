// Module loading by the system's names, binding by name and ordinal, counted references, and the
// resources a module carries. The fixture modules come from tests/fixtures/.
#include "platform/module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../src/module_search.h"

namespace {

using platform::Module;

bool still_loaded(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(ModuleNames, WindowsNamesMapToSharedObjects) {
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"KMRTOKEN", "KMRTOKEN.so"}, {"KMRTOKEN.DLL", "KMRTOKEN.so"}, {"kmrtoken.dll", "kmrtoken.so"},
      {"DENSEMRK.FMT", "DENSEMRK.FMT"}, {"libm.so.6", "libm.so.6"}, {"X.so", "X.so"},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::module_search::file_name_for(c.name), c.file) << c.name;
}

TEST(ModuleLoad, FindsTheModuleInTheProgramDirectoryWhateverTheCase) {
  for (const char* name : {"FIXTMOD", "FIXTMOD.DLL", "fixtmod.dll", "FixtMod"}) {
    Module module;
    ASSERT_TRUE(module.load(name)) << name << ": " << platform::module_error();
    EXPECT_EQ(module.path(), platform::program_directory() + "/FIXTMOD.so");
  }
}

TEST(ModuleLoad, OtherSuffixesLoadAsNamed) {
  Module module;
  ASSERT_TRUE(module.load("fixtfmt.fmt")) << platform::module_error();
  EXPECT_EQ(module.path(), platform::program_directory() + "/FIXTFMT.FMT");
  auto entry = module.function<int()>("format_entry");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(), 42);
}

TEST(ModuleLoad, PathsAndTheNormalSearch) {
  // Built outside the program's directory, so only its path finds it.
  std::string path = platform::program_directory() + "/../fixtures/FIXTPATH.so";
  EXPECT_FALSE(Module().load("FIXTPATH"));
  Module by_path;
  ASSERT_TRUE(by_path.load(path)) << platform::module_error();
  EXPECT_NE(by_path.symbol("format_entry"), nullptr);

  Module system_library;
  ASSERT_TRUE(system_library.load("libm.so.6")) << platform::module_error();
  EXPECT_NE(system_library.symbol("cos"), nullptr);
}

TEST(ModuleLoad, MissingModuleFailsWithItsName) {
  Module module;
  EXPECT_FALSE(module.load("NOSUCHMOD.DLL"));
  EXPECT_FALSE(module.loaded());
  EXPECT_NE(platform::module_error().find("NOSUCHMOD.DLL"), std::string::npos) << platform::module_error();
  EXPECT_EQ(module.symbol("anything"), nullptr);
  EXPECT_EQ(module.ordinal(1), nullptr);
}

TEST(ModuleBind, ByNameAndByOrdinal) {
  Module module;
  ASSERT_TRUE(module.load("FIXTMOD"));
  auto add = module.function<int(int, int)>("fixture_add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  EXPECT_EQ(module.function<int(int, int)>(1u), add);
  auto seven = module.function<int()>(2u);
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven(), 7);
}

TEST(ModuleBind, MissingExportsAndOrdinals) {
  Module module;
  ASSERT_TRUE(module.load("FIXTMOD"));
  EXPECT_EQ(module.symbol("fixture_absent"), nullptr);
  EXPECT_NE(platform::module_error().find("fixture_absent"), std::string::npos);

  // An export of a library the module depends on is not the module's own.
  EXPECT_EQ(module.symbol("dependency_only"), nullptr);

  EXPECT_EQ(module.ordinal(3), nullptr);
  EXPECT_NE(platform::module_error().find("no ordinal 3"), std::string::npos) << platform::module_error();
  EXPECT_EQ(module.ordinal(5), nullptr);
  EXPECT_NE(platform::module_error().find("lacks its export"), std::string::npos) << platform::module_error();

  Module bare;
  ASSERT_TRUE(bare.load("FIXTFMT.FMT"));
  EXPECT_EQ(bare.ordinal(1), nullptr);
  EXPECT_NE(platform::module_error().find("no ordinal table"), std::string::npos) << platform::module_error();
  EXPECT_EQ(bare.resources(), nullptr);
}

TEST(ModuleLifetime, ReferencesAreCounted) {
  Module first;
  ASSERT_TRUE(first.load("FIXTMOD"));
  const std::string path = first.path();
  {
    Module second;
    ASSERT_TRUE(second.load("fixtmod.dll"));
    EXPECT_TRUE(still_loaded(path));
  }
  EXPECT_TRUE(still_loaded(path));
  auto add = first.function<int(int, int)>("fixture_add");
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(1, 1), 2);

  Module moved = std::move(first);
  EXPECT_FALSE(first.loaded());
  EXPECT_TRUE(moved.loaded());
  moved.free();
  EXPECT_FALSE(still_loaded(path));
}

TEST(ModuleResources, TypedBlocks) {
  Module module;
  ASSERT_TRUE(module.load("FIXTMOD"));
  auto magic = platform::find_resource(module.resources(), RESOURCE_RCDATA, 100);
  ASSERT_TRUE(magic.has_value());
  ASSERT_EQ(magic->size(), 6u);
  uint32_t value;
  std::memcpy(&value, magic->data(), 4);
  EXPECT_EQ(value, 0x0005E2C6u);
  EXPECT_FALSE(platform::find_resource(module.resources(), RESOURCE_RCDATA, 101).has_value());
  EXPECT_FALSE(platform::find_resource(module.resources(), 99, 100).has_value());
  EXPECT_FALSE(platform::find_resource(nullptr, RESOURCE_RCDATA, 100).has_value());
}

TEST(ModuleResources, StringsFollowTheLoadStringSizeRules) {
  Module module;
  ASSERT_TRUE(module.load("FIXTMOD"));
  struct Case {
    uint32_t id;
    int size;
    int length;
    const char* text;
  } cases[] = {
      {1, 64, 14, "Hello, shipper"},  // room to spare
      {1, 15, 14, "Hello, shipper"},  // exactly fits with its NUL
      {1, 6, 5, "Hello"},             // cut to size - 1
      {1, 1, 0, ""},                  // room for the NUL only
      {2, 8, 0, ""},                  // an empty entry
      {9, 8, 0, ""},                  // no such entry
  };
  for (const Case& c : cases) {
    char buffer[64];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(platform::load_string(module.resources(), c.id, buffer, c.size), c.length) << c.id << "/" << c.size;
    EXPECT_STREQ(buffer, c.text) << c.id << "/" << c.size;
  }
  char untouched[4] = "abc";
  EXPECT_EQ(platform::load_string(module.resources(), 1, untouched, 0), 0);
  EXPECT_STREQ(untouched, "abc");
}

TEST(ModuleResources, VersionInformation) {
  Module module;
  ASSERT_TRUE(module.load("FIXTMOD"));
  auto version = platform::read_version(module.resources());
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->value("ProductName"), "Fixture Module");
  EXPECT_EQ(version->value("productversion"), "2, 0, 0, 3");
  EXPECT_EQ(version->value("LegalCopyright"), "(c) nobody");
  EXPECT_EQ(version->value("CompanyName"), "");
  ASSERT_TRUE(version->file_version.has_value());
  EXPECT_EQ(*version->file_version, (std::array<uint16_t, 4>{2, 0, 0, 3}));
  EXPECT_EQ(version->values.size(), 4u);

  Module bare;
  ASSERT_TRUE(bare.load("FIXTFMT.FMT"));
  EXPECT_FALSE(platform::read_version(bare.resources()).has_value());
}

TEST(ModuleResources, FileVersionNeedsFourNumbers) {
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"FileVersion=1.2.3.4", true},  {"FileVersion= 1 , 2 , 3 , 4 ", true}, {"FileVersion=1.2.3", false},
      {"FileVersion=1.2.3.4.5", false}, {"FileVersion=1.2.3.70000", false}, {"FileVersion=1.2.x.4", false},
      {"FileVersion=", false},          {"FileVersion=1..3.4", false},
  };
  for (const Case& c : cases) {
    const ModuleResource table[] = {{RESOURCE_VERSION, 1, c.text, std::strlen(c.text)}, {0, 0, nullptr, 0}};
    auto version = platform::read_version(table);
    ASSERT_TRUE(version.has_value());
    EXPECT_EQ(version->file_version.has_value(), c.valid) << c.text;
  }
}

}  // namespace
