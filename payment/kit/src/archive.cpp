// Archive integers and length-prefixed strings.
#include "kit/archive.h"

#include <cstring>

namespace paykit {
namespace {

// Moves integers and strings between typed values and one byte buffer, low byte first. Storing
// appends through Put; loading copies out through Take, which advances position_. The stream holds
// no type marks, so values must be loaded in the order and with the widths in which they were
// stored. Using the wrong direction, or asking for more bytes than are left, throws
// ArchiveException.
void store_le(std::string* bytes, std::uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes->push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::uint64_t load_le(const unsigned char* p, int size) {
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | p[i];
  return value;
}

}  // namespace

void CArchive::Put(const void* data, std::size_t length) {
  if (!IsStoring()) throw ArchiveException(ArchiveException::kReadOnly);
  bytes_->append(static_cast<const char*>(data), length);
}

void CArchive::Take(void* data, std::size_t length) {
  if (!IsLoading()) throw ArchiveException(ArchiveException::kWriteOnly);
  // Comparing with the bytes left, instead of adding length to position_, keeps a huge length from
  // wrapping past the test. A failed Take leaves position_ where it was.
  if (length > bytes_->size() - position_) throw ArchiveException(ArchiveException::kEndOfFile);
  std::memcpy(data, bytes_->data() + position_, length);
  position_ += length;
}

CArchive& CArchive::operator<<(std::int16_t value) {
  std::string le;
  // The unsigned cast keeps the bit pattern: -2 becomes 0xfffe and is stored as fe ff.
  store_le(&le, static_cast<std::uint16_t>(value), 2);
  Put(le.data(), le.size());
  return *this;
}

CArchive& CArchive::operator<<(std::int32_t value) {
  std::string le;
  store_le(&le, static_cast<std::uint32_t>(value), 4);
  Put(le.data(), le.size());
  return *this;
}

CArchive& CArchive::operator<<(std::string_view text) {
  std::string prefix;
  const std::uint64_t length = text.size();
  // One byte serves lengths up to 254, since 0xff announces a longer prefix. A length of 300
  // becomes ff 2c 01. The two-byte form stops at 0xfffd because TakeLength reads 0xfffe as the
  // wide-text marker and 0xffff as the step to four bytes.
  if (length < 0xff) {
    store_le(&prefix, length, 1);
  } else if (length < 0xfffe) {
    store_le(&prefix, 0xff, 1);
    store_le(&prefix, length, 2);
  } else if (length < 0xffffffffu) {
    store_le(&prefix, 0xff, 1);
    store_le(&prefix, 0xffff, 2);
    store_le(&prefix, length, 4);
  } else {
    throw ArchiveException(ArchiveException::kGeneric);
  }
  Put(prefix.data(), prefix.size());
  Put(text.data(), text.size());
  return *this;
}

CArchive& CArchive::operator>>(std::int16_t& value) {
  unsigned char le[2];
  Take(le, sizeof le);
  value = static_cast<std::int16_t>(static_cast<std::uint16_t>(load_le(le, 2)));
  return *this;
}

CArchive& CArchive::operator>>(std::int32_t& value) {
  unsigned char le[4];
  Take(le, sizeof le);
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(load_le(le, 4)));
  return *this;
}

std::uint64_t CArchive::TakeLength(bool* wide) {
  unsigned char b[8];
  Take(b, 1);
  if (b[0] < 0xff) return b[0];
  Take(b, 2);
  const std::uint64_t word = load_le(b, 2);
  if (word == 0xfffe) {
    // The real length follows the marker with a fresh prefix: ff ff fe ff is refused by no rule
    // here, while ff fe ff 03 means three UTF-16 units.
    if (*wide) throw ArchiveException(ArchiveException::kGeneric);  // only one marker may stand
    *wide = true;
    return TakeLength(wide);
  }
  if (word < 0xffff) return word;
  Take(b, 4);
  const std::uint64_t dword = load_le(b, 4);
  if (dword < 0xffffffffu) return dword;
  Take(b, 8);
  return load_le(b, 8);
}

CArchive& CArchive::operator>>(std::string& text) {
  bool wide = false;
  const std::uint64_t length = TakeLength(&wide);
  const std::uint64_t left = bytes_->size() - position_;
  const std::uint64_t size = wide ? length * 2 : length;
  // Both tests run before the allocation. The first also stops a length so large that doubling it
  // would wrap to a small size.
  if (length > left || size > left) throw ArchiveException(ArchiveException::kEndOfFile);
  std::string raw(static_cast<std::size_t>(size), '\0');
  Take(raw.data(), raw.size());
  if (!wide) {
    text = std::move(raw);
    return *this;
  }
  // UTF-16 text to the kit's 8-bit texts: Latin-1 units as they are, anything else as "?".
  std::string narrow;
  narrow.reserve(static_cast<std::size_t>(length));
  for (std::size_t i = 0; i < raw.size(); i += 2) {
    const unsigned unit = static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8);
    narrow.push_back(unit < 0x100 ? static_cast<char>(unit) : '?');
  }
  text = std::move(narrow);
  return *this;
}

}  // namespace paykit
