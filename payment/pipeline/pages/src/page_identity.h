// Which page belongs to which component in which build, and the answer of a component's
// ISpecifyPropertyPages: its one page.
#pragma once

#include <string_view>

#include "page_texts.h"
#include "property_page_interfaces.h"

namespace cardpipe_pages {

const CLSID& PageClassId(Build build, ComponentKind kind);

// Fills pages with the component's one page (the list from page_memory_alloc); E_POINTER for null.
HRESULT SpecifyPropertyPages(Build build, ComponentKind kind, CAUUID* pages);

// A copy of text for the caller, from page_memory_alloc; null when memory runs out.
LPOLESTR PageText(std::string_view ansi);

}  // namespace cardpipe_pages
