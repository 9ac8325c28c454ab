// The page objects the modules offer under the page class identifiers: IPropertyPage over the
// page's model, showing a PaymentPageWidget inside the host's frame (a Qt window) while active.
//
// A module hands out their factories from DllGetClassObject through PropertyPageClasses. The
// pages are apartment-threaded: they are made and driven on the thread of the QApplication.
#pragma once

#include <QPointer>
#include <span>

#include "page_identity.h"
#include "payment_page_widget.h"
#include "platform/com/object.h"
#include "platform/com/server.h"
#include "property_page_model.h"

namespace cardpipe_pages {

class CPaymentPropertyPage : public ComObject<IPropertyPage> {
 public:
  CPaymentPropertyPage(Build build, ComponentKind kind);
  ~CPaymentPropertyPage() override;

  HRESULT SetPageSite(IPropertyPageSite* site) override;
  // parent is the frame's Qt window, or null for a window of the page's own.
  HRESULT Activate(HWND parent, const RECT* rect, BOOL modal) override;
  HRESULT Deactivate() override;
  HRESULT GetPageInfo(PROPPAGEINFO* info) override;
  HRESULT SetObjects(ULONG count, IUnknown** objects) override;
  HRESULT Show(UINT command) override;
  HRESULT Move(const RECT* rect) override;
  HRESULT IsPageDirty() override;
  HRESULT Apply() override;
  HRESULT Help(LPCOLESTR help_directory) override;
  HRESULT TranslateAccelerator(MSG* message) override;

  // The widget while the page is active, for the host's tests.
  PaymentPageWidget* widget() const { return widget_; }

 private:
  PropertyPageModel model_;
  ComPtr<IPropertyPageSite> site_;
  QPointer<PaymentPageWidget> widget_;
};

// The two page classes of a build, for the module's class factory.
std::span<const ServerClass> PropertyPageClasses(Build build);

}  // namespace cardpipe_pages
