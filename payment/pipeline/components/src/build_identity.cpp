// The identity of this build, and the module's resources: its string table, registry scripts and
// version block.
#include "build_identity.h"

#include <iterator>

#include "kit/module_identity.h"
#include "platform/com/registrar.h"
#include "platform/com/server.h"
#include "platform/module.h"
#include "platform/module_tables.h"

#ifndef CARDPIPE_MTS
#error "CARDPIPE_MTS must be 1 (cardpipemts) or 0 (cardpipe)"
#endif

namespace cardpipe {
namespace {

using platform::com::make_guid;

constexpr char kMtsTypeLibraryName[] = "QuorvantaMtsOPC";
constexpr char kPlainTypeLibraryName[] = "QuorvantaOPC";
constexpr char kMtsSslName[] = "Quorvanta MtsSSLCreditPayment";
constexpr char kPlainSslName[] = "Quorvanta SSLCreditPayment";
constexpr char kMtsDirectName[] = "Quorvanta MtsDirectCreditPayment";
constexpr char kPlainDirectName[] = "Quorvanta DirectCreditPayment";

// A pipeline component: its ProgIDs, its class with the server, programmable, its short name and
// the two pipeline categories.
#define CARDPIPE_COMPONENT_SCRIPT(progid, description, clsid)                   \
  "HKCR\n{\n"                                                                   \
  "  " progid ".1 = s '" description "'\n  {\n    CLSID = s '" clsid "'\n  }\n" \
  "  " progid " = s '" description "'\n  {\n    CLSID = s '" clsid "'\n"        \
  "    CurVer = s '" progid ".1'\n  }\n"                                        \
  "  NoRemove CLSID\n  {\n"                                                     \
  "    ForceRemove " clsid " = s '" description "'\n    {\n"                    \
  "      ProgID = s '" progid ".1'\n"                                           \
  "      VersionIndependentProgID = s '" progid "'\n"                           \
  "      ForceRemove 'Programmable'\n"                                          \
  "      InprocServer32 = s '%MODULE%'\n      {\n"                              \
  "        val ThreadingModel = s 'Both'\n      }\n"                            \
  "      'AuxUserType'\n      {\n        '2' = s '" description "'\n      }\n"  \
  "      'Implemented Categories'\n      {\n"                                   \
  "        {CF7536D0-43C5-11D0-B85D-00C04FD7A0FA}\n"                            \
  "        {D82C3498-43C5-11D0-B85D-00C04FD7A0FA}\n      }\n"                   \
  "    }\n  }\n}\n"

// A property page: its ProgIDs and its apartment-threaded class.
#define CARDPIPE_PAGE_SCRIPT(progid, description, clsid)                        \
  "HKCR\n{\n"                                                                   \
  "  " progid ".1 = s '" description "'\n  {\n    CLSID = s '" clsid "'\n  }\n" \
  "  " progid " = s '" description "'\n  {\n    CLSID = s '" clsid "'\n"        \
  "    CurVer = s '" progid ".1'\n  }\n"                                        \
  "  NoRemove CLSID\n  {\n"                                                     \
  "    ForceRemove " clsid " = s '" description "'\n    {\n"                    \
  "      ForceRemove 'Programmable'\n"                                          \
  "      InprocServer32 = s '%MODULE%'\n      {\n"                              \
  "        val ThreadingModel = s 'Apartment'\n      }\n"                       \
  "    }\n  }\n}\n"

constexpr char kMtsSslScript[] = CARDPIPE_COMPONENT_SCRIPT(
    "QuorvantaMtsOPC.MtsSSLCreditPayment", "Quorvanta MtsSSLCreditPayment", "{4EE32E02-9691-11D1-8125-080009CCA146}");
constexpr char kMtsSslPageScript[] =
    CARDPIPE_PAGE_SCRIPT("QuorvantaMtsOPC.MtsSSLCreditPaymentPPG", "MtsSSLCreditPaymentPPG Class",
                         "{85C05D93-9723-11D1-8126-080009CCA146}");
constexpr char kMtsDirectScript[] =
    CARDPIPE_COMPONENT_SCRIPT("QuorvantaMtsOPC.MtsDirectCreditPayment", "Quorvanta MtsDirectCreditPayment",
                              "{DCBEF456-CB08-11D1-9CD0-080009CCA146}");
constexpr char kMtsDirectPageScript[] =
    CARDPIPE_PAGE_SCRIPT("QuorvantaMtsOPC.MtsDirectCreditPaymentPPG", "MtsDirectCreditPaymentPPG Class",
                         "{DCBEF457-CB08-11D1-9CD0-080009CCA146}");
constexpr char kPlainSslScript[] = CARDPIPE_COMPONENT_SCRIPT(
    "QuorvantaOPC.SSLCreditPayment", "Quorvanta SSLCreditPayment", "{A45452A1-6B22-11D1-BA53-00A024DB1CD0}");
constexpr char kPlainSslPageScript[] = CARDPIPE_PAGE_SCRIPT(
    "QuorvantaOPC.SSLCreditPaymentPPG", "SSLCreditPaymentPPG Class", "{364228B3-6B36-11D1-BA53-00A024DB1CD0}");
constexpr char kPlainDirectScript[] = CARDPIPE_COMPONENT_SCRIPT(
    "QuorvantaOPC.DirectCreditPayment", "Quorvanta DirectCreditPayment", "{DCBEF454-CB08-11D1-9CD0-080009CCA146}");
constexpr char kPlainDirectPageScript[] = CARDPIPE_PAGE_SCRIPT(
    "QuorvantaOPC.DirectCreditPaymentPPG", "DirectCreditPaymentPPG Class", "{DCBEF455-CB08-11D1-9CD0-080009CCA146}");

#undef CARDPIPE_COMPONENT_SCRIPT
#undef CARDPIPE_PAGE_SCRIPT

#if CARDPIPE_MTS
constexpr BuildIdentity kThisBuild{
    kMtsTypeLibraryName,
    make_guid("4EE32DF4-9691-11D1-8125-080009CCA146"),
    "cardpipemts 1.0 Type Library",
    {make_guid("4EE32E02-9691-11D1-8125-080009CCA146"), "QuorvantaMtsOPC.MtsSSLCreditPayment.1",
     "QuorvantaMtsOPC.MtsSSLCreditPayment", kMtsSslName, 211},
    {make_guid("85C05D93-9723-11D1-8126-080009CCA146"), "QuorvantaMtsOPC.MtsSSLCreditPaymentPPG.1",
     "QuorvantaMtsOPC.MtsSSLCreditPaymentPPG", "MtsSSLCreditPaymentPPG Class", 212},
    {make_guid("DCBEF456-CB08-11D1-9CD0-080009CCA146"), "QuorvantaMtsOPC.MtsDirectCreditPayment.1",
     "QuorvantaMtsOPC.MtsDirectCreditPayment", kMtsDirectName, 216},
    {make_guid("DCBEF457-CB08-11D1-9CD0-080009CCA146"), "QuorvantaMtsOPC.MtsDirectCreditPaymentPPG.1",
     "QuorvantaMtsOPC.MtsDirectCreditPaymentPPG", "MtsDirectCreditPaymentPPG Class", 215},
    130,
    123,
};
constexpr char kVersionBlock[] =
    "FileVersion=2, 0, 0, 3\r\n"
    "ProductVersion=2, 0, 0, 3\r\n"
    "CompanyName=Quorvanta\r\n"
    "FileDescription=Quorvanta MtsDirectCreditPayment\r\n"
    "InternalName=cardpipemts.so\r\n"
    "LegalCopyright=Copyright (C) Quorvanta\r\n"
    "OriginalFilename=cardpipemts.so\r\n"
    "ProductName=Quorvanta Tillgate Payment Components for Microsoft Commerce Server\r\n";
#else
constexpr BuildIdentity kThisBuild{
    kPlainTypeLibraryName,
    make_guid("A4545293-6B22-11D1-BA53-00A024DB1CD0"),
    "cardpipe 1.0 Type Library",
    {make_guid("A45452A1-6B22-11D1-BA53-00A024DB1CD0"), "QuorvantaOPC.SSLCreditPayment.1",
     "QuorvantaOPC.SSLCreditPayment", kPlainSslName, 102},
    {make_guid("364228B3-6B36-11D1-BA53-00A024DB1CD0"), "QuorvantaOPC.SSLCreditPaymentPPG.1",
     "QuorvantaOPC.SSLCreditPaymentPPG", "SSLCreditPaymentPPG Class", 106},
    {make_guid("DCBEF454-CB08-11D1-9CD0-080009CCA146"), "QuorvantaOPC.DirectCreditPayment.1",
     "QuorvantaOPC.DirectCreditPayment", kPlainDirectName, 214},
    {make_guid("DCBEF455-CB08-11D1-9CD0-080009CCA146"), "QuorvantaOPC.DirectCreditPaymentPPG.1",
     "QuorvantaOPC.DirectCreditPaymentPPG", "DirectCreditPaymentPPG Class", 213},
    131,
    124,
};
constexpr char kVersionBlock[] =
    "FileVersion=2, 0, 0, 3\r\n"
    "ProductVersion=2, 0, 0, 3\r\n"
    "CompanyName=Quorvanta\r\n"
    "FileDescription=Quorvanta DirectCreditPayment\r\n"
    "InternalName=cardpipe.so\r\n"
    "LegalCopyright=Copyright (C) Quorvanta\r\n"
    "OriginalFilename=cardpipe.so\r\n"
    "ProductName=Quorvanta Tillgate Payment Components for Microsoft Commerce Server\r\n";
#endif

#define CARDPIPE_TEXT(type, id, text) {type, id, text, sizeof text - 1}

// The module's resources, as found by reference from here: the exported table of the same
// contents is what outside readers (and a program's own table, should one exist) see.
constexpr ModuleResource kResources[] = {
    CARDPIPE_TEXT(RESOURCE_STRING, 123, kMtsSslName),
    CARDPIPE_TEXT(RESOURCE_STRING, 124, kPlainSslName),
    CARDPIPE_TEXT(RESOURCE_STRING, 125, kMtsTypeLibraryName),
    CARDPIPE_TEXT(RESOURCE_STRING, 126, kPlainTypeLibraryName),
    CARDPIPE_TEXT(RESOURCE_STRING, 130, kMtsDirectName),
    CARDPIPE_TEXT(RESOURCE_STRING, 131, kPlainDirectName),
    CARDPIPE_TEXT(RESOURCE_VERSION, 1, kVersionBlock),
    CARDPIPE_TEXT(platform::com::RESOURCE_REGISTRY, 102, kPlainSslScript),
    CARDPIPE_TEXT(platform::com::RESOURCE_REGISTRY, 106, kPlainSslPageScript),
    CARDPIPE_TEXT(platform::com::RESOURCE_REGISTRY, 211, kMtsSslScript),
    CARDPIPE_TEXT(platform::com::RESOURCE_REGISTRY, 212, kMtsSslPageScript),
    CARDPIPE_TEXT(platform::com::RESOURCE_REGISTRY, 213, kPlainDirectPageScript),
    CARDPIPE_TEXT(platform::com::RESOURCE_REGISTRY, 214, kPlainDirectScript),
    CARDPIPE_TEXT(platform::com::RESOURCE_REGISTRY, 215, kMtsDirectPageScript),
    CARDPIPE_TEXT(platform::com::RESOURCE_REGISTRY, 216, kMtsDirectScript),
    {0, 0, nullptr, 0},
};

#undef CARDPIPE_TEXT

std::string resource_text(std::uint32_t type, std::uint32_t id) {
  const auto bytes = platform::find_resource(kResources, type, id);
  if (!bytes) return std::string();
  return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

}  // namespace

const BuildIdentity& ThisBuild() { return kThisBuild; }

std::string VersionText() {
  const paykit::ModuleIdentity& module = paykit::OwnModuleIdentity();
  std::string text = kThisBuild.type_library_name;
  if (module.has_version) text += " " + module.product_version;
  return text;
}

std::string ModuleString(std::uint32_t id) { return resource_text(RESOURCE_STRING, id); }
std::string ModuleScript(std::uint32_t id) { return resource_text(platform::com::RESOURCE_REGISTRY, id); }
std::optional<platform::VersionInfo> ModuleVersion() { return platform::read_version(kResources); }
std::string ModulePath() { return platform::com::module_path_of(reinterpret_cast<const void*>(kResources)); }

}  // namespace cardpipe

static_assert(std::size(cardpipe::kResources) == 16, "the exported table lists every resource");

extern "C" {

extern API_EXPORT const ModuleResource module_resources[] = {
    cardpipe::kResources[0],  cardpipe::kResources[1],  cardpipe::kResources[2],  cardpipe::kResources[3],
    cardpipe::kResources[4],  cardpipe::kResources[5],  cardpipe::kResources[6],  cardpipe::kResources[7],
    cardpipe::kResources[8],  cardpipe::kResources[9],  cardpipe::kResources[10], cardpipe::kResources[11],
    cardpipe::kResources[12], cardpipe::kResources[13], cardpipe::kResources[14], cardpipe::kResources[15],
};

}
