// The stream in memory.
#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "platform/com/stream.h"

namespace platform::com {
namespace {

// Streams in memory stay below this, so that every position fits a signed 64-bit offset and a
// vector index alike.
constexpr std::uint64_t kMaxMemoryStream = std::numeric_limits<std::uint32_t>::max();

}  // namespace

ComPtr<MemoryStream> MemoryStream::make(std::span<const std::uint8_t> bytes) {
  try {
    // The bytes are copied into a shared vector, which clones of the stream will hold as well.
    auto shared = std::make_shared<std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
    return ComPtr<MemoryStream>(new MemoryStream(std::move(shared)));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

HRESULT MemoryStream::Read(void* buffer, ULONG size, ULONG* read) {
  if (read) *read = 0;
  if (buffer == nullptr && size != 0) return STG_E_INVALIDPOINTER;
  const std::uint64_t end = bytes_->size();
  // The position may lie past the end, after a seek or after a clone shrank the bytes, and the
  // plain subtraction would then wrap around.
  const std::uint64_t available = position_ < end ? end - position_ : 0;
  const ULONG count = static_cast<ULONG>(std::min<std::uint64_t>(size, available));
  if (count != 0) std::memcpy(buffer, bytes_->data() + position_, count);
  position_ += count;
  // A short read is still S_OK, so the count is what tells the caller about the end: with 10 bytes
  // and the position at 8, a read of 5 gives 2, and the next one gives 0.
  if (read) *read = count;
  return S_OK;
}

HRESULT MemoryStream::Write(const void* buffer, ULONG size, ULONG* written) {
  if (written) *written = 0;
  if (buffer == nullptr && size != 0) return STG_E_INVALIDPOINTER;
  // An empty write changes nothing, even with the position past the end, where going on would grow
  // the stream up to it.
  if (size == 0) return S_OK;
  const std::uint64_t end = position_ + size;
  if (end > kMaxMemoryStream) return STG_E_MEDIUMFULL;
  try {
    // Bytes between the old end and the position become zero: writing 4 bytes at position 20 of a
    // 10-byte stream makes it 24 long, with 10 to 19 zeroed. Overwriting inside the stream keeps
    // its size.
    if (end > bytes_->size()) bytes_->resize(end);
  } catch (const std::bad_alloc&) {
    return STG_E_MEDIUMFULL;
  }
  std::memcpy(bytes_->data() + position_, buffer, size);
  position_ = end;
  if (written) *written = size;
  return S_OK;
}

// Computes the new position from a base and a signed offset. A refused seek leaves the position as
// it was. In a stream of 100 bytes, -30 from the end gives 70, while -101 is refused.
HRESULT MemoryStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) {
  std::int64_t base = 0;
  switch (origin) {
    case STREAM_SEEK_SET:
      break;
    case STREAM_SEEK_CUR:
      base = static_cast<std::int64_t>(position_);
      break;
    case STREAM_SEEK_END:
      base = static_cast<std::int64_t>(bytes_->size());
      break;
    default:
      return STG_E_INVALIDFUNCTION;
  }
  // Both terms stay within the stream's limit or the caller's offset, so only the sum is checked.
  if (move.QuadPart < -base || move.QuadPart > static_cast<std::int64_t>(kMaxMemoryStream) - base) {
    return STG_E_INVALIDFUNCTION;
  }
  position_ = static_cast<std::uint64_t>(base + move.QuadPart);
  if (position) position->QuadPart = position_;
  return S_OK;
}

HRESULT MemoryStream::SetSize(ULARGE_INTEGER size) {
  if (size.QuadPart > kMaxMemoryStream) return STG_E_MEDIUMFULL;
  try {
    // This changes the size for every clone, as the vector is shared. Growth adds zeros, and no
    // stream's position moves.
    bytes_->resize(size.QuadPart);
  } catch (const std::bad_alloc&) {
    return STG_E_MEDIUMFULL;
  }
  return S_OK;
}

HRESULT MemoryStream::CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) {
  if (read) read->QuadPart = 0;
  if (written) written->QuadPart = 0;
  if (target == nullptr) return STG_E_INVALIDPOINTER;
  const std::uint64_t end = bytes_->size();
  const std::uint64_t available = position_ < end ? end - position_ : 0;
  const ULONG count = static_cast<ULONG>(std::min<std::uint64_t>({size.QuadPart, available, kMaxMemoryStream}));
  // A copy of the bytes, since target may share them (a clone of this stream).
  std::vector<std::uint8_t> chunk;
  try {
    chunk.assign(bytes_->begin() + static_cast<std::ptrdiff_t>(position_),
                 bytes_->begin() + static_cast<std::ptrdiff_t>(position_ + count));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // The position moves before the write, so a copy onto this same stream lands after the bytes
  // just read. It stays moved if the write fails, and read and written can then differ.
  position_ += count;
  if (read) read->QuadPart = count;
  ULONG done = 0;
  const HRESULT hr = target->Write(chunk.data(), count, &done);
  if (written) written->QuadPart = done;
  return hr;
}

// Write changes the shared bytes at once, so nothing is held back to commit, and Revert undoes
// nothing.
HRESULT MemoryStream::Commit(DWORD) { return S_OK; }
HRESULT MemoryStream::Revert() { return S_OK; }
HRESULT MemoryStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }
HRESULT MemoryStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return STG_E_INVALIDFUNCTION; }

HRESULT MemoryStream::Stat(STATSTG* state, DWORD) {
  if (state == nullptr) return STG_E_INVALIDPOINTER;
  *state = STATSTG{};
  state->type = STGTY_STREAM;
  state->cbSize.QuadPart = bytes_->size();
  return S_OK;
}

HRESULT MemoryStream::Clone(IStream** copy) {
  if (copy == nullptr) return STG_E_INVALIDPOINTER;
  *copy = nullptr;
  MemoryStream* clone = nullptr;
  try {
    // Both streams use the same bytes, so a write through one is seen by the other. The position
    // is copied once and then moves separately in each.
    clone = new MemoryStream(bytes_);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  clone->position_ = position_;
  clone->AddRef();
  *copy = clone;
  return S_OK;
}

}  // namespace platform::com
