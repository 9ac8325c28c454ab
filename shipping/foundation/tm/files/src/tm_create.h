// Making a new Transaction Manager file: its page size, its Create definition, the exclusive
// open and the control record.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "foundation/tm/tm_file.h"

// The page size (a multiple of 512 from 512 to 4096) for records of record_length: not smaller than
// the record length plus the engine's per-record cost (4 + 32 bytes in a transactions file, 4 + 40
// in a close-out file) and leaving the smallest remainder, the smaller page on a tie; 0 when none.
uint16_t trn_page_size(uint32_t record_length, bool transactions);

// Creates the file at path (replacing any file there), opens it exclusively on the handle's position
// block and writes the control record. kTrnOk or the status.
[[nodiscard]] uint16_t trn_create_file(const std::string& path, TransactionFile& file);

// Opens the existing file at path exclusively on the handle's position block. kTrnOk or 45.
[[nodiscard]] uint16_t trn_open_engine_file(const std::string& path, TransactionFile& file);
// Reads the control record into the handle (header values and stored type table). kTrnOk or 2.
[[nodiscard]] uint16_t trn_read_control(TransactionFile& file);
