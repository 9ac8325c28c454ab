// tgxkit's resource table and the readers of its own resources.
#include "module_resources.h"

#include <cstdio>

#include "platform/com/registrar.h"
#include "platform/com/server.h"
#include "platform/module.h"
#include "platform/module_tables.h"

namespace {

constexpr char kVersion[] =
    "FileVersion=1, 0, 0, 1\n"
    "ProductVersion=1, 0, 0, 1\n"
    "ProductName=QuorvantaTGX\n"
    "FileDescription=QuorvantaTGX Gateway Kit\n"
    "InternalName=tgxkit\n"
    "OriginalFilename=tgxkit.so\n";

constexpr char kMessageBlockRgs[] = R"(
HKCR
{
  QuorvantaTGX.MessageBlock = s 'MessageBlockObj Class'
  {
    CLSID = s '{20F2E702-55E7-11D1-8121-080009CCA146}'
    CurVer = s 'QuorvantaTGX.MessageBlock'
  }
  NoRemove CLSID
  {
    ForceRemove {20F2E702-55E7-11D1-8121-080009CCA146} = s 'MessageBlockObj Class'
    {
      ProgID = s 'QuorvantaTGX.MessageBlock'
      VersionIndependentProgID = s 'QuorvantaTGX.MessageBlock'
      ForceRemove 'Programmable'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Both'
      }
    }
  }
}
)";

constexpr char kSocketRgs[] = R"(
HKCR
{
  QuorvantaTGX.socket.1 = s 'socketObj Class'
  {
    CLSID = s '{5A68AC61-9BDB-11D1-B9AA-0800099DF276}'
  }
  QuorvantaTGX.socket = s 'socketObj Class'
  {
    CLSID = s '{5A68AC61-9BDB-11D1-B9AA-0800099DF276}'
    CurVer = s 'QuorvantaTGX.socket.1'
  }
  NoRemove CLSID
  {
    ForceRemove {5A68AC61-9BDB-11D1-B9AA-0800099DF276} = s 'socketObj Class'
    {
      ProgID = s 'QuorvantaTGX.socket.1'
      VersionIndependentProgID = s 'QuorvantaTGX.socket'
      ForceRemove 'Programmable'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Both'
      }
    }
  }
}
)";

constexpr char kWalletRgs[] = R"(
HKCR
{
  QuorvantaTGX.Wallet = s 'WalletObj Class'
  {
    CLSID = s '{651B9CF6-F6F8-11D1-9CF7-080009CCA146}'
    CurVer = s 'QuorvantaTGX.Wallet'
  }
  NoRemove CLSID
  {
    ForceRemove {651B9CF6-F6F8-11D1-9CF7-080009CCA146} = s 'WalletObj Class'
    {
      ProgID = s 'QuorvantaTGX.Wallet'
      VersionIndependentProgID = s 'QuorvantaTGX.Wallet'
      ForceRemove 'Programmable'
      InprocServer32 = s '%MODULE%'
      {
        val ThreadingModel = s 'Both'
      }
    }
  }
}
)";

// The wallet page: the applet with the signed merchant offer, the form for shoppers without the
// wallet inside it, the wallet's script and the completion form.
constexpr char kWalletPage[] = R"(<APPLET NAME="JPurse" CODE="JPurse.class" CODEBASE="#AWS_URL_PREFIX#://#QVW_HOST#/aw/clnt/cb/" ARCHIVE="aw0100.jar" WIDTH="420" HEIGHT="310">
<PARAM NAME="MO" VALUE="#MO#">
#MF_PARAM#
<FORM NAME="alternate" METHOD="post" ACTION="#AWS_URL_PREFIX#://#QVW_HOST#/aw/clnt/nowallet">
<INPUT TYPE="image" NAME="purchase" SRC="#AWS_URL_PREFIX#://#QVW_HOST#/aw/clnt/images/generic/nowallet.gif">
<INPUT TYPE="hidden" NAME="MO" VALUE="#MO#">
#MF_FIELD#
<INPUT TYPE="submit" VALUE="Click Here To Continue">
</FORM>
</APPLET>
<SCRIPT LANGUAGE="JavaScript1.1" SRC="#AWS_URL_PREFIX#://#QVW_HOST#/aw/clnt/js/jw.js"></SCRIPT>
<FORM NAME="qvwform" METHOD="post" ACTION="#QVW_COMPLETION_URL#">
<INPUT TYPE="hidden" NAME="POP" VALUE="">
#MF_FIELD#
</FORM>
)";

}  // namespace

extern "C" {
extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_VERSION, 1, kVersion, sizeof kVersion - 1},
    {platform::com::RESOURCE_REGISTRY, tgxkit::kMessageBlockScript, kMessageBlockRgs, sizeof kMessageBlockRgs - 1},
    {platform::com::RESOURCE_REGISTRY, tgxkit::kSocketScript, kSocketRgs, sizeof kSocketRgs - 1},
    {platform::com::RESOURCE_REGISTRY, tgxkit::kWalletScript, kWalletRgs, sizeof kWalletRgs - 1},
    {tgxkit::RESOURCE_TEXT, tgxkit::kWalletTemplate, kWalletPage, sizeof kWalletPage - 1},
    {0, 0, nullptr, 0},
};
}

namespace tgxkit {

std::string_view resource_text(std::uint32_t type, std::uint32_t id) {
  const auto bytes = platform::find_resource(module_resources, type, id);
  if (!bytes) return {};
  return std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

std::string module_path() { return platform::com::module_path_of(reinterpret_cast<const void*>(&module_resources)); }

std::string module_file_name() {
  const std::string path = module_path();
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string module_file_version() {
  const auto info = platform::read_version(module_resources);
  if (!info || !info->file_version) return std::string();
  const auto& v = *info->file_version;
  char text[32];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", v[0], v[1], v[2], v[3]);
  return text;
}

}  // namespace tgxkit
