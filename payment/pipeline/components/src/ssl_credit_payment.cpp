// The SSL credit payment component: settings, the SSL payment and its declarations.
#include "ssl_credit_payment.h"

#include <array>

#include "pipeline/orderform/order_form_keys.h"
#include "pipeline/settings/settings_stream.h"
#include "pipeline/settings/test_account_configuration.h"
#include "build_identity.h"
#include "credit_payment_execute.h"
#include "property_access.h"

namespace cardpipe {
namespace {

using I = ISSLCreditPayment;

// This table maps names and numbers to the interface's accessors, for callers that go through
// IDispatch. Values written there end in the settings of the shared base, which are loaded and
// saved through SslComponentKind. Execute reads them again, describes the payment in a plan and
// leaves the rest to ExecuteCreditPayment, which gets a callback to set up the service.
// VerifyTillgateCertificate takes 11, so the members after it are numbered one higher than in the
// direct table.
const auto kMembers = JoinMembers(SharedSettingMembers<I>(), std::to_array<DispatchMember<I>>({
    TextProperty<I, &I::get_Secret, &I::put_Secret>::get("Secret", kDispKey),
    TextProperty<I, &I::get_Secret, &I::put_Secret>::put("Secret", kDispKey),
    LongProperty<I, &I::get_VerifyTillgateCertificate, &I::put_VerifyTillgateCertificate>::get(
        "VerifyTillgateCertificate", 11),
    LongProperty<I, &I::get_VerifyTillgateCertificate, &I::put_VerifyTillgateCertificate>::put(
        "VerifyTillgateCertificate", 11),
    ShortProperty<I, &I::get_ApplyWhen, &I::put_ApplyWhen>::get("ApplyWhen", 12),
    ShortProperty<I, &I::get_ApplyWhen, &I::put_ApplyWhen>::put("ApplyWhen", 12),
    ReadOnlyText<I, &I::get_ProductName>("ProductName", 13),
    ReadOnlyText<I, &I::get_ProductVersion>("ProductVersion", 14),
    ReadOnlyText<I, &I::get_FileName>("FileName", 15),
    ReadOnlyText<I, &I::get_ComponentName>("ComponentName", 16),
    ReadOnlyText<I, &I::get_FileVersion>("FileVersion", 17),
    ReadOnlyText<I, &I::get_LegalCopyright>("LegalCopyright", 18),
    LongProperty<I, &I::get_UseProxy, &I::put_UseProxy>::get("UseProxy", 19),
    LongProperty<I, &I::get_UseProxy, &I::put_UseProxy>::put("UseProxy", 19),
    TextProperty<I, &I::get_ProxyAddress, &I::put_ProxyAddress>::get("ProxyAddress", 20),
    TextProperty<I, &I::get_ProxyAddress, &I::put_ProxyAddress>::put("ProxyAddress", 20),
    TextProperty<I, &I::get_ProxyPort, &I::put_ProxyPort>::get("ProxyPort", 21),
    TextProperty<I, &I::get_ProxyPort, &I::put_ProxyPort>::put("ProxyPort", 21),
}));

}  // namespace

std::span<const char* const> SslComponentKind::ValuesRead() { return kSslValuesRead; }
// The identifiers come from the build's own identity, so the two builds of the module answer with
// different classes.
const CLSID& SslComponentKind::ClassId() { return ThisBuild().ssl_component.clsid; }
const CLSID& SslComponentKind::PageId() { return ThisBuild().ssl_page.clsid; }
std::uint32_t SslComponentKind::NameString() { return ThisBuild().ssl_name_string; }
SslSettings SslComponentKind::Defaults() { return DefaultSslSettings(); }
HRESULT SslComponentKind::Load(IStream* stream, SslSettings& settings) {
  // The configuration is read on every load, also for a stream that needs no upgrade, because the
  // argument is evaluated before the call.
  return LoadSslSettings(stream, settings, ReadTestAccountConfiguration().secure_host_location());
}
HRESULT SslComponentKind::Save(IStream* stream, const SslSettings& settings) {
  return SaveSslSettings(stream, settings);
}
std::uint64_t SslComponentKind::StreamSizeMax(const SslSettings& settings) { return SslStreamSizeMax(settings); }

CSslCreditPayment::CSslCreditPayment() : CreditPaymentComponent(kMembers) {}

HRESULT CSslCreditPayment::Create(REFIID iid, void** object) { return make_instance<CSslCreditPayment>(iid, object); }

HRESULT CSslCreditPayment::get_Secret(BSTR* value) { return read_text(settings().secret, value); }
// The new secret is stored first and the object marked changed afterwards, so a host that saves
// only changed objects picks it up.
HRESULT CSslCreditPayment::put_Secret(BSTR value) { return changed(write_text(&settings().secret, value)); }
HRESULT CSslCreditPayment::get_VerifyTillgateCertificate(LONG* value) {
  return read_number(settings().verify_certificate, value);
}
HRESULT CSslCreditPayment::put_VerifyTillgateCertificate(LONG value) {
  // The number is kept as given, not reduced to 0 or 1, so a reader gets back exactly what was
  // written.
  settings().verify_certificate = value;
  return changed(S_OK);
}

HRESULT CSslCreditPayment::Execute(IDispatch* order, IDispatch* context, LONG, LONG* error_level) {
  // The settings are borrowed, not copied, and the callback must therefore run before this call
  // returns. The plan has its own copy of the method and of ApplyWhen.
  const SslSettings& s = settings();
  // The diagnostics keep their line feeds; the service keeps its own time-out.
  const PaymentPlan plan{kPaymentSsl, s.method, s.apply_when, false};
  return ExecuteCreditPayment(order, context, plan, [&](CPipelinePaymentService* service) {
    SetSharedServiceSettings(service, s, version_text());
    // The certificate flag belongs to this component alone and goes between the shared settings
    // and the proxy.
    service->SetFlag(paykit::kSettingVerifyCertificate, s.verify_certificate);
    SetServiceProxy(service, s);
    // The secret goes in as the second argument; the direct component uses the third for its
    // merchant key.
    return CMerchant(s.qvid, s.secret, "");
  }, error_level);
}

}  // namespace cardpipe
