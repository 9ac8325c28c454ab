// SAFEARRAY: vectors and arrays of several dimensions, bounds, copies in and out, deep copies,
// locking, and arrays held by variants.
#include "platform/com/safearray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::com;

// Takes arrays through creation, element access, locking, copying and release. Putting an element
// copies it in and getting one copies it out, so the array and the caller each free their own.
// Indices are checked against the bounds of each dimension, and one outside them gives
// DISP_E_BADINDEX. The SafeArray owner holds an array until detach passes it on, for instance to a
// VARIANT, which then has to free it.
TEST(SafeArray, VectorOfVariantsKeepsCopies) {
  SafeArray keys(SafeArrayCreateVector(VT_VARIANT, 0, 3));
  ASSERT_NE(keys.get(), nullptr);
  EXPECT_EQ(SafeArrayGetDim(keys.get()), 1u);
  EXPECT_EQ(SafeArrayGetElemsize(keys.get()), sizeof(VARIANT));
  VARTYPE vt = VT_EMPTY;
  EXPECT_EQ(SafeArrayGetVartype(keys.get(), &vt), S_OK);
  EXPECT_EQ(vt, VT_VARIANT);
  EXPECT_TRUE(keys.get()->fFeatures & FADF_VARIANT);

  const char* names[] = {"order-id", "amount", "note"};
  for (LONG i = 0; i < 3; ++i) {
    Variant name = Variant::ansi(names[i]);
    ASSERT_EQ(SafeArrayPutElement(keys.get(), &i, &name), S_OK);
  }
  LONG index = 1;
  Variant out;
  ASSERT_EQ(SafeArrayGetElement(keys.get(), &index, &out), S_OK);
  EXPECT_EQ(ansi_from_bstr(out.bstrVal), "amount");

  // A new element replaces the old one (freed) and is a copy of the caller's.
  Variant replacement = Variant::i4(9);
  ASSERT_EQ(SafeArrayPutElement(keys.get(), &index, &replacement), S_OK);
  Variant again;
  ASSERT_EQ(SafeArrayGetElement(keys.get(), &index, &again), S_OK);
  EXPECT_EQ(again.vt, VT_I4);
  EXPECT_EQ(ansi_from_bstr(out.bstrVal), "amount");  // what was taken out stays the caller's

  LONG outside = 3;
  EXPECT_EQ(SafeArrayGetElement(keys.get(), &outside, &again), DISP_E_BADINDEX);
  outside = -1;
  EXPECT_EQ(SafeArrayPutElement(keys.get(), &outside, &replacement), DISP_E_BADINDEX);
}

TEST(SafeArray, BoundsOfEachDimension) {
  // Each bound is a count followed by the lowest index, so {3, -1} ends at -1 + 3 - 1 = 1.
  const SAFEARRAYBOUND bounds[] = {{2, 1}, {3, -1}};  // first dimension 1..2, second -1..1
  SafeArray grid(SafeArrayCreate(VT_I4, 2, bounds));
  ASSERT_NE(grid.get(), nullptr);
  LONG low = 0, high = 0;
  EXPECT_EQ(SafeArrayGetLBound(grid.get(), 1, &low), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(grid.get(), 1, &high), S_OK);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 2);
  EXPECT_EQ(SafeArrayGetLBound(grid.get(), 2, &low), S_OK);
  EXPECT_EQ(SafeArrayGetUBound(grid.get(), 2, &high), S_OK);
  EXPECT_EQ(low, -1);
  EXPECT_EQ(high, 1);
  // Dimensions are numbered from 1, so with two of them both 0 and 3 are out of range.
  EXPECT_EQ(SafeArrayGetLBound(grid.get(), 3, &low), DISP_E_BADINDEX);
  EXPECT_EQ(SafeArrayGetLBound(grid.get(), 0, &low), DISP_E_BADINDEX);

  // Every cell is its own: write each (indices last dimension first), read each back.
  for (LONG second = -1; second <= 1; ++second) {
    for (LONG first = 1; first <= 2; ++first) {
      const LONG at[] = {second, first};
      // Gives 9, 10, 11 where first is 1 and 19, 20, 21 where it is 2. No two cells share a value,
      // so a wrong offset would show.
      const LONG value = first * 10 + second;
      ASSERT_EQ(SafeArrayPutElement(grid.get(), at, &value), S_OK);
    }
  }
  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(grid.get(), &data), S_OK);
  EXPECT_EQ(static_cast<LONG*>(data)[0], 9);  // first 1, second -1
  EXPECT_EQ(static_cast<LONG*>(data)[5], 21);  // first 2, second 1
  // The lock taken by SafeArrayAccessData forbids destruction, as data still points into the
  // array. The refusal leaves the array whole, and it must be unlocked before grid can release it.
  EXPECT_EQ(SafeArrayDestroy(grid.get()), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(grid.get()), S_OK);
  EXPECT_EQ(SafeArrayUnaccessData(grid.get()), E_UNEXPECTED);
}

TEST(SafeArray, RefusesWhatItCannotHold) {
  const SAFEARRAYBOUND bound{1, 0};
  EXPECT_EQ(SafeArrayCreate(VT_I4, 0, &bound), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, &bound), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_I4, 1, nullptr), nullptr);
  // Three counts near 2^32 multiply to about 2^96 elements, more than a 64-bit size can express.
  // The product has to be caught, or it would wrap round to a small allocation.
  const SAFEARRAYBOUND huge[] = {{0xFFFFFFFF, 0}, {0xFFFFFFFF, 0}, {0xFFFFFFFF, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 3, huge), nullptr);
  // No elements is a valid size: the result is a real array and not null.
  SafeArray empty(SafeArrayCreateVector(VT_BSTR, 0, 0));
  EXPECT_NE(empty.get(), nullptr);
}

TEST(SafeArray, CopiesAreDeepAndVariantsOwnTheirArrays) {
  SafeArray texts(SafeArrayCreateVector(VT_BSTR, 0, 2));
  for (LONG i = 0; i < 2; ++i) {
    Bstr text = Bstr::from_ansi(i == 0 ? "first" : "second");
    BSTR raw = text.get();
    // For VT_BSTR the string itself is passed, not its address as with the other element types.
    // text frees its string at the end of each turn, so the array depends on having its own copy.
    ASSERT_EQ(SafeArrayPutElement(texts.get(), &i, raw), S_OK);
  }
  Variant holder;
  // The tag must name both the array and its element type, so that copying and clearing the
  // variant treat parray as an array of strings. detach leaves texts without it, so it is freed
  // only once.
  holder.vt = VT_ARRAY | VT_BSTR;
  holder.parray = texts.detach();
  Variant copy;
  ASSERT_EQ(VariantCopy(&copy, &holder), S_OK);
  ASSERT_NE(copy.parray, holder.parray);
  holder.clear();  // the copy outlives the original
  LONG index = 1;
  BSTR second = nullptr;
  // Getting, unlike putting, takes the address of a BSTR and fills it with a new string that the
  // caller frees.
  ASSERT_EQ(SafeArrayGetElement(copy.parray, &index, &second), S_OK);
  EXPECT_EQ(ansi_from_bstr(second), "second");
  SysFreeString(second);

  Variant number;
  // An array has no single value to convert, so even a valid one is refused as a number.
  EXPECT_EQ(VariantChangeType(&number, &copy, 0, VT_I4), DISP_E_TYPEMISMATCH);
}

}  // namespace
