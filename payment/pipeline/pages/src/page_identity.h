// Which page belongs to which component in which build.
#pragma once

#include <string_view>

#include "page_texts.h"
#include "platform/com/property_pages.h"

namespace cardpipe_pages {

using namespace platform::com;
using platform::HWND;

const CLSID& PageClassId(Build build, ComponentKind kind);

// A copy of text for the caller, from CoTaskMemAlloc; null when memory runs out.
LPOLESTR PageText(std::string_view ansi);

}  // namespace cardpipe_pages
