// The COM class MessageBlock, activated by ProgID from the registered library: members through
// the function table and through dispatch by name and by DISPID with their defaults, error objects,
// the commerce dictionary both ways, reading another block object, and the careful WriteFile.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "kit_library.h"
#include "kit/message_block.h"
#include "kit/result_codes.h"
#include "platform/com/activation.h"
#include "platform/com/error_info.h"
#include "test_dictionary.h"
#include "tgxkit/message_block_obj.h"

namespace {

using namespace platform::com;
using namespace paykit;
using tgxkit::IMessageBlockObj;
using tgxkit_test::read_file;
using tgxkit_test::TestDictionary;
using tgxkit_test::write_file;

// Registers the library in the test's own registry, then creates block objects by ProgID as a COM
// client would and calls them through the interface or through IDispatch. The order in SetUp
// matters: the base class sets the registry directory, DllRegisterServer writes the class there,
// and only then can make find it. The helpers turn BSTR results into plain strings, and error_left
// takes the error object a failed member left behind. Dictionaries and other block objects are
// passed in as dispatch variants, the way a script passes them.
class MessageBlockCom : public tgxkit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // Bound by name here because it is not among the exports KitLibrary binds as members.
    auto do_register = kit().bind<HRESULT()>("DllRegisterServer");
    ASSERT_NE(do_register, nullptr);
    ASSERT_EQ(do_register(), S_OK);
    block_ = make();
    ASSERT_TRUE(block_);
  }

  // Each call gives a new, empty object. When the ProgID is unknown or activation fails the
  // pointer stays null and nothing is reported; SetUp asserts the first one, and the tests use
  // later ones directly.
  static ComPtr<IMessageBlockObj> make() {
    CLSID clsid{};
    ComPtr<IMessageBlockObj> made;
    if (CLSIDFromProgID(u"QuorvantaTGX.MessageBlock", &clsid) == S_OK) {
      CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IMessageBlockObj::iid, made.put_void());
    }
    return made;
  }
  // The Bstr is a temporary that lives to the end of the full expression, so text(...).get() may
  // be passed to a call but must not be kept after it.
  static Bstr text(const char* ansi) { return Bstr::from_ansi(ansi); }
  // An absent name also gives an empty string, so this helper cannot tell a missing item from an
  // empty one.
  std::string lookup(IMessageBlockObj* block, const char* name) {
    Bstr value;
    EXPECT_EQ(block->Lookup(text(name).get(), value.out()), S_OK);
    return value.ansi();
  }
  // The default flags, 16, give the URL-encoded text, which shows the items and their order in one
  // string.
  std::string write(IMessageBlockObj* block, SHORT flags = 16) {
    Bstr out;
    EXPECT_EQ(block->Write(flags, nullptr, nullptr, out.out()), S_OK);
    return out.ansi();
  }
  // Puts order-id at index 0 and amount at 1. A failed assertion leaves only this helper.
  void fill(IMessageBlockObj* block) {
    ASSERT_EQ(block->Add(text("order-id").get(), text("A-1").get()), S_OK);
    ASSERT_EQ(block->Add(text("amount").get(), text("12.34").get()), S_OK);
  }
  // The error object the last member left: source, description, interface.
  static std::string error_left() {
    ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.put()) != S_OK) return "<none>";
    Bstr source, description;
    GUID guid{};
    error->GetSource(source.out());
    error->GetDescription(description.out());
    error->GetGUID(&guid);
    return source.ansi() + " | " + description.ansi() + " | " + guid_to_string(guid);
  }
  ComPtr<IDispatch> dispatch() {
    ComPtr<IDispatch> d;
    EXPECT_EQ(block_.query(&d), S_OK);
    return d;
  }

  ComPtr<IMessageBlockObj> block_;
};

TEST_F(MessageBlockCom, ItemsThroughTheFunctionTable) {
  fill(block_.get());
  LONG count = 0;
  EXPECT_EQ(block_->get_Count(&count), S_OK);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(lookup(block_.get(), "amount"), "12.34");
  EXPECT_EQ(lookup(block_.get(), "absent"), "");  // never an error
  Bstr value;
  EXPECT_EQ(block_->get_Item(text("absent").get(), value.out()), S_OK);
  EXPECT_EQ(value.ansi(), "");
  EXPECT_EQ(block_->put_Item(text("amount").get(), text("99").get()), S_OK);
  EXPECT_EQ(block_->get_Key(1, value.out()), S_OK);
  EXPECT_EQ(value.ansi(), "amount");
  // An index past the end is an empty text with S_OK here, where the C export MessageBlockGetKey
  // answers with an error code.
  EXPECT_EQ(block_->get_Key(5, value.out()), S_OK);
  EXPECT_EQ(value.ansi(), "");
  LONG index = -1;
  EXPECT_EQ(block_->get_Index(text("amount").get(), &index), S_OK);
  EXPECT_EQ(index, 1);
  // Index is the strict one: it has no neutral value to return for an unknown name, so it fails.
  EXPECT_EQ(block_->get_Index(text("absent").get(), &index), TGX_E_KEY_NOT_FOUND);
  LONG exists = 5;
  EXPECT_EQ(block_->Exists(text("amount").get(), &exists), S_OK);
  // True is -1, as in a VARIANT_BOOL, and false is 0. The C export answers the other way round,
  // with 0 for an item that exists. Starting from 5 shows that the member wrote the value.
  EXPECT_EQ(exists, -1);
  EXPECT_EQ(block_->Exists(text("absent").get(), &exists), S_OK);
  EXPECT_EQ(exists, 0);
  // Removing an absent name is plain success here, while the C export answers 1.
  EXPECT_EQ(block_->Remove(text("absent").get()), S_OK);
  EXPECT_EQ(block_->Remove(text("amount").get()), S_OK);
  EXPECT_EQ(block_->put_Key(0, text("order").get()), S_OK);
  EXPECT_EQ(write(block_.get()), "order=A-1");
  EXPECT_EQ(block_->RemoveAll(), S_OK);
  EXPECT_EQ(block_->get_Count(&count), S_OK);
  EXPECT_EQ(count, 0);
}

TEST_F(MessageBlockCom, WriteAlwaysReplacesTheOutput) {
  fill(block_.get());
  // Flag 16 makes no difference, since the text goes to a new string and there is no earlier
  // output to merge with.
  EXPECT_EQ(write(block_.get(), 0), write(block_.get(), 16));
  EXPECT_EQ(write(block_.get(), 1), "\norder-id = A-1\namount = 12.34");
}

TEST_F(MessageBlockCom, FailuresLeaveAnErrorObject) {
  fill(block_.get());
  EXPECT_EQ(block_->Add(text("amount").get(), text("1").get()), TGX_E_DUPLICATE_KEY);
  // Three parts are pinned: the ProgID as source, the code's name with its hex value as
  // description, and the GUID of the interface that failed.
  EXPECT_EQ(error_left(), "QuorvantaTGX.MessageBlock | TGX_E_DUPLICATE_KEY (0x800400C9) | "
                          "{F0E47DF1-55E7-11D1-8121-080009CCA146}");
  // The output pointer is null too, but the failed lookup is found first and decides the code.
  EXPECT_EQ(block_->get_Index(text("none").get(), nullptr), TGX_E_KEY_NOT_FOUND);
  EXPECT_EQ(error_left(), "QuorvantaTGX.MessageBlock | TGX_E_KEY_NOT_FOUND (0x800400CC) | "
                          "{F0E47DF1-55E7-11D1-8121-080009CCA146}");
  EXPECT_EQ(block_->Read(text("x").get(), 3, nullptr, nullptr), TGX_E_INVALID_FORMAT);
  // Also takes the object away, so that the check after Decrypt sees only what Decrypt left.
  EXPECT_NE(error_left(), "<none>");
  // Encrypt and Decrypt return their codes without an error object.
  Bstr out;
  // A text that was not sealed fails with the missing-key code and not as a crypto failure.
  EXPECT_EQ(block_->Decrypt(text("garbage").get(), text("key").get(), nullptr, out.out()), TGX_E_KEY_NOT_FOUND);
  EXPECT_EQ(error_left(), "<none>");
  EXPECT_EQ(block_->WriteMessageBlock(nullptr, 16), E_NOTIMPL);
  EXPECT_EQ(error_left(), "<none>");

  ComPtr<ISupportErrorInfo> supports;
  ASSERT_EQ(block_.query(&supports), S_OK);
  EXPECT_EQ(supports->InterfaceSupportsErrorInfo(tgxkit::IID_IMessageBlockObj), S_OK);
  // Support is claimed for the block's own interface alone. A client asks this before it trusts an
  // error object, which may come from some other call.
  EXPECT_EQ(supports->InterfaceSupportsErrorInfo(IID_IDispatch), S_FALSE);
}

TEST_F(MessageBlockCom, DispatchByNameAndByDispidWithTheDefaults) {
  ComPtr<IDispatch> d = dispatch();
  Variant block_text[] = {Variant::ansi("a=1&b=two+words")};
  // Read [3] with only its text: flags 16 (URL-encoded, replacing), no keys.
  ASSERT_EQ(invoke(d.get(), 3, DISPATCH_METHOD, block_text, nullptr), S_OK);
  Variant written;
  // The name is given in lower case although the member is Write: lookup by name ignores case.
  ASSERT_EQ(invoke_by_name(d.get(), u"write", DISPATCH_METHOD, {}, &written), S_OK);
  EXPECT_EQ(ansi_from_bstr(written.bstrVal), "a=1&b=two+words");
  Variant count;
  ASSERT_EQ(invoke_by_name(d.get(), u"Count", DISPATCH_PROPERTYGET, {}, &count), S_OK);
  EXPECT_EQ(count.lVal, 2);

  // The item's name comes first and the new value last.
  Variant put[] = {Variant::ansi("b"), Variant::ansi("three")};
  ASSERT_EQ(invoke_by_name(d.get(), u"Item", DISPATCH_PROPERTYPUT, put, nullptr), S_OK);
  Variant key[] = {Variant::i2(1)};  // any number converts to the declared long
  Variant name;
  // 12 is Key, as its place in the list of names below shows. It takes a zero-based index, so 1 is
  // the second item.
  ASSERT_EQ(invoke(d.get(), 12, DISPATCH_PROPERTYGET, key, &name), S_OK);
  EXPECT_EQ(ansi_from_bstr(name.bstrVal), "b");
  Variant which[] = {Variant::ansi("b")};
  Variant exists;
  // Scripting hosts often set both flags, because their syntax does not tell a method call from a
  // property read; the member has to answer to the combination.
  ASSERT_EQ(invoke(d.get(), 14, DISPATCH_METHOD | DISPATCH_PROPERTYGET, which, &exists), S_OK);
  EXPECT_EQ(exists.lVal, -1);

  // A failure comes back as an exception carrying the error object's texts.
  Variant absent[] = {Variant::ansi("zzz")};
  EXCEPINFO info{};
  // Invoke itself returns only the general exception code; the member's own code is in scode, and
  // the texts come from the error object.
  EXPECT_EQ(invoke_by_name(d.get(), u"Index", DISPATCH_PROPERTYGET, absent, &count, &info), DISP_E_EXCEPTION);
  EXPECT_EQ(info.scode, TGX_E_KEY_NOT_FOUND);
  EXPECT_EQ(ansi_from_bstr(info.bstrSource), "QuorvantaTGX.MessageBlock");
  EXPECT_EQ(ansi_from_bstr(info.bstrDescription), "TGX_E_KEY_NOT_FOUND (0x800400CC)");
  // The strings in an EXCEPINFO belong to the caller, who has to free them.
  clear_excepinfo(&info);

  // Every DISPID of the interface answers to its name.
  const char16_t* names[] = {u"Add", u"Lookup", u"Read", u"Remove", u"Sign", u"Write", u"ReadDictionary",
                             u"WriteDictionary", u"GetHash", u"Count", u"Item", u"Key", u"Index", u"Exists",
                             u"ReadFile", u"ReadMessageBlock", u"RemoveAll", u"Verify", u"WriteFile",
                             u"WriteMessageBlock", u"Encrypt", u"Decrypt"};
  // The position in the list is the DISPID less one: Add is 1 and Decrypt is 22. Clients may have
  // these numbers built in, so reordering members breaks them even when the names stay.
  for (DISPID expected = 1; expected <= 22; ++expected) {
    DISPID id = 0;
    EXPECT_EQ(get_dispid(d.get(), names[expected - 1], &id), S_OK);
    EXPECT_EQ(id, expected) << static_cast<int>(expected);
  }
}

TEST_F(MessageBlockCom, ReadDictionaryTakesExactlyItsEntriesInKeyOrder) {
  ASSERT_EQ(block_->Add(text("old").get(), text("gone").get()), S_OK);
  auto* dictionary = new TestDictionary;
  ComPtr<IDispatch> held(dictionary);
  dictionary->set(u"zeta", Variant::ansi("last letter"));
  dictionary->set(u"alpha", Variant::i4(42));
  dictionary->set(u"mid", Variant::boolean(true));
  Variant v = Variant::dispatch(held.get());
  ASSERT_EQ(block_->ReadDictionary(&v, 16, nullptr), S_OK);
  // The order is the one in which the entries were set, not the alphabet. The number 42 becomes
  // its digits, true becomes -1 and the space a plus sign; the item old is gone because flag 16
  // replaces.
  EXPECT_EQ(write(block_.get()), "zeta=last+letter&alpha=42&mid=-1");

  // By reference too, as scripting hosts pass it.
  Variant by_reference = Variant::reference(&v);
  // Without 16 the entries are merged into a block that already has the same names. This succeeds,
  // so a repeated name is not refused as it is by Add.
  ASSERT_EQ(block_->ReadDictionary(&by_reference, 0, nullptr), S_OK);

  Variant number = Variant::i4(1);
  // A variant that holds no object and an object that is not a dictionary are told apart by their
  // codes, here and in the case below.
  EXPECT_EQ(block_->ReadDictionary(&number, 16, nullptr), TGX_E_POINTER);
  ComPtr<IMessageBlockObj> other = make();
  Variant not_a_dictionary = Variant::dispatch(other.get());
  EXPECT_EQ(block_->ReadDictionary(&not_a_dictionary, 16, nullptr), TGX_E_NOINTERFACE);
  dictionary->extra_count_ = 1;  // a count beyond the keys cannot be read
  EXPECT_EQ(block_->ReadDictionary(&v, 16, nullptr), TGX_E_UNKNOWN_EXCEPTION);
}

TEST_F(MessageBlockCom, ReadDictionaryVerifiesTheSignatureFirst) {
  auto* dictionary = new TestDictionary;
  ComPtr<IDispatch> held(dictionary);
  Variant v = Variant::dispatch(held.get());
  fill(block_.get());
  // Flag 0x40 signs while writing and puts the signature in the dictionary with the items; 0x20
  // makes the reads below verify it.
  ASSERT_EQ(block_->WriteDictionary(&v, 16 | 0x40, text("secret").get()), S_OK);
  ComPtr<IMessageBlockObj> reader = make();
  ASSERT_EQ(reader->Add(text("kept").get(), text("1").get()), S_OK);
  // The signature is checked before the reader is touched, so a refused dictionary leaves the
  // block as it was.
  EXPECT_EQ(reader->ReadDictionary(&v, 0x20, text("wrong").get()), TGX_E_INVALID_SIGNATURE);
  EXPECT_EQ(write(reader.get()), "kept=1");  // unchanged
  ASSERT_EQ(reader->ReadDictionary(&v, 0x20 | 0x10, text("secret").get()), S_OK);
  EXPECT_EQ(lookup(reader.get(), "order-id"), "A-1");
  // The item kept went away only now, when 0x10 came with a signature that holds.
  EXPECT_EQ(lookup(reader.get(), "kept"), "");

  auto* unsigned_dictionary = new TestDictionary;
  ComPtr<IDispatch> held2(unsigned_dictionary);
  unsigned_dictionary->set(u"a", Variant::ansi("b"));
  Variant u = Variant::dispatch(held2.get());
  // A dictionary with no signature at all gives the missing-key code, which sets it apart from one
  // with a wrong signature.
  EXPECT_EQ(reader->ReadDictionary(&u, 0x20, text("secret").get()), TGX_E_KEY_NOT_FOUND);
}

TEST_F(MessageBlockCom, WriteDictionaryPutsEveryItemInOrder) {
  auto* dictionary = new TestDictionary;
  ComPtr<IDispatch> held(dictionary);
  dictionary->set(u"stale", Variant::ansi("x"));
  Variant v = Variant::dispatch(held.get());
  fill(block_.get());
  ASSERT_EQ(block_->WriteDictionary(&v, 0, nullptr), S_OK);
  // The stale entry and the two items make three. With 16 the dictionary is cleared first, which
  // leaves two.
  ASSERT_EQ(dictionary->texts().size(), 3u);  // without 0x10 the old entry stays
  ASSERT_EQ(block_->WriteDictionary(&v, 16, nullptr), S_OK);
  const auto texts = dictionary->texts();
  ASSERT_EQ(texts.size(), 2u);
  // The order of the block is kept: sorted names would put amount first.
  EXPECT_EQ(texts[0], (std::pair<std::string, std::string>("order-id", "A-1")));
  EXPECT_EQ(texts[1], (std::pair<std::string, std::string>("amount", "12.34")));

  dictionary->fail_clear_ = true;
  EXPECT_EQ(block_->WriteDictionary(&v, 16, nullptr), E_ACCESSDENIED);
  dictionary->fail_clear_ = false;
  // Leaves room for one put while the block has two items, so the failure comes in the middle of
  // the copy. The caller gets E_ACCESSDENIED and not a code of the kit.
  dictionary->puts_left_ = 1;
  EXPECT_EQ(block_->WriteDictionary(&v, 0, nullptr), E_ACCESSDENIED);

  ComPtr<IMessageBlockObj> empty = make();
  auto* untouched = new TestDictionary;
  ComPtr<IDispatch> held2(untouched);
  Variant u = Variant::dispatch(held2.get());
  // An empty block has nothing to put, and that counts as success.
  EXPECT_EQ(empty->WriteDictionary(&u, 0, nullptr), S_OK);
  EXPECT_TRUE(untouched->texts().empty());
}

TEST_F(MessageBlockCom, ReadMessageBlockCopiesAnotherObject) {
  ComPtr<IMessageBlockObj> source = make();
  fill(source.get());
  ASSERT_EQ(source->Sign(text("*").get(), text("secret").get(), text("sign").get()), S_OK);
  Variant from = Variant::dispatch(source.get());

  ASSERT_EQ(block_->Add(text("mine").get(), text("1").get()), S_OK);
  // Only 0x20 is set, so the source is verified and then merged, and the item mine stays beside
  // the copied ones.
  ASSERT_EQ(block_->ReadMessageBlock(&from, 0x20, text("secret").get()), S_OK);
  EXPECT_EQ(lookup(block_.get(), "mine"), "1");
  EXPECT_EQ(lookup(block_.get(), "amount"), "12.34");

  // A stale signature: refused, nothing changed.
  ASSERT_EQ(source->put_Item(text("amount").get(), text("0.01").get()), S_OK);
  ComPtr<IMessageBlockObj> target = make();
  ASSERT_EQ(target->Add(text("kept").get(), text("yes").get()), S_OK);
  // With both flags set, the clearing has to wait until the signature is verified; otherwise the
  // refusal would leave an empty block.
  EXPECT_EQ(target->ReadMessageBlock(&from, 0x20 | 0x10, text("secret").get()), TGX_E_INVALID_SIGNATURE);
  EXPECT_EQ(write(target.get()), "kept=yes");

  // Read into itself with replacing: keeps what it had.
  Variant self = Variant::dispatch(target.get());
  // Source and target are one object, so clearing the target before copying would empty the source
  // as well. The items must be taken first.
  ASSERT_EQ(target->ReadMessageBlock(&self, 16, nullptr), S_OK);
  EXPECT_EQ(write(target.get()), "kept=yes");

  Variant none;
  EXPECT_EQ(target->ReadMessageBlock(&none, 16, nullptr), TGX_E_POINTER);
}

TEST_F(MessageBlockCom, WriteFileReplacesOnlyAFileThatReadsBack) {
  fill(block_.get());
  const std::string path = file("config.txt");
  const Bstr name = Bstr::from_ansi(path);
  write_file(path, "this is not = \n[a block] & in url form %zz");
  const std::string before = read_file(path);
  // Sealed format over a file that is no sealed block: refused, file left alone.
  EXPECT_EQ(block_->WriteFile(name.get(), 2, text("key").get(), nullptr), TGX_E_KEY_NOT_FOUND);
  // WriteFile first reads the existing file in the format it is about to write. When that read
  // fails, its code is returned and the bytes stay as they were.
  EXPECT_EQ(read_file(path), before);

  // This file does read as lines, so it may be replaced. The read is only a check: old and the
  // comment do not carry over into the new content.
  write_file(path, "# comment\r\nold = value\r\namount = 1\r\n");
  // An unusual mode, checked again after the write: replacing a file's content must not reset its
  // permissions.
  chmod(path.c_str(), 0640);
  ASSERT_EQ(block_->WriteFile(name.get(), 1, nullptr, nullptr), S_OK);
  EXPECT_EQ(read_file(path), "\r\norder-id = A-1\r\namount = 12.34");  // the block's items alone
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  ComPtr<IMessageBlockObj> back = make();
  ASSERT_EQ(back->ReadFile(name.get(), 1, nullptr, nullptr), S_OK);
  EXPECT_EQ(write(back.get()), "order-id=A-1&amount=12.34");
  const Bstr missing = Bstr::from_ansi(file("missing.txt"));
  EXPECT_EQ(back->ReadFile(missing.get(), 1, nullptr, nullptr), TGX_E_FILE_NOT_FOUND);
  EXPECT_EQ(error_left(), "QuorvantaTGX.MessageBlock | TGX_E_FILE_NOT_FOUND (0x800400E0) | "
                          "{F0E47DF1-55E7-11D1-8121-080009CCA146}");
  // A new file is simply written.
  ASSERT_EQ(block_->WriteFile(missing.get(), 0, nullptr, nullptr), S_OK);
  // No file was there to read, so there was no check to fail. Flags 0 write the URL-encoded form,
  // which has no line breaks.
  EXPECT_EQ(read_file(file("missing.txt")), "order-id=A-1&amount=12.34");
}

TEST_F(MessageBlockCom, HashAndSealing) {
  Bstr hash;
  ASSERT_EQ(block_->GetHash(text("data").get(), text("secret").get(), hash.out()), S_OK);
  // 24 characters, the same length the C export stores.
  EXPECT_EQ(hash.length(), 24u);
  Bstr sealed;
  ASSERT_EQ(block_->Encrypt(text("a=1").get(), text("key").get(), nullptr, sealed.out()), S_OK);
  EXPECT_EQ(sealed.ansi().rfind("version=1.0&", 0), 0u);  // an empty key id names none
  Bstr verdict;
  fill(block_.get());
  ASSERT_EQ(block_->Sign(text("*").get(), text("s").get(), text("sign").get()), S_OK);
  // Starts as neither answer, so the checks below show that Verify wrote it.
  LONG result = 7;
  EXPECT_EQ(block_->Verify(text("*").get(), text("s").get(), text("sign").get(), &result), S_OK);
  // The verdict is in the output value, -1 or 0, and the call returns S_OK for both. A caller that
  // looks only at the HRESULT would accept a wrong signature; only a missing signature item makes
  // the call itself fail.
  EXPECT_EQ(result, -1);
  EXPECT_EQ(block_->Verify(text("*").get(), text("t").get(), text("sign").get(), &result), S_OK);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(block_->Verify(text("*").get(), text("s").get(), text("none").get(), &result), TGX_E_KEY_NOT_FOUND);
}

}  // namespace
