// Reading and writing a component's settings through its dual interface, by property name: every
// property the page knows is read (one that cannot be read keeps the page's value), and the
// settings are written in the order the components have always been given them.
#pragma once

#include "page_texts.h"
#include "page_values.h"
#include "platform/com/dispatch.h"

namespace cardpipe_pages {

using platform::com::IDispatch;
using platform::com::IID;

// The component's dual interface.
const IID& DualInterfaceOf(ComponentKind kind);

// Reads every property into values; false when the object has not the kind's dual interface.
[[nodiscard]] bool ReadComponentProperties(IDispatch* object, ComponentKind kind, PageValues* values);
// Writes the settings in order; the results of the writes are not checked, as a component
// refuses none of them. False when the object has not the kind's dual interface.
[[nodiscard]] bool WriteComponentProperties(IDispatch* object, ComponentKind kind, const PageValues& values);

}  // namespace cardpipe_pages
