// Where a module name leads: the file name it stands for and the file of that name in the
// program's directory. Shared by the loader and its tests of the naming rules.
#pragma once

#include <string>
#include <string_view>

namespace platform::module_search {

// "KMRTOKEN" and "KMRTOKEN.DLL" give "KMRTOKEN.so"; any other suffix is kept as it is.
std::string file_name_for(std::string_view name);

// The path of the entry of directory whose name equals file_name, exactly if one does, else
// without regard to case; empty when there is none.
std::string find_in_directory(const std::string& directory, std::string_view file_name);

}  // namespace platform::module_search
