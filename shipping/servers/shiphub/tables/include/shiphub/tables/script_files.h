// The files of stored scripts in the server's directory: "%08hu.SCR", each written first to
// "SCRIPT.TMP" and then moved into place, so that a failed write leaves the old file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "shiphub/tables/hub_status.h"

namespace shiphub {

std::string script_file_name(uint16_t number);
// The lowest number from 1 that no "*.SCR" file of the directory has; 0 when all are taken.
uint16_t lowest_unused_script_number(const std::string& directory);

// 0, 320 when SCRIPT.TMP cannot be created, 50 when it cannot be written or moved.
[[nodiscard]] int16_t write_script_file(const std::string& directory, uint16_t number, std::span<const uint8_t> bytes);
// 0 and the bytes, 45 when the file cannot be opened, 46 when it cannot be read.
[[nodiscard]] int16_t read_script_file(const std::string& directory, uint16_t number, std::vector<uint8_t>* bytes);
void delete_script_file(const std::string& directory, uint16_t number);

}  // namespace shiphub
