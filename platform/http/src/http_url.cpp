// Splitting a URL into scheme, server, port and object, with libcurl's URL parser.
#include <curl/curl.h>

#include <cstdlib>
#include <memory>

#include "platform/http.h"

namespace platform::http {
namespace {

struct UrlHandleDeleter {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

struct CurlText {
  char* text = nullptr;
  ~CurlText() { curl_free(text); }
};

bool get_part(CURLU* url, CURLUPart what, unsigned flags, std::string& out) {
  CurlText part;
  if (curl_url_get(url, what, &part.text, flags) != CURLUE_OK) return false;
  out = part.text;
  return true;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<Url> split_url(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);

  UrlHandle url(curl_url());
  if (!url) return std::nullopt;
  const std::string whole(text);
  if (curl_url_set(url.get(), CURLUPART_URL, whole.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS) !=
      CURLUE_OK)
    return std::nullopt;

  Url parts;
  std::string scheme, port, query;
  if (!get_part(url.get(), CURLUPART_SCHEME, 0, scheme) || !get_part(url.get(), CURLUPART_HOST, 0, parts.server) ||
      !get_part(url.get(), CURLUPART_PATH, 0, parts.object))
    return std::nullopt;
  parts.scheme = scheme == "http" ? Scheme::http : scheme == "https" ? Scheme::https : Scheme::other;
  // Schemes libcurl does not know have no default port; those URLs keep 0 unless they name one.
  if (get_part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT, port)) 
    parts.port = static_cast<std::uint16_t>(std::strtoul(port.c_str(), nullptr, 10));
  if (get_part(url.get(), CURLUPART_QUERY, 0, query)) parts.object += "?" + query;
  if (parts.object.empty()) parts.object = "/";
  return parts;
}

}  // namespace platform::http
