// Streams: ISequentialStream (read and write at the seek pointer) and IStream (seek, size, copy,
// commit, region locks, state, clone), the medium objects save themselves to; and a stream held in
// memory.
//
// Read gives what is there: fewer bytes than asked at the end (S_OK, the count in *read). Write
// grows the stream. A seek before the start fails with STG_E_INVALIDFUNCTION.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/com/hresult.h"
#include "platform/com/object.h"
#include "platform/com/unknown.h"

namespace platform::com {

inline constexpr HRESULT STG_E_INVALIDFUNCTION = hresult(0x80030001);
inline constexpr HRESULT STG_E_INVALIDPOINTER = hresult(0x80030009);
inline constexpr HRESULT STG_E_WRITEFAULT = hresult(0x8003001D);
inline constexpr HRESULT STG_E_READFAULT = hresult(0x8003001E);
inline constexpr HRESULT STG_E_MEDIUMFULL = hresult(0x80030070);
inline constexpr HRESULT STG_E_OLDFORMAT = hresult(0x80030104);
inline constexpr HRESULT STG_E_OLDDLL = hresult(0x80030105);

struct LARGE_INTEGER {
  LONGLONG QuadPart;
};
struct ULARGE_INTEGER {
  ULONGLONG QuadPart;
};
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
inline constexpr DWORD STREAM_SEEK_END = 2;

inline constexpr DWORD STGTY_STREAM = 2;
inline constexpr DWORD STATFLAG_DEFAULT = 0;
inline constexpr DWORD STATFLAG_NONAME = 1;

struct STATSTG {
  LPOLESTR pwcsName;  // left null: streams here have no name
  DWORD type;
  ULARGE_INTEGER cbSize;
  FILETIME mtime;
  FILETIME ctime;
  FILETIME atime;
  DWORD grfMode;
  DWORD grfLocksSupported;
  CLSID clsid;
  DWORD grfStateBits;
  DWORD reserved;
};

struct ISequentialStream : IUnknown {
  static constexpr IID iid = make_guid("0C733A30-2A1C-11CE-ADE5-00AA0044773D");
  using base = IUnknown;

  // read may be null.
  virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) = 0;
  // written may be null.
  virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) = 0;

 protected:
  ~ISequentialStream() = default;
};

struct IStream : ISequentialStream {
  static constexpr IID iid = make_guid("0000000C-0000-0000-C000-000000000046");
  using base = ISequentialStream;

  virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
  virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
  virtual HRESULT CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) = 0;
  virtual HRESULT Commit(DWORD flags) = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) = 0;
  virtual HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) = 0;
  virtual HRESULT Stat(STATSTG* state, DWORD flags) = 0;
  virtual HRESULT Clone(IStream** copy) = 0;

 protected:
  ~IStream() = default;
};

inline constexpr IID IID_ISequentialStream = ISequentialStream::iid;
inline constexpr IID IID_IStream = IStream::iid;

// A stream over bytes in memory. Clones share the bytes and keep a seek pointer each; commit and
// revert do nothing (changes are made at once); region locks are not offered.
class MemoryStream : public ComObject<IStream> {
 public:
  // A stream holding a copy of bytes, its seek pointer at the start; null when memory runs out.
  static ComPtr<MemoryStream> make(std::span<const std::uint8_t> bytes = {});

  HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
  HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;
  HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
  HRESULT SetSize(ULARGE_INTEGER size) override;
  HRESULT CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override;
  HRESULT Commit(DWORD flags) override;
  HRESULT Revert() override;
  HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
  HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
  HRESULT Stat(STATSTG* state, DWORD flags) override;
  HRESULT Clone(IStream** copy) override;

  // Every byte of the stream, whatever the seek pointer.
  const std::vector<std::uint8_t>& bytes() const { return *bytes_; }

 private:
  explicit MemoryStream(std::shared_ptr<std::vector<std::uint8_t>> bytes) : bytes_(std::move(bytes)) {}

  std::shared_ptr<std::vector<std::uint8_t>> bytes_;
  std::uint64_t position_ = 0;
};

}  // namespace platform::com
