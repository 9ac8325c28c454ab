// The components' IPersistStreamInit in both builds: the bytes a save writes, round trips into a
// new object, hand-made older SSL streams, the version check, a stream that fails, initialising
// once, the changed flag, the size bound, the class identifier, and the read-only version texts.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "platform/com/persist.h"
#include "platform/com/stream.h"
#include "support/component_module.h"
#include "support/stream_bytes.h"

namespace cardpipe_test {
namespace {

// These tests load both builds of the module and drive their components from outside, through COM
// interfaces and named properties. Most compare a saved stream with bytes put together by hand, so
// a change of the layout shows even if loading and saving still agree with each other. The fixture
// writes an installation file first, and its key, secret and host location turn up in the defaults
// of fresh objects. FailingStream stands in for a storage that breaks off, while MemoryStream
// serves the ordinary cases. Nearly every test runs through all component cases, and SCOPED_TRACE
// names the one that failed.
constexpr const char* kInstalledKey = "Tq7Rb2Lm9Xc4Vn8Kd3Hs6Jf1Wg5Pz0Ya2Ue7Io4Ct9Bn3Mr6Ex";
constexpr const char* kInstalledSecret = "blue-foxy-quiet";

// A stream that fails every read or write after a number of bytes, with a code of its own.
class FailingStream : public ComObject<IStream> {
 public:
  // Reads and writes draw on the same allowance of good bytes. The content is needed only for
  // reading and must cover that allowance.
  FailingStream(std::size_t good_bytes, HRESULT failure, std::vector<std::uint8_t> content = {})
      : left_(good_bytes), failure_(failure), content_(std::move(content)) {}

  HRESULT Read(void* buffer, ULONG size, ULONG* read) override {
    if (read) *read = 0;
    // A request larger than what is left fails as a whole: no byte is copied and the count stays
    // zero. Smaller requests after it could still succeed.
    if (size > left_) return failure_;
    // The checked access throws if a test allows more bytes than it supplied.
    for (ULONG i = 0; i < size; ++i) static_cast<std::uint8_t*>(buffer)[i] = content_.at(offset_++);
    left_ -= size;
    if (read) *read = size;
    return S_OK;
  }
  // The bytes are counted and dropped, since the tests look only at the result code.
  HRESULT Write(const void*, ULONG size, ULONG* written) override {
    if (written) *written = 0;
    if (size > left_) return failure_;
    left_ -= size;
    if (written) *written = size;
    return S_OK;
  }
  // Seeking, copying and asking for the size all fail, so a component has to work through this
  // stream with plain reads and writes.
  HRESULT Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return failure_; }
  HRESULT SetSize(ULARGE_INTEGER) override { return failure_; }
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return failure_; }
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return failure_; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return failure_; }
  HRESULT Stat(STATSTG*, DWORD) override { return failure_; }
  HRESULT Clone(IStream**) override { return failure_; }

 private:
  std::size_t left_;
  HRESULT failure_;
  std::vector<std::uint8_t> content_;
  std::size_t offset_ = 0;
};

constexpr HRESULT kStreamFailure = hresult(0x80030005);  // access denied, as a storage would say

class ComponentPersistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument replaces a locale already set, so the tests do not depend on the
    // environment they are started from.
    setenv("LC_ALL", "C", 1);
    // The host location is given with http; the defaults test expects the SSL component to turn it
    // into https.
    paykit_test::write_file(environment_.directory().file("cardpipe.ini"),
                            std::string("[TestAccount]\nMerchantKey=") + kInstalledKey + "\nSecret=" +
                                kInstalledSecret + "\nHostLocation=http://gateway.test/cgi-bin/\n");
  }

  ComPtr<IPersistStreamInit> make(const ComponentCase& c) {
    // The module name is made a std::string so that the characters are compared and not the
    // pointers.
    ComponentModule& module = c.module == std::string("cardpipe.so") ? plain_ : mts_;
    EXPECT_TRUE(module.loaded()) << c.module;
    return module.make<IPersistStreamInit>(c.clsid);
  }

  // By default the save also clears the changed flag; tests that look at the flag pass the
  // argument themselves.
  static std::vector<std::uint8_t> save(IPersistStreamInit* object, BOOL clear_dirty = 1) {
    ComPtr<MemoryStream> stream = MemoryStream::make();
    EXPECT_EQ(object->Save(stream.get(), clear_dirty), S_OK);
    return stream->bytes();
  }

  // The result is returned unchecked because several tests expect a refusal.
  static HRESULT load(IPersistStreamInit* object, const std::vector<std::uint8_t>& bytes) {
    ComPtr<MemoryStream> stream = MemoryStream::make(bytes);
    return object->Load(stream.get());
  }

  // Members are built in this order and destroyed in reverse, so the environment is there before
  // the modules are loaded and outlasts them.
  TestEnvironment environment_;
  ComponentModule plain_{"cardpipe.so"};
  ComponentModule mts_{"cardpipemts.so"};
};

// The settings every case below gives a component, and the stream they make.
struct Setting {
  // Numbers are written as text as well, because PropertyText gives back text to compare with.
  const char* name;
  const char* value;
};
// The numbers differ from the defaults of a fresh object: currency digits 3 against 2, ApplyWhen 1
// against 2, UseProxy -1 against 0, time-out 60 against 120. A setting lost on the way would
// therefore show.
const Setting kDirectSettings[] = {
    {"QVID", "acct-7"},          {"MerchantKey", "KEY50"},       {"Method", "visa"},
    {"HostLocation", "http://gw.example/cgi-bin/"},               {"ProxyPassword", "pp"},
    {"ProxyUsername", "pu"},      {"ServerPassword", "sp"},       {"ServerUsername", "su"},
    {"CurrencyCode", "eur"},      {"CurrencyDigits", "3"},        {"ApplyWhen", "1"},
    {"UseProxy", "-1"},           {"ProxyAddress", "proxy.example"}, {"ProxyPort", "3128"},
    {"Timeout", "60"},
};
// The certificate flag is 0 here because a fresh object has 1.
const Setting kSslSettings[] = {
    {"QVID", "acct-7"},          {"Secret", "sec-ret"},          {"Method", "visa"},
    {"HostLocation", "https://gw.example/cgi-bin/"},              {"ProxyPassword", "pp"},
    {"ProxyUsername", "pu"},      {"ServerPassword", "sp"},       {"ServerUsername", "su"},
    {"CurrencyCode", "eur"},      {"CurrencyDigits", "3"},        {"VerifyTillgateCertificate", "0"},
    {"ApplyWhen", "1"},           {"UseProxy", "-1"},             {"ProxyAddress", "proxy.example"},
    {"ProxyPort", "3128"},
};

std::span<const Setting> settings_of(const ComponentCase& c) {
  return c.direct ? std::span<const Setting>(kDirectSettings) : std::span<const Setting>(kSslSettings);
}

std::vector<std::uint8_t> expected_stream(const ComponentCase& c) {
  Bytes b;
  if (c.direct) {
    // The version and the revision come first, then nine texts. The direct component writes
    // revision 0 and ends with the time-out.
    b.i32(0).i32(0).texts({"acct-7", "KEY50", "visa", "http://gw.example/cgi-bin/", "pp", "pu", "sp", "su", "eur"});
    b.i16(3).i16(1).i32(-1).texts({"proxy.example", "3128"}).i16(60);
  } else {
    b.i32(0).i32(4).texts({"acct-7", "sec-ret", "visa", "https://gw.example/cgi-bin/", "pp", "pu", "sp", "su", "eur"});
    // The SSL stream is of revision 4. Its four-byte certificate flag stands between the currency
    // digits and ApplyWhen, and no time-out follows the proxy port.
    b.i16(3).i32(0).i16(1).i32(-1).texts({"proxy.example", "3128"});
  }
  return b.get();
}

TEST_F(ComponentPersistenceTest, SaveWritesTheLayoutAndANewObjectLoadsItBack) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(CaseName(c));
    ComPtr<IPersistStreamInit> object = make(c);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->InitNew(), S_OK);
    // Each setting goes in through its property, so the test also covers the way from the dispatch
    // table to the stream.
    for (const Setting& s : settings_of(c)) ASSERT_EQ(PutProperty(object.get(), s.name, s.value), S_OK) << s.name;
    const std::vector<std::uint8_t> saved = save(object.get());
    EXPECT_EQ(saved, expected_stream(c));

    ULARGE_INTEGER size_max{};
    ASSERT_EQ(object->GetSizeMax(&size_max), S_OK);
    // The eleven texts: everything but the numbers.
    std::uint64_t characters = 0;
    for (const Setting& s : settings_of(c)) {
      const std::string name = s.name;
      // A numeric setting missing from this list would be counted as text and raise the expected
      // bound.
      const bool number = name == "CurrencyDigits" || name == "ApplyWhen" || name == "UseProxy" ||
                          name == "Timeout" || name == "VerifyTillgateCertificate";
      if (!number) characters += std::string(s.value).size();
    }
    // The direct texts have 69 characters, which gives 2 * 69 + 148 = 286; the SSL texts have 72,
    // which gives 294. The SSL constant is larger by 2 because its certificate flag takes four
    // bytes where the direct time-out takes two.
    EXPECT_EQ(size_max.QuadPart, 2 * characters + (c.direct ? 148u : 150u));
    EXPECT_GE(size_max.QuadPart, saved.size());

    // The copy is loaded without InitNew, since an object takes its settings through one or the
    // other.
    ComPtr<IPersistStreamInit> copy = make(c);
    ASSERT_EQ(load(copy.get(), saved), S_OK);
    for (const Setting& s : settings_of(c)) EXPECT_EQ(PropertyText(copy.get(), s.name), s.value) << s.name;
    // Taking settings from a stream does not count as a change.
    EXPECT_EQ(copy->IsDirty(), S_FALSE);
  }
}

TEST_F(ComponentPersistenceTest, LoadReadsNoBytePastItsOwnSettings) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(CaseName(c));
    std::vector<std::uint8_t> bytes = expected_stream(c);
    const std::size_t own = bytes.size();
    // Several components may be saved one after another in one stream, so reading too far would
    // spoil the next one's start.
    bytes.insert(bytes.end(), {0xDE, 0xAD, 0xBE, 0xEF});  // the next component's stream
    ComPtr<MemoryStream> stream = MemoryStream::make(bytes);
    ComPtr<IPersistStreamInit> object = make(c);
    ASSERT_EQ(object->Load(stream.get()), S_OK);
    ULARGE_INTEGER position{};
    // Moving by zero from the current place only reports the position.
    ASSERT_EQ(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &position), S_OK);
    EXPECT_EQ(position.QuadPart, own);
  }
}

TEST_F(ComponentPersistenceTest, FreshObjectsRoundTripTheirDefaults) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(CaseName(c));
    ComPtr<IPersistStreamInit> object = make(c);
    ASSERT_EQ(object->InitNew(), S_OK);
    const std::vector<std::uint8_t> saved = save(object.get());
    Bytes expected;
    if (c.direct) {
      // The merchant key and the host come from the installation file written in SetUp; the
      // account name is not in that file.
      expected.i32(0).i32(0).texts({"test-tgx", kInstalledKey, "", "http://gateway.test/cgi-bin/", "", "", "", "",
                                    "usd"});
      expected.i16(2).i16(2).i32(0).texts({"", ""}).i16(120);
    } else {
      // The host differs from the installation file in its scheme only, https for http.
      expected.i32(0).i32(4).texts({"test-tgx", kInstalledSecret, "", "https://gateway.test/cgi-bin/", "", "", "", "",
                                    "usd"});
      expected.i16(2).i32(1).i16(2).i32(0).texts({"", ""});
    }
    EXPECT_EQ(saved, expected.get());
    ComPtr<IPersistStreamInit> copy = make(c);
    ASSERT_EQ(load(copy.get(), saved), S_OK);
    // Comparing a second save with the first covers every stored field at once, without naming the
    // properties.
    EXPECT_EQ(save(copy.get()), saved);
  }
}

// One hand-made stream with the property texts expected after the upgrade.
struct OlderStream {
  const char* name;
  Bytes stream;
  const char* verify;
  const char* apply_when;
  const char* host;
  const char* currency;
};

TEST_F(ComponentPersistenceTest, OlderSslStreamsLoadUpgraded) {
  // The part common to all older revisions: version, revision and the eight texts up to the server
  // user name. Each case appends what its revision stored after that.
  auto head = [](int revision) {
    Bytes b;
    b.i32(0).i32(revision).texts({"acct", "se-cr-et", "visa", "http://old.example/", "", "", "", ""});
    return b;
  };
  // Revision 0 has no currency and gets "usd"; revision 1 brings its code and digits. A stored
  // flag of 1 loads as 0 from revision 2 but as 1 from revision 3. ApplyWhen is taken from the
  // stream only in revision 3, the others get 2. Up to revision 2 the host is replaced by the
  // installation's secure one, while revision 3 keeps its own.
  const OlderStream cases[] = {
      {"revision 0", head(0), "1", "2", "https://gateway.test/cgi-bin/", "usd"},
      {"revision 1", head(1).text("cad").i16(2), "1", "2", "https://gateway.test/cgi-bin/", "cad"},
      {"revision 2 storing 1", head(2).text("cad").i16(2).i32(1), "0", "2", "https://gateway.test/cgi-bin/", "cad"},
      {"revision 3", head(3).text("cad").i16(2).i32(1).i16(0), "1", "0", "http://old.example/", "cad"},
  };
  for (const ComponentCase& c : kComponentCases) {
    // The cases hold a secret and SSL revisions, so the direct component has no part in them.
    if (c.direct) continue;
    for (const OlderStream& older : cases) {
      SCOPED_TRACE(CaseName(c) + ", " + older.name);
      ComPtr<IPersistStreamInit> object = make(c);
      ASSERT_EQ(load(object.get(), older.stream.get()), S_OK);
      EXPECT_EQ(PropertyText(object.get(), "Secret"), "se-cr-et");
      EXPECT_EQ(PropertyText(object.get(), "VerifyTillgateCertificate"), older.verify);
      EXPECT_EQ(PropertyText(object.get(), "ApplyWhen"), older.apply_when);
      EXPECT_EQ(PropertyText(object.get(), "HostLocation"), older.host);
      EXPECT_EQ(PropertyText(object.get(), "CurrencyCode"), older.currency);
      EXPECT_EQ(PropertyText(object.get(), "UseProxy"), "0");
      EXPECT_EQ(PropertyText(object.get(), "ProxyAddress"), "");
      // Saved again, the stream is of the current revision.
      const std::vector<std::uint8_t> saved = save(object.get());
      // Ends the test on a short stream before the byte at index 4 is read.
      ASSERT_GE(saved.size(), 8u);
      // The revision follows the four-byte version and is stored low byte first, so index 4 holds
      // its value.
      EXPECT_EQ(saved[4], 4);
    }
  }
}

TEST_F(ComponentPersistenceTest, StreamsOfAnotherVersionAreRefused) {
  for (const ComponentCase& c : kComponentCases) {
    // A version above the known 0 and one below it are refused with different codes.
    for (const auto& [version, expected] : {std::pair{1, STG_E_OLDFORMAT}, std::pair{-1, STG_E_OLDDLL}}) {
      SCOPED_TRACE(CaseName(c) + ", version " + std::to_string(version));
      ComPtr<IPersistStreamInit> object = make(c);
      Bytes b;
      b.i32(version).i32(0).texts({"other"});
      EXPECT_EQ(load(object.get(), b.get()), expected);
      // The refusal comes before any text is taken: the account name is still the default, not
      // "other". It also shows that the defaults are there without InitNew.
      EXPECT_EQ(PropertyText(object.get(), "QVID"), "test-tgx");
    }
  }
}

TEST_F(ComponentPersistenceTest, FailingStreamsEndLoadAndSaveWithTheirCode) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(CaseName(c));
    const std::vector<std::uint8_t> bytes = expected_stream(c);
    // Fails after the version, revision and first text (4 + 4 + 4 + 14 bytes of "acct-7").
    ComPtr<IPersistStreamInit> reader = make(c);
    // The 26 good bytes end exactly after the account name, so the next read is the first to fail.
    ComPtr<FailingStream> failing(new FailingStream(26, kStreamFailure, bytes));
    EXPECT_EQ(reader->Load(failing.get()), kStreamFailure);
    EXPECT_EQ(PropertyText(reader.get(), "QVID"), "acct-7");  // what was read before stays

    // A stream that ends early is a read fault.
    ComPtr<IPersistStreamInit> short_reader = make(c);
    // Without its last byte the direct stream breaks in the time-out, and the SSL stream in the
    // proxy port.
    EXPECT_EQ(load(short_reader.get(), std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)), STG_E_READFAULT);

    ComPtr<IPersistStreamInit> writer = make(c);
    // The write marks the object as changed, which the check after the failed save relies on.
    ASSERT_EQ(PutProperty(writer.get(), "QVID", "changed"), S_OK);
    // Ten bytes have room for version and revision, 8 together, but not for the first text.
    ComPtr<FailingStream> full(new FailingStream(10, STG_E_MEDIUMFULL));
    EXPECT_EQ(writer->Save(full.get(), 1), STG_E_MEDIUMFULL);
    // The save was asked to clear the flag, yet a failed one must leave it set, or the host would
    // take the change as stored.
    EXPECT_EQ(writer->IsDirty(), S_OK);  // nothing was saved
    EXPECT_EQ(writer->Save(nullptr, 1), STG_E_INVALIDPOINTER);
    EXPECT_EQ(writer->Load(nullptr), STG_E_INVALIDPOINTER);
  }
}

TEST_F(ComponentPersistenceTest, ObjectTakesItsSettingsOnce) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(CaseName(c));
    ComPtr<IPersistStreamInit> initialised = make(c);
    ASSERT_EQ(initialised->InitNew(), S_OK);
    // InitNew and Load both use up the one chance to take settings, in whatever order they are
    // tried. The refused call changes nothing, as the account name shows.
    EXPECT_EQ(initialised->InitNew(), E_INVALIDARG);
    EXPECT_EQ(load(initialised.get(), expected_stream(c)), E_INVALIDARG);
    EXPECT_EQ(PropertyText(initialised.get(), "QVID"), "test-tgx");

    ComPtr<IPersistStreamInit> loaded = make(c);
    ASSERT_EQ(load(loaded.get(), expected_stream(c)), S_OK);
    EXPECT_EQ(loaded->InitNew(), E_INVALIDARG);
    EXPECT_EQ(load(loaded.get(), expected_stream(c)), E_INVALIDARG);
    EXPECT_EQ(PropertyText(loaded.get(), "QVID"), "acct-7");
  }
}

TEST_F(ComponentPersistenceTest, WritesMarkTheObjectChangedAndASaveThatClearsMarksItUnchanged) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(CaseName(c));
    ComPtr<IPersistStreamInit> object = make(c);
    // A new object counts as unchanged even before InitNew.
    EXPECT_EQ(object->IsDirty(), S_FALSE);
    ASSERT_EQ(object->InitNew(), S_OK);
    EXPECT_EQ(object->IsDirty(), S_FALSE);
    for (const Setting& s : settings_of(c)) {
      SCOPED_TRACE(s.name);
      // The text is not looked at; the call is made only to see that reading leaves the flag
      // alone.
      PropertyText(object.get(), s.name);
      EXPECT_EQ(object->IsDirty(), S_FALSE) << "a read changes nothing";
      ASSERT_EQ(PutProperty(object.get(), s.name, s.value), S_OK);
      EXPECT_EQ(object->IsDirty(), S_OK);
      // A save with 0 is like saving a copy: the object still differs from its own storage.
      save(object.get(), 0);
      EXPECT_EQ(object->IsDirty(), S_OK) << "a save that keeps the flag";
      // Each round ends unchanged, so the next setting starts from S_FALSE and its write alone can
      // set the flag.
      save(object.get(), 1);
      EXPECT_EQ(object->IsDirty(), S_FALSE);
    }
    // A write after a clearing save must set the flag once more.
    ASSERT_EQ(PutProperty(object.get(), "QVID", "x"), S_OK);
    EXPECT_EQ(object->IsDirty(), S_OK);
  }
}

TEST_F(ComponentPersistenceTest, ClassIdentifierIsTheBuildsOwn) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(CaseName(c));
    ComPtr<IPersistStreamInit> object = make(c);
    CLSID clsid{};
    ASSERT_EQ(object->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, c.clsid);
    // A null pointer is answered with E_INVALIDARG here, not with E_POINTER as the property
    // readers do.
    EXPECT_EQ(object->GetClassID(nullptr), E_INVALIDARG);
    EXPECT_EQ(object->GetSizeMax(nullptr), E_INVALIDARG);
    ComPtr<IPersist> persist;
    // The base interface has to be reachable by itself, for hosts that ask only for the class.
    ASSERT_EQ(object.query(&persist), S_OK);
    EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
  }
}

struct VersionText {
  const char* name;
  const char* value;  // null: the module's path
};

TEST_F(ComponentPersistenceTest, VersionTextsComeFromTheModuleAndCannotBeWritten) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(CaseName(c));
    ComPtr<IPersistStreamInit> object = make(c);
    const std::string path = (c.module == std::string("cardpipe.so") ? plain_ : mts_).path();
    char resolved[PATH_MAX];
    // The component reports a resolved path, so links and relative parts are resolved here before
    // the comparison.
    ASSERT_NE(realpath(path.c_str(), resolved), nullptr);
    const VersionText texts[] = {
        {"ProductName", "Quorvanta Tillgate Payment Components for Microsoft Commerce Server"},
        {"ProductVersion", "2.0.0.3"},
        {"FileName", resolved},
        {"ComponentName", c.component_name},
        {"FileVersion", "2.0.0.3"},
        {"LegalCopyright", "Copyright (C) Quorvanta"},
    };
    for (const VersionText& t : texts) {
      EXPECT_EQ(PropertyText(object.get(), t.name), t.value) << t.name;
      // The dispatch table has only a read entry for these names, so a write finds no member
      // instead of being refused by an accessor.
      EXPECT_EQ(PutProperty(object.get(), t.name, "changed"), DISP_E_MEMBERNOTFOUND) << t.name;
      EXPECT_EQ(PropertyText(object.get(), t.name), t.value) << t.name;
    }
    // Neither reading nor a write that finds no member may mark the object as changed.
    EXPECT_EQ(object->IsDirty(), S_FALSE);
  }
}

TEST_F(ComponentPersistenceTest, VersionTextsHaveTheirDispatchIdentifiers) {
  for (const ComponentCase& c : kComponentCases) {
    SCOPED_TRACE(CaseName(c));
    ComPtr<IDispatch> object = (c.module == std::string("cardpipe.so") ? plain_ : mts_).make<IDispatch>(c.clsid);
    // The SSL component has the certificate flag at 11, which moves ApplyWhen to 12 and these
    // texts to 13 through 18. In the direct component they run from 12 through 17.
    const DISPID first = c.direct ? 12 : 13;
    const char16_t* names[] = {u"ProductName", u"ProductVersion", u"FileName",
                               u"ComponentName", u"FileVersion", u"LegalCopyright"};
    // The names are listed in the order of their numbers, so the index gives the expected distance
    // from the first.
    for (int i = 0; i < 6; ++i) {
      DISPID id = 0;
      ASSERT_EQ(get_dispid(object.get(), names[i], &id), S_OK);
      EXPECT_EQ(id, first + i);
    }
  }
}

}  // namespace
}  // namespace cardpipe_test
