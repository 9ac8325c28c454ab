// Registry scripts: values of each type, quoting, variables, ForceRemove and NoRemove both ways,
// keys shared with other owners, and scripts that cannot be read changing nothing.
#include "platform/com/registrar.h"

#include <gtest/gtest.h>

#include "com_test_support.h"

namespace {

using namespace platform;
using namespace platform::com;

// Runs registry scripts through register_script and unregister_script in a registry of each test's
// own, then reads the result back with RegKey and the base fixture's helpers. The well-formed
// script, kScript, serves both directions: registering creates the keys it names, and
// unregistering reads the same text to know what to take away. Each call is also given the
// variables, since the text contains %MODULE%. The remaining tests cover broken scripts, a
// registry that cannot be written, and the tree deletion function by itself.
class Registrar : public com_test::RegistryTest {};

// A value after a key's name becomes its default value, and val adds a named one. The letters s, d
// and b mark a string, a DWORD and bytes in hex. Quotes allow a name with a space, as in 'Sample
// Maker'. CLSID and Software carry NoRemove because other owners keep keys there: unregistering
// works below them but leaves them standing.
constexpr const char* kScript = R"(
HKCR
{
  Sample.Thing.1 = s 'Thing Class'
  {
    CLSID = s '{11111111-2222-3333-4444-555555555555}'
  }
  NoRemove CLSID
  {
    ForceRemove {11111111-2222-3333-4444-555555555555} = s 'Thing Class'
    {
      'Programmable'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Both'
      }
    }
  }
}
HKLM
{
  NoRemove Software
  {
    'Sample Maker'
    {
      val Count = d '0x10'
      val Small = d '7'
      val Bytes = b '00FF10'
      val Quote = s 'it''s 100%% sure'
    }
  }
}
)";

TEST_F(Registrar, RegistersEveryKeyAndValue) {
  // If variables were filled in before the script's quotes were read, the apostrophe in this path
  // would end the value early.
  const ScriptVariable variables[] = {{"MODULE", "/opt/it's here/thing.so"}};
  ASSERT_EQ(register_script(kScript, variables), S_OK);
  EXPECT_EQ(value_of("Sample.Thing.1"), "Thing Class");
  EXPECT_EQ(value_of("Sample.Thing.1\\CLSID"), "{11111111-2222-3333-4444-555555555555}");
  EXPECT_TRUE(key_exists("CLSID\\{11111111-2222-3333-4444-555555555555}\\Programmable"));
  // A quote in a variable's value stays inside its value.
  EXPECT_EQ(value_of("CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32"), "/opt/it's here/thing.so");
  EXPECT_EQ(value_of("CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32", "ThreadingModel"), "Both");
  // The classes root is the machine's Software\Classes.
  EXPECT_TRUE(key_exists("Software\\Classes\\Sample.Thing.1", HKEY_LOCAL_MACHINE));

  RegKey maker;
  ASSERT_EQ(maker.open(HKEY_LOCAL_MACHINE, "Software\\Sample Maker"), ERROR_SUCCESS);
  uint32_t number = 0;
  EXPECT_EQ(maker.query_dword("Count", &number), ERROR_SUCCESS);
  // The 0x prefix makes '0x10' hexadecimal, hence 16; '7' without it is decimal.
  EXPECT_EQ(number, 16u);
  EXPECT_EQ(maker.query_dword("Small", &number), ERROR_SUCCESS);
  EXPECT_EQ(number, 7u);
  uint8_t bytes[8];
  // size goes in as the room in the buffer, 8, and comes back as the length of the value, 3.
  uint32_t size = sizeof bytes, type = 0;
  EXPECT_EQ(maker.query_value("Bytes", &type, bytes, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  ASSERT_EQ(size, 3u);
  EXPECT_EQ(bytes[1], 0xFF);
  // Inside quotes '' stands for one quote and %% for one percent sign, which would otherwise start
  // a variable.
  EXPECT_EQ(value_of("Software\\Sample Maker", "Quote", HKEY_LOCAL_MACHINE), "it's 100% sure");
}

TEST_F(Registrar, ForceRemoveClearsOldEntriesOnRegistering) {
  RegKey stale;
  // The script does not mention LocalServer32, so it can only vanish if ForceRemove deletes the
  // whole class key before creating it again.
  ASSERT_EQ(stale.create(HKEY_CLASSES_ROOT, "CLSID\\{11111111-2222-3333-4444-555555555555}\\LocalServer32"),
            ERROR_SUCCESS);
  const ScriptVariable variables[] = {{"MODULE", "/m.so"}};
  ASSERT_EQ(register_script(kScript, variables), S_OK);
  EXPECT_FALSE(key_exists("CLSID\\{11111111-2222-3333-4444-555555555555}\\LocalServer32"));
}

TEST_F(Registrar, UnregisteringKeepsWhatOthersOwn) {
  const ScriptVariable variables[] = {{"MODULE", "/m.so"}};
  ASSERT_EQ(register_script(kScript, variables), S_OK);
  RegKey other;
  // One foreign key goes below a NoRemove key and the next below a plain key, because the two are
  // kept for different reasons.
  ASSERT_EQ(other.create(HKEY_CLASSES_ROOT, "CLSID\\{99999999-2222-3333-4444-555555555555}"), ERROR_SUCCESS);
  ASSERT_EQ(other.create(HKEY_LOCAL_MACHINE, "Software\\Sample Maker\\Someone Else"), ERROR_SUCCESS);

  ASSERT_EQ(unregister_script(kScript, variables), S_OK);
  EXPECT_FALSE(key_exists("Sample.Thing.1"));
  EXPECT_FALSE(key_exists("CLSID\\{11111111-2222-3333-4444-555555555555}"));
  EXPECT_TRUE(key_exists("CLSID\\{99999999-2222-3333-4444-555555555555}"));  // NoRemove CLSID
  // A plain key with another owner's key below it stays, without the script's values.
  EXPECT_TRUE(key_exists("Software\\Sample Maker", HKEY_LOCAL_MACHINE));
  // "<no value>" and not "<no key>": the key still opens, and only the script's own value has
  // gone.
  EXPECT_EQ(value_of("Software\\Sample Maker", "Quote", HKEY_LOCAL_MACHINE), "<no value>");
  EXPECT_TRUE(key_exists("Software", HKEY_LOCAL_MACHINE));

  // Unregistering what is not there is no failure.
  EXPECT_EQ(unregister_script(kScript, variables), S_OK);
}

TEST_F(Registrar, UnreadableScriptsChangeNothing) {
  const ScriptVariable variables[] = {{"MODULE", "/m.so"}};
  // Several of these go wrong only after a complete entry for A, such as the one lacking its last
  // brace, so finding no A means nothing is written until the whole script has been read.
  // 4294967296 is 2^32, one more than a DWORD can hold, and '0' is half a byte.
  const char* broken[] = {
      "HKCR { A = s 'unterminated }",
      "HKEY_NOWHERE { A }",
      "HKCR { A = s 'x' ",
      "HKCR { A = q 'x' }",
      "HKCR { A { val N = d '4294967296' } }",
      "HKCR { A { val N = d 'ten' } }",
      "HKCR { A { val N = b '0' } }",
      "HKCR { A { val N = b 'zz' } }",
      "HKCR { A = s '%UNKNOWN%' }",
      "HKCR { A = s '50% off' }",
      "HKCR { = }",
      "HKCR A",
  };
  for (const char* script : broken) {
    EXPECT_EQ(register_script(script, variables), E_INVALIDARG) << script;
    EXPECT_FALSE(key_exists("A")) << script;
  }
}

TEST_F(Registrar, RegistryFailuresComeBackAsWin32Results) {
  // A hive directory that cannot be created makes every write fail.
  setenv("REGISTRY_DIR", "/proc/no-such-place", 1);
  const ScriptVariable variables[] = {{"MODULE", "/m.so"}};
  const HRESULT hr = register_script(kScript, variables);
  EXPECT_TRUE(FAILED(hr));
  // A Win32 error becomes an HRESULT with 0x8007 in the upper half and the error code in the
  // lower. Code 5, for example, gives 0x80070005, which the mask turns into 0x80070000. The test
  // leaves the exact code open.
  EXPECT_EQ(static_cast<uint32_t>(hr) & 0xFFFF0000u, 0x80070000u);
}

TEST_F(Registrar, DeleteKeyTreeRemovesEverythingBelow) {
  RegKey key;
  // One branch is three levels deep and the other is its sibling, so the deletion has to go all
  // the way down and also carry on across.
  ASSERT_EQ(key.create(HKEY_CLASSES_ROOT, "Tree\\a\\b\\c"), ERROR_SUCCESS);
  ASSERT_EQ(key.create(HKEY_CLASSES_ROOT, "Tree\\d"), ERROR_SUCCESS);
  EXPECT_EQ(delete_key_tree(RegKey(HKEY_CLASSES_ROOT), "Tree"), ERROR_SUCCESS);
  EXPECT_FALSE(key_exists("Tree"));
  // Here a missing key is an error, whereas unregister_script lets the same case pass as success.
  EXPECT_EQ(delete_key_tree(RegKey(HKEY_CLASSES_ROOT), "Tree"), ERROR_FILE_NOT_FOUND);
}

}  // namespace
