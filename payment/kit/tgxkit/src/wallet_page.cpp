// Building the wallet page from its template.
#include "wallet_page.h"

#include <utility>
#include <vector>

#include "module_resources.h"
#include "kit/nv_list.h"

namespace tgxkit {

using paykit::CMessageBlock;
using paykit::TgxResult;

namespace {

using Substitutions = std::vector<std::pair<std::string, std::string>>;

// Sets name last in the list, as setting a block's item moves it to the end.
void set_last(Substitutions* list, const std::string& name, std::string value) {
  for (auto it = list->begin(); it != list->end();) {
    it = it->first == name ? list->erase(it) : it + 1;
  }
  list->emplace_back(name, std::move(value));
}

void substitute(std::string* page, const std::string& name, const std::string& value) {
  if (name.empty()) return;  // "##" is no placeholder
  const std::string placeholder = "#" + name + "#";
  std::size_t at = 0;
  while ((at = page->find(placeholder, at)) != std::string::npos) {
    page->replace(at, placeholder.size(), value);
    at += value.size();  // what was inserted is never searched again
  }
}

}  // namespace

std::string EscapeHtmlAttribute(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

TgxResult BuildWalletPage(const CMessageBlock& config, const CMessageBlock& args, std::string* page) {
  if (page == nullptr) return paykit::TGX_E_POINTER;
  CMessageBlock offer(args);
  offer.Remove("MF");
  TgxResult result = offer.Add("version", (module_file_name() + "-" + module_file_version()).c_str());
  if (result == paykit::TGX_S_OK) result = offer.Add("quorvanta-id", config.LookupText("QUORVANTA_ID").c_str());
  if (result == paykit::TGX_S_OK && config.Exists("QVW_TAXSHIP_URL") == 0) {
    result = offer.Add("taxshipurl", config.LookupText("QVW_TAXSHIP_URL").c_str());
  }
  if (result == paykit::TGX_S_OK && config.Exists("QVW_PAYMENT_URL") == 0) {
    result = offer.Add("paymenturl", config.LookupText("QVW_PAYMENT_URL").c_str());
  }
  if (result != paykit::TGX_S_OK) return result;
  std::string signed_offer;
  if (const TgxResult failed =
          offer.Write(&signed_offer, paykit::MB_FORMAT_URLENCODED | paykit::MB_SIGN | paykit::MB_REPLACE,
                      config.LookupText("MERCHANT_KEY").c_str(), nullptr)) {
    return failed;
  }

  Substitutions substitutions;
  for (std::int32_t i = 0; i < config.GetCount(); ++i) {
    const paykit::NvPair* item = paykit::nv_list_item(config.items(), i);
    set_last(&substitutions, item->name, EscapeHtmlAttribute(item->value));
  }
  const std::string mf = EscapeHtmlAttribute(args.LookupText("MF"));
  set_last(&substitutions, "MO", EscapeHtmlAttribute(signed_offer));
  set_last(&substitutions, "MF_FIELD", "<INPUT TYPE=hidden NAME=\"MF\" VALUE=\"" + mf + "\">");
  set_last(&substitutions, "MF_PARAM", "<PARAM NAME=\"MF\" VALUE=\"" + mf + "\">");
  const std::string scheme = config.Exists("AWS_URL_PREFIX") == 0 ? config.LookupText("AWS_URL_PREFIX") : "https";
  set_last(&substitutions, "AWS_URL_PREFIX", EscapeHtmlAttribute(scheme));

  std::string built(resource_text(RESOURCE_TEXT, kWalletTemplate));
  for (const auto& [name, value] : substitutions) substitute(&built, name, value);
  *page = std::move(built);
  return paykit::TGX_S_OK;
}

}  // namespace tgxkit
