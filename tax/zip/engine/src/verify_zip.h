// VERIFY_ZIP: one complete verification on a block of its own, with an optional county filter.
#pragma once

#include "engine_state.h"

namespace zipengine {

[[nodiscard]] int zip_verify(Engine& e, const VerifyZipRequest& request, VerifyZipResult& result);

}  // namespace zipengine
