// The identity of this build, and the module's resources: its string table and version block.
#include "build_identity.h"

#include "paykit/module_identity.h"
#include "platform/module_tables.h"

#ifndef CARDPIPE_MTS
#error "CARDPIPE_MTS must be 1 (cardpipemts) or 0 (cardpipe)"
#endif

namespace cardpipe {
namespace {

using platform::com::make_guid;

constexpr char kMtsTypeLibraryName[] = "QuorvantaMtsOPC";
constexpr char kPlainTypeLibraryName[] = "QuorvantaOPC";

#if CARDPIPE_MTS
constexpr BuildIdentity kThisBuild{kMtsTypeLibraryName, make_guid("DCBEF456-CB08-11D1-9CD0-080009CCA146"),
                                   make_guid("4EE32E02-9691-11D1-8125-080009CCA146")};
constexpr char kVersionBlock[] =
    "FileVersion=2, 0, 0, 3\r\n"
    "ProductVersion=2, 0, 0, 3\r\n"
    "FileDescription=Quorvanta MtsDirectCreditPayment\r\n"
    "InternalName=cardpipemts.so\r\n"
    "OriginalFilename=cardpipemts.so\r\n";
#else
constexpr BuildIdentity kThisBuild{kPlainTypeLibraryName, make_guid("DCBEF454-CB08-11D1-9CD0-080009CCA146"),
                                   make_guid("A45452A1-6B22-11D1-BA53-00A024DB1CD0")};
constexpr char kVersionBlock[] =
    "FileVersion=2, 0, 0, 3\r\n"
    "ProductVersion=2, 0, 0, 3\r\n"
    "FileDescription=Quorvanta DirectCreditPayment\r\n"
    "InternalName=cardpipe.so\r\n"
    "OriginalFilename=cardpipe.so\r\n";
#endif

}  // namespace

const BuildIdentity& ThisBuild() { return kThisBuild; }

std::string VersionText() {
  const paykit::ModuleIdentity& module = paykit::OwnModuleIdentity();
  std::string text = kThisBuild.type_library_name;
  if (module.has_version) text += " " + module.product_version;
  return text;
}

}  // namespace cardpipe

extern "C" {

// Both builds carry both type-library names; each uses its own.
extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_STRING, 125, cardpipe::kMtsTypeLibraryName, sizeof cardpipe::kMtsTypeLibraryName - 1},
    {RESOURCE_STRING, 126, cardpipe::kPlainTypeLibraryName, sizeof cardpipe::kPlainTypeLibraryName - 1},
    {RESOURCE_VERSION, 1, cardpipe::kVersionBlock, sizeof cardpipe::kVersionBlock - 1},
    {0, 0, nullptr, 0},
};

}
