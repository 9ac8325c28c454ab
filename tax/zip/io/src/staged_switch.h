// Putting a record file built under a work name in place of the file's own, all or nothing.
//
// The parts built as "zipindx.new" (".nx$" where the file has a second index, ".nx", ".dt")
// replace those of "zipindx" in four steps:
//   1. the parts are synced, then the marker "zipindx.new.ready", naming them, is written and
//      synced: from here on the switch is decided;
//   2. each part is renamed over the own one, durably, the indexes first;
//   3. the own parts the new set lacks, and the journals of the set replaced, are removed;
//   4. the marker is removed.
// Whoever opens or creates the file next finishes a switch whose marker stands, so a crash leaves
// the old set whole or, once the marker stands, the new one. Steps 2 to 4 can be done again and a
// part already renamed is passed over, so two processes may finish one switch together. Without a
// whole marker nothing was renamed: the own set stands, and the work parts are an unfinished
// load's, which the next load's create replaces.
//
// Failures leave the zip last error (kind 1, the system's error number, the file's full name).
#pragma once

#include <string>

namespace zipio::detail {

inline constexpr const char* kWorkSuffix = ".new";

// Full names, without the parts' extensions, of one file's own set, its work set and the marker.
struct StagedNames {
  std::string own;
  std::string work;
  std::string marker;
};

// False with the zip last error set when the directory is not known.
[[nodiscard]] bool staged_names(const char* own_name, int directory, StagedNames& names);

enum class SwitchOutcome {
  done,       // the new set stands in the own name
  not_begun,  // nothing was renamed and no marker is left: the old set stands
  decided,    // the marker stands and the next open or create finishes the switch
};

// Steps 1 to 4 for a closed work set.
SwitchOutcome switch_staged_set(const StagedNames& names);

// Finishes a decided switch that was cut short; true when none was pending or it is done now.
[[nodiscard]] bool finish_staged_switch(const char* own_name, int directory);

// Removes an unfinished work set and a marker cut short; a whole marker and its set stay.
void discard_staged_set(const StagedNames& names);

}  // namespace zipio::detail
