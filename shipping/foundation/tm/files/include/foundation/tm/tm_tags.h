// The tag record of a close-out file: a chain of tagged fields (id, length, bytes) after the
// record's 20-byte head, kept under the key value -1. Each operation answers 1/0; none works on a
// transactions file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/tm/tm_file.h"

// Appends a field (the tag record is made when there is none).
[[nodiscard]] int trn_put_tagged_field(TransactionFile& file, int16_t id, std::span<const uint8_t> value);
// The first field with the id; value points into the handle's record buffer until its next
// operation.
[[nodiscard]] int trn_find_tagged_field(TransactionFile& file, int16_t id, std::span<const uint8_t>& value);
// Rewrites the field's value with one of the same length.
[[nodiscard]] int trn_replace_tagged_field(TransactionFile& file, int16_t id, std::span<const uint8_t> value);
// Copies the whole field, its 8-byte head included, into buffer.
[[nodiscard]] int trn_get_tagged_field(TransactionFile& file, int16_t id, void* buffer, size_t size);
