// Stored scripts: the index entry and the sealed file of each, kept in step. Files live in the
// server's current directory; one lock keeps their writers apart (SCRIPT.TMP is shared).
#pragma once

#include <cstdint>
#include <string>

#include "shiphub/tables/hub_status.h"
#include "shiphub/tables/script_seal.h"

namespace shiphub {

// Stores the script under its names, sealed, in its file or the lowest unused one: 0, 149 with
// 650 scripts stored, 320, 50.
[[nodiscard]] int16_t store_script(const ScriptText& script);
// The script of those names: 0, 114 when none is stored (or its file names others), 45, 46. An
// older unsealed file is sealed on the way.
[[nodiscard]] int16_t load_script(const std::string& application, const std::string& machine, const std::string& name,
                                  ScriptText* script);
// 0, 114, 50.
[[nodiscard]] int16_t delete_script(const std::string& application, const std::string& machine,
                                    const std::string& name);

}  // namespace shiphub
