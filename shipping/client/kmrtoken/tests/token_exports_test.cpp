// The KMRTOKEN deliverable as callers see it: loaded at run time, its ordinal table, its exported
// names, the differences between the 16-bit and the widening forms, and its version stamp.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "foundation/base/version_stamp.h"
#include "kmrtoken/token_list.h"
#include "platform/module.h"

namespace {

// Tests the built library from the outside, through its ordinals, its exported names and the file
// itself. The path comes from BIN_DIR, or from the current directory when that is unset, and
// serves the loader, the symbol listing and the version check alike. The fixture loads the library
// once for the suite and shares it through a static pointer. The behaviour tests bind the
// functions they need with the signature they expect, then call them; where they work on a list,
// they create it and release it through the library too.
std::string library_path() {
  const char* bin = std::getenv("BIN_DIR");
  return std::string(bin != nullptr ? bin : ".") + "/KMRTOKEN.so";
}

// Loaded once through the platform's module loader; the 16-bit forms are bound by ordinal as the
// family's programs bind them, the widening forms by name.
class Kmrtoken : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module_ = new platform::Module;
    EXPECT_TRUE(module_->load(library_path()));
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  // A failed EXPECT in SetUpTestSuite does not stop the tests, so each one checks again here. A
  // fatal failure in SetUp keeps the test body from running, and so from calling functions that
  // were never bound.
  void SetUp() override { ASSERT_TRUE(module_->loaded()) << platform::module_error(); }

  // Uses EXPECT because the ASSERT macros return without a value and so need a void function. A
  // missing export is therefore reported here, but the null pointer still goes back to the caller.
  template <typename Function>
  Function* bind(uint32_t ordinal) {
    auto* function = module_->function<Function>(ordinal);
    EXPECT_NE(function, nullptr) << ordinal << ": " << platform::module_error();
    return function;
  }
  template <typename Function>
  Function* bind(const char* name) {
    auto* function = module_->function<Function>(name);
    EXPECT_NE(function, nullptr) << name;
    return function;
  }

  static platform::Module* module_;
};

platform::Module* Kmrtoken::module_ = nullptr;

// Pins the whole table: an added, removed or renumbered export fails the comparison until the map
// here is changed with it.
TEST_F(Kmrtoken, OrdinalTableNamesEveryExportAtItsNumber) {
  const std::map<uint32_t, std::string> expected = {
      {1, "_TOKEN_INITINSTANCE"},     {2, "_TOKEN_DISPOSEINSTANCE"}, {3, "_TOKEN_STARTADD"},
      {4, "_TOKEN_ADD"},              {5, "_TOKEN_ADDSTRING"},        {6, "_TOKEN_ADDSHORT"},
      {7, "_TOKEN_ADDLONG"},          {8, "_TOKEN_ADDBOOLEAN"},       {9, "_TOKEN_PIPEREAD"},
      {10, "_TOKEN_PIPEWRITE"},       {11, "_TOKEN_GET"},
      {12, "_TOKEN_GETSTRING"},       {13, "_TOKEN_GETSHORT"},        {14, "_TOKEN_GETLONG"},
      {15, "_TOKEN_GETBOOLEAN"},      {18, "_TOKEN_INITINSTANCE32"},  {19, "_TOKEN_DISPOSEINSTANCE32"},
      {20, "_TOKEN_STARTADD32"},      {21, "_TOKEN_ADD32"},           {22, "_TOKEN_ADDSTRING32"},
      {23, "_TOKEN_ADDSHORT32"},      {24, "_TOKEN_ADDLONG32"},       {25, "_TOKEN_ADDBOOLEAN32"},
      {26, "_TOKEN_PIPEREAD32"},      {27, "_TOKEN_PIPEWRITE32"},
      {28, "_TOKEN_GET32"},           {29, "_TOKEN_GETSTRING32"},     {30, "_TOKEN_GETSHORT32"},
      {31, "_TOKEN_GETLONG32"},       {32, "_TOKEN_GETBOOLEAN32"},    {33, "_TOKEN_IDTOSTR32"},
      {34, "_TOKEN_STRTOID32"},       {35, "_TOKEN_IPCREAD32"},       {36, "_TOKEN_IPCWRITE32"},
      {37, "_TOKEN_IPCREADASYNC32"},  {38, "_TOKEN_IPCWRITEASYNC32"},
      {39, "_TOKEN_ADDSTRINGEX32"},   {40, "_TOKEN_GETSTRINGEX32"},   {41, "_TOKEN_IPCREADDONE32"},
      {135, "_TOKEN_IPCREAD"},        {136, "_TOKEN_IPCWRITE"},
      {139, "_TOKEN_ADDSTRINGEX"},    {140, "_TOKEN_GETSTRINGEX"},
  };
  const auto* table = static_cast<const ModuleOrdinal*>(module_->symbol("module_ordinals"));
  ASSERT_NE(table, nullptr);
  std::map<uint32_t, std::string> found;
  // The row with ordinal 0 ends the table. A repeated ordinal makes emplace return false in
  // second, which catches duplicates that the map alone would hide.
  for (const ModuleOrdinal* row = table; row->ordinal != 0; ++row)
    EXPECT_TRUE(found.emplace(row->ordinal, row->symbol).second) << row->ordinal;
  EXPECT_EQ(found, expected);
  for (const auto& [ordinal, name] : expected) {
    EXPECT_NE(module_->ordinal(ordinal), nullptr) << ordinal;
    // The ordinal and the name must lead to the same address; a row whose text is right but whose
    // pointer belongs to another function fails here.
    EXPECT_EQ(module_->ordinal(ordinal), module_->symbol(name.c_str())) << name;
  }
  // Number 16 lies in a gap between 15 and 18, and a gap must resolve to null rather than to a
  // neighbour.
  EXPECT_EQ(module_->ordinal(16), nullptr);
}

// Lists the dynamic symbols with nm and accepts only the ordinal table, the _TOKEN_ names and the
// known sanitizer additions, so a helper that becomes visible by accident fails the test.
TEST_F(Kmrtoken, ExportsNothingButItsEntryPoints) {
  std::string command = "nm -D --defined-only " + library_path();
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    // Each width is one less than its array, which leaves room for the NUL that sscanf adds. Lines
    // without all three fields are passed over.
    char address[64], kind[8], name[256];
    if (std::sscanf(line, "%63s %7s %255s", address, kind, name) == 3) names.insert(name);
  }
  // popen succeeds as soon as the shell starts, so a missing nm or an unreadable library shows up
  // only in the exit status.
  ASSERT_EQ(pclose(pipe), 0);
  // Sanitizer builds add symbols of their own: a companion of each exported table, coverage
  // section bounds, and type descriptions of the exported function types.
  const char* instrumentation[] = {"__odr_asan.", "__start___sancov", "__stop___sancov", "_ZTIF", "_ZTSF"};
  for (const std::string& name : names) {
    bool added = false;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    for (const char* prefix : instrumentation) added = added || name.rfind(prefix, 0) == 0;
    EXPECT_TRUE(name == "module_ordinals" || name.rfind("_TOKEN_", 0) == 0 || added) << name;
  }
  // The loop above would pass on an empty set; this shows that symbols were really read.
  EXPECT_EQ(names.count("module_ordinals"), 1u);
}

// Stores the same arguments through both forms and reads them back by occurrence: occurrence 0 of
// an id is what the 16-bit form added, occurrence 1 what the widening form added.
TEST_F(Kmrtoken, SixteenBitAndWideningFormsDiffer) {
  auto* create = bind<TokenList*()>(18);
  auto* release = bind<void(TokenList*)>(19);
  auto* add_short16 = bind<uint32_t(TokenList*, int32_t, int32_t, int32_t)>(23);
  auto* add_short = bind<uint32_t(TokenList*, int32_t, int32_t, int32_t)>("_TOKEN_ADDSHORT");
  auto* add_boolean16 = bind<uint32_t(TokenList*, int32_t, int32_t)>(25);
  auto* add_boolean = bind<uint32_t(TokenList*, int32_t, int32_t)>("_TOKEN_ADDBOOLEAN");
  auto* get_string16 = bind<int16_t(TokenList*, int32_t, uint32_t, const char**)>(29);
  auto* get_string = bind<int32_t(TokenList*, int32_t, uint32_t, const char**, int32_t*)>("_TOKEN_GETSTRING");
  auto* get_short16 = bind<int16_t(TokenList*, int32_t, uint32_t, int32_t, int32_t, int16_t*)>(30);
  auto* get_short = bind<int32_t(TokenList*, int32_t, uint32_t, int32_t, int32_t, int32_t*)>("_TOKEN_GETSHORT");
  auto* get_long = bind<int32_t(TokenList*, int32_t, uint32_t, int32_t, int32_t, int32_t*)>("_TOKEN_GETLONG");

  TokenList* list = create();
  add_short16(list, 10, 0, 70000);  // the value's low 16 bits: 4464
  add_short(list, 10, 0, 70000);
  // The low 16 bits of 0x10000 are all zero, so the 16-bit form stores False while the widening
  // form sees a nonzero value and stores True.
  add_boolean16(list, 11, 0x10000);
  add_boolean(list, 11, 0x10000);
  const char* text = nullptr;
  int32_t length = -1;
  EXPECT_EQ(get_string16(list, 10, 0, &text), 10);
  EXPECT_STREQ(text, "4464");
  EXPECT_EQ(get_string(list, 10, 1, &text, &length), 10);
  EXPECT_STREQ(text, "70000");
  EXPECT_EQ(length, 5);
  EXPECT_EQ(get_string(list, 11, 0, &text, &length), 11);
  EXPECT_STREQ(text, "False");
  // The id is cut to 16 bits even in the widening form: 11 + 65536 is looked up as 11, and 11 is
  // also what comes back.
  EXPECT_EQ(get_string(list, 11 + 65536, 1, &text, &length), 11);
  EXPECT_STREQ(text, "True");

  int16_t narrow = 0;
  int32_t wide = 0;
  EXPECT_EQ(get_short16(list, 10, 1, 0, 1, &narrow), 10);
  EXPECT_EQ(narrow, 4464);
  // The stored text is 70000, but a short read keeps only 16 bits of it: 70000 - 65536 = 4464,
  // even though the result goes into an int32_t. Only the long read below gives the full value.
  EXPECT_EQ(get_short(list, 10, 1, 0, 1, &wide), 10);
  EXPECT_EQ(wide, 4464);
  EXPECT_EQ(get_long(list, 10, 1, 0, 1, &wide), 10);
  EXPECT_EQ(wide, 70000);
  // 40000 does not fit a signed 16-bit value, so it reads back as 40000 - 65536 = -25536, with the
  // sign carried into the wide result.
  add_short(list, 12, 0, 40000);
  EXPECT_EQ(get_short(list, 12, 0, 0, 1, &wide), 12);
  EXPECT_EQ(wide, -25536);
  release(list);
}

// Each output starts with a value that a miss must overwrite, such as "stale" or 77, so an output
// left alone would be noticed.
TEST_F(Kmrtoken, AbsentItemsGiveEmptyTextZeroAndFalse) {
  auto* create = bind<TokenList*()>("_TOKEN_INITINSTANCE");
  auto* release = bind<void(TokenList*)>("_TOKEN_DISPOSEINSTANCE");
  auto* get_string16 = bind<int16_t(TokenList*, int32_t, uint32_t, const char**)>(29);
  auto* get_string_ex = bind<int32_t(TokenList*, int32_t, uint32_t, const char**, int32_t*)>("_TOKEN_GETSTRINGEX");
  auto* get_long16 = bind<int16_t(TokenList*, int32_t, uint32_t, int32_t, int32_t, int32_t*)>(31);
  auto* get_boolean = bind<int32_t(TokenList*, int32_t, uint32_t, int32_t*)>("_TOKEN_GETBOOLEAN");
  auto* add = bind<uint32_t(TokenList*, int32_t)>(21);

  TokenList* list = create();
  // An item without text still takes three bytes: two for the id and one for the NUL.
  EXPECT_EQ(add(list, 5), 3u);
  const char* text = "stale";
  EXPECT_EQ(get_string16(list, 6, 0, &text), 0);
  EXPECT_STREQ(text, "");
  text = "stale";
  int32_t length = 9;
  EXPECT_EQ(get_string_ex(list, 32002, 0, &text, &length), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(length, 0);
  int32_t value = 77;
  EXPECT_EQ(get_long16(list, 6, 0, 2, 1, &value), 0);
  EXPECT_EQ(value, 0);
  int32_t flag = 1;
  // Item 5 exists, so its id is returned, yet its empty text reads as false. The return value
  // tells presence; the flag alone does not.
  EXPECT_EQ(get_boolean(list, 5, 0, &flag), 5);
  EXPECT_EQ(flag, 0);
  release(list);
}

// Adding and reading answer 0 for a null list, the same value a refused add or an absent item
// gives; starting and releasing simply return.
TEST_F(Kmrtoken, NullListIsAnsweredWithoutACrash) {
  auto* add_string = bind<uint32_t(TokenList*, int32_t, const char*)>(22);
  auto* get_string16 = bind<int16_t(TokenList*, int32_t, uint32_t, const char**)>(29);
  auto* start = bind<void(TokenList*)>(20);
  auto* release = bind<void(TokenList*)>(19);
  EXPECT_EQ(add_string(nullptr, 5, "x"), 0u);
  const char* text = "kept";
  EXPECT_EQ(get_string16(nullptr, 5, 0, &text), 0);
  start(nullptr);
  release(nullptr);
}

TEST_F(Kmrtoken, NamesThroughTheExports) {
  auto* id_to_name = bind<const char*(int32_t)>(33);
  auto* name_to_id = bind<int16_t(const char*)>(34);
  EXPECT_STREQ(id_to_name(78), "SERVICE");
  // The id is cut to 16 bits before the lookup: 78 + 65536 = 65614 becomes 78 again.
  EXPECT_STREQ(id_to_name(78 + 65536), "SERVICE");
  EXPECT_EQ(id_to_name(0), nullptr);
  EXPECT_EQ(name_to_id("service"), 78);
  EXPECT_EQ(name_to_id("not a token"), 0);
}

// Reads the stamp from the library file, not through an export. The expected text is fixed here,
// so it has to change together with the library's version.
TEST_F(Kmrtoken, CarriesTheVersionStamp) {
  char version[32];
  ASSERT_EQ(foundation::ver_read_stamp(library_path().c_str(), version, 31), 1);
  EXPECT_STREQ(version, "3.1.93");
}

}  // namespace
