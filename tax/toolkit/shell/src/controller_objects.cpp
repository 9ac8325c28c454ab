/*
 * Wraps FileUtils and ReportRunner in automation objects whose members are called by name. Each
 * object owns its controller by value, so the controller lives exactly as long as the object's
 * reference count allows. A call enters through CallMember, is matched against a member table and
 * ends in a small handler that converts the arguments, calls the controller and fills the result.
 * Code that needs the controller itself goes from the IDispatch pointer back to it with
 * FileUtilsOf or ReportRunnerOf.
 */
#include "shell/controller_objects.h"

#include "platform/com/ansi.h"
#include "platform/com/bstr.h"
#include "platform/com/dispatch_object.h"

namespace shell {
namespace {

using namespace platform::com;

// The interface adds no methods to IDispatch; its own iid is what lets Find tell this object from
// another IDispatch.
struct IFileUtilsObject : IDispatch {
  static constexpr IID iid = make_guid("6D1C1B3A-7F0E-4C1D-9A51-2F0C8B7E5A10");
  using base = IDispatch;

 protected:
  // The protected destructor stops a delete through the interface pointer, so the object's life is
  // left to its reference count.
  ~IFileUtilsObject() = default;
};

struct IReportsObject : IDispatch {
  static constexpr IID iid = make_guid("6D1C1B3A-7F0E-4C1D-9A51-2F0C8B7E5A11");
  using base = IDispatch;

 protected:
  ~IReportsObject() = default;
};

void SetText(DispatchArgs& a, const std::string& text) {
  a.result()->vt = VT_BSTR;
  // The result carries a newly made BSTR, which by COM convention the receiver of the VARIANT
  // frees.
  a.result()->bstrVal = bstr_from_ansi(text);
}

void SetBoolean(DispatchArgs& a, bool value) {
  a.result()->vt = VT_BOOL;
  // VARIANT_TRUE is -1, not 1, so the bool must not be stored directly.
  a.result()->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

// Joins the dispatch interface and the controller in one allocation; a pointer to utils is
// therefore valid only while someone holds a reference to the object.
class FileUtilsObject final : public DispatchObject<IFileUtilsObject> {
 public:
  explicit FileUtilsObject(ShellState& state);
  FileUtils utils;
};

class ReportsObject final : public DispatchObject<IReportsObject> {
 public:
  explicit ReportsObject(ShellState& state);
  ReportRunner runner;
};

// The downcast is unchecked. It holds because FileUtilsObject is the one class here that
// implements IFileUtilsObject; a second one would break it.
FileUtils& UtilsOf(IFileUtilsObject* self) { return static_cast<FileUtilsObject*>(self)->utils; }
ReportRunner& RunnerOf(IReportsObject* self) { return static_cast<ReportsObject*>(self)->runner; }

constexpr WORD kGet = DISPATCH_PROPERTYGET;
constexpr WORD kPut = DISPATCH_PROPERTYPUT;
constexpr WORD kMethod = DISPATCH_METHOD;

// Each row gives the member's name, its dispatch id, the kind of call, the argument types and the
// handler. The handlers read arguments by position in the type list, so LoadFileNames takes its
// text at 0 and its number at 1; a change to the list must be matched in the handler.
const DispatchMember<IFileUtilsObject> kFileUtilsMembers[] = {
    {"GetTitle", 1, kGet, {}, [](IFileUtilsObject* self, DispatchArgs& a) {
       SetText(a, UtilsOf(self).GetTitle());
       return S_OK;
     }},
    {"LoadFileNames", 2, kMethod, {arg(VT_BSTR), arg(VT_I2)}, [](IFileUtilsObject* self, DispatchArgs& a) {
       a.result()->vt = VT_I2;
       a.result()->iVal = UtilsOf(self).LoadFileNames(ansi_from_bstr(a.text(0)), a.i2(1));
       return S_OK;
     }},
    {"GetMode", 3, kGet, {}, [](IFileUtilsObject* self, DispatchArgs& a) {
       a.result()->vt = VT_I2;
       a.result()->iVal = UtilsOf(self).GetMode();
       return S_OK;
     }},
    {"SetTitle", 4, kPut, {arg(VT_BSTR)}, [](IFileUtilsObject* self, DispatchArgs& a) {
       UtilsOf(self).SetTitle(ansi_from_bstr(a.text(0)));
       return S_OK;
     }},
    {"SetState", 5, kPut, {arg(VT_I4)}, [](IFileUtilsObject* self, DispatchArgs& a) {
       UtilsOf(self).SetState(a.i4(0));
       return S_OK;
     }},
    {"SetMode", 6, kPut, {arg(VT_I2)}, [](IFileUtilsObject* self, DispatchArgs& a) {
       UtilsOf(self).SetMode(a.i2(0));
       return S_OK;
     }},
    {"Run", 7, kMethod, {}, [](IFileUtilsObject* self, DispatchArgs& a) {
       SetBoolean(a, UtilsOf(self).Run());
       return S_OK;
     }},
    {"DisplayForm", 8, kMethod, {}, [](IFileUtilsObject* self, DispatchArgs&) {
       // The form's unload lets go of the shared reference while the form is still shown.
       const ComPtr<IFileUtilsObject> alive(self);
       UtilsOf(self).DisplayForm();
       return S_OK;
     }},
};

// Makes a property-put handler out of a setter that takes text. The setter is a template argument,
// so each use is a plain function that fits the table without a capture.
template <void (ReportRunner::*Setter)(const std::string&)>
HRESULT PutText(IReportsObject* self, DispatchArgs& a) {
  (RunnerOf(self).*Setter)(ansi_from_bstr(a.text(0)));
  return S_OK;
}

template <void (ReportRunner::*Setter)(int16_t)>
HRESULT PutNumber(IReportsObject* self, DispatchArgs& a) {
  (RunnerOf(self).*Setter)(a.i2(0));
  return S_OK;
}

const DispatchMember<IReportsObject> kReportsMembers[] = {
    {"DisplayForm", 1, kMethod, {}, [](IReportsObject* self, DispatchArgs&) {
       const ComPtr<IReportsObject> alive(self);  // as clsFileUtils' DisplayForm
       RunnerOf(self).DisplayForm();
       return S_OK;
     }},
    {"Run", 2, kMethod, {}, [](IReportsObject* self, DispatchArgs& a) {
       SetBoolean(a, RunnerOf(self).Run());
       return S_OK;
     }},
    {"SetFileName", 3, kPut, {arg(VT_BSTR)}, PutText<&ReportRunner::SetFileName>},
    {"SetMode", 4, kPut, {arg(VT_I2)}, PutNumber<&ReportRunner::SetMode>},
    {"SetPageHeader", 5, kPut, {arg(VT_BSTR)}, PutText<&ReportRunner::SetPageHeader>},
    {"SetPageOrient", 6, kPut, {arg(VT_I2)}, PutNumber<&ReportRunner::SetPageOrient>},
    {"SetProgName", 7, kPut, {arg(VT_BSTR)}, PutText<&ReportRunner::SetProgName>},
    {"SetTitle", 8, kPut, {arg(VT_BSTR)}, PutText<&ReportRunner::SetTitle>},
    {"ValidReport", 9, kMethod, {}, [](IReportsObject* self, DispatchArgs& a) {
       SetBoolean(a, RunnerOf(self).ValidReport());
       return S_OK;
     }},
};

FileUtilsObject::FileUtilsObject(ShellState& state) : DispatchObject(kFileUtilsMembers), utils(state) {}

ReportsObject::ReportsObject(ShellState& state) : DispatchObject(kReportsMembers), runner(state) {}

// Asks the object for the interface by iid, so a null pointer or an object of another kind gives
// null rather than a bad cast.
template <typename Interface>
Interface* Find(IDispatch* object) {
  if (object == nullptr) return nullptr;
  void* found = nullptr;
  if (FAILED(object->QueryInterface(Interface::iid, &found))) return nullptr;
  auto* typed = static_cast<Interface*>(found);
  typed->Release();  // the caller's reference keeps it
  return typed;
}

}  // namespace

LateBoundObject NewFileUtilsObject(ShellState& state) { return LateBoundObject(new FileUtilsObject(state)); }

LateBoundObject NewReportsObject(ShellState& state) { return LateBoundObject(new ReportsObject(state)); }

// The pointer returned is borrowed: it adds no reference, and the caller must keep its own on
// object while using it.
FileUtils* FileUtilsOf(IDispatch* object) {
  IFileUtilsObject* found = Find<IFileUtilsObject>(object);
  return found ? &UtilsOf(found) : nullptr;
}

ReportRunner* ReportRunnerOf(IDispatch* object) {
  IReportsObject* found = Find<IReportsObject>(object);
  return found ? &RunnerOf(found) : nullptr;
}

HRESULT CallMember(IDispatch* object, const char* name, WORD flags, std::span<Variant> arguments, VARIANT* result) {
  // The wide copy is a named local because invoke_by_name receives a pointer into it, which must
  // last through the call.
  const std::u16string wide = ansi_to_wide(name);
  return invoke_by_name(object, wide.c_str(), flags, arguments, result);
}

}  // namespace shell
