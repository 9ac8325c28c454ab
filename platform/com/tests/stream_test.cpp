// The stream in memory: reads at the end, writes that grow it, seeks from each origin and out of
// range, size changes, copies (to a clone of itself too), state and clones sharing the bytes; and
// objects whose two dual interfaces extend the same one.
#include "platform/com/stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/com/persist.h"

namespace {

using namespace platform::com;

std::vector<std::uint8_t> bytes_of(const char* text) {
  return std::vector<std::uint8_t>(text, text + std::strlen(text));
}

std::uint64_t position_of(IStream* stream) {
  ULARGE_INTEGER position{};
  EXPECT_EQ(stream->Seek(LARGE_INTEGER{0}, STREAM_SEEK_CUR, &position), S_OK);
  return position.QuadPart;
}

TEST(MemoryStream, ReadsGiveWhatIsThereAndStopAtTheEnd) {
  ComPtr<MemoryStream> stream = MemoryStream::make(bytes_of("abcdef"));
  char buffer[8] = {};
  ULONG read = 99;
  ASSERT_EQ(stream->Read(buffer, 4, &read), S_OK);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  ASSERT_EQ(stream->Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(std::string(buffer, 2), "ef");
  ASSERT_EQ(stream->Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(stream->Read(buffer, 1, nullptr), S_OK);
  EXPECT_EQ(stream->Read(nullptr, 1, &read), STG_E_INVALIDPOINTER);
}

TEST(MemoryStream, WritesReplaceAndGrowFromTheSeekPointer) {
  ComPtr<MemoryStream> stream = MemoryStream::make(bytes_of("abcdef"));
  ASSERT_EQ(stream->Seek(LARGE_INTEGER{4}, STREAM_SEEK_SET, nullptr), S_OK);
  ULONG written = 0;
  ASSERT_EQ(stream->Write("XYZ", 3, &written), S_OK);
  EXPECT_EQ(written, 3u);
  EXPECT_EQ(stream->bytes(), bytes_of("abcdXYZ"));
  // Past the end, the gap reads as zeros.
  ASSERT_EQ(stream->Seek(LARGE_INTEGER{2}, STREAM_SEEK_END, nullptr), S_OK);
  ASSERT_EQ(stream->Write("!", 1, nullptr), S_OK);
  const std::vector<std::uint8_t> expected = {'a', 'b', 'c', 'd', 'X', 'Y', 'Z', 0, 0, '!'};
  EXPECT_EQ(stream->bytes(), expected);
  EXPECT_EQ(stream->Write(nullptr, 1, &written), STG_E_INVALIDPOINTER);
  EXPECT_EQ(stream->Write(nullptr, 0, &written), S_OK);
}

struct SeekCase {
  std::int64_t start;
  std::int64_t move;
  DWORD origin;
  HRESULT result;
  std::uint64_t position;  // where the pointer is after the call
};

TEST(MemoryStream, SeeksFromEachOriginAndRefusesThoseOutOfRange) {
  const SeekCase cases[] = {
      {3, 1, STREAM_SEEK_SET, S_OK, 1},
      {3, 2, STREAM_SEEK_CUR, S_OK, 5},
      {3, -3, STREAM_SEEK_CUR, S_OK, 0},
      {3, -4, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 3},
      {3, -6, STREAM_SEEK_END, S_OK, 0},
      {3, -7, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 3},
      {3, 10, STREAM_SEEK_END, S_OK, 16},
      {3, -1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 3},
      {3, INT64_MAX, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 3},
      {3, INT64_MIN, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 3},
      {3, 0, 7, STG_E_INVALIDFUNCTION, 3},
  };
  for (const SeekCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.move) + " from " + std::to_string(c.origin));
    ComPtr<MemoryStream> stream = MemoryStream::make(bytes_of("abcdef"));
    ASSERT_EQ(stream->Seek(LARGE_INTEGER{c.start}, STREAM_SEEK_SET, nullptr), S_OK);
    ULARGE_INTEGER position{12345};
    EXPECT_EQ(stream->Seek(LARGE_INTEGER{c.move}, c.origin, &position), c.result);
    if (c.result == S_OK) {
      EXPECT_EQ(position.QuadPart, c.position);
    }
    EXPECT_EQ(position_of(stream.get()), c.position);
  }
}

TEST(MemoryStream, SetSizeCutsAndPadsAndStatTellsTheSize) {
  ComPtr<MemoryStream> stream = MemoryStream::make(bytes_of("abcdef"));
  ASSERT_EQ(stream->SetSize(ULARGE_INTEGER{2}), S_OK);
  EXPECT_EQ(stream->bytes(), bytes_of("ab"));
  ASSERT_EQ(stream->SetSize(ULARGE_INTEGER{4}), S_OK);
  EXPECT_EQ(stream->bytes(), (std::vector<std::uint8_t>{'a', 'b', 0, 0}));
  STATSTG state{};
  ASSERT_EQ(stream->Stat(&state, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(state.type, STGTY_STREAM);
  EXPECT_EQ(state.cbSize.QuadPart, 4u);
  EXPECT_EQ(state.pwcsName, nullptr);
  EXPECT_EQ(stream->Stat(nullptr, 0), STG_E_INVALIDPOINTER);
  EXPECT_EQ(stream->SetSize(ULARGE_INTEGER{~0ull}), STG_E_MEDIUMFULL);
  EXPECT_EQ(stream->LockRegion(ULARGE_INTEGER{0}, ULARGE_INTEGER{1}, 0), STG_E_INVALIDFUNCTION);
  EXPECT_EQ(stream->Commit(0), S_OK);
}

TEST(MemoryStream, ClonesShareTheBytesAndKeepTheirOwnPointer) {
  ComPtr<MemoryStream> stream = MemoryStream::make(bytes_of("abcdef"));
  ASSERT_EQ(stream->Seek(LARGE_INTEGER{2}, STREAM_SEEK_SET, nullptr), S_OK);
  ComPtr<IStream> clone;
  ASSERT_EQ(stream->Clone(clone.put()), S_OK);
  EXPECT_EQ(position_of(clone.get()), 2u);
  ASSERT_EQ(clone->Write("ZZ", 2, nullptr), S_OK);
  EXPECT_EQ(stream->bytes(), bytes_of("abZZef"));
  EXPECT_EQ(position_of(stream.get()), 2u);
  EXPECT_EQ(stream->Clone(nullptr), STG_E_INVALIDPOINTER);
}

TEST(MemoryStream, CopyToMovesBothPointers) {
  ComPtr<MemoryStream> source = MemoryStream::make(bytes_of("abcdef"));
  ComPtr<MemoryStream> target = MemoryStream::make(bytes_of("12"));
  ASSERT_EQ(source->Seek(LARGE_INTEGER{1}, STREAM_SEEK_SET, nullptr), S_OK);
  ULARGE_INTEGER read{}, written{};
  ASSERT_EQ(source->CopyTo(target.get(), ULARGE_INTEGER{3}, &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, 3u);
  EXPECT_EQ(written.QuadPart, 3u);
  EXPECT_EQ(target->bytes(), bytes_of("bcd"));
  EXPECT_EQ(position_of(source.get()), 4u);
  // More than is left copies what is left; into its own clone, the bytes are read before written.
  ComPtr<IStream> clone;
  ASSERT_EQ(source->Clone(clone.put()), S_OK);
  ASSERT_EQ(clone->Seek(LARGE_INTEGER{5}, STREAM_SEEK_SET, nullptr), S_OK);
  ASSERT_EQ(source->CopyTo(clone.get(), ULARGE_INTEGER{100}, &read, &written), S_OK);
  EXPECT_EQ(read.QuadPart, 2u);
  EXPECT_EQ(source->bytes(), bytes_of("abcdeef"));
  EXPECT_EQ(source->CopyTo(nullptr, ULARGE_INTEGER{1}, nullptr, nullptr), STG_E_INVALIDPOINTER);
}

TEST(MemoryStream, AnswersItsInterfaceChain) {
  ComPtr<MemoryStream> stream = MemoryStream::make();
  for (const IID& iid : {IID_IStream, IID_ISequentialStream, IID_IUnknown}) {
    ComPtr<IUnknown> found;
    EXPECT_EQ(stream->QueryInterface(iid, found.put_void()), S_OK);
  }
  ComPtr<IUnknown> none;
  EXPECT_EQ(stream->QueryInterface(IID_IPersistStreamInit, none.put_void()), E_NOINTERFACE);
}

// Two dual interfaces of one object: IDispatch is reached through the first.
struct IFirstDual : IDispatch {
  static constexpr IID iid = make_guid("5E1D0001-0000-4000-8000-000000000001");
  using base = IDispatch;
  virtual HRESULT First() = 0;

 protected:
  ~IFirstDual() = default;
};
struct ISecondDual : IDispatch {
  static constexpr IID iid = make_guid("5E1D0002-0000-4000-8000-000000000002");
  using base = IDispatch;
  virtual HRESULT Second() = 0;

 protected:
  ~ISecondDual() = default;
};

class TwoDuals : public ComObject<IFirstDual, ISecondDual> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT First() override { return S_OK; }
  HRESULT Second() override { return S_FALSE; }
};

TEST(ObjectInterfaces, TwoDualInterfacesShareTheFirstOnesDispatch) {
  ComPtr<IFirstDual> object;
  ASSERT_EQ(make_instance<TwoDuals>(IFirstDual::iid, object.put_void()), S_OK);
  ComPtr<IDispatch> dispatch;
  ASSERT_EQ(object.query(&dispatch), S_OK);
  EXPECT_EQ(static_cast<void*>(dispatch.get()), static_cast<void*>(static_cast<IDispatch*>(object.get())));
  ComPtr<ISecondDual> second;
  ASSERT_EQ(object.query(&second), S_OK);
  EXPECT_EQ(second->Second(), S_FALSE);
  ComPtr<IUnknown> a, b;
  object->QueryInterface(IID_IUnknown, a.put_void());
  second->QueryInterface(IID_IUnknown, b.put_void());
  EXPECT_EQ(a.get(), b.get());
}

}  // namespace
