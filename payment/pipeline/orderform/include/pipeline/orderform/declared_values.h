// The key lists a component declares to the pipeline, through the host's component-description
// interface: each a VARIANT holding a zero-based vector of VARIANT names (VT_ARRAY | VT_VARIANT).
//
// The interface is implemented by a member of the component that hands its identity (QueryInterface,
// AddRef, Release) to the component, so that the component's dual interface stays the one
// IDispatch it answers with. Its own dispatch side offers no members.
#pragma once

#include <span>

#include "orderpipe/pipeline_component.h"
#include "platform/com/variant.h"

namespace cardpipe {

using namespace platform::com;

// E_POINTER without an out VARIANT; E_OUTOFMEMORY when the vector cannot be made.
[[nodiscard]] HRESULT DeclaredNames(std::span<const char* const> names, VARIANT* list);

class ComponentDescription : public orderpipe::IPipelineComponentDescription {
 public:
  ComponentDescription(IUnknown* component, std::span<const char* const> values_read)
      : component_(component), values_read_(values_read) {}
  ComponentDescription(const ComponentDescription&) = delete;
  ComponentDescription& operator=(const ComponentDescription&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override { return component_->QueryInterface(iid, object); }
  ULONG AddRef() override { return component_->AddRef(); }
  ULONG Release() override { return component_->Release(); }

  HRESULT GetTypeInfoCount(UINT* count) override;
  HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argument_error) override;

  HRESULT ValuesRead(VARIANT* names) override;
  HRESULT ValuesWritten(VARIANT* names) override;
  HRESULT ContextValuesRead(VARIANT* names) override;

 private:
  IUnknown* component_;
  std::span<const char* const> values_read_;
};

}  // namespace cardpipe
