// Whether the merchant has nexus at each level of a line's jurisdiction, from its default profile
// and the state and local nexus files. The engine marks the levels decided here as not taxed
// (level_not_taxed 1, level code 63) in its parameter block.
#pragma once

namespace taxdata {

struct NexusRequest {
  char company_id[20];
  char state_code[2];         // two digits or a two-letter code
  char city_name[26];         // blank: the profile's default city
  char county_name[26];       // blank: the profile's default county
  char sec_city_name[26];
  char sec_county_name[26];
  char city_flag;             // '1' when the city's local tax master option code is '1'
  char county_flag;           // the same for the county tax master
  char sec_city_flag;
  char sec_county_flag;
  bool sec_city_own_lookup;   // the secondary city is decided by its own lookup, not by the city's
  bool sec_county_own_lookup;
};

// Levels without nexus.
struct NexusMarks {
  bool state = false;
  bool county = false;
  bool city = false;
  bool sec_state = false;
  bool sec_county = false;
  bool sec_city = false;
  bool district = false;      // only the not-taxed flag, no level code
};

inline constexpr int kNexusProfileUnreadable = 82;
inline constexpr int kNexusBadState = 3;
inline constexpr int kNexusStateUnreadable = 84;
inline constexpr int kNexusNoStateRecord = 93;
inline constexpr int kNexusLocalUnreadable = 85;

struct NexusDecision {
  bool no_nexus = false;
  int return_code = 0;        // set on failure, and to 93 without a state nexus record
  NexusMarks marks;
};

// False on a file error or a state code that is not valid, with return_code set. Types of the
// state nexus record: "02" nexus everywhere, "00" and "01" none in the state, "03" state level
// only, "04" local nexus only where a local record exists, "05" everywhere but there.
[[nodiscard]] bool netiodb_check_nexus(const NexusRequest& request, NexusDecision& decision);

}  // namespace taxdata
