// The dispatch table of IMessageBlockObj: DISPIDs, argument types and the defaults of optional
// arguments (flags 16, empty texts).
#include "message_block_object.h"

namespace tgxkit {

using namespace platform::com;

namespace {

using Args = DispatchArgs;
using Self = IMessageBlockObj;

constexpr DispatchArg kFlags = optional_arg(VT_I2, 16);
constexpr DispatchArg kEmpty = optional_text(u"");

// The [out, retval] slot of a member, typed.
BSTR* text_out(Args& a) {
  a.result()->vt = VT_BSTR;
  return &a.result()->bstrVal;
}

LONG* long_out(Args& a) {
  a.result()->vt = VT_I4;
  return &a.result()->lVal;
}

const DispatchMember<Self> kMembers[] = {
    {"Add", 1, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_BSTR)},
     [](Self* s, Args& a) { return s->Add(a.text(0), a.text(1)); }},
    {"Lookup", 2, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](Self* s, Args& a) {
       return s->Lookup(a.text(0), text_out(a));
     }},
    {"Read", 3, DISPATCH_METHOD, {arg(VT_BSTR), kFlags, kEmpty, kEmpty},
     [](Self* s, Args& a) { return s->Read(a.text(0), a.i2(1), a.text(2), a.text(3)); }},
    {"Remove", 4, DISPATCH_METHOD, {arg(VT_BSTR)}, [](Self* s, Args& a) { return s->Remove(a.text(0)); }},
    {"Sign", 5, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_BSTR), arg(VT_BSTR)},
     [](Self* s, Args& a) { return s->Sign(a.text(0), a.text(1), a.text(2)); }},
    {"Write", 6, DISPATCH_METHOD, {kFlags, kEmpty, kEmpty},
     [](Self* s, Args& a) {
       return s->Write(a.i2(0), a.text(1), a.text(2), text_out(a));
     }},
    {"ReadDictionary", 7, DISPATCH_METHOD, {arg(VT_VARIANT), kFlags, kEmpty},
     [](Self* s, Args& a) { return s->ReadDictionary(a.variant(0), a.i2(1), a.text(2)); }},
    {"WriteDictionary", 8, DISPATCH_METHOD, {arg(VT_VARIANT), kFlags, kEmpty},
     [](Self* s, Args& a) { return s->WriteDictionary(a.variant(0), a.i2(1), a.text(2)); }},
    {"GetHash", 9, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_BSTR)},
     [](Self* s, Args& a) {
       return s->GetHash(a.text(0), a.text(1), text_out(a));
     }},
    {"Count", 10, DISPATCH_PROPERTYGET, {},
     [](Self* s, Args& a) {
       return s->get_Count(long_out(a));
     }},
    {"Item", 11, DISPATCH_PROPERTYGET, {arg(VT_BSTR)},
     [](Self* s, Args& a) {
       return s->get_Item(a.text(0), text_out(a));
     }},
    {"Item", 11, DISPATCH_PROPERTYPUT, {arg(VT_BSTR), arg(VT_BSTR)},
     [](Self* s, Args& a) { return s->put_Item(a.text(0), a.text(1)); }},
    {"Key", 12, DISPATCH_PROPERTYGET, {arg(VT_I4)},
     [](Self* s, Args& a) {
       return s->get_Key(a.i4(0), text_out(a));
     }},
    {"Key", 12, DISPATCH_PROPERTYPUT, {arg(VT_I4), arg(VT_BSTR)},
     [](Self* s, Args& a) { return s->put_Key(a.i4(0), a.text(1)); }},
    {"Index", 13, DISPATCH_PROPERTYGET, {arg(VT_BSTR)},
     [](Self* s, Args& a) {
       return s->get_Index(a.text(0), long_out(a));
     }},
    {"Exists", 14, DISPATCH_METHOD, {arg(VT_BSTR)},
     [](Self* s, Args& a) {
       return s->Exists(a.text(0), long_out(a));
     }},
    {"ReadFile", 15, DISPATCH_METHOD, {arg(VT_BSTR), kFlags, kEmpty, kEmpty},
     [](Self* s, Args& a) { return s->ReadFile(a.text(0), a.i2(1), a.text(2), a.text(3)); }},
    {"ReadMessageBlock", 16, DISPATCH_METHOD, {arg(VT_VARIANT), kFlags, kEmpty},
     [](Self* s, Args& a) { return s->ReadMessageBlock(a.variant(0), a.i2(1), a.text(2)); }},
    {"RemoveAll", 17, DISPATCH_METHOD, {}, [](Self* s, Args&) { return s->RemoveAll(); }},
    {"Verify", 18, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_BSTR), arg(VT_BSTR)},
     [](Self* s, Args& a) {
       return s->Verify(a.text(0), a.text(1), a.text(2), long_out(a));
     }},
    {"WriteFile", 19, DISPATCH_METHOD, {arg(VT_BSTR), kFlags, kEmpty, kEmpty},
     [](Self* s, Args& a) { return s->WriteFile(a.text(0), a.i2(1), a.text(2), a.text(3)); }},
    {"WriteMessageBlock", 20, DISPATCH_METHOD, {arg(VT_VARIANT), kFlags},
     [](Self* s, Args& a) { return s->WriteMessageBlock(a.variant(0), a.i2(1)); }},
    {"Encrypt", 21, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_BSTR), arg(VT_BSTR)},
     [](Self* s, Args& a) {
       return s->Encrypt(a.text(0), a.text(1), a.text(2), text_out(a));
     }},
    {"Decrypt", 22, DISPATCH_METHOD, {arg(VT_BSTR), arg(VT_BSTR), arg(VT_BSTR)},
     [](Self* s, Args& a) {
       return s->Decrypt(a.text(0), a.text(1), a.text(2), text_out(a));
     }},
};

}  // namespace

std::span<const DispatchMember<IMessageBlockObj>> MessageBlockMembers() { return kMembers; }

}  // namespace tgxkit
