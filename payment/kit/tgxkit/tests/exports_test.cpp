// The message block exports through dlopen, as an outside caller binds them: items, keys and
// their buffers (plain and bounded), the text formats, files, signatures, the keyed hash, sealing
// for the gateway and opening its replies, and handles that are null, stale, garbage or of
// another kind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "kit_library.h"
#include "kit/keyed_hash.h"
#include "kit/kit_memory.h"
#include "kit/message_block.h"
#include "kit/result_codes.h"
#include "support/gateway_side.h"

namespace {

using namespace paykit;
using tgxkit_test::read_file;
using tgxkit_test::write_file;

// Drives the block exports through the function pointers KitLibrary bound from the loaded library,
// so what is checked is the C interface and not the classes behind it. A test fills block_, calls
// exports on it and reads texts back through item and key; exports that produce a text store it as
// a named item in out_. The library is loaded once for the process, while both blocks and the
// scratch directory are new for each test. The base SetUp must run first, because it points the
// kit's environment at that directory, and the blocks are destroyed before the directory is
// removed.
class Exports : public tgxkit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    // A failed load or a missing export leaves a null pointer here. The fatal assertion stops
    // before it is called and prints the loader's message.
    ASSERT_NE(kit().MessageBlockCreate, nullptr) << platform::module_error();
    block_ = kit().MessageBlockCreate();
    out_ = kit().MessageBlockCreate();
    ASSERT_NE(block_, nullptr);
  }
  void TearDown() override {
    kit().MessageBlockDestroy(block_);
    kit().MessageBlockDestroy(out_);
    KitTest::TearDown();
  }

  // Asks for the length, then copies into a buffer of that size plus one for the terminator:
  // "12.34" reports 5 and gets 6 bytes. A failed length call, whatever its code, gives "<absent>",
  // so a test can compare one string whether or not the item exists.
  std::string item(void* block, const char* name) {
    int32_t length = -1;
    if (kit().MessageBlockGetItemLength(block, name, &length) != 0) return "<absent>";
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    EXPECT_EQ(kit().MessageBlockGetItem(block, name, buffer.data()), 0);
    return buffer.data();
  }
  std::string key(int32_t index) {
    int32_t length = -1;
    if (kit().MessageBlockGetKeyLength(block_, index, &length) != 0) return "<none>";
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    EXPECT_EQ(kit().MessageBlockGetKey(block_, index, buffer.data()), 0);
    return buffer.data();
  }
  // Puts order-id at index 0, amount at 1 and note at 2, and tests rely on these positions. The
  // spaces and the ampersand in the note make the text formats escape something. A failed
  // assertion here leaves only this helper, and the calling test goes on.
  void fill() {
    ASSERT_EQ(kit().MessageBlockAdd(block_, "order-id", "A-1"), 0);
    ASSERT_EQ(kit().MessageBlockAdd(block_, "amount", "12.34"), 0);
    ASSERT_EQ(kit().MessageBlockAdd(block_, "note", "two words & more"), 0);
  }

  // Null at first, because TearDown also runs after a SetUp that stopped early, and
  // MessageBlockDestroy ignores a null handle.
  void* block_ = nullptr;
  void* out_ = nullptr;
};

TEST_F(Exports, ItemsByNameAndByIndex) {
  fill();
  EXPECT_EQ(kit().MessageBlockGetCount(block_), 3);
  EXPECT_EQ(item(block_, "amount"), "12.34");
  // Add refuses a name that is already there; SetItem on the next line is the call that
  // overwrites.
  EXPECT_EQ(kit().MessageBlockAdd(block_, "amount", "1"), TGX_E_DUPLICATE_KEY);
  EXPECT_EQ(kit().MessageBlockSetItem(block_, "amount", "56.78"), 0);  // moves to the end
  EXPECT_EQ(key(2), "amount");
  EXPECT_EQ(item(block_, "amount"), "56.78");
  // The answer is a result code and not a truth value: 0 means present and 1 means absent.
  EXPECT_EQ(kit().MessageBlockExists(block_, "note"), 0);
  EXPECT_EQ(kit().MessageBlockExists(block_, "Note"), 1);  // names keep their case
  int32_t index = -1;
  // The note was added at index 2 and is at 1 now, since setting amount took that item out of the
  // middle and appended it.
  EXPECT_EQ(kit().MessageBlockGetIndex(block_, "note", &index), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(kit().MessageBlockGetIndex(block_, "none", &index), TGX_E_KEY_NOT_FOUND);
  EXPECT_EQ(kit().MessageBlockGetIndex(block_, "note", nullptr), TGX_E_INVALIDARG);
  // Renames in place: the value that was stored under note is then found under memo.
  EXPECT_EQ(kit().MessageBlockSetKey(block_, 1, "memo"), 0);
  EXPECT_EQ(item(block_, "memo"), "two words & more");
  // Three items give the indexes 0 to 2, so 3 is the first one out of range.
  EXPECT_EQ(kit().MessageBlockSetKey(block_, 3, "x"), TGX_E_INVALID_INDEX);
  EXPECT_EQ(key(3), "<none>");
  EXPECT_EQ(kit().MessageBlockRemove(block_, "memo"), 0);
  // Removing a name that is not there gives 1, a positive answer and not one of the negative error
  // codes.
  EXPECT_EQ(kit().MessageBlockRemove(block_, "memo"), 1);
  EXPECT_EQ(kit().MessageBlockRemoveAll(block_), 0);
  EXPECT_EQ(kit().MessageBlockGetCount(block_), 0);
}

TEST_F(Exports, BufferExportsCheckTheirOutPointersAfterTheLookup) {
  fill();
  int32_t length = 0;
  // This call has two faults, an unknown name and a null pointer. The lookup decides the code; the
  // pointer is looked at only once the item is found, as the next line shows.
  EXPECT_EQ(kit().MessageBlockGetItemLength(block_, "none", nullptr), TGX_E_KEY_NOT_FOUND);
  EXPECT_EQ(kit().MessageBlockGetItemLength(block_, "amount", nullptr), TGX_E_INVALIDARG);
  EXPECT_EQ(kit().MessageBlockGetItem(block_, "none", nullptr), TGX_E_KEY_NOT_FOUND);
  EXPECT_EQ(kit().MessageBlockGetItem(block_, "amount", nullptr), TGX_E_INVALIDARG);
  EXPECT_EQ(kit().MessageBlockGetKeyLength(block_, 0, &length), 0);
  // Lengths leave out the terminator: "order-id" is 8 characters and needs a buffer of 9.
  EXPECT_EQ(length, 8);
  EXPECT_EQ(kit().MessageBlockGetKeyLength(block_, 9, &length), TGX_E_INVALID_INDEX);
  EXPECT_EQ(kit().MessageBlockGetKey(block_, 0, nullptr), TGX_E_INVALIDARG);
}

// The capacity counts the terminator, so at most capacity - 1 characters are copied. Because the
// result is the full length, a caller sees a cut when the result is not below the capacity: 5
// against 5 was cut to "12.3", 5 against 6 is whole.
TEST_F(Exports, BoundedCopiesNeverPassTheirCapacity) {
  fill();
  struct Case {
    int32_t capacity;
    const char* copied;
  };
  // "12.34" is 5 bytes; the result is always its length.
  for (const Case c : {Case{0, "untouched"}, Case{1, ""}, Case{3, "12"}, Case{5, "12.3"}, Case{6, "12.34"},
                       Case{64, "12.34"}}) {
    char buffer[64];
    // The marker shows that a capacity of 0 writes nothing at all, not even a terminator, while a
    // capacity of 1 leaves the empty text.
    std::strcpy(buffer, "untouched");
    EXPECT_EQ(kit().MessageBlockGetItemBounded(block_, "amount", buffer, c.capacity), 5) << c.capacity;
    EXPECT_STREQ(buffer, c.copied) << c.capacity;
  }
  EXPECT_EQ(kit().MessageBlockGetItemBounded(block_, "amount", nullptr, 0), 5);  // the length alone
  // A null buffer is accepted only together with capacity 0; a capacity that promises room needs a
  // real pointer.
  EXPECT_EQ(kit().MessageBlockGetItemBounded(block_, "amount", nullptr, 4), TGX_E_INVALIDARG);
  char small[4];
  EXPECT_EQ(kit().MessageBlockGetItemBounded(block_, "amount", small, -1), TGX_E_INVALIDARG);
  EXPECT_EQ(kit().MessageBlockGetItemBounded(block_, "none", small, 4), TGX_E_KEY_NOT_FOUND);
  // The key form follows the same rule: 4 bytes hold "ord" and the terminator, and the result is
  // still 8.
  EXPECT_EQ(kit().MessageBlockGetKeyBounded(block_, 0, small, sizeof small), 8);
  EXPECT_STREQ(small, "ord");
  EXPECT_EQ(kit().MessageBlockGetKeyBounded(block_, 7, small, sizeof small), TGX_E_INVALID_INDEX);

  // A value that grows between the length and the copy cannot overflow a bounded copy.
  int32_t length = 0;
  ASSERT_EQ(kit().MessageBlockGetItemLength(block_, "amount", &length), 0);
  // Six bytes, sized for "12.34". The value then grows to 12 characters, so the copy stops after
  // five of them, and the result of 12 tells the caller that its buffer is outdated.
  std::vector<char> sized(static_cast<std::size_t>(length) + 1);
  ASSERT_EQ(kit().MessageBlockSetItem(block_, "amount", "123456789.00"), 0);
  EXPECT_EQ(kit().MessageBlockGetItemBounded(block_, "amount", sized.data(), static_cast<int32_t>(sized.size())), 12);
  EXPECT_STREQ(sized.data(), "12345");
}

TEST_F(Exports, BadHandlesAreRefusedWithoutBeingFollowed) {
  void* stale = kit().MessageBlockCreate();
  kit().MessageBlockDestroy(stale);
  // Stays alive through the loop, so it is refused for its kind and not for being destroyed.
  void* wallet = kit().WalletCreate();
  char garbage[64];
  // This memory is readable, so following the pointer would not crash; only the returned code
  // shows that it was refused. The address 0x10 in the list covers the other case, where reading
  // through the pointer would normally fault.
  std::memset(garbage, 0xA5, sizeof garbage);
  int32_t number = 0;
  char buffer[8];
  for (void* bad : {static_cast<void*>(nullptr), stale, wallet, static_cast<void*>(garbage),
                    reinterpret_cast<void*>(0x10)}) {
    EXPECT_EQ(kit().MessageBlockAdd(bad, "a", "b"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockSetItem(bad, "a", "b"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockGetItem(bad, "a", buffer), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockGetItemLength(bad, "a", &number), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockGetItemBounded(bad, "a", buffer, sizeof buffer), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockExists(bad, "a"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockGetCount(bad), TGX_E_INVALIDARG);  // negative: never a count
    EXPECT_EQ(kit().MessageBlockGetIndex(bad, "a", &number), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockRemove(bad, "a"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockRemoveAll(bad), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockSetKey(bad, 0, "a"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockGetKey(bad, 0, buffer), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockGetKeyLength(bad, 0, &number), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockGetKeyBounded(bad, 0, buffer, sizeof buffer), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockRead(bad, "a=b", 0, nullptr, nullptr), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockReadFile(bad, file("x").c_str(), 0, nullptr, nullptr), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockWrite(bad, 0, nullptr, nullptr, out_, "text"), TGX_E_INVALIDARG);
    // The output handle is checked as well as the source: here block_ is valid and only the block
    // meant to receive the text is bad.
    EXPECT_EQ(kit().MessageBlockWrite(block_, 0, nullptr, nullptr, bad, "text"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockWriteFile(bad, file("x").c_str(), 0, nullptr, nullptr), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockSign(bad, "*", "s", "sign"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockVerify(bad, "*", "s", "sign"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockGetHash("d", "s", bad, "hash"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockEncrypt("d", "k", nullptr, bad, "sealed"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().MessageBlockDecrypt("d", "k", nullptr, bad, "plain"), TGX_E_INVALIDARG);
    kit().MessageBlockDestroy(bad);  // ignored
  }
  // out_ was a valid output for the refused writes, hashes and seals above, so a count of 0 shows
  // that none of them stored anything. The file check below does the same for WriteFile, which
  // must refuse the handle before it creates the file.
  EXPECT_EQ(kit().MessageBlockGetCount(out_), 0);
  EXPECT_FALSE(std::ifstream(file("x")).good());
  EXPECT_EQ(kit().WalletDestroy(wallet), 1);
}

TEST_F(Exports, WriteStoresTheTextInTheOutBlock) {
  fill();
  ASSERT_EQ(kit().MessageBlockWrite(block_, MB_FORMAT_URLENCODED | MB_REPLACE, nullptr, nullptr, out_, "text"), 0);
  // URL encoding turns a space into a plus sign and the ampersand into %26, so the one inside the
  // note cannot be taken for a separator.
  EXPECT_EQ(item(out_, "text"), "order-id=A-1&amount=12.34&note=two+words+%26+more");
  // Goes into the same out_ under another name, and the text starts with a line break before its
  // first item.
  ASSERT_EQ(kit().MessageBlockWrite(block_, MB_FORMAT_LINES, nullptr, nullptr, out_, "lines"), 0);
  EXPECT_EQ(item(out_, "lines"), "\norder-id = A-1\namount = 12.34\nnote = two words & more");

  void* copy = kit().MessageBlockCreate();
  ASSERT_EQ(kit().MessageBlockRead(copy, item(out_, "text").c_str(), MB_FORMAT_URLENCODED, nullptr, nullptr), 0);
  EXPECT_EQ(item(copy, "note"), "two words & more");
  // Flags are 16 bits: the bits above are dropped, as the original's short.
  EXPECT_EQ(kit().MessageBlockRead(copy, "x=1", 0x10000 | MB_REPLACE, nullptr, nullptr), 0);
  // The copy held three items. One is left, so MB_REPLACE in the low bits still took effect
  // although a higher bit was set.
  EXPECT_EQ(kit().MessageBlockGetCount(copy), 1);
  // The value 3 names no text format, and the read is refused.
  EXPECT_EQ(kit().MessageBlockRead(copy, "x=1", 3, nullptr, nullptr), TGX_E_INVALID_FORMAT);
  kit().MessageBlockDestroy(copy);
}

TEST_F(Exports, SignAndVerify) {
  fill();
  ASSERT_EQ(kit().MessageBlockSign(block_, "*", "secret", "sign"), 0);
  // The block now holds the signature as a fourth item, and "*" must still verify with it there.
  EXPECT_EQ(kit().MessageBlockVerify(block_, "*", "secret", "sign"), 0);
  // A wrong signature gives 1 and a missing signature item a negative code, so a caller has to
  // compare with 0; testing for negative codes alone would let a mismatch pass.
  EXPECT_EQ(kit().MessageBlockVerify(block_, "*", "other", "sign"), 1);
  EXPECT_EQ(kit().MessageBlockVerify(block_, "*", "secret", "none"), TGX_E_KEY_NOT_FOUND);
}

TEST_F(Exports, GetHashStoresTheKeyedHash) {
  ASSERT_EQ(kit().MessageBlockGetHash("  some   data ", "secret", out_, "hash"), 0);
  KitText expected(keyed_hash("  some   data ", "secret"));
  EXPECT_EQ(item(out_, "hash"), expected.get());
  // The hash is 24 characters long, without the terminator.
  EXPECT_EQ(item(out_, "hash").size(), 24u);
}

TEST_F(Exports, SealsForTheGatewayAndOpensItsReply) {
  ASSERT_EQ(kit().MessageBlockEncrypt("mo.order-id=A-1&mo.price=1234", "merchant key", "acct-7", out_, "sealed"), 0);
  const std::string sealed = item(out_, "sealed");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. The
  // key id stands before the version.
  EXPECT_EQ(sealed.rfind("key-id=acct-7&version=1.0&", 0), 0u) << sealed;
  std::string plain;
  // The test's gateway side opens the text with the same merchant key, so the seal is checked by
  // more than the kit's own Decrypt.
  ASSERT_EQ(paykit_test::GatewayOpenRequest(sealed, "merchant key", &plain), 0);
  EXPECT_EQ(plain, "mo.order-id=A-1&mo.price=1234");

  std::string reply;
  ASSERT_EQ(paykit_test::GatewaySealReply("pop.status=success", "merchant key", nullptr, "session-7", &reply), 0);
  ASSERT_EQ(kit().MessageBlockDecrypt(reply.c_str(), "merchant key", nullptr, out_, "plain"), 0);
  EXPECT_EQ(item(out_, "plain"), "pop.status=success");
  EXPECT_EQ(kit().MessageBlockDecrypt(reply.c_str(), "other key", nullptr, out_, "wrong"), TGX_E_CRYPTO_FAILURE);
  // A failed Decrypt does not create its output item, so a caller cannot mistake leftovers for a
  // plain text.
  EXPECT_EQ(item(out_, "wrong"), "<absent>");
  EXPECT_EQ(kit().MessageBlockEncrypt(nullptr, "k", nullptr, out_, "sealed"), TGX_E_INVALIDARG);
  EXPECT_EQ(kit().MessageBlockEncrypt("a=1", "", nullptr, out_, "no key"), TGX_E_INVALIDARG);
  EXPECT_EQ(kit().MessageBlockDecrypt(reply.c_str(), "", nullptr, out_, "no key"), TGX_E_INVALIDARG);
  // Both refused calls above name the same output item, so one lookup covers them.
  EXPECT_EQ(item(out_, "no key"), "<absent>");
}

// A write that merges reads its output first, in the same format; a new output is the empty
// text, which must read as a sealed text without items.
TEST_F(Exports, SealedWriteWithoutReplaceStartsFromTheEmptyText) {
  fill();
  ASSERT_EQ(kit().MessageBlockWrite(block_, MB_FORMAT_ENCRYPTED, "merchant key", "acct-7", out_, "sealed"), 0);
  std::string plain;
  ASSERT_EQ(paykit_test::GatewayOpenRequest(item(out_, "sealed"), "merchant key", &plain), 0);
  // Pins only the start of the opened text: the first item comes first, with nothing merged in
  // before it.
  EXPECT_EQ(plain.rfind("order-id=A-1&", 0), 0u) << plain;
}

TEST_F(Exports, FilesInTextMode) {
  fill();
  const std::string path = file("block.txt");
  ASSERT_EQ(kit().MessageBlockWriteFile(block_, path.c_str(), MB_FORMAT_LINES, nullptr, nullptr), 0);
  // In a file each line break is written as CR LF, whereas the same format stored in a block has a
  // bare LF. read_file opens in binary, so the CRs stay visible here.
  EXPECT_EQ(read_file(path), "\r\norder-id = A-1\r\namount = 12.34\r\nnote = two words & more");

  void* read = kit().MessageBlockCreate();
  ASSERT_EQ(kit().MessageBlockReadFile(read, path.c_str(), MB_FORMAT_LINES, nullptr, nullptr), 0);
  EXPECT_EQ(kit().MessageBlockGetCount(read), 3);
  // The CRs are taken off again on reading; one left over would show up in a value.
  EXPECT_EQ(item(read, "note"), "two words & more");
  EXPECT_EQ(kit().MessageBlockReadFile(read, file("missing.txt").c_str(), 1, nullptr, nullptr), TGX_E_FILE_NOT_FOUND);
  // Missing directories are not created: the write fails with an I/O code, while reading a missing
  // file has a code of its own.
  EXPECT_EQ(kit().MessageBlockWriteFile(block_, file("no/such/dir/x.txt").c_str(), 1, nullptr, nullptr),
            TGX_E_FILE_IO);
  kit().MessageBlockDestroy(read);
}

}  // namespace
