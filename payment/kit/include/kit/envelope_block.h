// Message block items as envelope text: the block's text format 4, and the form the trace file
// shows blocks in.
#pragma once

#include <string>

#include "kit/envelope.h"
#include "kit/nv_list.h"
#include "kit/result_codes.h"

namespace paykit {

// 1 when the envelope reader gives this name back unchanged: letters, digits, ".", "_" and "-"
// only, and not ending in "-" and digits (which would read as a value index).
int envelope_name_round_trips(const char* name);

// The items as an envelope (version 1.0, no type, lines of 64), in a form its reader gives back
// whole. Refuses with TGX_E_WRITING_ITEMS names that would not read back, names that differ only
// in case (the envelope's keys fold case), names too long for the reader's line, and values with a
// line too long to carry a line break.
[[nodiscard]] TgxResult WriteEnvelopeText(const NvList* items, std::string* text);

// Parses an envelope text into message; TGX_E_OUTOFMEMORY or TGX_E_READING_ITEMS on failure.
[[nodiscard]] TgxResult ParseEnvelopeText(const char* text, QuorvMessage* message);

// The items as an envelope for the trace file, which must show every block: an item the strict
// writer would refuse is shown under "%" followed by its name with every byte other than a-z,
// 0-9, "." and "_" written as "%" and two upper-case hex digits (so no two names meet). Values of
// card, check and payment-instruction items are shown as "****".
std::string TraceEnvelopeText(const NvList* items);

}  // namespace paykit
