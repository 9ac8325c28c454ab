// Message block items, reading and writing in every format, signing flags and random round trips.
#include "kit/message_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include <string>
#include <utility>
#include <vector>

#include "kit/item_lines.h"
#include "support/gateway_side.h"
#include "support/test_support.h"

namespace paykit {
namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

// Walks the list by index, so repeated names and their order stay visible, which a lookup by name
// would hide.
Items items_of(const CMessageBlock& block) {
  Items items;
  for (std::int32_t i = 0; i < block.GetCount(); ++i) {
    const NvPair* pair = nv_list_item(block.items(), i);
    items.emplace_back(pair->name, pair->value);
  }
  return items;
}

// Names must differ, because Add refuses a second item of the same name. Tests that need repeated
// names get them through Read.
CMessageBlock block_of(const Items& items) {
  CMessageBlock block;
  for (const auto& [name, value] : items) EXPECT_EQ(block.Add(name.c_str(), value.c_str()), 0) << name;
  return block;
}

// The text is both input and output of Write: it holds the earlier output on entry and the new
// text on return. Taking it by value leaves the caller's string alone.
std::string written(const CMessageBlock& block, std::uint16_t flags, std::string old = "",
                    const char* key = "secret") {
  EXPECT_EQ(block.Write(&old, flags, key, nullptr), 0);
  return old;
}

TEST(MessageBlockItems, AddRefusesDuplicatesSetItemMovesToTheEnd) {
  CMessageBlock block = block_of({{"a", "1"}, {"b", "2"}});
  EXPECT_EQ(block.Add("a", "x"), TGX_E_DUPLICATE_KEY);
  EXPECT_EQ(block.SetItem("a", "2"), 0);
  // SetItem takes the old "a" away and appends the new one, hence "b" comes first.
  EXPECT_EQ(items_of(block), (Items{{"b", "2"}, {"a", "2"}}));
  EXPECT_EQ(block.Add(nullptr, "v"), TGX_E_ADDING_ITEM);
  EXPECT_EQ(block.SetItem(nullptr, "v"), TGX_E_ADDING_ITEM);
  // A null value is stored as empty text, whereas a null name is an error.
  EXPECT_EQ(block.Add("c", nullptr), 0);
  EXPECT_EQ(block.LookupText("c"), "");
}

TEST(MessageBlockItems, NamesAreCaseSensitive) {
  CMessageBlock block = block_of({{"a", "lower"}});
  // Exists returns 0 when the name is present and 1 when it is not, the reverse of a truth value.
  EXPECT_EQ(block.Exists("A"), 1);
  EXPECT_EQ(block.Exists("a"), 0);
  EXPECT_EQ(block.Add("A", "upper"), 0);
  std::string value;
  EXPECT_EQ(block.Lookup("A", &value), 0);
  EXPECT_EQ(value, "upper");
  EXPECT_EQ(block.Lookup("missing", &value), TGX_E_KEY_NOT_FOUND);
  // A block that never held an item answers like one that lacks the name.
  EXPECT_EQ(CMessageBlock().Lookup("a", &value), TGX_E_KEY_NOT_FOUND);
}

TEST(MessageBlockItems, IndexesKeysAndRenames) {
  CMessageBlock block = block_of({{"a", "1"}, {"b", "2"}});
  std::int32_t index = -1;
  EXPECT_EQ(block.GetIndex("b", &index), 0);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(block.GetIndex("z", &index), TGX_E_KEY_NOT_FOUND);
  EXPECT_EQ(block.GetIndex(nullptr, &index), TGX_E_INVALIDARG);
  std::string name;
  EXPECT_EQ(block.GetKey(-1, &name), TGX_E_INVALID_INDEX);
  EXPECT_EQ(block.GetKey(2, &name), TGX_E_INVALID_INDEX);
  EXPECT_EQ(block.GetKey(1, &name), 0);
  EXPECT_EQ(name, "b");
  EXPECT_EQ(block.SetKey(0, "renamed"), 0);
  EXPECT_EQ(items_of(block), (Items{{"renamed", "1"}, {"b", "2"}}));
  // After this both items are called "b", a state that Add would have refused.
  EXPECT_EQ(block.SetKey(0, "b"), 0);  // no check against the other names
  EXPECT_EQ(block.SetKey(2, "x"), TGX_E_INVALID_INDEX);
  // A null name gives the invalid index code here, though index 0 is valid, while GetIndex answers
  // a null name with TGX_E_INVALIDARG.
  EXPECT_EQ(block.SetKey(0, nullptr), TGX_E_INVALID_INDEX);
}

TEST(MessageBlockItems, RemoveTakesEveryItemOfTheName) {
  CMessageBlock block;
  // Read keeps both "a" items, and lookups then return the first of them.
  ASSERT_EQ(block.Read("a=1&b=2&a=3", MB_REPLACE, nullptr, nullptr), 0);
  EXPECT_EQ(block.LookupText("a"), "1");
  EXPECT_EQ(block.Remove("a"), 0);
  EXPECT_EQ(items_of(block), (Items{{"b", "2"}}));
  // 1 means that there was nothing to remove.
  EXPECT_EQ(block.Remove("a"), 1);
  block.RemoveAll();
  EXPECT_EQ(block.GetCount(), 0);
  // RemoveAll leaves no list at all, so code using items() has to expect null.
  EXPECT_EQ(block.items(), nullptr);
}

TEST(MessageBlockItems, CopyItemsSetsEachSourceItem) {
  CMessageBlock source;
  ASSERT_EQ(source.Read("x=1&y=2&x=9", MB_REPLACE, nullptr, nullptr), 0);
  CMessageBlock target = block_of({{"x", "0"}, {"keep", "k"}});
  // Each source item in turn, its value by name: the repeated "x" sets the first value again,
  // which moves it to the end.
  EXPECT_EQ(target.CopyItems(source, 0), 0);
  // In steps: x=1 gives keep, x; y=2 gives keep, x, y; the second x is looked up by name, finds 1
  // again and moves behind y. The 9 never arrives.
  EXPECT_EQ(items_of(target), (Items{{"keep", "k"}, {"y", "2"}, {"x", "1"}}));
  EXPECT_EQ(target.CopyItems(source, MB_REPLACE), 0);
  // MB_REPLACE drops the target's earlier items first, so "keep" is gone.
  EXPECT_EQ(items_of(target), (Items{{"y", "2"}, {"x", "1"}}));
  // Copying a block onto itself with MB_REPLACE must not empty the source before it is read.
  EXPECT_EQ(target.CopyItems(target, MB_REPLACE), 0);
  EXPECT_EQ(items_of(target), (Items{{"y", "2"}, {"x", "1"}}));
}

// Covers the copy constructor and the assignment: a change to one block must not reach the other.
TEST(MessageBlockItems, CopiesAreIndependent) {
  CMessageBlock block = block_of({{"a", "1"}});
  CMessageBlock copy(block);
  copy.SetItem("a", "2");
  EXPECT_EQ(block.LookupText("a"), "1");
  block = copy;
  EXPECT_EQ(block.LookupText("a"), "2");
}

// The signature covers the items under the "mo" prefix except the signature item itself. Changing
// "other" therefore leaves it valid, while adding or changing an item under "mo" breaks it. Verify
// returns 1 for a mismatch and an error code when the signature item is absent.
TEST(MessageBlockSignature, SignAndVerifyOverAPrefix) {
  CMessageBlock block = block_of({{"mo.price", "10"}, {"mo.qty", "2"}, {"other", "x"}});
  ASSERT_EQ(block.Sign("mo", "s3cret", "mo.sign"), 0);
  const std::string first = block.LookupText("mo.sign");
  // If the existing mo.sign were signed as well, a second signing would give a different result.
  ASSERT_EQ(block.Sign("mo", "s3cret", "mo.sign"), 0);  // the old signature is left out
  EXPECT_EQ(block.LookupText("mo.sign"), first);
  EXPECT_EQ(items_of(block).back().first, "mo.sign");
  EXPECT_EQ(block.Verify("mo", "s3cret", "mo.sign"), 0);
  EXPECT_EQ(block.Verify("mo", "other", "mo.sign"), 1);
  block.SetItem("other", "changed");
  EXPECT_EQ(block.Verify("mo", "s3cret", "mo.sign"), 0);
  block.SetItem("mo.new", "1");
  EXPECT_EQ(block.Verify("mo", "s3cret", "mo.sign"), 1);
  // With mo.new gone the block would verify again, so the next mismatch comes from mo.qty alone.
  block.Remove("mo.new");
  block.SetItem("mo.qty", "3");
  EXPECT_EQ(block.Verify("mo", "s3cret", "mo.sign"), 1);
  EXPECT_EQ(block.Verify("mo", "s3cret", "absent"), TGX_E_KEY_NOT_FOUND);
}

TEST(MessageBlockRead, UrlEncodedMergesOrReplaces) {
  CMessageBlock block = block_of({{"a", "1"}, {"b", "9"}});
  ASSERT_EQ(block.Read("b=2&c=3", 0, nullptr, nullptr), 0);
  // The items read come first and win: b becomes 2 and the old 9 is lost. Old items whose names
  // were not read follow, here a.
  EXPECT_EQ(items_of(block), (Items{{"b", "2"}, {"c", "3"}, {"a", "1"}}));
  block = block_of({{"a", "1"}, {"b", "9"}});
  ASSERT_EQ(block.Read("b=2&c=3", MB_REPLACE, nullptr, nullptr), 0);
  EXPECT_EQ(items_of(block), (Items{{"b", "2"}, {"c", "3"}}));
}

TEST(MessageBlockRead, LinesFormat) {
  CMessageBlock block;
  ASSERT_EQ(block.Read("# comment\n  x = 1 \r\nbad line\ny==2\n", MB_FORMAT_LINES, nullptr, nullptr), 0);
  // The comment line and the line without "=" are skipped without an error, and the extra "=" in
  // "y==2" does not become part of the value.
  EXPECT_EQ(items_of(block), (Items{{"x", "1"}, {"y", "2"}}));
  ASSERT_EQ(block.Read("x=5\nz = 7", MB_FORMAT_LINES, nullptr, nullptr), 0);
  // The merge order differs from the URL-encoded one: untouched old items stay in front, and x,
  // though it was there before, moves behind y.
  EXPECT_EQ(items_of(block), (Items{{"y", "2"}, {"x", "5"}, {"z", "7"}}));
  ASSERT_EQ(block.Read("q = 1", MB_FORMAT_LINES | MB_REPLACE, nullptr, nullptr), 0);
  EXPECT_EQ(items_of(block), (Items{{"q", "1"}}));
}

// The name ends at the first white space or "=", and the separator after it is skipped. "a b=c"
// thus gives name "a" and value "b=c". An empty value is allowed, but an empty name, a leading "#"
// or a line without "=" gives no item.
TEST(MessageBlockRead, ItemLineParsing) {
  struct Case {
    const char* line;
    bool item;
    const char* name;
    const char* value;
  } cases[] = {
      {"a = b", true, "a", "b"},       {"a=b", true, "a", "b"},          {"a == b", true, "a", "b"},
      {"a b=c", true, "a", "b=c"},     {"a b", false, "", ""},           {"#a = b", false, "", ""},
      {" = b", false, "", ""},         {"a = b c \t\v\f", true, "a", "b c"}, {"a =", true, "a", ""},
      {"\ta\t=\tx=y", true, "a", "x=y"},
  };
  for (const Case& c : cases) {
    std::string name, value;
    ASSERT_EQ(ParseItemLine(c.line, &name, &value), c.item) << c.line;
    // The outputs are compared only for lines that are items.
    if (c.item) {
      EXPECT_EQ(name, c.name) << c.line;
      EXPECT_EQ(value, c.value) << c.line;
    }
  }
}

TEST(MessageBlockRead, EnvelopeKeepsIndexZeroAndFailsWholly) {
  CMessageBlock block = block_of({{"old", "o"}});
  ASSERT_EQ(block.Read("$$-Quorvanta-1.0-$$\nb: 2\nA: 1\nx-3: ignored\n", MB_FORMAT_ENVELOPE, nullptr, nullptr), 0);
  // The item held before stays in front, and the ones read follow in name order without regard to
  // case: A before b, though the text has b first. The x-3 line yields no item.
  EXPECT_EQ(items_of(block), (Items{{"old", "o"}, {"A", "1"}, {"b", "2"}}));
  EXPECT_EQ(block.Read("$$-Quorvanta-1.0-$$\nk: 1\nk: 2\n", MB_FORMAT_ENVELOPE | MB_REPLACE, nullptr, nullptr),
            TGX_E_READING_ITEMS);
  // The repeated k fails the read, and even with MB_REPLACE the block keeps its old items.
  EXPECT_EQ(items_of(block), (Items{{"old", "o"}, {"A", "1"}, {"b", "2"}}));
  ASSERT_EQ(block.Read("$$-Quorvanta-1.0-$$\nk: 1\n", MB_FORMAT_ENVELOPE | MB_REPLACE, nullptr, nullptr), 0);
  EXPECT_EQ(items_of(block), (Items{{"k", "1"}}));
}

// The signature is checked before the block changes, so after a wrong key or a missing signature
// "keep" is still the only item.
TEST(MessageBlockRead, VerifyFlagChecksTheSignatureFirst) {
  CMessageBlock signer = block_of({{"a", "1"}, {"b", "2"}});
  const std::string text = written(signer, MB_FORMAT_URLENCODED | MB_REPLACE | MB_SIGN, "", "key");
  CMessageBlock block = block_of({{"keep", "k"}});
  EXPECT_EQ(block.Read(text.c_str(), MB_VERIFY | MB_REPLACE, "wrong", nullptr), TGX_E_INVALID_SIGNATURE);
  EXPECT_EQ(block.Read("a=1&b=2", MB_VERIFY, "key", nullptr), TGX_E_KEY_NOT_FOUND);
  EXPECT_EQ(items_of(block), (Items{{"keep", "k"}}));
  ASSERT_EQ(block.Read(text.c_str(), MB_VERIFY | MB_REPLACE, "key", nullptr), 0);
  // 0 means present: the signature stays in the block after a successful check, which makes three
  // items with a and b.
  EXPECT_EQ(block.Exists("sign"), 0);
  EXPECT_EQ(block.GetCount(), 3);
}

TEST(MessageBlockRead, UnknownFormatsAreRefused) {
  CMessageBlock block;
  std::string text;
  // The same numbers are refused for reading and for writing.
  for (std::uint16_t format : {3, 5, 6, 7}) {
    EXPECT_EQ(block.Read("a=1", format, nullptr, nullptr), TGX_E_INVALID_FORMAT);
    EXPECT_EQ(block.Write(&text, format, nullptr, nullptr), TGX_E_INVALID_FORMAT);
  }
  EXPECT_EQ(block.Read(nullptr, 0, nullptr, nullptr), TGX_E_INVALIDARG);
}

TEST(MessageBlockWrite, LinesRewriteTheOldText) {
  CMessageBlock block = block_of({{"x", "5"}, {"z", "7"}});
  // The line of x is rewritten in place with its own line ending, and y stays although the block
  // has no such item. z is new and is appended with a "\n" in front.
  EXPECT_EQ(written(block, MB_FORMAT_LINES, "# head\r\nx = 1\r\ny = 2"), "# head\r\nx = 5\r\ny = 2\nz = 7");
  // That leading "\n" also appears when there is no old text, so the output starts with an empty
  // line.
  EXPECT_EQ(written(block_of({{"a", "1"}, {"b", "2"}}), MB_FORMAT_LINES), "\na = 1\nb = 2");
  EXPECT_EQ(written(block, MB_FORMAT_LINES | MB_REPLACE, "x = 1"), "\nx = 5\nz = 7");
  // The indent survives, but the spacing around "=" becomes one space on either side and trailing
  // blanks go. The old text already ends in a line feed, so the "\n" before z leaves an empty
  // line.
  EXPECT_EQ(written(block, MB_FORMAT_LINES, "  x=1  \n\n#c\nbare\n"), "  x = 5\n\n#c\nbare\n\nz = 7");
  // MB_SIGN has no effect on lines.
  EXPECT_EQ(written(block, MB_FORMAT_LINES | MB_SIGN | MB_REPLACE), "\nx = 5\nz = 7");
}

TEST(MessageBlockWrite, LinesRefuseItemsThatWouldNotReadBack) {
  // A line break in a value would end the line and bring in another item.
  for (const Items& items : {Items{{"a", "1\nb = 2"}}, Items{{"a", "x\ry"}}, Items{{"a b", "1"}},
                             Items{{"a=b", "1"}}, Items{{"#a", "1"}}, Items{{"", "1"}}}) {
    // A preset text shows that a refused write does not touch the output. The names fail because
    // they would read back differently: "a b = 1" would come back as a with the value "b = 1", and
    // "#a = 1" as a comment.
    std::string text = "untouched";
    EXPECT_EQ(block_of(items).Write(&text, MB_FORMAT_LINES, nullptr, nullptr), TGX_E_WRITING_ITEMS);
    EXPECT_EQ(text, "untouched");
  }
}

TEST(MessageBlockWrite, UrlEncodedWithSignAndOldOutput) {
  CMessageBlock block = block_of({{"a", "1"}, {"b", "x y"}});
  EXPECT_EQ(written(block, MB_REPLACE), "a=1&b=x+y");
  // Old URL-encoded output adds nothing, even without MB_REPLACE: neither old=1 nor a=9 survives.
  EXPECT_EQ(written(block, 0, "old=1&a=9"), "a=1&b=x+y");
  const std::string signed_text = written(block, MB_SIGN | MB_REPLACE);
  CMessageBlock back;
  ASSERT_EQ(back.Read(signed_text.c_str(), MB_REPLACE, nullptr, nullptr), 0);
  EXPECT_EQ(items_of(back).back().first, "sign");
  // What MB_SIGN writes is the signature under the name "sign", and it verifies with "*" in place
  // of a prefix.
  EXPECT_EQ(back.Verify("*", "secret", "sign"), 0);
  // 1 means absent: the signature went into the text but not into the block.
  EXPECT_EQ(block.Exists("sign"), 1);  // writing never changes the block
  EXPECT_EQ(written(CMessageBlock(), MB_REPLACE), "");
  EXPECT_EQ(block.WriteText(0, nullptr, nullptr), "a=1&b=x+y");
}

TEST(MessageBlockWrite, OldOutputMustParseInTheFormat) {
  CMessageBlock block = block_of({{"a", "1"}});
  std::string old = "$$-Quorvanta-1.0-$$\n bad\n";
  // Without MB_REPLACE the old envelope is parsed first, and a line that cannot be read fails the
  // write and leaves the text unchanged.
  EXPECT_EQ(block.Write(&old, MB_FORMAT_ENVELOPE, nullptr, nullptr), TGX_E_READING_ITEMS);
  EXPECT_EQ(old, "$$-Quorvanta-1.0-$$\n bad\n");
  // The old envelope has to parse, but its items are not carried over.
  EXPECT_EQ(written(block, MB_FORMAT_ENVELOPE, "$$-Quorvanta-1.0-$$\nold: 1\n"),
            "$$-Quorvanta-1.0-$$\na: 1\n$$-Quorvanta-End--$$");
}

TEST(MessageBlockWrite, EnvelopeRefusesNamesItCannotGiveBack) {
  // "x-" followed by digits alone is refused, since reading passes over such a line as it did with
  // x-3 above.
  for (const char* name : {"x-3", "x-03", "#hash", "$dollar", "a b", "a:b", "caf\xe9", "a/b", "a=b"}) {
    std::string text = "untouched";
    EXPECT_EQ(block_of({{name, "v"}}).Write(&text, MB_FORMAT_ENVELOPE | MB_REPLACE, nullptr, nullptr),
              TGX_E_WRITING_ITEMS)
        << name;
    EXPECT_EQ(text, "untouched");
  }
  std::string text;
  // Names that differ only in case cannot share an envelope, though a block holds both.
  EXPECT_EQ(block_of({{"Amount", "1"}, {"amount", "2"}}).Write(&text, MB_FORMAT_ENVELOPE | MB_REPLACE, nullptr, nullptr),
            TGX_E_WRITING_ITEMS);
  // Near misses that must pass: "x-" without digits, digits followed by a letter, and a leading
  // "-".
  EXPECT_EQ(block_of({{"x-", "1"}, {"x-3a", "2"}, {"a.b_c-d", "3"}, {"-9x", "4"}})
                .Write(&text, MB_FORMAT_ENVELOPE | MB_REPLACE, nullptr, nullptr),
            0);
}

TEST(MessageBlockWrite, EncryptedFormatSealsTheUrlEncodedItems) {
  CMessageBlock block = block_of({{"amount", "5.00"}, {"card-number", "4111111111111111"}});
  const std::string sealed = written(block, MB_FORMAT_ENCRYPTED | MB_REPLACE, "", "merchant");
  std::string plain;
  ASSERT_EQ(paykit_test::GatewayOpenRequest(sealed, "merchant", &plain), 0);
  // The sealed content is the plain URL-encoded text in block order.
  EXPECT_EQ(plain, "amount=5.00&card-number=4111111111111111");
  // The kit reads the gateway's sealed reply, exactly its items whatever MB_REPLACE says.
  std::string reply;
  ASSERT_EQ(paykit_test::GatewaySealReply("status=ok", "merchant", "QV1", "Sat Dec 05 21:49:02 2026 #1", &reply), 0);
  CMessageBlock answer = block_of({{"old", "1"}});
  ASSERT_EQ(answer.Read(reply.c_str(), MB_FORMAT_ENCRYPTED, "merchant", "QV1"), 0);
  EXPECT_EQ(items_of(answer), (Items{{"status", "ok"}}));
  // The key identifier must match the one the reply was sealed with, even when the merchant key is
  // right.
  EXPECT_EQ(answer.Read(reply.c_str(), MB_FORMAT_ENCRYPTED, "merchant", "QV2"), TGX_E_INVALID_KEY_ID);
}

TEST(MessageBlockArchive, StoresClassVersionAndTextByteForByte) {
  CMessageBlock block = block_of({{"a", "1"}, {"b", "x y"}});
  std::string bytes;
  CArchive store(&bytes, CArchive::kStore);
  block.Serialize(store);
  // A length byte of 13 and the class name, the version 1 in four bytes with the low byte first,
  // then a length byte of 9 and the text. The literals are split because a hex escape would
  // swallow a following "C" or "a" as another digit.
  static const char kStored[] = "\x0d" "CMessageBlock" "\x01\x00\x00\x00" "\x09" "a=1&b=x+y";
  // The explicit size keeps the zero bytes of the version and drops only the terminator.
  EXPECT_EQ(bytes, std::string(kStored, sizeof kStored - 1));
  CMessageBlock back = block_of({{"old", "1"}});
  CArchive load(&bytes, CArchive::kLoad);
  back.Serialize(load);
  // Loading replaces what the block held, so "old" must be gone.
  EXPECT_EQ(items_of(back), items_of(block));
}

TEST(MessageBlockArchive, LoadingRefusesAnotherClass) {
  std::string bytes;
  CArchive store(&bytes, CArchive::kStore);
  CMerchant merchant("QV1", "secret", "key");
  merchant.Serialize(store);
  static const char kStored[] = "\x09" "CMerchant" "\x01\x00\x00\x00" "\x03QV1" "\x06secret" "\x03key";
  EXPECT_EQ(bytes, std::string(kStored, sizeof kStored - 1));
  CMessageBlock block;
  CArchive load(&bytes, CArchive::kLoad);
  try {
    block.Serialize(load);
    FAIL() << "a merchant loaded as a block";
  } catch (const ArchiveException& failure) {
    EXPECT_EQ(failure.cause(), ArchiveException::kBadClass);
  }
  CMerchant back;
  // A second archive starts again at the first byte, as the refused load has already read from the
  // other one.
  CArchive again(&bytes, CArchive::kLoad);
  back.Serialize(again);
  EXPECT_EQ(back.account_id(), "QV1");
  EXPECT_EQ(back.secret(), "secret");
  EXPECT_EQ(back.merchant_key(), "key");
}

// Random items that every format carries: envelope-safe names, values without line breaks for
// the lines format, anything for the URL-encoded and sealed forms.
Items random_items(bool envelope_names, bool line_values) {
  auto& engine = paykit_test::random_engine();
  const std::string name_chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-";
  Items items;
  std::vector<std::string> folded;
  // 0 to 24 items, so empty blocks are tried too. Skipped duplicates can lower the number.
  const int count = static_cast<int>(engine() % 25);
  for (int i = 0; i < count; ++i) {
    std::string name;
    const std::size_t length = 1 + engine() % 12;
    for (std::size_t j = 0; j < length; ++j) {
      // Without envelope names the range is 0x21 to 0x7e, the visible ASCII characters without the
      // space.
      name += envelope_names ? name_chars[engine() % name_chars.size()] : static_cast<char>(0x21 + engine() % 0x5e);
    }
    // The lines format refuses a leading "#" and a "=" inside a name, so such names are swapped
    // for one built from the index.
    if (!envelope_names && (name[0] == '#' || name.find('=') != std::string::npos)) name = "n" + std::to_string(i);
    // A name ending in a digit gets a "z", which keeps out the refused form: "x-12" becomes
    // "x-12z".
    if (envelope_names && name.back() >= '0' && name.back() <= '9') name += 'z';
    std::string key = name;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Compared in lower case, because an envelope cannot hold two names that differ only in case.
    if (std::find(folded.begin(), folded.end(), key) != folded.end()) continue;
    folded.push_back(key);
    std::string value;
    const std::size_t value_length = engine() % 90;
    for (std::size_t j = 0; j < value_length; ++j) {
      // 1 to 255: a zero byte would cut the value short where it is passed as a C string.
      char c = static_cast<char>(1 + engine() % 255);
      if (c == 0x08 || c == '\r' || (line_values && c == '\n')) c = 'v';
      value += c;
    }
    if (line_values) {
      // Lines keep no outer white space (nor a leading "=") in values.
      while (!value.empty() && std::strchr(" \t\v\f=", value.front()) != nullptr) value.erase(0, 1);
      while (!value.empty() && std::strchr(" \t\v\f", value.back()) != nullptr) value.pop_back();
    }
    items.emplace_back(name, value);
  }
  return items;
}

TEST(MessageBlockRoundTrip, RandomBlocksThroughEveryFormat) {
  for (int round = 0; round < 60; ++round) {
    for (std::uint16_t format : {MB_FORMAT_URLENCODED, MB_FORMAT_LINES, MB_FORMAT_ENVELOPE}) {
      const Items items = random_items(format == MB_FORMAT_ENVELOPE, format == MB_FORMAT_LINES);
      const CMessageBlock block = block_of(items);
      // The lines format carries no signature.
      const std::uint16_t sign = format == MB_FORMAT_LINES ? 0 : MB_SIGN;
      // Verification is asked for exactly where a signature was written.
      const std::uint16_t verify = format == MB_FORMAT_LINES ? 0 : MB_VERIFY;
      std::string text;
      ASSERT_EQ(block.Write(&text, format | MB_REPLACE | sign, "k", nullptr), 0) << format;
      CMessageBlock back;
      ASSERT_EQ(back.Read(text.c_str(), format | MB_REPLACE | verify, "k", nullptr), 0) << text;
      // Reading keeps the signature item, so it is taken out before comparing. For lines there is
      // none and the result is ignored.
      back.Remove("sign");
      Items expected = items;
      if (format == MB_FORMAT_ENVELOPE) {
        // Envelopes come back sorted by lower-case name. Since random_items gives no two names
        // equal in lower case, the order is fully determined.
        std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
          std::string x = a.first, y = b.first;
          for (char& c : x) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          for (char& c : y) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          return x < y;
        });
      }
      EXPECT_EQ(items_of(back), expected) << text;
    }
  }
}

TEST(MessageBlockRoundTrip, SealedToTheGatewayAndBack) {
  for (int round = 0; round < 3; ++round) {
    // No limits for envelopes or lines apply here, so values may contain line feeds.
    const Items items = random_items(false, false);
    std::string sealed = written(block_of(items), MB_FORMAT_ENCRYPTED | MB_REPLACE, "", "mk");
    std::string plain, reply;
    ASSERT_EQ(paykit_test::GatewayOpenRequest(sealed, "mk", &plain), 0);
    // The opened request is sealed again as the reply, so the block read back must equal the one
    // sent, item order included.
    ASSERT_EQ(paykit_test::GatewaySealReply(plain, "mk", nullptr, "Mon Jan 04 10:00:00 2027 #5", &reply), 0);
    CMessageBlock back;
    ASSERT_EQ(back.Read(reply.c_str(), MB_FORMAT_ENCRYPTED, "mk", nullptr), 0);
    EXPECT_EQ(items_of(back), items);
  }
}

}  // namespace
}  // namespace paykit
