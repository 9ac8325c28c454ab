// Which page belongs to which component in which build.
#pragma once

#include <string_view>

#include "page_texts.h"
#include "property_page_interfaces.h"

namespace cardpipe_pages {

const CLSID& PageClassId(Build build, ComponentKind kind);

// A copy of text for the caller, from CoTaskMemAlloc; null when memory runs out.
LPOLESTR PageText(std::string_view ansi);

}  // namespace cardpipe_pages
