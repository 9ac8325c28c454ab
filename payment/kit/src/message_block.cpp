// Message block items, signatures, text formats and archive storage.
#include "kit/guarded.h"
#include "kit/message_block.h"

#include <cstring>
#include <new>

#include "kit/envelope_block.h"
#include "kit/item_lines.h"
#include "kit/kit_memory.h"
#include "kit/sealed_block.h"
#include "kit/secure_memory.h"
#include "kit/signature.h"
#include "kit/url_coding.h"

namespace paykit {
namespace {

// Keeps named items in one NvList and moves them between that list, four text formats, signatures
// and an archive. A null list_ stands for an empty block, and Add creates the list when it is
// first needed. Read checks a signature on a scratch block before it touches this one, then picks
// the parser for the format. Write either goes straight to WriteDirect or first fills a scratch
// block, signs it if asked and lets that block write itself. Lookups by name return the first
// match.
const NvPair* find_first(const NvList* list, const char* name) {
  if (name == nullptr) return nullptr;
  for (std::int32_t i = 0; i < nv_list_count(list); ++i) {
    const NvPair* pair = nv_list_item(list, i);
    if (std::strcmp(pair->name, name) == 0) return pair;
  }
  return nullptr;
}

// The name must not be null, as strcmp reads it; GetIndex checks this before it calls.
std::int32_t index_of(const NvList* list, const char* name) {
  for (std::int32_t i = 0; i < nv_list_count(list); ++i) {
    if (std::strcmp(nv_list_item(list, i)->name, name) == 0) return i;
  }
  return -1;
}

// Read and WriteDirect treat the envelope as their default case, so an unknown format has to be
// refused here first.
bool valid_format(std::uint16_t flags) {
  const std::uint16_t format = flags & MB_FORMAT_MASK;
  return format == MB_FORMAT_URLENCODED || format == MB_FORMAT_LINES || format == MB_FORMAT_ENCRYPTED ||
         format == MB_FORMAT_ENVELOPE;
}

}  // namespace

CMessageBlock::CMessageBlock(const CMessageBlock& other) : list_(nv_list_copy(nullptr, other.list_)) {
  // Copying a null list rightly gives null, so a null copy means lack of memory just when the
  // source had a list.
  if (list_ == nullptr && other.list_ != nullptr) throw std::bad_alloc();
}

CMessageBlock& CMessageBlock::operator=(const CMessageBlock& other) {
  if (this == &other) return *this;
  // The copy is made before the old list is freed, so a throw leaves this block as it was.
  NvList* copy = nv_list_copy(nullptr, other.list_);
  if (copy == nullptr && other.list_ != nullptr) throw std::bad_alloc();
  nv_list_free(list_);
  list_ = copy;
  return *this;
}

CMessageBlock::~CMessageBlock() { nv_list_free(list_); }

TgxResult CMessageBlock::EnsureList() {
  if (list_ == nullptr) list_ = nv_list_new();
  return list_ == nullptr ? TGX_E_OUTOFMEMORY : TGX_S_OK;
}

// Refuses a name that is already present. A null name passes that test, is turned down by
// nv_list_add and comes back as TGX_E_ADDING_ITEM.
TgxResult CMessageBlock::Add(const char* name, const char* value) {
  return guarded([&] {
    if (name != nullptr && find_first(list_, name) != nullptr) return TGX_E_DUPLICATE_KEY;
    if (const TgxResult failed = EnsureList()) return failed;
    const int added = nv_list_add(list_, name, value);
    if (added == NV_OK) return TGX_S_OK;
    return added == NV_E_NO_MEMORY ? TGX_E_OUTOFMEMORY : TGX_E_ADDING_ITEM;
  });
}

// Removes every item of that name and appends the new one, so a replaced item moves to the end:
// setting A in A, B, C gives B, C, A. Neither argument may point into this block's own list,
// because the removal frees those strings before Add copies them.
TgxResult CMessageBlock::SetItem(const char* name, const char* value) {
  return guarded([&] {
    if (name != nullptr) {
      while (nv_list_remove(list_, name) == NV_OK) {
      }
    }
    const TgxResult added = Add(name, value);
    return added == TGX_E_DUPLICATE_KEY ? TGX_E_REPLACING_ITEM : added;
  });
}

TgxResult CMessageBlock::Lookup(const char* name, std::string* value) const {
  return guarded([&] {
    const NvPair* pair = find_first(list_, name);
    // A missing name is reported ahead of a null output, so a caller may pass null to test for
    // presence.
    if (pair == nullptr) return TGX_E_KEY_NOT_FOUND;
    if (value == nullptr) return TGX_E_INVALIDARG;
    value->assign(pair->value);
    return TGX_S_OK;
  });
}

// A missing name and an item with an empty value both give an empty string; use Lookup or Exists
// to tell them apart.
std::string CMessageBlock::LookupText(const char* name) const {
  const NvPair* pair = find_first(list_, name);
  return pair == nullptr ? std::string() : std::string(pair->value);
}

// Returns 0 when the name is present and 1 when it is not, so the result must not be read as a
// truth value.
TgxResult CMessageBlock::Exists(const char* name) const { return find_first(list_, name) != nullptr ? 0 : 1; }

std::int32_t CMessageBlock::GetCount() const { return nv_list_count(list_); }

TgxResult CMessageBlock::GetIndex(const char* name, std::int32_t* index) const {
  if (name == nullptr || index == nullptr) return TGX_E_INVALIDARG;
  const std::int32_t found = index_of(list_, name);
  if (found < 0) return TGX_E_KEY_NOT_FOUND;
  *index = found;
  return TGX_S_OK;
}

TgxResult CMessageBlock::GetKey(std::int32_t index, std::string* name) const {
  return guarded([&] {
    const NvPair* pair = nv_list_item(list_, index);
    if (pair == nullptr) return TGX_E_INVALID_INDEX;
    if (name == nullptr) return TGX_E_INVALIDARG;
    name->assign(pair->name);
    return TGX_S_OK;
  });
}

// Renames in place, keeping position and value. It does not look for another item of the same
// name, so a block can hold a name twice afterwards.
TgxResult CMessageBlock::SetKey(std::int32_t index, const char* name) {
  if (name == nullptr || nv_list_item(list_, index) == nullptr) return TGX_E_INVALID_INDEX;
  // The new name is copied before the old one is freed, so a failed copy changes nothing and name
  // may even be the old string.
  char* renamed = kit_strdup(name);
  if (renamed == nullptr) return TGX_E_OUTOFMEMORY;
  kit_free(list_->items[index].name);
  list_->items[index].name = renamed;
  return TGX_S_OK;
}

// Removes every item of that name, and returns 0 if there was at least one and 1 if there was
// none.
TgxResult CMessageBlock::Remove(const char* name) {
  if (name == nullptr || list_ == nullptr) return 1;
  bool removed = false;
  while (nv_list_remove(list_, name) == NV_OK) removed = true;
  return removed ? 0 : 1;
}

void CMessageBlock::RemoveAll() {
  nv_list_free(list_);
  list_ = nullptr;
}

// Without MB_REPLACE the items join those already here and overwrite equal names. A source of A=1,
// B=2, A=3 ends as B=2, A=1: the third step sets A again with its first value, which moves it to
// the end. A failure part way leaves the items copied so far.
TgxResult CMessageBlock::CopyItems(const CMessageBlock& source, std::uint16_t flags) {
  return guarded([&] {
    const CMessageBlock* from = &source;
    CMessageBlock own_copy;
    // Copying a block onto itself needs a separate source, since RemoveAll and SetItem free
    // strings the loop is still reading.
    if (&source == this) {
      own_copy = source;
      from = &own_copy;
    }
    if (flags & MB_REPLACE) RemoveAll();
    for (std::int32_t i = 0; i < from->GetCount(); ++i) {
      const char* name = nv_list_item(from->list_, i)->name;
      // By name, so a repeated name copies its first value.
      if (const TgxResult failed = SetItem(name, find_first(from->list_, name)->value)) return failed;
    }
    return TGX_S_OK;
  });
}

TgxResult CMessageBlock::Sign(const char* prefix, const char* secret, const char* name) {
  return guarded([&] {
    // The signature is built from a copy, so this block keeps its earlier signature if the build
    // fails.
    CMessageBlock copy(*this);
    copy.Remove(name);  // an earlier signature is never signed itself
    KitText signature(nv_list_signature(prefix, secret, copy.list_));
    if (!signature) return TGX_E_BUILDING_SIGNATURE;
    return SetItem(name, signature.get());
  });
}

// Signs a copy afresh and compares the new signature with the stored one. Returns 0 when they
// match, 1 when they differ, or the error code of the step that failed.
TgxResult CMessageBlock::Verify(const char* prefix, const char* secret, const char* name) const {
  return guarded([&] {
    const NvPair* stored = find_first(list_, name);
    if (stored == nullptr) return TGX_E_KEY_NOT_FOUND;
    CMessageBlock copy(*this);
    if (const TgxResult failed = copy.Sign(prefix, secret, name)) return failed;
    return constant_time_text_equal(stored->value, find_first(copy.list_, name)->value) ? 0 : 1;
  });
}

TgxResult CMessageBlock::Read(const char* text, std::uint16_t flags, const char* merchant_key, const char* key_id) {
  return guarded([&] {
    if (!valid_format(flags)) return TGX_E_INVALID_FORMAT;
    if (text == nullptr) return TGX_E_INVALIDARG;
    const std::uint16_t format = flags & MB_FORMAT_MASK;
    if (flags & MB_VERIFY) {
      CMessageBlock scratch;
      // The inner call passes no MB_VERIFY, so the recursion ends after one level. Reading into a
      // scratch block leaves this one unchanged when the text or its signature is refused; the
      // text is then parsed a second time below.
      if (const TgxResult failed = scratch.Read(text, format | MB_REPLACE, merchant_key, key_id)) return failed;
      const TgxResult verified = scratch.Verify(kAllItemsPrefix, merchant_key, kSignatureItem);
      if (verified < 0) return verified;
      if (verified == 1) return TGX_E_INVALID_SIGNATURE;
    }
    switch (format) {
      case MB_FORMAT_URLENCODED:
        return ReadUrlEncoded(text, flags);
      case MB_FORMAT_LINES:
        return ReadLines(text, flags);
      case MB_FORMAT_ENCRYPTED: {
        std::string plain;
        if (const TgxResult failed = DecryptMessageText(text, merchant_key, key_id, &plain)) return failed;
        // Exactly the sealed items, whatever the caller's MB_REPLACE.
        return ReadUrlEncoded(plain.c_str(), MB_REPLACE);
      }
      default:
        return ReadEnvelope(text, flags);
    }
  });
}

// Items in the text win over those in the block: a block of A=1, B=2 that reads A=5 ends as A=5,
// B=2.
TgxResult CMessageBlock::ReadUrlEncoded(const char* text, std::uint16_t flags) {
  NvListPtr read(nv_list_from_urlencoded(text));
  if (!read) return TGX_E_OUTOFMEMORY;
  // The new list is completed before the old one is freed, so running out of memory leaves the
  // block intact.
  if (!(flags & MB_REPLACE) && nv_list_merge_missing(read.get(), list_) == nullptr) return TGX_E_OUTOFMEMORY;
  nv_list_free(list_);
  list_ = read.release();
  return TGX_S_OK;
}

// Lines that hold no item are skipped, and for a repeated name the last line wins through SetItem.
// The old items are dropped before the walk, so a failure leaves just the items read up to then.
TgxResult CMessageBlock::ReadLines(const char* text, std::uint16_t flags) {
  if (flags & MB_REPLACE) RemoveAll();
  TgxResult result = TGX_S_OK;
  std::string name, value;
  WalkItemText(
      text, [](std::string_view) {},
      [&](std::string_view line) {
        if (!ParseItemLine(line, &name, &value)) return true;
        result = SetItem(name.c_str(), value.c_str());
        return result == TGX_S_OK;
      });
  return result;
}

TgxResult CMessageBlock::ReadEnvelope(const char* text, std::uint16_t flags) {
  QuorvMessage message;
  // Parsing comes before RemoveAll, so malformed text does not cost the block its items.
  if (const TgxResult failed = ParseEnvelopeText(text, &message)) return failed;
  if (flags & MB_REPLACE) RemoveAll();
  std::string value;
  for (const std::string& key : message.KeyNames()) {
    // An item holds one value, so the one at index 0 is taken and a key without it is passed over.
    if (message.GetValue(key, 0, &value) != ENV_OK) continue;
    if (const TgxResult failed = SetItem(key.c_str(), value.c_str())) return failed;
  }
  return TGX_S_OK;
}

TgxResult CMessageBlock::Write(std::string* text, std::uint16_t flags, const char* merchant_key,
                               const char* key_id) const {
  return guarded([&] {
    if (!valid_format(flags)) return TGX_E_INVALID_FORMAT;
    if (text == nullptr) return TGX_E_INVALIDARG;
    const std::uint16_t format = flags & MB_FORMAT_MASK;
    // The lines format edits the caller's old text, so it needs that text itself. A replacing
    // write without a signature has nothing to prepare either.
    if (format == MB_FORMAT_LINES || ((flags & MB_REPLACE) && !(flags & MB_SIGN))) {
      return WriteDirect(text, flags, merchant_key, key_id);
    }
    CMessageBlock scratch;
    if (!(flags & MB_REPLACE)) {
      // The old output must read in the same format, though none of it is kept.
      if (const TgxResult failed = scratch.Read(text->c_str(), format | MB_REPLACE, merchant_key, key_id)) {
        return failed;
      }
    }
    // MB_REPLACE discards what the check above has just read. The signature then goes into the
    // scratch block, so this block stays as it is.
    if (const TgxResult failed = scratch.CopyItems(*this, MB_REPLACE)) return failed;
    if (flags & MB_SIGN) {
      if (const TgxResult failed = scratch.Sign(kAllItemsPrefix, merchant_key, kSignatureItem)) return failed;
    }
    // The scratch block already carries its signature, so MB_SIGN is cleared before the direct
    // write.
    return scratch.WriteDirect(text, static_cast<std::uint16_t>((flags | MB_REPLACE) & ~MB_SIGN), merchant_key,
                               key_id);
  });
}

// Expects a format that valid_format accepts, since any other value would be written as an
// envelope. Output is built aside and assigned at the end, so a failure leaves the old text in
// place.
TgxResult CMessageBlock::WriteDirect(std::string* text, std::uint16_t flags, const char* merchant_key,
                                     const char* key_id) const {
  switch (flags & MB_FORMAT_MASK) {
    case MB_FORMAT_URLENCODED: {
      KitText encoded(nv_list_to_urlencoded(list_));
      if (!encoded) return TGX_E_URL_ENCODING;
      text->assign(encoded.get());
      return TGX_S_OK;
    }
    case MB_FORMAT_LINES:
      return WriteLines(text, flags);
    case MB_FORMAT_ENCRYPTED: {
      // The sealed content is the URL-encoded form, which is what Read parses after decryption.
      KitText encoded(nv_list_to_urlencoded(list_));
      if (!encoded) return TGX_E_URL_ENCODING;
      std::string sealed;
      if (const TgxResult failed = EncryptMessageText(encoded.get(), merchant_key, key_id, &sealed)) return failed;
      *text = std::move(sealed);
      return TGX_S_OK;
    }
    default: {
      std::string written;
      if (const TgxResult failed = WriteEnvelopeText(list_, &written)) return failed;
      *text = std::move(written);
      return TGX_S_OK;
    }
  }
}

// Updates old text while keeping its spacing, comments and unknown items. With A=5 and B=2 in the
// block, the lines "# x", "A = 1", "C=3" become "# x", "A = 5", "C = 3", "B = 2".
TgxResult CMessageBlock::WriteLines(std::string* text, std::uint16_t flags) const {
  // A CR or LF in a value would end its line and start another item: such blocks are refused.
  for (std::int32_t i = 0; i < GetCount(); ++i) {
    const NvPair* item = nv_list_item(list_, i);
    if (!lines_item_round_trips(item->name, item->value)) return TGX_E_WRITING_ITEMS;
  }
  const std::string old = (flags & MB_REPLACE) ? std::string() : *text;
  // left holds the items not yet placed; what remains after the walk is appended.
  CMessageBlock left(*this);
  std::string out;
  std::string name, value;
  WalkItemText(
      old, [&](std::string_view space) { out.append(space); },
      [&](std::string_view line) {
        if (!ParseItemLine(line, &name, &value)) {
          out.append(line);
          return true;
        }
        if (const NvPair* item = find_first(left.list_, name.c_str())) {
          // The value is copied out first, because Remove frees the string that item points to.
          value = item->value;
          left.Remove(name.c_str());
        }
        out += name + " = " + value;
        return true;
      });
  for (std::int32_t i = 0; i < left.GetCount(); ++i) {
    const NvPair* item = nv_list_item(left.list_, i);
    // The break goes before the item, so the last old line is closed first. With no old text the
    // output starts with a line break, which reading skips.
    out += '\n';
    out += item->name;
    out += " = ";
    out += item->value;
  }
  *text = std::move(out);
  return TGX_S_OK;
}

// Starts from no old text, hence MB_REPLACE. A failed write returns an empty string and its error
// code is lost, so a caller that needs the reason must use Write.
std::string CMessageBlock::WriteText(std::uint16_t flags, const char* merchant_key, const char* key_id) const {
  std::string text;
  if (Write(&text, flags | MB_REPLACE, merchant_key, key_id) != TGX_S_OK) return std::string();
  return text;
}

// The archive holds the class name, the schema number and the URL-encoded items, and loading must
// take them in that order. Failures become exceptions because the method returns no result code.
void CMessageBlock::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << kClassName << kSchema;
    std::string text;
    if (WriteDirect(&text, MB_FORMAT_URLENCODED | MB_REPLACE, nullptr, nullptr) != TGX_S_OK) {
      throw ArchiveException(ArchiveException::kGeneric);
    }
    archive << text;
    return;
  }
  std::string class_name, text;
  std::int32_t schema = 0;
  archive >> class_name;
  if (class_name != kClassName) throw ArchiveException(ArchiveException::kBadClass);
  archive >> schema >> text;
  // MB_REPLACE makes the loaded items take the place of whatever the block held.
  if (Read(text.c_str(), MB_FORMAT_URLENCODED | MB_REPLACE, nullptr, nullptr) != TGX_S_OK) {
    throw ArchiveException(ArchiveException::kGeneric);
  }
}

// Storing and loading must name the members in the same order. A wrong class name throws before
// any of them has been changed.
void CMerchant::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << kClassName << kSchema << account_id_ << secret_ << merchant_key_;
    return;
  }
  std::string class_name;
  std::int32_t schema = 0;
  archive >> class_name;
  if (class_name != kClassName) throw ArchiveException(ArchiveException::kBadClass);
  archive >> schema >> account_id_ >> secret_ >> merchant_key_;
}

}  // namespace paykit
