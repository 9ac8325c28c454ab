// The version block of the test program, which the kit's code reads as its own module's.
#include "platform/module_tables.h"

extern "C" {

static const char kVersion[] =
    "FileVersion=2, 1, 0, 7\r\n"
    "ProductName=Quorvanta Payment Kit\r\n"
    "ProductVersion=2, 1, 0, 7\r\n";

extern API_EXPORT const ModuleResource module_resources[] = {
    {RESOURCE_VERSION, 1, kVersion, sizeof kVersion - 1},
    {0, 0, nullptr, 0},
};

}
