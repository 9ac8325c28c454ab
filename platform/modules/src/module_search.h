// The file name a module name stands for, shared by the loader and its tests of the naming rules.
#pragma once

#include <string>
#include <string_view>

namespace platform::module_search {

// "KMRTOKEN" and "KMRTOKEN.DLL" give "KMRTOKEN.so"; any other suffix is kept as it is.
std::string file_name_for(std::string_view name);

}  // namespace platform::module_search
