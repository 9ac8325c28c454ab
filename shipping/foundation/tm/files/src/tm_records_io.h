// The record-level steps under the Transaction Manager's record operations (the file's lock is
// already held): reading the next shipment record, turning the record buffer into a tree, and
// writing stored records. Return values are record manager statuses.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/tm/tm_file.h"
#include "foundation/tm/tm_item.h"
#include "foundation/tm/tm_status.h"
#include "tm_access.h"


// Reads with op, then with then (0: not at all) past records that are not shipments (MSN not
// positive); on success the record is in the buffer, length bytes, at position.
[[nodiscard]] int16_t trn_read_shipment(TransactionFile& file, uint16_t op, uint16_t then, TrnKey& key, int8_t key_number,
                          uint32_t& length, uint32_t& position);
// trn_read_shipment, then the tree (converted when asked and the file's sizes differ). 1/0 with
// the handle's last_status.
[[nodiscard]] int trn_read_tree(TransactionFile& file, uint16_t op, uint16_t then, TrnKey& key, int8_t key_number, bool convert,
                  TransactionItemPtr& tree, uint32_t& position);

// Goes on from the record at saved along key_number (op Get Next, Get Previous or Step Next): the
// handle is put back on that record first when it has moved. 1/0 as trn_read_tree.
[[nodiscard]] int16_t trn_walk_read(TransactionFile& file, uint16_t op, int8_t key_number, uint32_t saved, uint32_t& length,
                      uint32_t& position);
[[nodiscard]] int trn_walk_tree(TransactionFile& file, uint16_t op, int8_t key_number, TransactionItemPtr& tree, uint32_t& position);

[[nodiscard]] int16_t trn_insert_raw(TransactionFile& file, std::span<const uint8_t> record);
[[nodiscard]] int16_t trn_update_raw_at(TransactionFile& file, std::span<const uint8_t> record, uint32_t position);
