// System numbers: MLI (255) names lists, MSN (256) shipments, BUNDLEID (304) bundles. The shipping
// server hands them out; drawn without it they are local and negative (-1, -2, ... per process).
#pragma once

#include <cstdint>

struct IpcConnection;

constexpr int16_t kTrnNumberMli = 255;
constexpr int16_t kTrnNumberMsn = 256;
constexpr int16_t kTrnNumberBundleId = 304;

// The next number: from the shipping server over server, or local. 3 for another id (and for a
// local BUNDLEID), 182 when the exchange with the server fails.
[[nodiscard]] uint16_t trn_next_number(int16_t number_id, bool from_server, IpcConnection* server, int32_t& value);
// The shipping server's current value of the number, without drawing one. 3 for another id, 182
// when the exchange fails.
[[nodiscard]] uint16_t trn_query_number(int16_t number_id, IpcConnection* server, int32_t& value);
