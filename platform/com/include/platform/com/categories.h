// Component categories: which categories a class implements, kept as the original kept them,
// one key per category under HKEY_CLASSES_ROOT\CLSID\{class}\Implemented Categories.
//
// Class and category ids are GUID texts with or without braces; keys are written with braces.
#pragma once

#include <string>
#include <string_view>

namespace platform::com {

// "CLSID\{class}\Implemented Categories\{category}".
std::string implemented_category_key(std::string_view clsid, std::string_view catid);
// Marks the class as implementing the category; the registry's result (ERROR_SUCCESS or its
// error).
long register_class_category(std::string_view clsid, std::string_view catid);
// Takes the mark away again.
long unregister_class_category(std::string_view clsid, std::string_view catid);
bool class_implements_category(std::string_view clsid, std::string_view catid);

}  // namespace platform::com
