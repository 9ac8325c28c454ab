// The attribute mappings as the dialog edits them: copies of a component's commerce dictionaries,
// name to order form element, in their order.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"

namespace dmmscsconfig {

using namespace platform::com;

using Mapping = std::vector<std::pair<std::string, std::string>>;

// Every name and text value of a commerce dictionary (none for a null one).
HRESULT ReadMapping(IDispatch* dictionary, Mapping* mapping);
// A new commerce dictionary holding the mapping.
HRESULT MakeDictionary(const Mapping& mapping, ComPtr<IDispatch>* dictionary);

// The position of the name (compared exactly), -1 when absent.
int Find(const Mapping& mapping, const std::string& name);

}  // namespace dmmscsconfig
