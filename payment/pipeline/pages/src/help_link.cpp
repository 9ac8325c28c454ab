#include "help_link.h"

#include <strings.h>

#include "pipeline/settings/test_account_configuration.h"
#include "platform/ini.h"
#include "page_texts.h"

namespace cardpipe_pages {
namespace {

bool HasWebScheme(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    const std::size_t length = std::char_traits<char>::length(scheme);
    if (url.size() > length && strncasecmp(url.c_str(), scheme, length) == 0) return true;
  }
  return false;
}

}  // namespace

std::string HelpUrl() {
  char value[2048];
  platform::get_private_profile_string("Help", "Url", kDefaultHelpUrl, value, sizeof value,
                                       cardpipe::kConfigurationFile);
  return value;
}

platform::com::HRESULT OpenHelp(const std::string& url, const UrlOpener& open, const InformationBox& show) {
  if (HasWebScheme(url) && open && open(url)) return platform::com::S_OK;
  if (show) show("Unable to open file \"" + url + "\".", kOpenUrlFailureCaption);
  return platform::com::E_FAIL;
}

}  // namespace cardpipe_pages
