// Error objects: what is set is what is taken, taking empties the thread's slot, each thread has
// its own, and report_error fills source, interface and description.
#include "platform/com/error_info.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace platform::com;

// Follows error objects into the slot through report_error or SetErrorInfo and out again through
// GetErrorInfo, which answers S_FALSE once nothing is left. An object is filled through
// ICreateErrorInfo and read through IErrorInfo. The tests run on one thread and so share its slot;
// each ends with it empty, or its object would turn up in the next test.
constexpr IID kInterface = make_guid("F0E47DF1-55E7-11D1-8121-080009CCA146");

// GetSource hands out a string the caller must free; receiving it through out() makes text its
// owner.
std::string source_of(IErrorInfo* info) {
  Bstr text;
  info->GetSource(text.out());
  return text.ansi();
}

TEST(ErrorInfo, ReportErrorLeavesOneObjectForTheCaller) {
  EXPECT_EQ(report_error(hresult(0x800400CC), "QuorvantaTGX.MessageBlock", kInterface, "TGX_E_KEY_NOT_FOUND"),
            hresult(0x800400CC));
  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.put()), S_OK);
  EXPECT_EQ(source_of(info.get()), "QuorvantaTGX.MessageBlock");
  Bstr description;
  EXPECT_EQ(info->GetDescription(description.out()), S_OK);
  EXPECT_EQ(description.ansi(), "TGX_E_KEY_NOT_FOUND");
  GUID guid{};
  EXPECT_EQ(info->GetGUID(&guid), S_OK);
  EXPECT_EQ(guid, kInterface);
  ComPtr<IErrorInfo> again;
  EXPECT_EQ(GetErrorInfo(0, again.put()), S_FALSE);
  EXPECT_FALSE(again);
}

TEST(ErrorInfo, SetReplacesAndNullClears) {
  ComPtr<ICreateErrorInfo> create;
  ASSERT_EQ(CreateErrorInfo(create.put()), S_OK);
  EXPECT_EQ(create->SetSource(const_cast<LPOLESTR>(u"first")), S_OK);
  EXPECT_EQ(create->SetHelpContext(7), S_OK);
  ComPtr<IErrorInfo> first;
  ASSERT_EQ(create.query(&first), S_OK);
  EXPECT_EQ(SetErrorInfo(0, first.get()), S_OK);
  report_error(E_FAIL, "second", IID_NULL, "");
  ComPtr<IErrorInfo> taken;
  ASSERT_EQ(GetErrorInfo(0, taken.put()), S_OK);
  EXPECT_EQ(source_of(taken.get()), "second");
  DWORD context = 0;
  // report_error pushed this object out of the slot, but the reference in first keeps it alive, so
  // its help context of 7 can still be read.
  EXPECT_EQ(first->GetHelpContext(&context), S_OK);
  EXPECT_EQ(context, 7u);

  EXPECT_EQ(SetErrorInfo(0, first.get()), S_OK);
  EXPECT_EQ(SetErrorInfo(0, nullptr), S_OK);
  EXPECT_EQ(GetErrorInfo(0, taken.put()), S_FALSE);
  // The first parameter is reserved and has to be 0.
  EXPECT_EQ(SetErrorInfo(1, nullptr), E_INVALIDARG);
  EXPECT_EQ(GetErrorInfo(0, nullptr), E_INVALIDARG);
}

TEST(ErrorInfo, EachThreadHasItsOwn) {
  report_error(E_FAIL, "main", IID_NULL, "");
  std::thread other([] {
    ComPtr<IErrorInfo> none;
    EXPECT_EQ(GetErrorInfo(0, none.put()), S_FALSE);
    // Left behind when the thread ends: released with the thread.
    report_error(E_FAIL, "other", IID_NULL, "");
  });
  // Joining first makes sure the other thread has already reported, so finding "main" below shows
  // that its report did not replace this one.
  other.join();
  ComPtr<IErrorInfo> mine;
  ASSERT_EQ(GetErrorInfo(0, mine.put()), S_OK);
  EXPECT_EQ(source_of(mine.get()), "main");
}

}  // namespace
