// Record operations on an open Transaction Manager file. Each takes the file's lock for its calls
// and answers 1/0 (the failure's status in the handle's last_status: 0 at the end of a walk, 2 for a
// record that does not hold together, 127 when the lock was not had in time).
//
// Tree reads hand back the shipment's item tree (owned by the caller) and the record's 4-byte
// position. Walks pass over records whose MSN is not positive (the control and tag records) and keep
// their place by position: a walk goes on from the position it was given, re-reading that record
// first when another operation on the handle has moved it.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"

// Physical order.
[[nodiscard]] int trn_step_first(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position);
[[nodiscard]] int trn_step_next(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position);
// Key order: the first shipment (key above 0 in a transactions file, from 0 in a close-out file),
// the next and previous ones from position, the last one.
[[nodiscard]] int trn_get_from(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position);
[[nodiscard]] int trn_get_next(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position);
[[nodiscard]] int trn_get_prev(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position);
[[nodiscard]] int trn_get_last(TransactionFile& file, TransactionItemPtr& tree, uint32_t& position);
// The shipment of a transactions file with this MSN.
[[nodiscard]] int trn_get_equal(TransactionFile& file, int32_t msn, TransactionItemPtr& tree, uint32_t& position);
// The record at a saved position: as stored, or converted to the program's sizes when the file's
// sizes differ.
[[nodiscard]] int trn_read_at(TransactionFile& file, uint32_t position, TransactionItemPtr& tree);
[[nodiscard]] int trn_read_at_converted(TransactionFile& file, uint32_t position, TransactionItemPtr& tree);

// Index walks on the index of a field (failure when the field has none). value holds the field's
// bytes (its length from the key table); none finds the index's first shipment.
[[nodiscard]] int trn_index_find(TransactionFile& file, int16_t field_id, const void* value, TransactionItemPtr& tree,
                   uint32_t& position);
// With same_value, fails at the first shipment whose field differs from it (as text for a
// zero-terminated string field, else byte for byte).
[[nodiscard]] int trn_index_next(TransactionFile& file, int16_t field_id, const void* same_value, TransactionItemPtr& tree,
                   uint32_t& position);
[[nodiscard]] int trn_index_greater(TransactionFile& file, int16_t field_id, const void* value, TransactionItemPtr& tree,
                      uint32_t& position);

// Whole stored records in key order, as in trn_get_from and trn_get_next; record points into the
// handle's record buffer until its next operation.
[[nodiscard]] int trn_raw_first(TransactionFile& file, std::span<const uint8_t>& record, uint32_t& position);
[[nodiscard]] int trn_raw_next(TransactionFile& file, std::span<const uint8_t>& record, uint32_t& position);
// Inserts the stored record, or rewrites the record at position.
[[nodiscard]] int trn_raw_write(TransactionFile& file, std::span<const uint8_t> record, const uint32_t* position);

// Writes the tree as one record: inserted, or rewritten at position.
[[nodiscard]] int trn_write(TransactionFile& file, const TransactionItem& top, const uint32_t* position);
// Delete a shipment of a transactions file: 0, or 35 when it is not there or cannot be deleted.
[[nodiscard]] uint16_t trn_delete_key(TransactionFile& file, int32_t msn);
[[nodiscard]] uint16_t trn_delete_at(TransactionFile& file, uint32_t position);
