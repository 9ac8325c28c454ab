// The KMRRES deliverable as callers see it: its ordinals, its version stamp, and one round of
// calls through the ordinals the family's programs bind.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "foundation/base/version_stamp.h"
#include "kmrres/resources.h"
#include "platform/module.h"
#include "resource_files.h"

namespace {

std::string library_path() {
  const char* bin = std::getenv("BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/KMRRES.so";
}

void to_stderr(const char* text) { std::fprintf(stderr, "%s\n", text); }

class Kmrres : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module_ = new platform::Module;
    EXPECT_TRUE(module_->load(library_path()));
  }
  static void TearDownTestSuite() { delete module_; }
  void SetUp() override {
    ASSERT_TRUE(module_->loaded()) << platform::module_error();
    setenv("OBJECT_NAMESPACE", ("kmrres-exports-" + std::to_string(::getpid())).c_str(), 1);
  }
  template <typename Function>
  Function* bind(uint32_t ordinal) {
    auto* function = module_->function<Function>(ordinal);
    EXPECT_NE(function, nullptr) << ordinal;
    return function;
  }

  static platform::Module* module_;
  ScratchDir scratch_;
};

platform::Module* Kmrres::module_ = nullptr;

TEST_F(Kmrres, OrdinalsOfBothForms) {
  const char* const kNames[] = {"INITRESOURCES", "FREERESOURCES",   "ISLOGRESFILE", "LOGRESFILE",     "CLEARRESFILE",
                                "ISRESOURCE",    "GETRESOURCE",     "RELEASERESOURCE", "USERESFILE",  "HIDERESFILE",
                                "SHOWRESFILE",   "ISRESINUSE",      "SAVERESOURCE", "PROTECTRESFILE", "PRELOADRESOURCE",
                                "SIZEOFRESOURCE", "RESRESIZE",      "ADDRESOURCE",  "DELETERESOURCE", "ADDHUGERESOURCE"};
  std::map<uint32_t, std::string> expected;
  for (uint32_t i = 0; i < 20; ++i) {
    expected[i + 1] = std::string("_") + kNames[i];
    expected[i + 21] = std::string("_") + kNames[i] + "32";
  }
  expected[60] = "_ISRESOURCEHUGE";
  expected[80] = "_ISRESOURCEHUGE32";
  const auto* table = static_cast<const ModuleOrdinal*>(module_->symbol("module_ordinals"));
  ASSERT_NE(table, nullptr);
  std::map<uint32_t, std::string> found;
  for (const ModuleOrdinal* row = table; row->ordinal != 0; ++row) found[row->ordinal] = row->symbol;
  EXPECT_EQ(found, expected);
  for (const auto& [ordinal, name] : expected) EXPECT_EQ(module_->ordinal(ordinal), module_->symbol(name.c_str()));
}

TEST_F(Kmrres, CallsThroughTheOrdinals) {
  std::string path = scratch_.write("a.res", record(300, "three hundred"));
  auto* init = bind<decltype(_INITRESOURCES32)>(21);
  auto* log = bind<decltype(_LOGRESFILE32)>(24);
  auto* get = bind<decltype(_GETRESOURCE32)>(27);
  auto* size_of = bind<decltype(_SIZEOFRESOURCE32)>(36);
  auto* is_huge = bind<decltype(_ISRESOURCEHUGE32)>(80);
  auto* end = bind<decltype(_FREERESOURCES32)>(22);
  uint32_t instance = init(to_stderr, kResourceCountUses, 0);
  EXPECT_NE(log(instance, path.c_str()), 0u);
  EXPECT_EQ(std::string(static_cast<const char*>(get(instance, 300)), size_of(instance, 300)), "three hundred");
  EXPECT_EQ(get(instance, 0x10000 + 300), get(instance, 300)) << "record ids are 16-bit";
  EXPECT_EQ(is_huge(instance, 300), 0);
  EXPECT_EQ(end(instance), 1);
}

TEST_F(Kmrres, UnknownInstanceIsFatal) {
  auto* exists = bind<decltype(_ISRESOURCE32)>(26);
  EXPECT_EXIT(exists(777, 1), ::testing::ExitedWithCode(251), "Resource Manager \\(in/777\\)\\.");
}

TEST_F(Kmrres, CarriesTheVersionStamp) {
  char stamp[32];
  ASSERT_EQ(foundation::ver_read_stamp(library_path().c_str(), stamp, sizeof stamp - 1), 1);
  EXPECT_STREQ(stamp, "3.1.93");
}

}  // namespace
