#include "property_page_model.h"

#include "component_properties.h"

namespace cardpipe_pages {

using platform::com::IDispatch;

namespace {

ComPtr<IDispatch> DispatchOf(const ComPtr<IUnknown>& object) {
  ComPtr<IDispatch> dispatch;
  if (object) object.query(&dispatch);
  return dispatch;
}

}  // namespace

PropertyPageModel::PropertyPageModel(Build build, ComponentKind kind) : kind_(kind), info_(PageInfoFor(build, kind)) {}

void PropertyPageModel::SetObjects(std::vector<ComPtr<IUnknown>> objects) { objects_ = std::move(objects); }

void PropertyPageModel::Activate() {
  if (activated_) return;
  // An object that is not this page's component has nothing to show.
  for (const auto& object : objects_) (void)ReadComponentProperties(DispatchOf(object).get(), kind_, &values_);
  activated_ = true;
}

template <typename Value>
void PropertyPageModel::Change(Value* member, Value value) {
  if (*member == value) return;
  *member = std::move(value);
  if (activated_) MarkDirty();
}

void PropertyPageModel::SetQvid(std::string text) { Change(&values_.qvid, std::move(text)); }
void PropertyPageModel::SetKey(std::string text) { Change(&values_.key, std::move(text)); }
void PropertyPageModel::SetMethod(std::string text) { Change(&values_.method, std::move(text)); }
void PropertyPageModel::SetHostLocation(std::string text) { Change(&values_.host_location, std::move(text)); }

int PropertyPageModel::ApplyWhenIndex() const {
  const int index = values_.apply_when;
  return index >= 0 && index < static_cast<int>(kApplyWhenChoices.size()) ? index : -1;
}

void PropertyPageModel::SelectApplyWhen(int index) {
  if (index < 0 || index >= static_cast<int>(kApplyWhenChoices.size())) return;
  Change(&values_.apply_when, static_cast<std::int16_t>(index));
}

void PropertyPageModel::TakeOver(const PageValues& edited) {
  PageValues& v = values_;
  Change(&v.proxy_password, edited.proxy_password);
  Change(&v.proxy_username, edited.proxy_username);
  Change(&v.server_password, edited.server_password);
  Change(&v.server_username, edited.server_username);
  Change(&v.currency_code, edited.currency_code);
  Change(&v.currency_digits, edited.currency_digits);
  Change(&v.use_proxy, edited.use_proxy);
  Change(&v.proxy_address, edited.proxy_address);
  Change(&v.proxy_port, edited.proxy_port);
  Change(&v.timeout, edited.timeout);
  Change(&v.verify_certificate, edited.verify_certificate);
}

void PropertyPageModel::MarkDirty() {
  if (dirty_) return;
  dirty_ = true;
  if (sink_) sink_(kPageStatusDirty | kPageStatusValidate);
}

void PropertyPageModel::Apply() {
  // A page never shown read nothing: writing its empty values would wipe the settings.
  if (!activated_) return;
  // An object that is not this page's component takes none of its settings.
  for (const auto& object : objects_) (void)WriteComponentProperties(DispatchOf(object).get(), kind_, values_);
  dirty_ = false;
}

std::string PropertyPageModel::AboutCaption() const {
  return std::string(kAboutCaption) + " " + std::string(info_.title);
}

}  // namespace cardpipe_pages
