// ZIPQUERY: the engine's lookup on a query record, its entries written straight into the result
// with every field of the zip master record, optionally kept to one county.
#pragma once

#include <cstdint>

#include "engine_state.h"

namespace zipengine {

std::uint8_t zip_query(Engine& e, ZipQueryRequest& request, std::int32_t type, ZipQueryResult& result);

}  // namespace zipengine
