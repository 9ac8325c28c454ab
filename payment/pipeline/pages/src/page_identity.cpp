#include "page_identity.h"

#include <cstring>
#include <string>

#include "platform/com/ansi.h"

namespace cardpipe_pages {
namespace {

constexpr CLSID kMtsDirectPage = make_guid("DCBEF457-CB08-11D1-9CD0-080009CCA146");
constexpr CLSID kMtsSslPage = make_guid("85C05D93-9723-11D1-8126-080009CCA146");
constexpr CLSID kPlainDirectPage = make_guid("DCBEF455-CB08-11D1-9CD0-080009CCA146");
constexpr CLSID kPlainSslPage = make_guid("364228B3-6B36-11D1-BA53-00A024DB1CD0");

}  // namespace

const CLSID& PageClassId(Build build, ComponentKind kind) {
  if (build == Build::kMts) return kind == ComponentKind::kDirect ? kMtsDirectPage : kMtsSslPage;
  return kind == ComponentKind::kDirect ? kPlainDirectPage : kPlainSslPage;
}

LPOLESTR PageText(std::string_view ansi) {
  const std::u16string wide = ansi_to_wide(ansi);
  auto* text = static_cast<LPOLESTR>(CoTaskMemAlloc((wide.size() + 1) * sizeof(OLECHAR)));
  if (text == nullptr) return nullptr;
  std::memcpy(text, wide.data(), wide.size() * sizeof(OLECHAR));
  text[wide.size()] = 0;
  return text;
}

}  // namespace cardpipe_pages
